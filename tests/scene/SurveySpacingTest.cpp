// Metres per degree and the survey spacing check (the 10,000 m rule).
#include "scene/ExtOpenGl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct LatCase {
    double dLat;
    double dLatMetres;
    double dLongMetres;
};

TEST(MetresPerDegree, MatchesTheSeriesAtSeveralLatitudes)
{
    // Worked by hand from the cosine series: at 0 the terms simply add; at
    // 45 the cos 2phi and cos 6phi terms vanish; at 60 cos 2phi = cos 4phi
    // = -1/2 and cos 3phi = -1.
    const LatCase cases[] = {
        {0.0, 110574.2727, 111319.458},
        {45.0, 111131.745, 78846.805722},
        {55.0, 111323.487623, 63994.104083},
        {60.0, 111412.2402, 55799.979003},
    };
    CExtOpenGl gl;
    for (const LatCase& c : cases) {
        double dLat = 0.0, dLong = 0.0;
        gl.MetresPerDegree(c.dLat, &dLat, &dLong);
        EXPECT_NEAR(dLat, c.dLatMetres, 1e-4) << "latitude " << c.dLat;
        EXPECT_NEAR(dLong, c.dLongMetres, 1e-4) << "latitude " << c.dLat;
    }
    // Either result may be left out.
    double dLong = 0.0;
    gl.MetresPerDegree(55.0, nullptr, &dLong);
    EXPECT_NEAR(dLong, 63994.104083, 1e-4);
}

void SetPosition(CGL_Surveys* p, double dLat, double dLong)
{
    p->m_location.m_dblDegN = dLat;
    p->m_location.m_dblMinN = 0.0;
    p->m_location.m_dblSecN = 0.0;
    p->m_location.m_dblDegW = dLong;
    p->m_location.m_dblMinW = 0.0;
    p->m_location.m_dblSecW = 0.0;
}

// A degree difference d for which d * dMetres is exactly dTarget in double
// arithmetic, found by stepping from the quotient one ulp at a time.
double ExactDegrees(double dMetres, double dTarget)
{
    double d = dTarget / dMetres;
    for (int i = 0; i < 64; ++i) {
        const double dProduct = d * dMetres;
        if (dProduct == dTarget)
            return d;
        d = std::nextafter(d, dProduct < dTarget ? 1e9 : -1e9);
    }
    return std::nan("");
}

class SurveySpacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFirst = m_gl.AddSurvey(nullptr, nullptr);
        m_pSecond = m_gl.AddSurvey(nullptr, nullptr);
    }
    CExtOpenGl m_gl;
    CGL_Surveys* m_pFirst = nullptr;
    CGL_Surveys* m_pSecond = nullptr;
};

TEST_F(SurveySpacing, ExactlyTenKilometresInEachDirectionPassesJustPastFails)
{
    // At the equator the degree steps are fine enough for the offset to hit
    // 10,000.0 m exactly.
    double mLat = 0.0, mLong = 0.0;
    m_gl.MetresPerDegree(0.0, &mLat, &mLong);
    const double dLat = ExactDegrees(mLat, 10000.0);
    const double dLong = ExactDegrees(mLong, 10000.0);
    ASSERT_FALSE(std::isnan(dLat));
    ASSERT_FALSE(std::isnan(dLong));

    struct Case {
        const char* pszName;
        double dLat, dLong;
        double dNS, dEW;
    };
    const Case cases[] = {
        {"north", dLat, 0.0, 10000.0, 0.0},
        {"south", -dLat, 0.0, -10000.0, 0.0},
        {"west", 0.0, dLong, 0.0, 10000.0},
        {"east", 0.0, -dLong, 0.0, -10000.0},
    };
    SetPosition(m_pFirst, 0.0, 0.0);
    for (const Case& c : cases) {
        SetPosition(m_pSecond, c.dLat, c.dLong);
        EXPECT_TRUE(m_gl.CheckSurveySpacing(1)) << c.pszName;
        EXPECT_EQ(m_pSecond->m_dblOffsetNS, c.dNS) << c.pszName;
        EXPECT_EQ(m_pSecond->m_dblOffsetEW, c.dEW) << c.pszName;

        // One centimetre further out is refused, and the offsets are still
        // stored.
        const double dFar = 10000.01 / 10000.0;
        SetPosition(m_pSecond, c.dLat * dFar, c.dLong * dFar);
        EXPECT_FALSE(m_gl.CheckSurveySpacing(1)) << c.pszName;
        EXPECT_NEAR(std::fabs(m_pSecond->m_dblOffsetNS + m_pSecond->m_dblOffsetEW), 10000.01,
                    1e-6)
            << c.pszName;
    }
}

