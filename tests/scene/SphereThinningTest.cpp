// A path's spheres are thinned per viewport: a sphere landing within 0.4 of
// a pixel of the last one drawn is left out. The picture stays that of
// every sphere drawn (a well of stations a fraction of a pixel apart, in
// every view type), far fewer spheres are drawn, a sphere of another colour
// or shape is never left out for it, spheres left out leave the normal a
// drawn one leaves, and feedback mode still sees every sphere.
#include "PathsFixture.h"
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using pathtest::PathScene;

namespace {

constexpr int kSide = 400;

struct ThinCase {
    const char* name;
    int nViewType;
    bool bWireFrame;
};

class SphereThinning : public ::testing::TestWithParam<ThinCase> {};

// A J well of 4,000 stations 10 cm apart (a tenth of a pixel in a parallel
// view of its own, a twentieth in a quadrant), its spheres 12 m across:
// drawn thinned and with every sphere.
TEST_P(SphereThinning, PictureOfEverySphereWithAFractionOfThem)
{
    const ThinCase& c = GetParam();
    PathScene s(kSide, kSide);
    ASSERT_TRUE(s.bWindow);
    ASSERT_TRUE(s.conn && s.conn->IsOpen());
    const auto stations = tvtest::JWell(4000, 0.1, 60.0, 20.0);
    s.db->InsertWellWithSurvey("100010100101W500", "Dense 1", stations);
    CExtOpenGl& e = *s.engine;
    e.m_fBGColor[0] = e.m_fBGColor[1] = e.m_fBGColor[2] = 1.0f;
    e.m_fMaxTVD = static_cast<float>(stations.back().tvd);
    e.m_bShowTextMarkers = 0;
    e.m_bShowWireFrame = c.bWireFrame ? 1 : 0;
    CGL_Surveys* p = s.AddWell("100010100101W500");
    p->m_dblColor[0] = 0.8;
    p->m_dblColor[1] = 0.2;
    p->m_dblColor[2] = 0.6;
    p->m_nPointDisplay = 1;
    p->m_flPointSize = 6.0;
    p->m_bTops = 0;
    // No depth scale: where its numbers (drawn after the path) cut through
    // the path's tube of spheres, which pixel is whose depends on the depth
    // of the nearest sphere there, and so on which spheres are drawn. The
    // benchmark (bench_paths) measures the whole scene, numbers and all.
    p->m_bScale = 0;
    const COLORREF kPath = pathtest::ToColorRef(0.8f, 0.2f, 0.6f);

    // The parallel views 400 m across, the perspective ones from 800 m and
    // 300 m away.
    for (int row = 0; row < 5; ++row)
        e.m_spins[row][2] = row == 1 ? 800.0f : row == 4 ? 300.0f : 4000.0f;
    e.m_spins[1][3] = e.m_spins[4][3] = 200.0f;
    e.Redraw(c.nViewType);   // measures the path
    e.m_primitives.SetSphereThinning(false);
    e.Redraw(c.nViewType);
    const std::vector<COLORREF> every = scenetest::AllPixels(*s.wnd);
    const std::size_t nEvery = e.m_primitives.SpheresDrawn();
    const int nPathPixels = scenetest::CountPixels(*s.wnd, kPath);
    e.m_primitives.SetSphereThinning(true);
    e.Redraw(c.nViewType);
    const std::vector<COLORREF> thinned = scenetest::AllPixels(*s.wnd);
    const std::size_t nThinned = e.m_primitives.SpheresDrawn();

    int nDiffering = 0;
    for (std::size_t i = 0; i < every.size(); ++i)
        nDiffering += every[i] != thinned[i] ? 1 : 0;
    EXPECT_GT(nPathPixels, 1000);
    EXPECT_LE(nDiffering * 100, nPathPixels) << nDiffering << " of " << nPathPixels;
    // Most of the thousands of spheres in view land on pixels drawn already.
    EXPECT_GT(nEvery, 1000u);
    EXPECT_LT(nThinned * 2, nEvery);
}

const ThinCase kThinCases[] = {
    {"PlanWire", 1, true},
    {"UserDefinedWire", 2, true},
    {"VerticalSectionWire", 3, true},
    {"CrossSectionWire", 4, true},
    {"MultiViewWire", 5, true},
    {"FlyWire", 6, true},
    {"MultiViewFilled", 5, false},
    {"FlyFilled", 6, false},
};

INSTANTIATE_TEST_SUITE_P(Views, SphereThinning, ::testing::ValuesIn(kThinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A parallel camera over a 100x100 window, a unit to a pixel, 50 pixels
// deep either side of the screen.
void PixelCamera()
{
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 100.0, 0.0, 100.0, -50.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Spheres of the primitives at (nearly) one place under one camera: in view
// and in render mode, in a scope of their own.
struct Nearby {
    float x, y, z;
    float rgb[3];
    float fRadius;
};

std::size_t DrawNearby(OffscreenScene& scene, const std::vector<Nearby>& spheres)
{
    CGLPrimitives& primitives = scene.engine.m_primitives;
    primitives.BeginFrame();
    PixelCamera();
    glDisable(GL_DEPTH_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    {
        CGLPrimitives::CCullScope cull(primitives);
        for (const Nearby& n : spheres) {
            const float centre[3] = {n.x, n.y, n.z};
            primitives.Spheres(centre, 3, 1, n.rgb[0], n.rgb[1], n.rgb[2], n.fRadius, 8, false);
        }
    }
    glFinish();
    return primitives.SpheresDrawn();
}

// A sphere is left out only for one of its own shape and colour: the last
// of each drawn here shows whole, drawn over the one before.
TEST(SphereThinningPrimitives, AnotherColourOrShapeIsDrawn)
{
    OffscreenScene scene(100, 100);
    ASSERT_TRUE(scene.bWindow);
    const std::vector<Nearby> spheres = {
        {50.0f, 50.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 20.0f},
        {50.01f, 50.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 20.0f},   // on the first one's pixels
        {50.02f, 50.0f, 0.0f, {0.0f, 0.0f, 1.0f}, 20.0f},   // another colour
        {50.03f, 50.0f, 0.0f, {0.0f, 0.0f, 1.0f}, 10.0f},   // another size
        {80.0f, 50.0f, 0.0f, {0.0f, 0.0f, 1.0f}, 10.0f},    // far away
        {80.0f, 50.0f, 5.0f, {0.0f, 0.0f, 1.0f}, 10.0f},    // 5 pixels nearer the eye
    };
    EXPECT_EQ(5u, DrawNearby(scene, spheres));
    // The blue sphere over the red one, the small one in the middle.
    EXPECT_EQ(RGB(0, 0, 255), scene.wnd.GetPixel(50, 65));
    EXPECT_EQ(RGB(0, 0, 255), scene.wnd.GetPixel(50, 50));
    EXPECT_EQ(RGB(0, 0, 255), scene.wnd.GetPixel(80, 50));
}

// Feedback and selection see every primitive as drawn: nothing is thinned
// there.
TEST(SphereThinningPrimitives, FeedbackSeesEverySphere)
{
    OffscreenScene scene(100, 100);
    ASSERT_TRUE(scene.bWindow);
    CGLPrimitives& primitives = scene.engine.m_primitives;
    const std::vector<float> centres = {50.0f, 50.0f, 0.0f, 50.01f, 50.0f, 0.0f,
                                        50.02f, 50.0f, 0.0f};
    auto lines = [&](std::size_t nCount) {
        PixelCamera();
        return scenetest::ReadFeedback([&] {
                   CGLPrimitives::CCullScope cull(primitives);
                   primitives.Spheres(centres.data(), 3, nCount, 0.0f, 0.0f, 1.0f, 10.0f, 8, true);
               })
            .lines.size();
    };
    const std::size_t nOne = lines(1);
    EXPECT_GT(nOne, 0u);
    EXPECT_EQ(3 * nOne, lines(3));
}

// Spheres left out (beside the view, or thinned) leave the normal a drawn
// one leaves: lit lines drawn next are shaded alike.
TEST(SphereThinningPrimitives, LeftOutSpheresLeaveTheNormalOfADrawnOne)
{
    OffscreenScene scene(100, 100);
    ASSERT_TRUE(scene.bWindow);
    CGLPrimitives& primitives = scene.engine.m_primitives;
    PixelCamera();
    auto normalAfter = [&](const std::vector<float>& centres) {
        glNormal3f(1.0f, 0.0f, 0.0f);
        CGLPrimitives::CCullScope cull(primitives);
        primitives.Spheres(centres.data(), 3, centres.size() / 3, 0.0f, 0.0f, 1.0f, 10.0f, 8,
                           true);
        std::array<float, 3> normal{};
        glGetFloatv(GL_CURRENT_NORMAL, normal.data());
        return normal;
    };
    const auto drawn = normalAfter({50.0f, 50.0f, 0.0f});
    EXPECT_NE(1.0f, drawn[0]);
    EXPECT_EQ(drawn, normalAfter({500.0f, 50.0f, 0.0f}));                       // beside
    EXPECT_EQ(drawn, normalAfter({50.0f, 50.0f, 0.0f, 50.01f, 50.0f, 0.0f}));   // thinned
}

}  // namespace
