// NTS grid: block corners from the location tables, block sizes, the
// outline and extents, the survey's origin from its unit and corner, the
// grid extension, later surveys' blocks, the unit numbers and a render.
//
// Expected values were worked out independently from the latitude series
// (metres per degree) for series 93, area A, sheet 1, block A, whose
// north-west corner is 52.0833333284 N 120.125 W.
#include "LandGridFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace grids_test;

namespace {

const double kN = 52.08333332836628;
const double kW = 120.125;
const double kWidthN = 8568.798872521018;
const double kWidthS = 8584.748683037707;
const double kHeight = 9272.342089218657;
const double kHeightS = 9272.276142754165;   // along the south edge

// Records where block copies go; the drawing itself still runs.
class NtsEngine : public CExtOpenGl {
public:
    std::vector<std::pair<float, float>> blocks;
    void DrawNtsGrid(float x, float z) override
    {
        blocks.emplace_back(x, z);
        CExtOpenGl::DrawNtsGrid(x, z);
    }
};

void SetBlock(CGL_Surveys* p, int nSeries, const char* pszArea, int nSheet, const char* pszBlock)
{
    p->m_location.m_nSeries = nSeries;
    p->m_location.m_strArea = pszArea;
    p->m_location.m_nSheet = nSheet;
    p->m_location.m_strBlock = pszBlock;
}

void SetUnit(CGL_Surveys* p, int nUnit, const char* pszCorner, double dNS, double dEW)
{
    p->m_location.m_nUnit = nUnit;
    p->m_location.m_strCorner = pszCorner;
    p->m_location.m_dblNSCorner = dNS;
    p->m_location.m_dblEWCorner = dEW;
}

struct CornerCase {
    int nSeries;
    const char* pszArea;
    int nSheet;
    const char* pszBlock;
    double dNorth, dWest;
};

TEST(NtsBlock, NorthWestCornerFromTheLocationTables)
{
    const CornerCase cases[] = {
        {93, "A", 1, "A", kN, kW},
        {92, "M", 13, "L", 52.0, 128.0},                   // block L keeps the sheet's corner
        {104, "P", 16, "I", 60.0, 128.125},                // block I is 0.375 degrees east
        {94, "h", 8, "e", 57.4166666641831398, 120.5},     // letters match in any case
        {93, "AB", 17, " A", 56.0, 128.0},                 // no table holds these
        {95, "A", 1, "A", -1.0 - 3.0 - 0.75 - 0.1666666716337204, -1.0 - 7.875},
    };
    CExtOpenGl gl;
    CGL_Surveys* p = gl.AddSurvey(nullptr, nullptr);
    for (const CornerCase& c : cases) {
        SetBlock(p, c.nSeries, c.pszArea, c.nSheet, c.pszBlock);
        double e = 0, w = 0, n = 0, s = 0;
        gl.GetSeriesBounds(&e, &w, &n, &s);
        gl.ApplyAreaOffset(&n, &w);
        gl.ApplySheetOffset(&n, &w);
        gl.ApplyBlockOffset(&n, &w);
        EXPECT_NEAR(n, c.dNorth, 1e-9) << c.nSeries << c.pszArea << c.nSheet << c.pszBlock;
        EXPECT_NEAR(w, c.dWest, 1e-9) << c.nSeries << c.pszArea << c.nSheet << c.pszBlock;
    }

    // Series bounds, and -1 with no current survey.
    SetBlock(p, 104, "A", 1, "A");
    double e = 0, w = 0, n = 0, s = 0;
    gl.GetSeriesBounds(&e, &w, &n, &s);
    EXPECT_EQ(e, 128.0);
    EXPECT_EQ(w, 136.0);
    EXPECT_EQ(n, 60.0);
    EXPECT_EQ(s, 56.0);
    gl.m_nCurrentSurvey = 3;
    gl.GetSeriesBounds(&e, &w, &n, &s);
    EXPECT_EQ(e, -1.0);
    EXPECT_EQ(w, -1.0);
    EXPECT_EQ(n, -1.0);
    EXPECT_EQ(s, -1.0);
}

class NtsGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ctx.Ready());
        m_gl.m_pView = &m_ctx.Window();
        m_pFirst = m_gl.AddSurvey(nullptr, nullptr);
        SetBlock(m_pFirst, 93, "A", 1, "A");
        SetUnit(m_pFirst, 55, "SE", 0, 0);
    }
    PlanContext m_ctx{400, 10000.0};
    NtsEngine m_gl;
    CGL_Surveys* m_pFirst = nullptr;
};

