// DLS section grid: section neighbours, correction offsets, one section with
// its LSDs and numbers, the rows and columns of the DLS scene with road
// allowances and offsets, the grid edges, the labels, the order of the
// scene's drawers and a render.
#include "scene/DlsSections.h"
#include "scene/LithInterval.h"
#include "LandGridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace grids_test;

namespace {

// One section side in metres; kHalf is half of it and kLsd a quarter, the side of an LSD square.
const double kSec = 1609.344;
const double kHalf = 804.672;
const double kLsd = 402.336;

// Expected neighbour (-1 for an invalid section) and whether the step leaves the township or
// range.
struct NeighbourCase {
    int nSection;
    dls::Dir dir;
    int nExpected;
    bool bCrossed;
};

// The cases show the numbering: 1 is at the east end of the south row, rows run in a serpentine,
// and 31 to 36 lie above 6 to 1. A step off any edge wraps to the opposite side of the next
// township or range and sets the flag.
TEST(DlsSections, NeighboursAcrossTownshipAndRangeEdges)
{
    using dls::Dir;
    const NeighbourCase cases[] = {
        {31, Dir::North, 6, true},   {36, Dir::North, 1, true},  {33, Dir::North, 4, true},
        {1, Dir::South, 36, true},   {6, Dir::South, 31, true},
        {6, Dir::West, 1, true},     {7, Dir::West, 12, true},   {18, Dir::West, 13, true},
        {19, Dir::West, 24, true},   {30, Dir::West, 25, true},  {31, Dir::West, 36, true},
        {1, Dir::East, 6, true},     {12, Dir::East, 7, true},   {36, Dir::East, 31, true},
        {9, Dir::North, 16, false},  {9, Dir::South, 4, false},  {9, Dir::West, 8, false},
        {9, Dir::East, 10, false},   {28, Dir::North, 33, false},
        {0, Dir::North, -1, false},  {37, Dir::West, -1, false}, {-1, Dir::East, -1, false},
    };
    for (const NeighbourCase& c : cases) {
        // Seeded with the opposite of the expectation, so the check fails if Neighbour never
        // writes the flag.
        bool bCrossed = !c.bCrossed;
        EXPECT_EQ(dls::Neighbour(c.nSection, c.dir, &bCrossed), c.nExpected)
            << c.nSection << " dir " << static_cast<int>(c.dir);
        EXPECT_EQ(bCrossed, c.bCrossed) << c.nSection << " dir " << static_cast<int>(c.dir);
    }
}

TEST(DlsSections, CorrectionOffsetOfTownships)
{
    CExtOpenGl gl;
    // With no survey there is no range: false, and the offset stays 0.
    EXPECT_FALSE(gl.SetTownshipOffset(7));   // no survey
    EXPECT_EQ(gl.m_nTownshipOffset, 0);
    CGL_Surveys* p = gl.AddSurvey(nullptr, nullptr);
    struct Case {
        int nTownship, nRange;
        bool bResult;
        int nOffset;
    };
    // Townships 3, 7, 11 and 123 take 68.5 m per range with the fraction dropped: range 1 gives
    // 68, 4 gives 274, 10 gives 685. The others return false.
    const Case cases[] = {
        {7, 10, true, 685}, {3, 1, true, 68}, {123, 10, true, 685}, {11, 4, true, 274},
        {127, 10, false, 0}, {6, 10, false, 0}, {8, 10, false, 0}, {-1, 10, false, 0},
    };
    for (const Case& c : cases) {
        p->m_location.m_nRange = c.nRange;
        // Preset to 999, so the reset to 0 on false is actually checked.
        gl.m_nTownshipOffset = 999;
        EXPECT_EQ(gl.SetTownshipOffset(c.nTownship), c.bResult) << c.nTownship;
        EXPECT_EQ(gl.m_nTownshipOffset, c.nOffset) << c.nTownship;
    }
}

// Records the drawers the DLS scene hands on to; the grid itself is drawn.
class DlsEngine : public CExtOpenGl {
public:
    // Calls in order, with the survey index and first-survey flag at the time of each.
    std::vector<std::string> calls;
    // CheckSurveySpacing refuses this index; -1 matches none.
    int nFailSpacingAt = -1;
    void DrawWellPath(CDirSurveyPointSet*, bool) override
    {
        calls.push_back("DrawWellPath " + std::to_string(m_nCurrentSurvey) + " first "
                        + std::to_string(m_bFirstSurvey));
    }
    void DrawGridWalls() override { calls.push_back("DrawGridWalls"); }
    void DrawWallLabels() override
    {
        calls.push_back("DrawWallLabels first " + std::to_string(m_bFirstSurvey));
    }
    void DrawDepthScale() override { calls.push_back("DrawDepthScale"); }
    void DrawLithologyColumn() override { calls.push_back("DrawLithologyColumn"); }
    void DrawPrognosisDls() override
    {
        calls.push_back("DrawPrognosisDls " + std::to_string(m_nCurrentSurvey));
    }
    bool CheckSurveySpacing(int n) override
    {
        calls.push_back("CheckSurveySpacing " + std::to_string(n));
        return n != nFailSpacingAt;
    }
};

// Sets up a GL context and window, a DLS-mode engine and one survey; tests then vary location and
// counts and capture what DrawDlsScene draws.
class DlsGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ctx.Ready());
        m_gl.m_pView = &m_ctx.Window();
        // DLS mode on and local mode off select the section grid.
        m_gl.m_bDlsMode = 1;
        m_gl.m_bLocalMode = 0;
        // Section texts are green, so the label tests can tell them from red or blue labels.
        m_gl.m_fTextColor[1] = 1.0f;   // green texts
        m_pFirst = m_gl.AddSurvey(nullptr, nullptr);
    }
    void SetCounts(int nNorth, int nSouth, int nEast, int nWest)
    {
        m_gl.m_nRowNorth = nNorth;
        m_gl.m_nRowSouth = nSouth;
        m_gl.m_nColEast = nEast;
        m_gl.m_nColWest = nWest;
    }
    // Centres of the sections drawn: each outline starts with its north
    // edge, a section-long line drawn eastwards.
    static std::vector<std::pair<double, double>> SectionCentres(const Capture& cap)
    {
        std::vector<std::pair<double, double>> centres;
        // A line of constant z running one section eastward is a north edge; its start plus half a
        // section in x and z is the centre.
        for (const CapturedLine& l : cap.lines)
            if (Near(l.z1, l.z2, 0.01) && Near(l.x2 - l.x1, kSec, 0.05))
                centres.emplace_back(l.x1 + kHalf, l.z1 + kHalf);
        // Sorted, so comparisons ignore the order of drawing.
        std::sort(centres.begin(), centres.end());
        return centres;
    }
    PlanContext m_ctx{400, 8000.0};
    DlsEngine m_gl;
    CGL_Surveys* m_pFirst = nullptr;
};

