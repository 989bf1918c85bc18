// Formation tops of the primary well: labels and depths read from the
// formation table, and a top's marker drawn beside the path at its depth.
#include "tests/scene/LithologyFixture.h"

#include <gtest/gtest.h>

#include <optional>

using lithtest::Camera;
using lithtest::Scene;
using tvtest::Value;

namespace {

const std::string kUWI = "100061505910W500";

struct TopRow {
    const char* formation;
    Value member;
    Value displayType;
    Value prognosisTVD, sampleMD, sampleTVD, logMD, logTVD;
    // What the list holds.
    const char* label;
    float md, tvd;
};

void InsertTop(tvtest::TestDatabase& db, const std::string& uwi, const TopRow& r)
{
    db.InsertRow("QX_FORMATION", {{"UWI", uwi},
                                  {"FORMATION", std::string(r.formation)},
                                  {"MEMBER", r.member},
                                  {"DISPLAY_TYPE", r.displayType},
                                  {"PROGNOSIS_TOP_TVD", r.prognosisTVD},
                                  {"SAMPLE_TOP_MD", r.sampleMD},
                                  {"SAMPLE_TOP_TVD", r.sampleTVD},
                                  {"LOG_TOP_MD", r.logMD},
                                  {"LOG_TOP_TVD", r.logTVD}});
}

const auto N = std::nullopt;

} // namespace

TEST(FormationTops, LabelsAndDepthsByDisplayType)
{
    Scene scene;
    ASSERT_TRUE(scene.db) << scene.whyNot;
    scene.db->InsertWellWithSurvey(kUWI, "Carson", lithtest::VerticalWell(2000));

    const std::vector<TopRow> rows = {
        {"Alpha", "Upper", "1", N, "1500", "1450", N, N, "Alpha (Upper) 1500MD / 1450TVD", 1500, 1450},
        {"Alpha", N, "0", "1234.5", N, N, N, N, "Alpha 1234.5TVD", 1234.5f, 1234.5f},
        // The prognosis depth wins over sample depths and serves as both.
        {"Beta", N, "0", "1300", "1400", "1350", N, N, "Beta 1300TVD", 1300, 1300},
        {"Beta", N, "0", N, "1400", "1350", N, N, "Beta 1400MD / 1350TVD", 1400, 1350},
        {"Alpha", N, "0", N, N, N, N, N, "Alpha  Depths Missing", -10, -10},
        {"Gamma", N, "2", N, "900", "880", "910.25", "890.5", "Gamma 910.25MD / 890.5TVD", 910.25f, 890.5f},
        // Log depths missing: the sample depths stand in.
        {"Gamma", N, "2", N, "900", "880", N, N, "Gamma 900MD / 880TVD", 900, 880},
        {"Gamma", N, "2", N, N, N, N, N, "Gamma  Depths Missing", -10, -10},
        // A sample TVD missing: the label ends without it and the TVD is 0.
        {"Delta", N, "1", N, "1500", N, N, N, "Delta 1500MD / TVD", 1500, 0},
        {"Delta", N, "1", N, N, N, "700", "690", "Delta  Depths Missing", -10, -10},
        // 1.9 counts as 1; a fraction above -1 as 0; an empty type as 0.
        {"Eps", N, "1.9", "10", "20", "19", N, N, "Eps 20MD / 19TVD", 20, 19},
        {"Eps", N, "-0.5", "10", N, N, N, N, "Eps 10TVD", 10, 10},
        {"Eps", N, N, "11", N, N, N, N, "Eps 11TVD", 11, 11},
        // Any other type: no depth text, no depths.
        {"Zeta", "Lower", "3", "10", "20", "19", "30", "29", "Zeta (Lower) ", -10, -10},
    };
    for (const TopRow& r : rows)
        InsertTop(*scene.db, kUWI, r);
    InsertTop(*scene.db, "102061505910W500", rows[0]);   // another well's top

    scene.OpenWell(kUWI);
    scene.engine->LoadFormationTops();

    const auto& tops = scene.engine->m_arrFormationTops;
    ASSERT_EQ(tops.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(tops[i]->m_strLabel, rows[i].label);
        EXPECT_FLOAT_EQ(tops[i]->m_fMD, rows[i].md);
        EXPECT_FLOAT_EQ(tops[i]->m_fTVD, rows[i].tvd);
        EXPECT_EQ(tops[i]->m_strUWI, kUWI);
    }
}

