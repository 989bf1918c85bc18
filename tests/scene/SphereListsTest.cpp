// The drawing primitives keep each sphere tessellated once, as a display
// list of the rendering context it was made in, by its radius, slices and
// draw style, for as long as frames draw it. A sphere that differs in any
// one of them, a sphere in another context, a sphere whose list its context
// lost and one whose list was let go are each drawn as a sphere tessellated
// anew draws it.
#include "SceneFixture.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 100;

struct SphereCase {
    const char* name;
    float fRadius;
    int nSlices;
    bool bWireFrame;
};

void PrintTo(const SphereCase& c, std::ostream* os)
{
    *os << c.name;
}

const SphereCase kFirst = {"First", 30.0f, 6, false};

// One frame of one sphere, black on white, seen along its axis (the outline
// is its equator), in the context current.
std::vector<unsigned char> SphereFrame(CGLPrimitives& primitives, const SphereCase& c)
{
    primitives.BeginFrame();
    glViewport(0, 0, kSide, kSide);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kSide, 0.0, kSide, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    primitives.Sphere(kSide / 2.0f, kSide / 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.fRadius, c.nSlices,
                      c.bWireFrame);
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 4);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The sphere as one tessellated anew draws it.
std::vector<unsigned char> FreshFrame(const SphereCase& c)
{
    CGLPrimitives fresh;
    return SphereFrame(fresh, c);
}

class SphereListKey : public ::testing::TestWithParam<SphereCase> {};

TEST_P(SphereListKey, ASphereDifferingInOneFieldIsTessellatedAnew)
{
    OffscreenScene scene(kSide, kSide);
    ASSERT_TRUE(scene.bWindow);
    CGLPrimitives& primitives = scene.engine.m_primitives;
    const std::vector<unsigned char> first = SphereFrame(primitives, kFirst);
    const std::vector<unsigned char> expected = FreshFrame(GetParam());
    ASSERT_FALSE(first == expected) << "the field changes nothing";
    EXPECT_TRUE(expected == SphereFrame(primitives, GetParam()));
}

const SphereCase kKeyCases[] = {
    {"Radius", 36.0f, 6, false},
    {"Slices", 30.0f, 16, false},
    {"WireFrame", 30.0f, 6, true},
};

INSTANTIATE_TEST_SUITE_P(EachField, SphereListKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lists are made in the context current; another context (a screenshot's)
// numbers its own lists alike, so each context keeps its own.
TEST(SphereLists, KeptPerRenderingContext)
{
    OffscreenScene a(kSide, kSide);
    OffscreenScene b(kSide, kSide);
    ASSERT_TRUE(a.bWindow && b.bWindow);
    const SphereCase second = {"Second", 20.0f, 16, true};
    CGLPrimitives& primitives = a.engine.m_primitives;
    ASSERT_TRUE(a.engine.m_hRC->MakeCurrent());
    SphereFrame(primitives, kFirst);
    ASSERT_TRUE(b.engine.m_hRC->MakeCurrent());
    const std::vector<unsigned char> inB = SphereFrame(primitives, second);
    EXPECT_TRUE(FreshFrame(second) == inB);
    ASSERT_TRUE(a.engine.m_hRC->MakeCurrent());
    const std::vector<unsigned char> inA = SphereFrame(primitives, second);
    EXPECT_TRUE(FreshFrame(second) == inA);
}

// A context made anew where an old one was has none of the old lists: at
// the next frame each sphere is tessellated again.
TEST(SphereLists, MadeAgainWhenTheirContextLostThem)
{
    OffscreenScene scene(kSide, kSide);
    ASSERT_TRUE(scene.bWindow);
    CGLPrimitives& primitives = scene.engine.m_primitives;
    const std::vector<unsigned char> expected = SphereFrame(primitives, kFirst);
    glDeleteLists(1, 1000);
    EXPECT_TRUE(expected == SphereFrame(primitives, kFirst));
}

// A list that no sphere of a whole frame drew (the well that had that size
// is gone, or its size changed) is let go at the next frame; drawn again, it
// is tessellated anew.
TEST(SphereLists, ALeftOverListGoesAfterAFrameWithoutIt)
{
    OffscreenScene scene(kSide, kSide);
    ASSERT_TRUE(scene.bWindow);
    CGLPrimitives& primitives = scene.engine.m_primitives;
    const SphereCase second = {"Second", 20.0f, 16, true};
    SphereFrame(primitives, kFirst);
    EXPECT_EQ(1u, primitives.SphereListCount());
    SphereFrame(primitives, second);
    EXPECT_EQ(2u, primitives.SphereListCount());
    SphereFrame(primitives, second);
    EXPECT_EQ(1u, primitives.SphereListCount());
    EXPECT_TRUE(FreshFrame(kFirst) == SphereFrame(primitives, kFirst));
}

} // namespace

// A context let go (a screenshot's, a window's made anew) takes its lists
// with it: only the other contexts' lists are counted, and they still draw.
TEST(SphereLists, AContextLetGoKeepsNothing)
{
    OffscreenScene a(kSide, kSide);
    OffscreenScene b(kSide, kSide);
    ASSERT_TRUE(a.bWindow && b.bWindow);
    CGLPrimitives& primitives = a.engine.m_primitives;
    ASSERT_TRUE(a.engine.m_hRC->MakeCurrent());
    SphereFrame(primitives, kFirst);
    ASSERT_TRUE(b.engine.m_hRC->MakeCurrent());
    SphereFrame(primitives, kFirst);
    EXPECT_EQ(2u, primitives.SphereListCount());
    primitives.ForgetContext(b.engine.m_hRC.get());
    EXPECT_EQ(1u, primitives.SphereListCount());
    ASSERT_TRUE(a.engine.m_hRC->MakeCurrent());
    EXPECT_TRUE(FreshFrame(kFirst) == SphereFrame(primitives, kFirst));
    EXPECT_EQ(1u, primitives.SphereListCount());
}
