// The engine's survey list, construction values and colours.
#include "scene/ExtOpenGl.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A freshly built engine must carry these defaults, so changing any constructor default makes this
// test fail.
TEST(Engine, ConstructionValues)
{
    CExtOpenGl e;
    // Both checked fields of the hard boundary start at -1.0.
    EXPECT_EQ(-1.0, e.m_hardBoundary.m_dblLatDeg);
    EXPECT_EQ(-1.0, e.m_hardBoundary.m_dblLongSec);
    EXPECT_EQ(1.0, e.m_dblVscale);
    EXPECT_EQ(1, e.m_bLocalMode);
    EXPECT_EQ(0, e.m_bDlsMode);
    EXPECT_EQ(1, e.m_bMetric);
    EXPECT_EQ(1, e.m_nColEast);
    EXPECT_EQ(1, e.m_nRowSouth);
    EXPECT_EQ(1, e.m_bShowTextMarkers);
    EXPECT_EQ(1, e.m_bQuarterSection);
    EXPECT_EQ(1, e.m_bShowWireFrame);
    EXPECT_EQ(1, e.m_nLineSizeMinor);
    EXPECT_EQ(3, e.m_nLineSizeMajor);
    // The float fields use EXPECT_FLOAT_EQ, which allows a few units of rounding in the last
    // place, not exact equality.
    EXPECT_FLOAT_EQ(1609.344f, e.m_fSectionSize);
    EXPECT_FLOAT_EQ(402.0f, e.m_fLsdSize);
    EXPECT_FLOAT_EQ(500.0f, e.m_fMaxTVD);
    // There is no view and no rendering context until a window is set.
    EXPECT_EQ(nullptr, e.m_pView);
    EXPECT_EQ(nullptr, e.m_hRC);
    EXPECT_TRUE(e.m_arrSurveys.empty());
}

TEST(Engine, SurveyWithoutHeaderSetRefersToNothing)
{
    // The point set handed over goes at once.
    CGL_Surveys s(nullptr, std::make_unique<CDirSurveyPointSet>());
    // Both pointers stay null even though a point set was passed in, so a survey without a header
    // set does not keep the set it was given.
    EXPECT_EQ(nullptr, s.m_pSurveySet);
    EXPECT_EQ(nullptr, s.m_pPointSet);
    EXPECT_EQ(0, s.m_bScale);
    EXPECT_EQ(0, s.m_bTops);
    EXPECT_EQ(58, s.m_location.m_nTwn);
    EXPECT_EQ(33, s.m_location.m_nSec);
    EXPECT_EQ(5, s.m_location.m_nMeridian);
    EXPECT_EQ(10, s.m_location.m_nRange);
    EXPECT_EQ(10.0, s.m_dblScale);
    // The boundary distance starts at -1.0, like the engine's hard boundary.
    EXPECT_EQ(-1.0, s.m_dblToNSBoundary);
    EXPECT_EQ(1.0, s.m_dblColor[0]);
    EXPECT_EQ(0.0, s.m_dblColor[1]);
}

TEST(Engine, LocationsWidenTheirFloats)
{
    CGL_Surveys s(nullptr, nullptr);
    // The integer arguments go to township, range, meridian and section in that order; of the
    // three floats, the first goes to m_dblRoad and the third to m_dblNorth.
    s.SetDlsLocation(12, 4, 5, 36, 20.1f, 100.5f, 200.25f);
    EXPECT_EQ(12, s.m_location.m_nTwn);
    EXPECT_EQ(4, s.m_location.m_nRange);
    EXPECT_EQ(5, s.m_location.m_nMeridian);
    EXPECT_EQ(36, s.m_location.m_nSec);
    // 20.1 has no exact float, so the widened float differs from the double literal in its later
    // digits and must be compared as widened.
    EXPECT_EQ(static_cast<double>(20.1f), s.m_location.m_dblRoad);
    // 200.25 is exact in a float, so a plain double literal compares equal.
    EXPECT_EQ(200.25, s.m_location.m_dblNorth);
    s.SetNtsLocation(93, "A", 1, "B", 7, "c", "SE", 10.5f, 0.1f);
    EXPECT_EQ(93, s.m_location.m_nSeries);
    EXPECT_EQ("A", s.m_location.m_strArea);
    EXPECT_EQ("B", s.m_location.m_strBlock);
    EXPECT_EQ(7, s.m_location.m_nUnit);
    EXPECT_EQ("c", s.m_location.m_strQrtUnit);
    EXPECT_EQ("SE", s.m_location.m_strCorner);
    EXPECT_EQ(static_cast<double>(0.1f), s.m_location.m_dblEWCorner);
}