TEST_F(DlsGrid, SectionWithItsLsdSquaresAndNumbers)
{
    if (!GLInitFonts())
        GTEST_SKIP() << "no X display for the bitmap fonts";
    m_gl.m_bGridNumbers = 1;
    m_gl.m_nViewType = 1;
    // Extents start at the centre point, so DrawSection's widening to the outline shows.
    const float x = 1000.0f, z = -500.0f;
    m_gl.m_fMinX = m_gl.m_fMaxX = x;
    m_gl.m_fMinZ = m_gl.m_fMaxZ = z;
    Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawSection(x, z, "33"); });

    // Outline then 16 LSD squares, four lines each.
    ASSERT_EQ(cap.lines.size(), 68u);
    EXPECT_NEAR(cap.lines[0].x1, x - kHalf, 0.05);
    EXPECT_NEAR(cap.lines[0].z1, z - kHalf, 0.05);
    EXPECT_NEAR(cap.lines[0].x2, x + kHalf, 0.05);
    // Four outline lines, then four per LSD: the 16th square begins at 4 + 15 * 4.
    const CapturedLine& lastLsd = cap.lines[4 + 15 * 4];   // south-east LSD, north edge
    EXPECT_NEAR(lastLsd.x1, x - kHalf + 3 * kLsd, 0.05);
    EXPECT_NEAR(lastLsd.z1, z - kHalf + 3 * kLsd, 0.05);
    EXPECT_NEAR(lastLsd.x2, x + kHalf, 0.05);
    EXPECT_NEAR(m_gl.m_fMinX, x - kHalf, 0.01);
    EXPECT_NEAR(m_gl.m_fMaxX, x + kHalf, 0.01);
    EXPECT_NEAR(m_gl.m_fMinZ, z - kHalf, 0.01);
    EXPECT_NEAR(m_gl.m_fMaxZ, z + kHalf, 0.01);

    // 1-9 one character, 10-16 two, then the section number.
    ASSERT_EQ(cap.bitmaps.size(), 9u + 7u * 2u + 2u);
    // Numbers 1 to 9 take one bitmap and 10 to 16 two, so LSD n starts at n - 1 up to 9, then at 9
    // + (n - 10) * 2.
    auto lsd = [&](int n) { return cap.bitmaps[n <= 9 ? n - 1 : 9 + (n - 10) * 2]; };
    struct Place {
        int n;
        double dx, dz;
    };
    // c is 1.5 LSD sides and i half of one. LSD 1 sits south-east (+x, +z) and 4 south-west, and
    // rows run serpentine northward.
    const double c = 603.504, i = 201.168;
    const Place places[] = {
        {1, c, c}, {4, -c, c}, {5, -c, i}, {8, c, i}, {9, c, -i}, {12, -c, -i},
        {13, -c, -c}, {16, c, -c},
    };
    for (const Place& p : places) {
        EXPECT_NEAR(lsd(p.n).x, x + p.dx, 0.05) << "LSD " << p.n;
        EXPECT_NEAR(lsd(p.n).z, z + p.dz, 0.05) << "LSD " << p.n;
        EXPECT_FLOAT_EQ(lsd(p.n).g, 1.0f);
    }
    // Index 23 is the first character of '33', at the section centre.
    EXPECT_NEAR(cap.bitmaps[23].x, x, 0.05);
    EXPECT_NEAR(cap.bitmaps[23].z, z, 0.05);
}