TEST_F(NtsGrid, BlockSizesOutlineAndExtents)
{
    Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawNtsGrid(0.0f, 0.0f); });
    EXPECT_NEAR(m_gl.m_dblBlockWidthN, kWidthN, 1e-6);
    EXPECT_NEAR(m_gl.m_dblBlockWidthS, kWidthS, 1e-6);
    EXPECT_NEAR(m_gl.m_dblBlockHeight, kHeight, 1e-6);

    // The south edge is centred under the shorter north edge; the east
    // extent is the north-west corner plus the south width.
    EXPECT_NEAR(m_gl.m_fMinZ, -kHeight / 2, 0.01);
    EXPECT_NEAR(m_gl.m_fMaxZ, kHeight / 2, 0.01);
    EXPECT_NEAR(m_gl.m_fMinX, -kWidthS / 2, 0.01);
    EXPECT_NEAR(m_gl.m_fMaxX, kWidthS - kWidthN / 2, 0.01);

    // Outline (4) + 10 meridians and 10 rows, each with a quarter line.
    ASSERT_FALSE(cap.bOverflow);
    ASSERT_EQ(cap.lines.size(), 44u);
    const double tol = 0.1;
    const CapturedLine& north = cap.lines[0];
    EXPECT_NEAR(north.x1, -kWidthN / 2, tol);
    EXPECT_NEAR(north.z1, -kHeight / 2, tol);
    EXPECT_NEAR(north.x2, kWidthN / 2, tol);
    const CapturedLine& south = cap.lines[2];
    EXPECT_NEAR(south.x1, kWidthS / 2, tol);
    EXPECT_NEAR(south.z1, kHeight / 2, tol);
    EXPECT_NEAR(south.x2, -kWidthS / 2, tol);
    EXPECT_FLOAT_EQ(north.r, 0.5f);

    // Meridian 3 and its quarter-unit line (shifted by a twentieth of the
    // north width at both ends), then row 4 and its quarter line.
    const CapturedLine& m3 = cap.lines[4 + 2 * 3];
    EXPECT_NEAR(m3.x1, -kWidthN / 2 + 3 * kWidthN / 10, tol);
    EXPECT_NEAR(m3.x2, -kWidthS / 2 + 3 * kWidthS / 10, tol);
    const CapturedLine& q3 = cap.lines[4 + 2 * 3 + 1];
    EXPECT_NEAR(q3.x1, m3.x1 + kWidthN / 20, tol);
    EXPECT_NEAR(q3.x2, m3.x2 + kWidthN / 20, tol);
    EXPECT_NEAR(q3.r, 0.2f, 0.01);
    const CapturedLine& r4 = cap.lines[24 + 2 * 4];
    EXPECT_NEAR(r4.z1, -kHeight / 2 + 4 * kHeight / 10, tol);
    EXPECT_NEAR(r4.x1, -kWidthN / 2, tol);
    EXPECT_NEAR(r4.x2, kWidthS / 2, tol);
    EXPECT_NEAR(cap.lines[24 + 2 * 4 + 1].z1, r4.z1 + kHeight / 20, tol);
}

struct OriginCase {
    int nUnit;
    const char* pszCorner;
    double dNS, dEW;
    double dX, dZ;
};

