// The view-volume test the path walk leaves geometry out with: whatever it
// calls unseen must give no pixel when OpenGL draws it, for wide lines near
// every side, points behind a perspective eye and spheres; and it must
// leave out a fair share of what lies beside the viewport.
#include "platform/gl/OffscreenWindow.h"
#include "scene/ViewVolume.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

constexpr int kSide = 160;

class ViewVolumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_wnd.SetPixelFormat(GLPixelFormat{});
        m_pRC = m_wnd.CreateContext();
        if (!m_pRC || !m_pRC->MakeCurrent())
            GTEST_SKIP() << "no off-screen context";
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);   // a wide line may reach beyond its viewport
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glColor3f(1.0f, 1.0f, 1.0f);
        m_pQuadric = gluNewQuadric();
        gluQuadricDrawStyle(m_pQuadric, GLU_LINE);
    }
    void TearDown() override
    {
        if (m_pQuadric)
            gluDeleteQuadric(m_pQuadric);
        m_pRC.reset();
        GLMakeNoneCurrent();
    }

    // The quadrant viewport of a multi view (the top-right one) and a camera.
    static void Camera(bool bPerspective)
    {
        glViewport(kSide / 2, kSide / 2, kSide / 2, kSide / 2);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (bPerspective)
            gluPerspective(60.0, 1.0, 1.0, 5000.0);
        else
            glOrtho(-100.0, 100.0, -100.0, 100.0, -1000.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(40.0f, 0.0f, 1.0f, 0.0f);
        glTranslatef(-30.0f, 10.0f, bPerspective ? -150.0f : 0.0f);
    }

    bool AnyPixel()
    {
        glFinish();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (m_wnd.GetPixel(x, y) != RGB(0, 0, 0))
                    return true;
        return false;
    }

    COffscreenGLWindow m_wnd{kSide, kSide};
    std::unique_ptr<CGLRenderContext> m_pRC;
    GLUquadric* m_pQuadric = nullptr;
};

TEST_F(ViewVolumeTest, WhatItLeavesOutGivesNoPixel)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coord(-400.0, 400.0);
    const float widths[] = {1.0f, 2.0f, 5.0f, 15.0f};
    for (const bool bPerspective : {false, true}) {
        SCOPED_TRACE(bPerspective ? "perspective" : "orthographic");
        Camera(bPerspective);
        int nLeftOut = 0, nDrawn = 0;
        for (int i = 0; i < 600; ++i) {
            const float fWidth = widths[i % 4];
            const CViewVolume view = CViewVolume::FromCurrentGL(fWidth / 2.0f + 8.0f);
            const double a[3] = {coord(random), coord(random), coord(random)};
            const double b[3] = {a[0] + coord(random) / 4, a[1] + coord(random) / 4,
                                 a[2] + coord(random) / 4};
            glClear(GL_COLOR_BUFFER_BIT);
            glLineWidth(fWidth);
            glBegin(GL_LINES);
            glVertex3d(a[0], a[1], a[2]);
            glVertex3d(b[0], b[1], b[2]);
            glEnd();
            const bool bPixels = AnyPixel();
            nDrawn += bPixels;
            if (!CViewVolume::MaySee(view.Outcode(a[0], a[1], a[2]),
                                     view.Outcode(b[0], b[1], b[2]))) {
                ++nLeftOut;
                EXPECT_FALSE(bPixels) << "segment " << i << " of width " << fWidth;
            }
        }
        // Most of the random segments lie beside the quadrant; a test that
        // leaves out next to nothing would be of no use to the walk.
        EXPECT_GT(nLeftOut, 600 / 3);
        EXPECT_GT(nDrawn, 20);

        int nSpheresLeftOut = 0;
        glLineWidth(1.0f);
        for (int i = 0; i < 200; ++i) {
            const CViewVolume view = CViewVolume::FromCurrentGL(8.5f);
            const double c[3] = {coord(random), coord(random), coord(random)};
            const double r = 5.0 + (i % 10) * 8.0;
            glClear(GL_COLOR_BUFFER_BIT);
            glPushMatrix();
            glTranslated(c[0], c[1], c[2]);
            gluSphere(m_pQuadric, r, 16, 16);
            glPopMatrix();
            if (view.SphereOutcode(c[0], c[1], c[2], r) != 0) {
                ++nSpheresLeftOut;
                EXPECT_FALSE(AnyPixel()) << "sphere " << i << " of radius " << r;
            }
        }
        EXPECT_GT(nSpheresLeftOut, 200 / 4);
    }
}

TEST_F(ViewVolumeTest, WithoutAViewportNothingIsLeftOut)
{
    glViewport(0, 0, 0, 0);
    const CViewVolume view = CViewVolume::FromCurrentGL(10.0f);
    EXPECT_EQ(view.Outcode(1e9, -1e9, 1e9), 0u);
    EXPECT_EQ(view.SphereOutcode(1e9, 1e9, 1e9, 1.0), 0u);
}

} // namespace