TEST_F(DlsGrid, NoNumbersWhenSwitchedOffOrInSectionViews)
{
    if (!GLInitFonts())
        GTEST_SKIP() << "no X display for the bitmap fonts";
    struct Case {
        int bNumbers, nView, nProjection;
        bool bShown;
    };
    // With numbers on, views 3 and 4, and view 5 with projection 12 or 14, hide them; views 1, 2
    // and 6 at projection 0, and view 5 with 16 or 18, show them.
    const Case cases[] = {
        {0, 1, 16, false}, {0, 2, 18, false}, {0, 6, 16, false}, {1, 3, 12, false},
        {1, 4, 14, false}, {1, 5, 12, false}, {1, 5, 14, false},
        {1, 1, 0, true}, {1, 2, 0, true}, {1, 6, 0, true}, {1, 5, 16, true}, {1, 5, 18, true},
    };
    // Section 6 of township 1: the west column is in the next range and the
    // south row in township 0.
    m_pFirst->m_location.m_nSec = 6;
    m_pFirst->m_location.m_nTwn = 1;
    for (const Case& c : cases) {
        m_gl.m_bGridNumbers = c.bNumbers;
        m_gl.m_nViewType = c.nView;
        m_gl.m_nProjectionMode = c.nProjection;
        Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawDlsScene(); });
        EXPECT_EQ(cap.bitmaps.empty(), !c.bShown)
            << c.bNumbers << " view " << c.nView << "/" << c.nProjection;
    }
}

// Survey location, road allowance and counts in; expected section centres and edges (north, east,
// south, west) out.
struct LayoutCase {
    const char* pszName;
    int nTwn, nSec, nRange;
    double dRoad;
    int counts[4];   // north, south, east, west
    std::vector<std::pair<double, double>> centres;
    double edges[4];
};