TEST_F(NtsGrid, SurveyOriginFromUnitAndCorner)
{
    const OriginCase cases[] = {
        // Unit 1 is the south-east unit: its SE corner is east of the drawn
        // south-east corner (wS - wN/2) on the south edge.
        {1, "SE", 0, 0, 4300.349247, 4636.105098},
        {100, "NW", 0, 0, -4284.399436, -4636.171045},   // north-west unit
        {91, "NE", 0, 0, 4284.399436, -4636.171045},     // north-east unit
        {10, "SW", 0, 0, -4284.399436, 4636.105098},     // south-west unit
        {55, "se", 100, 200, 661.562995, -99.999298},
        {55, "NW", 100, 200, 203.277078, -827.229371},
        {37, "NE", 250, 50, -902.879060, 1177.224428},
    };
    for (const OriginCase& c : cases) {
        SetUnit(m_pFirst, c.nUnit, c.pszCorner, c.dNS, c.dEW);
        m_gl.DrawNtsGrid(0.0f, 0.0f);
        EXPECT_NEAR(m_pFirst->m_dblOriginX, c.dX, 0.01) << c.nUnit << c.pszCorner;
        EXPECT_NEAR(m_pFirst->m_dblOriginZ, c.dZ, 0.01) << c.nUnit << c.pszCorner;
        // Copies of the block for the same survey give the same origin.
        m_gl.DrawNtsGrid(5000.0f, -7000.0f);
        EXPECT_NEAR(m_pFirst->m_dblOriginX, c.dX, 0.01) << c.nUnit << c.pszCorner;
        EXPECT_NEAR(m_pFirst->m_dblOriginZ, c.dZ, 0.01) << c.nUnit << c.pszCorner;
    }

    // An unknown corner places the well at its unit's south-east corner.
    for (const char* pszCorner : {"", "S E", "XX"}) {
        SetUnit(m_pFirst, 1, pszCorner, 300, 400);
        m_gl.DrawNtsGrid(0.0f, 0.0f);
        EXPECT_NEAR(m_pFirst->m_dblOriginX, 4300.349247, 0.01) << '"' << pszCorner << '"';
        EXPECT_NEAR(m_pFirst->m_dblOriginZ, 4636.105098, 0.01) << '"' << pszCorner << '"';
    }
}

TEST_F(NtsGrid, NothingWithoutViewWindowOrCurrentSurvey)
{
    m_pFirst->m_dblOriginX = 123.0;
    m_gl.m_pView = nullptr;
    Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawNtsGrid(0.0f, 0.0f); });
    m_gl.m_pView = &m_ctx.Window();
    m_gl.m_nCurrentSurvey = 1;
    Capture cap2 = CaptureFeedback(m_ctx, [&] { m_gl.DrawNtsGrid(0.0f, 0.0f); });
    EXPECT_TRUE(cap.lines.empty());
    EXPECT_TRUE(cap2.lines.empty());
    EXPECT_EQ(m_pFirst->m_dblOriginX, 123.0);
    EXPECT_EQ(m_gl.m_dblBlockWidthN, 0.0);
}

struct ExtendCase {
    const char* pszName;
    double px, pz;
    double extend[4];
    std::vector<std::pair<double, double>> copies;
};

TEST_F(NtsGrid, GridExtendsWherePathLeavesItsBlock)
{
    const double wM = (kWidthN + kWidthS) / 2;
    const double fwM = static_cast<float>(wM);
    const double fhS = static_cast<float>(kHeightS);
    const ExtendCase cases[] = {
        {"inside", wM / 2 - 1, -kHeightS / 2 + 1, {0, 0, 0, 0}, {}},
        {"east and north", wM / 2 + 1, -kHeightS / 2 - 1, {-fhS, fwM, 0, 0},
         {{fwM, 0}, {0, -fhS}, {fwM, -fhS}}},
        {"west", -wM / 2 - 1, 0, {0, 0, 0, -fwM}, {{-fwM, 0}}},
        {"south", 0, kHeightS / 2 + 1, {0, 0, fhS, 0}, {{0, fhS}}},
    };
    for (const ExtendCase& c : cases) {
        m_pFirst->m_dblStationX = c.px;
        m_pFirst->m_dblStationZ = c.pz;
        m_gl.blocks.clear();
        m_gl.SetupNtsGrid(m_pFirst);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(m_gl.m_dblGridExtend[i], c.extend[i], 1e-3) << c.pszName << " " << i;
        ASSERT_EQ(m_gl.blocks.size(), c.copies.size()) << c.pszName;
        for (size_t i = 0; i < c.copies.size(); ++i) {
            EXPECT_NEAR(m_gl.blocks[i].first, c.copies[i].first, 1e-3) << c.pszName;
            EXPECT_NEAR(m_gl.blocks[i].second, c.copies[i].second, 1e-3) << c.pszName;
        }
    }
}