TEST(FormationTops, ReloadsPerWellAndKeepsListWithoutSurvey)
{
    Scene scene;
    ASSERT_TRUE(scene.db) << scene.whyNot;
    const std::string obrien = "103'061505910W500";   // a quote in the UWI
    scene.db->InsertWellWithSurvey(kUWI, "Carson", lithtest::VerticalWell(1000));
    scene.db->InsertWellWithSurvey(obrien, "O'Brien", lithtest::VerticalWell(1000));
    scene.db->InsertWellWithSurvey("100111405910W500", "Dry", lithtest::VerticalWell(1000));
    InsertTop(*scene.db, kUWI, {"Alpha", N, "1", N, "500", "500", N, N, "", 0, 0});
    InsertTop(*scene.db, obrien, {"Cardium", N, "1", N, "600", "600", N, N, "", 0, 0});
    InsertTop(*scene.db, obrien, {"Viking", N, "1", N, "800", "800", N, N, "", 0, 0});

    scene.OpenWell(obrien);
    scene.engine->LoadFormationTops();
    ASSERT_EQ(scene.engine->m_arrFormationTops.size(), 2u);
    EXPECT_EQ(scene.engine->m_arrFormationTops[1]->m_strLabel, "Viking 800MD / 800TVD");
    EXPECT_EQ(scene.engine->m_arrFormationTops[1]->m_strUWI, obrien);

    // No survey 0: the old list stays.
    scene.engine->RemoveAllSurveys();
    scene.engine->LoadFormationTops();
    EXPECT_EQ(scene.engine->m_arrFormationTops.size(), 2u);

    // A well without formation rows leaves an empty list.
    scene.OpenWell("100111405910W500");
    scene.engine->LoadFormationTops();
    EXPECT_TRUE(scene.engine->m_arrFormationTops.empty());

    // Without a connection the open fails quietly and the list is empty.
    scene.OpenWell(kUWI);
    scene.engine->m_pDatabase = nullptr;
    scene.engine->LoadFormationTops();
    EXPECT_TRUE(scene.engine->m_arrFormationTops.empty());
}

// A top is marked beside the path at its true vertical depth: a green line
// from the label point to the path, at the height the depth mapping gives.
TEST(FormationTops, MarkerBesideThePathAtItsDepth)
{
    constexpr int kSide = 200;
    Scene scene(kSide);
    ASSERT_TRUE(scene.db) << scene.whyNot;
    ASSERT_TRUE(scene.bWindow);
    scene.db->InsertWellWithSurvey(kUWI, "Carson", lithtest::VerticalWell(1000));
    // Log depths: matched at MD 450, drawn at TVD 400.
    InsertTop(*scene.db, kUWI, {"Alpha", N, "2", N, N, N, "450", "400", "", 0, 0});
    CGL_Surveys* pSurvey = scene.OpenWell(kUWI);
    scene.engine->LoadFormationTops();
    ASSERT_EQ(scene.engine->m_arrFormationTops.size(), 1u);

    CExtOpenGl& gl = *scene.engine;
    gl.m_fMaxTVD = 1000.0f;
    gl.m_nViewType = 3;
    gl.m_nProjectionMode = 12;
    pSurvey->m_dblLogTopEW = 300.0;   // azimuth 0: the label sits 300 east
    pSurvey->m_dblColor[0] = 0.0;     // the path itself in blue
    pSurvey->m_dblColor[2] = 1.0;

    // Half a pixel down, so the line's height falls on pixel centres.
    const Camera cam{-500.0, 500.0, -2.5, false};
    lithtest::Clear();
    cam.Apply(kSide);
    glDisable(GL_DEPTH_TEST);
    gl.m_bFirstSurvey = 1;
    gl.m_nCurrentSurvey = 0;
    gl.DrawWellPathLocal(scene.Points(), false);
    glFinish();

    // Height (1000 - 400) + 20 = 620 above the datum line, from x 0 to 300.
    auto isGreen = [&](double x, double y) {
        const POINT p = cam.Pixel(kSide, x, y);
        return lithtest::Near(scene.wnd->GetPixel(p.x, p.y), 0, 230, 0, 2);
    };
    EXPECT_TRUE(isGreen(150.0, 620.0));
    EXPECT_TRUE(isGreen(280.0, 620.0));
    EXPECT_FALSE(isGreen(150.0, 660.0));
    EXPECT_FALSE(isGreen(150.0, 580.0));
    EXPECT_FALSE(isGreen(-150.0, 620.0));
    EXPECT_FALSE(isGreen(400.0, 620.0));
}