TEST_F(DlsGrid, RowsColumnsRoadAllowancesAndCorrectionOffsets)
{
    // One section plus 20 m of road allowance between columns.
    const double s20 = kSec + 20;
    const LayoutCase cases[] = {
        {"section alone", 57, 33, 10, 0, {0, 0, 0, 0}, {{0, 0}},
         {-kHalf, kHalf, kHalf, -kHalf}},
        // Road allowance north of row 7-12 only; 20 m between sections.
        {"road 20, section 9", 58, 9, 10, 20, {1, 1, 1, 1},
         {{-s20, -kSec - 20}, {-s20, 0}, {-s20, kSec}, {0, -kSec - 20}, {0, 0}, {0, kSec},
          {s20, -kSec - 20}, {s20, 0}, {s20, kSec}},
         {-kHalf - kSec, kHalf + kSec, kHalf + kSec, -kHalf - kSec}},
        // Township 7 is shifted 685 m west; 6 and 8 are not.
        {"correction township", 7, 33, 10, 0, {1, 0, 0, 0}, {{-685, 0}, {0, -kSec}},
         {-kHalf - kSec, kHalf, kHalf, -kHalf - 685}},
        {"township 6 south of 7", 7, 2, 10, 0, {0, 1, 0, 0}, {{-685, 0}, {0, kSec}},
         {-kHalf, kHalf + kSec, kHalf, -kHalf - 685}},
        // A correction township among the rows not drawn still moves the
        // west edge.
        {"correction row not drawn", 6, 28, 10, 0, {0, 0, 0, 0}, {{0, 0}},
         {-kHalf, kHalf, kHalf, -kHalf - 685}},
    };
    // Extents are reset to 0 each case, so the check below includes 0 as well as the outlines.
    for (const LayoutCase& c : cases) {
        m_pFirst->m_location.m_nTwn = c.nTwn;
        m_pFirst->m_location.m_nSec = c.nSec;
        m_pFirst->m_location.m_nRange = c.nRange;
        m_pFirst->m_location.m_dblRoad = c.dRoad;
        SetCounts(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
        m_gl.m_fMinX = m_gl.m_fMaxX = m_gl.m_fMinZ = m_gl.m_fMaxZ = 0.0f;
        Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawDlsScene(); });
        // An overflowing feedback buffer would drop lines and give too few centres.
        ASSERT_FALSE(cap.bOverflow);
        auto centres = SectionCentres(cap);
        auto expected = c.centres;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(centres.size(), expected.size()) << c.pszName;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(centres[i].first, expected[i].first, 0.05) << c.pszName << " " << i;
            EXPECT_NEAR(centres[i].second, expected[i].second, 0.05) << c.pszName << " " << i;
        }
        // Edges: north z, east x, south z, west x.
        EXPECT_NEAR(m_gl.m_dblGridExtend[0], c.edges[0], 0.01) << c.pszName;
        EXPECT_NEAR(m_gl.m_dblGridExtend[2], c.edges[1], 0.01) << c.pszName;
        EXPECT_NEAR(m_gl.m_dblGridExtend[1], c.edges[2], 0.01) << c.pszName;
        EXPECT_NEAR(m_gl.m_dblGridExtend[3], c.edges[3], 0.01) << c.pszName;
        // The outlines widen the extents.
        const auto xs = std::minmax_element(centres.begin(), centres.end());
        EXPECT_NEAR(m_gl.m_fMinX, std::min(0.0, xs.first->first - kHalf), 0.05) << c.pszName;
        EXPECT_NEAR(m_gl.m_fMaxX, std::max(0.0, xs.second->first + kHalf), 0.05) << c.pszName;
    }
}