TEST_F(SurveySpacing, OffsetsUseTheFirstWellsLatitudeNorthAndWestPositive)
{
    // Survey 0 at 55 N 120 W; the metres per degree there are 111323.487623
    // (latitude) and 63994.104083 (longitude).
    SetPosition(m_pFirst, 55.0, 120.0);
    struct Case {
        const char* pszName;
        double dLat, dLong;
        bool bInside;
        double dNS, dEW;
    };
    const Case cases[] = {
        {"north-west", 55.05, 120.1, true, 5566.174381, 6399.410408},
        {"south-east", 54.95, 119.9, true, -5566.174381, -6399.410408},
        {"just inside", 55.0 + 9999.99 / 111323.487623, 120.0, true, 9999.99, 0.0},
        {"too far west", 55.0, 120.0 + 10000.01 / 63994.104083, false, 0.0, 10000.01},
        {"too far south", 54.9, 120.0, false, -11132.348762, 0.0},
    };
    for (const Case& c : cases) {
        SetPosition(m_pSecond, c.dLat, c.dLong);
        EXPECT_EQ(m_gl.CheckSurveySpacing(1), c.bInside) << c.pszName;
        EXPECT_NEAR(m_pSecond->m_dblOffsetNS, c.dNS, 1e-3) << c.pszName;
        EXPECT_NEAR(m_pSecond->m_dblOffsetEW, c.dEW, 1e-3) << c.pszName;
    }
}

TEST_F(SurveySpacing, MinutesAndSecondsCountOnlyWhenPositive)
{
    SetPosition(m_pFirst, 55.0, 120.0);
    SetPosition(m_pSecond, 55.0, 120.0);
    m_pSecond->m_location.m_dblMinN = -30.0;
    m_pSecond->m_location.m_dblSecN = 0.0;
    m_pSecond->m_location.m_dblMinW = 0.0;
    m_pSecond->m_location.m_dblSecW = -36.0;
    EXPECT_TRUE(m_gl.CheckSurveySpacing(1));
    EXPECT_EQ(m_pSecond->m_dblOffsetNS, 0.0);
    EXPECT_EQ(m_pSecond->m_dblOffsetEW, 0.0);

    // 3' 36" north is 0.06 degrees; 1' 48" west is 0.03 degrees.
    m_pSecond->m_location.m_dblMinN = 3.0;
    m_pSecond->m_location.m_dblSecN = 36.0;
    m_pSecond->m_location.m_dblMinW = 1.0;
    m_pSecond->m_location.m_dblSecW = 48.0;
    EXPECT_TRUE(m_gl.CheckSurveySpacing(1));
    EXPECT_NEAR(m_pSecond->m_dblOffsetNS, 0.06 * 111323.487623, 1e-3);
    EXPECT_NEAR(m_pSecond->m_dblOffsetEW, 0.03 * 63994.104083, 1e-3);
}

TEST_F(SurveySpacing, FirstWellMissingSurveysAndLoneSurvey)
{
    SetPosition(m_pFirst, 55.0, 120.0);
    // The first well measured against itself.
    m_pFirst->m_dblOffsetNS = m_pFirst->m_dblOffsetEW = 99.0;
    EXPECT_TRUE(m_gl.CheckSurveySpacing(0));
    EXPECT_EQ(m_pFirst->m_dblOffsetNS, 0.0);
    EXPECT_EQ(m_pFirst->m_dblOffsetEW, 0.0);

    // An index past the end or a missing survey fails.
    EXPECT_FALSE(m_gl.CheckSurveySpacing(2));
    EXPECT_FALSE(m_gl.CheckSurveySpacing(-1));
    m_gl.m_arrSurveys.emplace_back(nullptr);
    EXPECT_FALSE(m_gl.CheckSurveySpacing(2));
    m_gl.m_arrSurveys.front().reset();
    EXPECT_FALSE(m_gl.CheckSurveySpacing(1));

    // A lone survey passes and nothing is stored.
    CExtOpenGl single;
    CGL_Surveys* pOnly = single.AddSurvey(nullptr, nullptr);
    SetPosition(pOnly, 80.0, 10.0);
    pOnly->m_dblOffsetNS = 7.0;
    EXPECT_TRUE(single.CheckSurveySpacing(0));
    EXPECT_TRUE(single.CheckSurveySpacing(5));
    EXPECT_EQ(pOnly->m_dblOffsetNS, 7.0);
}

}   // namespace