struct PlaceCase {
    const char* pszName;
    double dNS, dEW;
    double extend[4];
    std::vector<std::pair<double, double>> copies;
};

TEST_F(NtsGrid, LaterSurveysBlockIsDrawnBeyondTheGrid)
{
    // Survey 0 at the south-east corner of unit 56, the block's centre.
    SetUnit(m_pFirst, 56, "SE", 0, 0);
    m_gl.DrawNtsGrid(0.0f, 0.0f);
    CGL_Surveys* pLater = m_gl.AddSurvey(nullptr, nullptr);
    SetBlock(pLater, 93, "A", 1, "A");
    SetUnit(pLater, 12, "SE", 0, 0);
    const double z0 = m_pFirst->m_dblOriginZ;
    const double x0 = m_pFirst->m_dblOriginX;
    const double wM = (kWidthN + kWidthS) / 2;
    const PlaceCase cases[] = {
        {"same place", 0, 0, {0, 0, 0, 0}, {}},
        {"north", z0 + 10, 0, {0, 0, 0, 0}, {{0, -kHeightS / 2}}},
        {"south", z0 - 10, 0, {0, 0, 0, 0}, {{0, kHeight / 2}}},
        {"west", 0, x0 + 10, {0, 0, 0, 0}, {{-wM / 2, 0}}},
        {"east", 0, x0 - 10, {0, 0, 0, 0}, {{wM / 2, 0}}},
        {"north-west", z0 + 10, x0 + 10, {0, 0, 0, 0}, {{0, -kHeightS / 2}, {-wM / 2, 0}}},
        // Within the block drawn north of the first one.
        {"north, grid extended", z0 + 10, 0, {-kHeightS, 0, 0, 0}, {}},
        {"beyond the extension", z0 + kHeightS + 10, 0, {-kHeightS, 0, 0, 0},
         {{0, -kHeightS * 1.5}}},
    };
    m_gl.m_nCurrentSurvey = 1;
    for (const PlaceCase& c : cases) {
        pLater->m_dblOffsetNS = c.dNS;
        pLater->m_dblOffsetEW = c.dEW;
        for (int i = 0; i < 4; ++i)
            m_gl.m_dblGridExtend[i] = c.extend[i];
        m_gl.blocks.clear();
        m_gl.PlaceNtsSurvey(1);
        ASSERT_EQ(m_gl.blocks.size(), c.copies.size()) << c.pszName;
        for (size_t i = 0; i < c.copies.size(); ++i) {
            EXPECT_NEAR(m_gl.blocks[i].first, c.copies[i].first, 0.01) << c.pszName;
            EXPECT_NEAR(m_gl.blocks[i].second, c.copies[i].second, 0.01) << c.pszName;
        }
    }
    // A drawn copy sets the later survey's own origin (unit 12: second row,
    // second column from the east).
    EXPECT_NEAR(pLater->m_dblOriginX, 3440.439638, 0.01);
    EXPECT_NEAR(pLater->m_dblOriginZ, 3708.889358, 0.01);

    // Survey 0 missing: nothing.
    m_gl.m_arrSurveys[0].reset();
    m_gl.blocks.clear();
    m_gl.PlaceNtsSurvey(1);
    EXPECT_TRUE(m_gl.blocks.empty());
}