TEST_F(DlsGrid, CountsAboveThreeDrawSevenBySeven)
{
    m_pFirst->m_location.m_nTwn = 57;   // no correction township within three rows
    // Counts of 5 are held to 3 each way: a 7 by 7 block.
    SetCounts(5, 5, 5, 5);
    Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawDlsScene(); });
    ASSERT_FALSE(cap.bOverflow);
    const auto centres = SectionCentres(cap);
    EXPECT_EQ(centres.size(), 49u);
    // A set confirms that none of the 49 sections is drawn twice.
    const std::set<std::pair<double, double>> distinct(centres.begin(), centres.end());
    EXPECT_EQ(distinct.size(), 49u);
    // Each edge lies three sections plus a half out from the centre.
    EXPECT_NEAR(m_gl.m_dblGridExtend[0], -kHalf - 3 * kSec, 0.01);
    EXPECT_NEAR(m_gl.m_dblGridExtend[1], kHalf + 3 * kSec, 0.01);
    EXPECT_NEAR(m_gl.m_dblGridExtend[2], kHalf + 3 * kSec, 0.01);
    EXPECT_NEAR(m_gl.m_dblGridExtend[3], -kHalf - 3 * kSec, 0.01);
}

TEST_F(DlsGrid, TownshipAndRangeLabels)
{
    if (!GLInitFonts())
        GTEST_SKIP() << "no X display for the bitmap fonts";
    m_gl.m_bGridNumbers = 1;
    m_gl.m_nViewType = 1;
    m_gl.m_fTextColor[1] = 0.0f;   // section texts black; labels red or blue
    struct LabelCase {
        const char* pszName;
        int nTwn, nSec;
        double dRoad;
        int counts[4];
        double x, z;
        size_t nChars;
        bool bRed;
    };
    // North labels sit on the north edge, moved by the road. South labels sit half an LSD below
    // the south edge. West labels sit 2.5 LSD sides west of the centre, and east labels on the
    // east edge.
    const LabelCase cases[] = {
        // Section 31 of township 10, one row north: township 11 in red.
        {"north", 10, 31, 0, {1, 0, 0, 0}, 0, -kHalf, 2, true},
        {"north with road", 10, 31, 20, {1, 0, 0, 0}, 0, -kHalf - 20, 2, true},
        // Section 3 of township 10, one row south: township 9.
        {"south", 10, 3, 0, {0, 1, 0, 0}, 0, kHalf + 201.168, 1, true},
        // Section 6, one column west: range 11 in blue; section 1 east: 9.
        {"west", 10, 6, 0, {0, 0, 0, 1}, -1005.84, 0, 2, false},
        {"east", 10, 1, 0, {0, 0, 1, 0}, kHalf, 0, 1, false},
    };
    for (const LabelCase& c : cases) {
        m_pFirst->m_location.m_nTwn = c.nTwn;
        m_pFirst->m_location.m_nSec = c.nSec;
        m_pFirst->m_location.m_nRange = 10;
        m_pFirst->m_location.m_dblRoad = c.dRoad;
        SetCounts(c.counts[0], c.counts[1], c.counts[2], c.counts[3]);
        Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawDlsScene(); });
        std::vector<CapturedBitmap> labels;
        // Section texts are black here, so red or blue marks a township or range label.
        for (const CapturedBitmap& b : cap.bitmaps)
            if (b.r > 0.5f || b.b > 0.5f)
                labels.push_back(b);
        ASSERT_EQ(labels.size(), c.nChars) << c.pszName;
        // Only the first character's place and colour are checked.
        EXPECT_NEAR(labels[0].x, c.x, 0.05) << c.pszName;
        EXPECT_NEAR(labels[0].z, c.z, 0.05) << c.pszName;
        EXPECT_EQ(labels[0].r > 0.5f, c.bRed) << c.pszName;
        EXPECT_EQ(labels[0].b > 0.5f, !c.bRed) << c.pszName;
    }
}

