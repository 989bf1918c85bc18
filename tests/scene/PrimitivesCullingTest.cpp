// Culling in the drawing primitives leaves the picture as it was: spheres
// (filled and wire frame, one at a time and a path's in one call) and
// lines, thin and wide, inside, across and just beyond a viewport that is
// only part of the window, and beyond the near and far planes, in a
// parallel and a perspective projection. What is drawn
// after them, relying on the colour and width they left, is unchanged too.
#include "SceneFixture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CullCase {
    const char* name;
    bool bPerspective;
    bool bWireFrame;
    float fWidth;
};

constexpr int kW = 200, kH = 160;

void SetUpView(const CullCase& c)
{
    glViewport(40, 30, 120, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (c.bPerspective)
        gluPerspective(50.0, 1.2, 20.0, 140.0);
    else
        glOrtho(0.0, 120.0, 0.0, 100.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (c.bPerspective)
        gluLookAt(60.0, 50.0, 80.0, 60.0, 50.0, 0.0, 0.0, 1.0, 0.0);
    glEnable(GL_DEPTH_TEST);
    // Lit as the scene is: what follows the spheres takes the normal they
    // leave.
    const GLfloat position[] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
}

// A path over the whole window and beyond, in front of and behind the
// view volume's depth, and long lines across the viewport with both ends
// outside it. Every other depth's path goes in one Lines call, whose
// segments are tested in groups.
void DrawStations(CGLPrimitives& primitives, const CullCase& c)
{
    int n = 0;
    bool bBatch = false;
    for (float z : {-70.0f, -45.0f, -30.0f, 0.0f, 35.0f, 45.0f, 75.0f}) {
        float px = -90.0f, py = -80.0f;
        std::vector<float> path;
        std::vector<float> centres;
        bBatch = !bBatch;
        for (float y = -80.0f; y <= 190.0f; y += 7.0f) {
            for (float x = -90.0f; x <= 210.0f; x += 7.0f) {
                const float r = 0.2f * static_cast<float>(n % 5), g = 0.5f, b = 1.0f - r;
                if (bBatch) {
                    path.insert(path.end(), {px, py, z, x, y, z});
                    centres.insert(centres.end(), {x + 3.0f, y + 3.0f, z});
                }
                else
                    primitives.Line(px, py, z, x, y, z, r, g, b, c.fWidth);
                primitives.Sphere(x, y, z, r, b, g, 1.0f + static_cast<float>(n % 4), 8,
                                  c.bWireFrame);
                px = x;
                py = y;
                ++n;
            }
        }
        primitives.Lines(path, 0.1f, 0.3f, 0.8f, c.fWidth);
        // A path's spheres in one call, tested in groups too.
        primitives.Spheres(centres.data(), 3, centres.size() / 3, 0.9f, 0.4f, 0.1f, 6.0f, 8,
                           c.bWireFrame);
    }
    const std::vector<float> across = {-300.0f, 50.0f, 0.0f,  400.0f, 50.0f, 0.0f,
                                       60.0f, -300.0f, 10.0f, 60.0f,  400.0f, 10.0f,
                                       -200.0f, -200.0f, 5.0f, 300.0f, 300.0f, 5.0f};
    primitives.Lines(across, 0.0f, 0.0f, 0.0f, c.fWidth);
    primitives.Line(400.0f, 400.0f, 0.0f, 500.0f, 500.0f, 0.0f, 1.0f, 0.0f, 1.0f, c.fWidth);
    primitives.Sphere(-500.0f, 50.0f, 0.0f, 0.3f, 0.6f, 0.9f, 3.0f, 8, c.bWireFrame);
}

std::vector<unsigned char> Frame(OffscreenScene& scene, const CullCase& c, bool bCull)
{
    CGLPrimitives& primitives = scene.engine.m_primitives;
    primitives.BeginFrame();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kW, kH);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetUpView(c);
    if (bCull) {
        CGLPrimitives::CCullScope cull(primitives);
        DrawStations(primitives, c);
    } else {
        DrawStations(primitives, c);
    }
    // Drawn with the colour, normal and width the last sphere and line left.
    glBegin(GL_LINES);
    glVertex3f(10.0f, 10.0f, 0.0f);
    glVertex3f(110.0f, 90.0f, 0.0f);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3f(20.0f, 60.0f, 1.0f);
    glVertex3f(50.0f, 60.0f, 1.0f);
    glVertex3f(35.0f, 90.0f, 1.0f);
    glEnd();
    glDisable(GL_LIGHTING);
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class PrimitivesCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(PrimitivesCulling, PictureUnchanged)
{
    OffscreenScene scene(kW, kH);
    ASSERT_TRUE(scene.bWindow);
    const std::vector<unsigned char> drawn = Frame(scene, GetParam(), false);
    const std::vector<unsigned char> culled = Frame(scene, GetParam(), true);
    size_t nDiffer = 0, nInk = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        nDiffer += drawn[i] != culled[i];
        nInk += drawn[i] != 255;
    }
    EXPECT_EQ(0u, nDiffer);
    EXPECT_GT(nInk, 1000u);   // the picture holds something to compare
}

const CullCase kCullCases[] = {
    {"ParallelFilled", false, false, 1.0f},
    {"ParallelWireWide", false, true, 9.0f},
    {"PerspectiveFilledWide", true, false, 9.0f},
    {"PerspectiveWire", true, true, 1.0f},
};

INSTANTIATE_TEST_SUITE_P(Views, PrimitivesCulling, ::testing::ValuesIn(kCullCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