TEST_F(NtsGrid, UnitNumbersOnlyInPlanAndUserViewsAboutTheOrigin)
{
    if (!GLInitFonts())
        GTEST_SKIP() << "no X display for the bitmap fonts";
    struct ViewCase {
        int nViewType, nProjectionMode;
        bool bShown;
    };
    const ViewCase views[] = {
        {1, 0, true}, {2, 0, true}, {5, 16, true}, {5, 18, true},
        {3, 12, false}, {4, 14, false}, {5, 12, false}, {6, 16, false},
    };
    for (const ViewCase& v : views) {
        m_gl.m_nViewType = v.nViewType;
        m_gl.m_nProjectionMode = v.nProjectionMode;
        // A copy of the block: the numbers stay about the scene origin.
        Capture cap = CaptureFeedback(m_ctx, [&] { m_gl.DrawNtsGrid(3000.0f, 2000.0f); });
        // 1-9 one character, 10-99 two, 100 three.
        EXPECT_EQ(cap.bitmaps.size(), v.bShown ? 9u + 90u * 2u + 3u : 0u)
            << v.nViewType << "/" << v.nProjectionMode;
        if (!v.bShown || cap.bitmaps.empty())
            continue;
        // Number 1: the south-east unit; 10: south-west; 91: north-east.
        // Each row's unit width is taken at that row's latitude.
        const CapturedBitmap& one = cap.bitmaps[0];
        EXPECT_NEAR(one.x, 3855.161985, 0.05);
        EXPECT_NEAR(one.z, 4172.553940, 0.05);
        EXPECT_NEAR(one.r, 0.5f, 0.01);
        const CapturedBitmap& ten = cap.bitmaps[9];
        EXPECT_NEAR(ten.x, -3871.112136, 0.05);
        EXPECT_NEAR(ten.z, 4172.553940, 0.05);
        const int n91 = 9 + 81 * 2;   // characters before "91"
        EXPECT_NEAR(cap.bitmaps[n91].x, 3855.879710, 0.05);
        EXPECT_NEAR(cap.bitmaps[n91].z, -4172.553940, 0.05);
    }
}

TEST_F(NtsGrid, RenderShowsUnitLinesAtTheirPixels)
{
    m_gl.m_nLineSizeMinor = 1;
    m_gl.m_nLineSizeMajor = 3;
    m_gl.DrawNtsGrid(0.0f, 0.0f);
    glFinish();

    // Across the third unit row, between its row line and quarter line:
    // a grey meridian where the line crosses, black in between.
    const double z = -kHeight / 2 + 2.25 * kHeight / 10;
    const double t = (z + kHeight / 2) / kHeight;   // share of the way south
    const int py = m_ctx.PixelY(z);
    for (int i = 1; i < 10; ++i) {
        const double xn = -kWidthN / 2 + i * kWidthN / 10;
        const double xs = -kWidthS / 2 + i * kWidthS / 10;
        const int px = m_ctx.PixelX(xn + (xs - xn) * t);
        int nMax = 0;
        for (int d = -1; d <= 1; ++d)
            nMax = std::max(nMax, m_ctx.Red(px + d, py));
        EXPECT_NEAR(nMax, 128, 2) << "meridian " << i;
        // Between a meridian and its quarter line: background.
        EXPECT_EQ(m_ctx.Red(m_ctx.PixelX(xn + (xs - xn) * t + kWidthN / 40), py), 0)
            << "meridian " << i;
    }
    // The outline's north edge and an unlit point outside the block.
    EXPECT_NEAR(std::max(m_ctx.Red(m_ctx.PixelX(0), m_ctx.PixelY(-kHeight / 2)),
                         m_ctx.Red(m_ctx.PixelX(0), m_ctx.PixelY(-kHeight / 2) - 1)),
                128, 2);
    EXPECT_EQ(m_ctx.Red(m_ctx.PixelX(-kWidthS / 2 - 300), m_ctx.PixelY(0)), 0);
}

}   // namespace
