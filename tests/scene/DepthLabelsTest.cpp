// Depths written beside the path read as the database displays them: a
// computed depth read exactly ("478.49999999999994") is written with the 15
// significant digits of the database's display ("478.5"), while the scene
// places the station at the exact depth; the same on both drivers and in
// both schemas.
#include "PathsFixture.h"

#include "data/NumField.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tvtest::DbKind;
using tvtest::Shape;

const char* const kUwi = "100010100101W500";

// printf's "%.15g": what SQLite's driver (and isql) prints for a REAL.
std::string Displayed(double d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", d);
    return text;
}

std::string Exact(double d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// Stations every 16.5 m of measured depth, the depths worked out as survey
// programs work them out (i x 1.65 x 10, TVD 0.9 of MD): most carry binary
// noise beyond 15 digits, none more than two decimals.
std::vector<tvtest::Station> ComputedStations()
{
    std::vector<tvtest::Station> out;
    for (int i = 0; i < 60; ++i) {
        tvtest::Station s;
        s.md = i * 1.65 * 10.0;
        s.tvd = s.md * 0.9;
        s.east = i * 1.5;
        s.north = i * 2.5;
        out.push_back(s);
    }
    return out;
}

class DepthLabels : public ::testing::TestWithParam<DbKind> {};

TEST_P(DepthLabels, ComputedDepthsReadAsTheDatabaseDisplaysThem)
{
    ASSERT_TRUE(GLInitFonts());
    const std::vector<tvtest::Station> stations = ComputedStations();
    int nNoisy = 0;
    for (const tvtest::Station& s : stations)
        nNoisy += Exact(s.md) != Displayed(s.md) || Exact(s.tvd) != Displayed(s.tvd);
    ASSERT_GT(nNoisy, 20) << "depths with more digits than the display gives";

    for (const Shape shape : {Shape::Demo, Shape::Real}) {
        SCOPED_TRACE(shape == Shape::Demo ? "DOUBLE PRECISION" : "NUMERIC(12,2)");
        std::string whyNot;
        auto db = tvtest::TestDatabase::Create(GetParam(), whyNot, shape);
        if (!db)
            GTEST_SKIP() << whyNot;
        db->InsertWellWithSurvey(kUwi, "Computed 1", stations);
        // A top at station 29's depths: 478.49999999999994 and 430.65.
        db->InsertRow("QX_FORMATION", {{"UWI", std::string(kUwi)},
                                       {"FORMATION", std::string("Viking")},
                                       {"DISPLAY_TYPE", std::string("1")},
                                       {"SAMPLE_TOP_MD", Exact(stations[29].md)},
                                       {"SAMPLE_TOP_TVD", Exact(stations[29].tvd)}});
        if (GetParam() == DbKind::SQLite) {
            // The driver's own display of what was stored.
            const auto rows = db->Query(
                "SELECT MEASURED_DEPTH, TV_DEPTH FROM QX_DIRECTIONAL_SURVEY_POINT "
                "ORDER BY MEASURED_DEPTH");
            ASSERT_EQ(rows.size(), stations.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                CNumField md, tvd;
                md.SetText(rows[i][0].value_or(""));
                tvd.SetText(rows[i][1].value_or(""));
                md.TrimZeros();
                tvd.TrimZeros();
                EXPECT_EQ(md.m_strText, Displayed(stations[i].md));
                EXPECT_EQ(tvd.m_strText, Displayed(stations[i].tvd));
            }
        }

        auto conn = db->Connect();
        COffscreenGLWindow wnd(200, 200);
        CExtOpenGl engine;
        struct NoneCurrentAtEnd {
            ~NoneCurrentAtEnd() { GLMakeNoneCurrent(); }
        } noneCurrentAtEnd;
        ASSERT_TRUE(engine.SetWindow(&wnd));
        engine.m_pView = &wnd;
        engine.m_pDatabase = conn.get();
        engine.m_fMaxTVD = 1000.0f;
        CGL_Surveys* p = engine.AddSurvey(OpenedSurvey(conn.get(), kUwi));
        p->m_nPointDisplay = 2;
        engine.LoadFormationTops();
        ASSERT_EQ(1u, engine.m_arrFormationTops.size());
        EXPECT_EQ("Viking 478.5MD / 430.65TVD", engine.m_arrFormationTops[0]->m_strLabel);

        engine.Redraw(ViewType::Plan);
        const std::vector<PathPoint>& points = p->m_pathGeometry.Points();
        ASSERT_EQ(points.size(), stations.size());
        std::vector<std::string> expected;
        // PostgreSQL keeps a NUMERIC(12,2) to its two decimals.
        const bool bRounded = GetParam() == DbKind::PostgreSQL && shape == Shape::Real;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Placed at the depth stored, every digit kept.
            double dStored = stations[i].md;
            if (bRounded)
                CNumField::ParseNumber(CNumField::FormatNumber(dStored, 2).c_str(), dStored);
            EXPECT_EQ(points[i].md, dStored) << i;
            if (!CPathGeometry::HasDepthText(i, PathMode::Local))
                continue;
            expected.push_back(Displayed(stations[i].md) + "MD," + Displayed(stations[i].tvd) +
                               "TVD");
            EXPECT_EQ(expected.back(), p->m_pathGeometry.DepthText(i));
        }
        EXPECT_EQ("478.5MD,430.65TVD", p->m_pathGeometry.DepthText(29));

        // What is drawn: as many characters as the short texts have.
        p->m_bTops = 0;
        engine.m_nViewType = ViewType::Plan;
        engine.m_nProjectionMode = ProjectionMode::Plan;
        const auto drawn = pathtest::Capture(true, [&] {
                               engine.DrawWellPathLocal(p->m_pPointSet.get(), false);
                           }).texts;
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t k = 0; k < drawn.size(); ++k)
            EXPECT_EQ(static_cast<int>(expected[k].size()), drawn[k].nChars) << expected[k];
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DepthLabels, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