// For a negative index, GetSurvey throws std::invalid_argument; for an index at or past the end,
// it returns null.
TEST(Engine, RemoveAndGetAtAndBeyondTheEnds)
{
    CExtOpenGl e;
    CGL_Surveys* a = e.AddSurvey(nullptr, nullptr);
    CGL_Surveys* b = e.AddSurvey(nullptr, nullptr);
    CGL_Surveys* c = e.AddSurvey(nullptr, nullptr);
    EXPECT_EQ(a, e.GetSurvey(0));
    EXPECT_EQ(c, e.GetSurvey(2));
    EXPECT_EQ(nullptr, e.GetSurvey(3));
    EXPECT_THROW(e.GetSurvey(-1), std::invalid_argument);

    // Indices on both sides of the range are ignored, so the size stays at 3.
    e.RemoveSurvey(-1);
    e.RemoveSurvey(3);
    EXPECT_EQ(3u, e.m_arrSurveys.size());
    e.RemoveSurvey(1);   // later surveys move down
    ASSERT_EQ(2u, e.m_arrSurveys.size());
    // Survey c moved from index 2 to index 1.
    EXPECT_EQ(a, e.GetSurvey(0));
    EXPECT_EQ(c, e.GetSurvey(1));
    (void)b;
    e.RemoveAllSurveys();
    EXPECT_TRUE(e.m_arrSurveys.empty());
    // On an empty list, index 0 returns null rather than throwing.
    EXPECT_EQ(nullptr, e.GetSurvey(0));
}

TEST(Engine, FindSurveySkipsSurveysWithoutHeaderSet)
{
    CExtOpenGl e;
    e.AddSurvey(nullptr, nullptr);
    int index = 7;
    EXPECT_EQ(nullptr, e.FindSurvey("", &index));
    // The index is written on a miss, so the 7 becomes -1.
    EXPECT_EQ(-1, index);
}

// Every one of the 256³ colours must come back exactly after the divide-by-255 round trip.
TEST(Engine, ColorRefGivesBackEveryLoadedColour)
{
    CExtOpenGl e;
    for (unsigned r = 0; r < 256; ++r)
        for (unsigned g = 0; g < 256; ++g)
            for (unsigned b = 0; b < 256; ++b) {
                const COLORREF c = RGB(r, g, b);
                // As the settings loading stores it: each byte over 255.
                e.m_fBGColor[0] = GetRValue(c) / 255.0f;
                e.m_fBGColor[1] = GetGValue(c) / 255.0f;
                e.m_fBGColor[2] = GetBValue(c) / 255.0f;
                // FAIL() returns from the test, so only the first mismatching colour is reported.
                if (e.GetColorRef(false) != c)
                    FAIL() << "background " << std::hex << c;
                e.m_fTextColor[0] = GetRValue(c) / 255.0f;
                e.m_fTextColor[1] = GetGValue(c) / 255.0f;
                e.m_fTextColor[2] = GetBValue(c) / 255.0f;
                if (e.GetColorRef(true) != c)
                    FAIL() << "text " << std::hex << c;
            }
}

TEST(Engine, ColorRefTruncatesTowardZero)
{
    CExtOpenGl e;
    e.m_fTextColor[0] = 0.999f;   // 254.7
    e.m_fTextColor[1] = 0.5f;     // 127.5
    e.m_fTextColor[2] = 1.0f;
    e.m_fBGColor[0] = 0.0f;
    // Each channel times 255 is cut, not rounded: 0.5 gives 127.5, which becomes 127. Black for
    // the background means the untouched green and blue channels also convert to 0.
    EXPECT_EQ(RGB(254, 127, 255), e.GetColorRef(true));
    EXPECT_EQ(RGB(0, 0, 0), e.GetColorRef(false));
}