TEST_F(DlsGrid, SceneDrawsSurveysUntilOneIsTooFarAway)
{
    CGL_Surveys* pSecond = m_gl.AddSurvey(nullptr, nullptr);
    m_gl.AddSurvey(nullptr, nullptr);
    (void)pSecond;
    SetCounts(0, 0, 0, 0);
    // Survey 2 fails the spacing check; current is set to 2 to show the scene resets it.
    m_gl.nFailSpacingAt = 2;
    m_gl.m_nCurrentSurvey = 2;
    m_gl.DrawDlsScene();
    // Wall labels and the depth scale come once, then the first path and the walls twice. Each
    // later survey is checked before its path; the first refusal stops the loop, and the prognosis
    // uses survey 0, which is current again afterwards.
    const std::vector<std::string> expected = {
        "DrawWallLabels first 1", "DrawDepthScale",
        "DrawWellPath 0 first 1", "DrawGridWalls", "DrawGridWalls",
        "CheckSurveySpacing 1", "DrawWellPath 1 first 0",
        "CheckSurveySpacing 2", "DrawPrognosisDls 0",
    };
    EXPECT_EQ(m_gl.calls, expected);
    EXPECT_EQ(m_gl.m_nCurrentSurvey, 0);

    // With a lithology column loaded it is drawn between the walls.
    m_gl.calls.clear();
    // Now survey 1 fails, so only the first path is drawn.
    m_gl.nFailSpacingAt = 1;
    // With one interval and one symbol texture loaded, DrawLithologyColumn runs between the two
    // wall passes.
    m_gl.m_arrLithColumn.push_back(std::make_unique<LithInterval>());
    m_gl.m_arrSymbolTextures.push_back(std::make_unique<SymbolTexture>());
    m_gl.DrawDlsScene();
    const std::vector<std::string> withLith = {
        "DrawWallLabels first 1", "DrawDepthScale",
        "DrawWellPath 0 first 1", "DrawGridWalls", "DrawLithologyColumn", "DrawGridWalls",
        "CheckSurveySpacing 1", "DrawPrognosisDls 0",
    };
    EXPECT_EQ(m_gl.calls, withLith);
}

TEST_F(DlsGrid, NothingWithoutFirstSurvey)
{
    // Slot 0 exists but is empty: nothing is drawn and the current index goes back to 0.
    m_gl.m_arrSurveys[0].reset();
    m_gl.m_nCurrentSurvey = 1;
    Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawDlsScene(); });
    EXPECT_TRUE(cap.lines.empty());
    EXPECT_TRUE(m_gl.calls.empty());
    EXPECT_EQ(m_gl.m_nCurrentSurvey, 0);
    // An empty survey list also draws nothing.
    m_gl.m_arrSurveys.clear();
    m_gl.DrawDlsScene();
    EXPECT_TRUE(m_gl.calls.empty());
}

TEST_F(DlsGrid, RenderShowsSectionAndLsdLinesAtTheirPixels)
{
    PlanContext ctx(400, 1000.0);   // 5 m a pixel
    ASSERT_TRUE(ctx.Ready());
    SetCounts(0, 0, 0, 0);
    // Widths 3 and 1 make the lines wide enough to show at the sampled pixels.
    m_gl.m_nLineSizeMajor = 3;
    m_gl.m_nLineSizeMinor = 1;
    m_gl.DrawDlsScene();
    glFinish();

    // Along the middle of the second LSD row from the north: the section's
    // west and east edges and the three LSD meridians are grey, the LSD
    // middles black.
    const int py = ctx.PixelY(-kHalf + 1.5 * kLsd);
    // The row runs half-way between the first and second east-west LSD lines, crossing only the
    // north-south ones.
    for (int i = 0; i <= 4; ++i) {
        const int px = ctx.PixelX(-kHalf + i * kLsd);
        int nMax = 0;
        // A thin line may land a pixel off its computed column, so the brightest of three
        // neighbours is taken.
        for (int d = -1; d <= 1; ++d)
            nMax = std::max(nMax, ctx.Red(px + d, py));
        // Grey reads as red near 128.
        EXPECT_NEAR(nMax, 128, 2) << "line " << i;
        if (i < 4) {
            EXPECT_EQ(ctx.Red(ctx.PixelX(-kHalf + (i + 0.5) * kLsd), py), 0) << "LSD " << i;
        }
    }
    // Outside the section: nothing.
    EXPECT_EQ(ctx.Red(ctx.PixelX(-900), ctx.PixelY(0)), 0);
}

}   // namespace
