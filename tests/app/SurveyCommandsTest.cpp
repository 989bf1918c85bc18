// New Survey, Add Survey and Remove Survey over a real database: each
// survey shown owns its record sets and a survey taken away takes them
// with it, the datum and azimuth rules, the spacing rule, and removal of
// added wells.
#include "SurveysFixture.h"

#include "support/WellShapes.h"

#include <wx/event.h>

#include <chrono>

using surveystest::SurveysTest;

namespace {

const std::string kA = "100010100101W500";   // primary, 1500 m deep, azimuth 45
const std::string kB = "100020100101W500";   // beside it, 2000 m, azimuth NULL
const std::string kC = "100030100101W500";   // beside it, 800 m
const std::string kZero = "100060100101W500";   // no depth below 0
const std::string kNull = "100070100101W500";   // depths NULL
const std::string kEdge = "100040100101W500";   // 9,999.8 m north of A
const std::string kFar = "100050100101W500";    // 10,000.2 m north of A
const std::string kQuote = "100'080100101W500";   // a quote in the UWI
const std::string kAbsurd = "100090100101W500";   // 1500 m deep, one station at 1e12

constexpr double kLat = 54.0;
constexpr double kLong = 115.0;

class SurveyCommandsTest : public SurveysTest {
protected:
    void SetUp() override
    {
        SurveysTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto well = [this](const std::string& uwi, const std::string& name, double tvd,
                           const tvtest::Value& vsp, double latDeg) {
            m_db->InsertWell(uwi, name);
            m_db->InsertSurvey(uwi, "SYSTEM", std::nullopt, vsp);
            m_db->InsertSurveyPoints(uwi, "SYSTEM",
                                     {{0, 0, 0, 0}, {tvd / 2, tvd / 2, 0, 0}, {tvd, tvd, 5, 5}});
            surveystest::InsertLocation(*m_db, uwi, latDeg, kLong);
        };
        double mLat = 0, mLong = 0;
        gl().MetresPerDegree(kLat, &mLat, &mLong);
        well(kA, "Alpha 1", 1500, std::string("45"), kLat);
        well(kB, "Bravo 2", 2000, std::nullopt, kLat + 0.001);
        well(kC, "Charlie 3", 800, std::string("10"), kLat + 0.002);
        well(kZero, "Zero 6", 0, std::string("0"), kLat);
        well(kEdge, "Edge 4", 1000, std::string("0"), kLat + 9999.8 / mLat);
        well(kFar, "Far 5", 1000, std::string("0"), kLat + 10000.2 / mLat);
        well(kQuote, "O'Quote 8", 1200, std::string("0"), kLat);
        // A damaged station between two good ones: the datum is the deepest
        // station the scene places.
        well(kAbsurd, "Absurd 9", 1500, std::string("0"), kLat);
        m_db->InsertSurveyPoints(kAbsurd, "SYSTEM", {{1400, 1e12, 0, 0}});
        m_db->InsertWell(kNull, "Null 7");
        m_db->InsertSurvey(kNull);
        for (const char* md : {"0", "100"})
            m_db->InsertRow("QX_DIRECTIONAL_SURVEY_POINT", {{"UWI", kNull},
                                                            {"DIR_SURVEY_ID", std::string("SYSTEM")},
                                                            {"MEASURED_DEPTH", std::string(md)},
                                                            {"TV_DEPTH", std::nullopt}});
        surveystest::InsertLocation(*m_db, kNull, kLat, kLong);
    }

    bool Enabled(int cmd)
    {
        wxUpdateUIEvent ev(WxId(cmd));
        ev.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(ev);
        return ev.GetEnabled();
    }
};

}  // namespace

TEST_F(SurveyCommandsTest, SequencesTakeEachSurveyAwayWithItsRecordSets)
{
    MessageBoxRecorder boxes;
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> scene;
    };
    const std::vector<Step> steps = {
        {"new", [&] { Choose(ID_NEW_SURVEY, kA); }, {kA}},
        {"add", [&] { Choose(ID_ADD_SURVEY, kB); }, {kA, kB}},
        {"add again", [&] { Choose(ID_ADD_SURVEY, kC); }, {kA, kB, kC}},
        {"remove the middle one", [&] { Remove({kB}); }, {kA, kC}},
        {"add the far well", [&] { Choose(ID_ADD_SURVEY, kFar); }, {kA, kC}},
        {"add after a removal", [&] { Choose(ID_ADD_SURVEY, kB); }, {kA, kC, kB}},
        {"cancel Add Survey", [&] { RunSelect(ID_ADD_SURVEY, nullptr); }, {kA, kC, kB}},
        {"cancel New Survey", [&] { RunSelect(ID_NEW_SURVEY, nullptr); }, {kA, kC, kB}},
        {"cancel Remove Survey", [&] { Remove({kC}, true); }, {kA, kC, kB}},
        {"remove nothing", [&] { Remove({}); }, {kA, kC, kB}},
        {"remove all added", [&] { Remove({kC, kB}); }, {kA}},
        {"new replaces all", [&] { Choose(ID_ADD_SURVEY, kC); Choose(ID_NEW_SURVEY, kB); }, {kB}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        ExpectEachSurveyOwnsItsSets();
        EXPECT_EQ(SceneUwis(), s.scene);
        for (auto& survey : gl().m_arrSurveys) {
            EXPECT_TRUE(survey->m_pSurveySet->IsOpen());
            EXPECT_TRUE(survey->m_pPointSet->IsOpen());
        }
    }
    EXPECT_EQ(app().m_strUWI, kB);
    // One message only: the far well.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Surveys are too far apart to display");
    EXPECT_EQ(boxes.Calls()[0].caption, "Survey Error");
    EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
    EXPECT_FALSE(boxes.Calls()[0].hasOwner);
}

TEST_F(SurveyCommandsTest, EnableRulesFollowTheDisplayedSurveys)
{
    MessageBoxRecorder boxes;
    EXPECT_FALSE(Enabled(ID_ADD_SURVEY));
    EXPECT_FALSE(Enabled(ID_REMOVE_SURVEY));
    EXPECT_TRUE(Enabled(ID_FILE_OPEN));
    Choose(ID_NEW_SURVEY, kA);
    EXPECT_TRUE(Enabled(ID_ADD_SURVEY));
    EXPECT_FALSE(Enabled(ID_REMOVE_SURVEY));
    Choose(ID_ADD_SURVEY, kB);
    EXPECT_TRUE(Enabled(ID_REMOVE_SURVEY));
    Remove({kB});
    EXPECT_FALSE(Enabled(ID_REMOVE_SURVEY));
    EXPECT_TRUE(boxes.Calls().empty());
}

// The datum is the deepest station of the wells on display: New Survey's
// well sets it (the start-up datum when it has none below 0), an added well
// only deepens it, and it rises again when the deeper wells are removed.
TEST_F(SurveyCommandsTest, TheDatumFollowsTheWellsOnDisplay)
{
    MessageBoxRecorder boxes;
    struct Case {
        const char* what;
        std::function<void()> run;
        float datum;
    };
    const std::vector<Case> cases = {
        {"new", [&] { Choose(ID_NEW_SURVEY, kA); }, 1500.0f},
        {"a shallower new well", [&] { Choose(ID_NEW_SURVEY, kC); }, 800.0f},
        {"nothing below 0", [&] { Choose(ID_NEW_SURVEY, kZero); }, 500.0f},
        {"NULL depths count as 0", [&] { Choose(ID_NEW_SURVEY, kNull); }, 500.0f},
        {"a deeper added well", [&] { Choose(ID_ADD_SURVEY, kB); }, 2000.0f},
        {"a shallower added well", [&] { Choose(ID_ADD_SURVEY, kC); }, 2000.0f},
        {"the deepest removed", [&] { Remove({kB}); }, 800.0f},
        {"every added well removed", [&] { Remove({kC}); }, 500.0f},
        {"a station beyond reach", [&] { Choose(ID_NEW_SURVEY, kAbsurd); }, 1500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        EXPECT_FLOAT_EQ(gl().m_fMaxTVD, c.datum);
    }
    EXPECT_TRUE(boxes.Calls().empty());
}

// Nothing of one well is shown with the next: the hard boundary is the
// primary well's own row or none, the cameras the file does not keep start
// afresh, an added well shown twice has its own settings, and the
// scene-wide keys of an added well go with it.
TEST_F(SurveyCommandsTest, EachWellBringsItsOwnValues)
{
    MessageBoxRecorder boxes;
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", kA},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("54")},
                                         {"MIN_N", std::string("6")},
                                         {"SEC_N", std::string("56.45")},
                                         {"DEG_W", std::string("115")},
                                         {"MIN_W", std::string("24")},
                                         {"SEC_W", std::string("51.13")}});
    m_db->InsertRow("QX_FORMATION", {{"UWI", kA},
                                     {"FORMATION", std::string("Cardium")},
                                     {"DISPLAY_TYPE", std::string("0")},
                                     {"PROGNOSIS_TOP_TVD", std::string("700")}});
    apptest::WriteFile(app().m_pszProfileName,
              "[Tolvane-" + kA + "]\nm_nColor=255\nm_bShowHB=1\nm_dblVscale=1.00\n"
              "[Tolvane-" + kB + "]\nm_nColor=65280\nm_dblVscale=2.00\nm_nRowNorth=3\n");

    Choose(ID_NEW_SURVEY, kA);
    EXPECT_DOUBLE_EQ(gl().m_dblHBLatDeg, 54.0);
    EXPECT_DOUBLE_EQ(gl().m_dblHBLongSec, 51.13);
    // Navigation moved the fly view and panned the user-defined view.
    gl().m_spins[4][2] = 777.0f;
    gl().m_spins[1][5] = 3000.0f;

    Choose(ID_NEW_SURVEY, kC);
    for (double v : {gl().m_dblHBLatDeg, gl().m_dblHBLatMin, gl().m_dblHBLatSec,
                     gl().m_dblHBLongDeg, gl().m_dblHBLongMin, gl().m_dblHBLongSec})
        EXPECT_DOUBLE_EQ(v, -1.0) << "no row: no boundary";
    EXPECT_FLOAT_EQ(gl().m_spins[4][2], 5000.0f);
    EXPECT_FLOAT_EQ(gl().m_spins[1][5], 0.0f);

    Choose(ID_NEW_SURVEY, kA);
    Choose(ID_ADD_SURVEY, kB);
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 2.0);
    EXPECT_EQ(gl().m_nRowNorth, 3);
    Choose(ID_ADD_SURVEY, kA);   // the primary well a second time
    ASSERT_EQ(SceneUwis(), (std::vector<std::string>{kA, kB, kA}));
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[2]->m_dblColor[0], 1.0) << "its own section's colour";
    EXPECT_EQ(gl().m_arrSurveys[2]->m_nPointDisplay, 1);
    EXPECT_EQ(gl().m_arrSurveys[2]->m_bShowHB, 1);
    Remove({kB});
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 1.0) << "from the last well shown";
    EXPECT_EQ(gl().m_nRowNorth, 1);
    EXPECT_DOUBLE_EQ(gl().m_dblHBLatDeg, 54.0) << "the primary well's boundary stays";
    EXPECT_FALSE(gl().m_arrFormationTops.empty());
    EXPECT_TRUE(boxes.Calls().empty());

    // Disconnecting ends the display: the well's boundary, datum and tops
    // go with it.
    app().OnDisconnectDatabase();
    EXPECT_FALSE(gl().HasHardBoundary());
    EXPECT_FLOAT_EQ(gl().m_fMaxTVD, CExtOpenGl::kStartDatum);
    EXPECT_TRUE(gl().m_arrFormationTops.empty());
    EXPECT_EQ(gl().m_nZonePairs, 0);
}

TEST_F(SurveyCommandsTest, AzimuthComesFromTheHeaderAndNullGivesZero)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kA);
    Choose(ID_ADD_SURVEY, kB);
    Choose(ID_ADD_SURVEY, kC);
    ASSERT_EQ(SceneUwis(), (std::vector<std::string>{kA, kB, kC}));
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[0]->m_dblVertSectionPlane, 45.0);
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[1]->m_dblVertSectionPlane, 0.0);
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[2]->m_dblVertSectionPlane, 10.0);
    Choose(ID_NEW_SURVEY, kB);
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[0]->m_dblVertSectionPlane, 0.0);
}

// New Survey shows the well as the database holds it now: what another
// program (the rig's survey feed, a colleague) changed since the well was
// last shown, while the rows read then would still pass for young.
TEST_F(SurveyCommandsTest, NewSurveyShowsTheWellAsAnotherProgramLeftIt)
{
    MessageBoxRecorder boxes;
    app().m_pDatabase->SetRecheckAge(std::chrono::hours(1));
    Choose(ID_NEW_SURVEY, kA);
    ASSERT_EQ(SceneUwis(), std::vector<std::string>{kA});
    EXPECT_FLOAT_EQ(gl().m_arrSurveys[0]->m_fDeepestTVD, 1500.0f);
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[0]->m_dblVertSectionPlane, 45.0);

    m_db->InsertSurveyPoints(kA, "SYSTEM", {{1900, 1800, 10, 10}});
    m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY SET VERT_SECTION_PLANE = 60 WHERE UWI = '" + kA +
               "'");
    Choose(ID_NEW_SURVEY, kA);
    ASSERT_EQ(SceneUwis(), std::vector<std::string>{kA});
    EXPECT_FLOAT_EQ(gl().m_arrSurveys[0]->m_fDeepestTVD, 1800.0f);
    EXPECT_DOUBLE_EQ(gl().m_arrSurveys[0]->m_dblVertSectionPlane, 60.0);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(SurveyCommandsTest, SpacingLimitAcceptsTenKilometresAndRefusesJustPast)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kA);
    Choose(ID_ADD_SURVEY, kEdge);
    ASSERT_EQ(SceneUwis(), (std::vector<std::string>{kA, kEdge}));
    EXPECT_NEAR(gl().m_arrSurveys[1]->m_dblOffsetNS, 9999.8, 0.1);
    EXPECT_TRUE(boxes.Calls().empty());
    Choose(ID_ADD_SURVEY, kFar);
    EXPECT_EQ(SceneUwis(), (std::vector<std::string>{kA, kEdge}));
    ExpectEachSurveyOwnsItsSets();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Surveys are too far apart to display");
}

TEST_F(SurveyCommandsTest, NewSurveySetsCoordinateModeLocationAndPrimaryWell)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kA);   // a stored DLS location
    EXPECT_EQ(app().m_strUWI, kA);
    EXPECT_EQ(gl().m_bDlsMode, 1);
    EXPECT_EQ(gl().m_bLocalMode, 0);
    EXPECT_EQ(gl().m_bQuarterSection, 0);
    ASSERT_EQ(SceneUwis(), std::vector<std::string>{kA});
    CGL_Surveys* s = gl().m_arrSurveys[0].get();
    EXPECT_EQ(s->m_nTwn, 59);
    EXPECT_EQ(s->m_nRange, 10);
    EXPECT_DOUBLE_EQ(s->m_dblDegN, kLat);
    // Adding a well changes neither the mode nor the primary well.
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET BLOCK = 'A', SERIES = 93, AREA = 'B', SHEET = 2, "
               "UNIT = 5 WHERE UWI = ?",
               {kB});
    Choose(ID_ADD_SURVEY, kB);
    EXPECT_EQ(gl().m_bDlsMode, 1);
    EXPECT_EQ(app().m_strUWI, kA);
    ASSERT_EQ(SceneUwis(), (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(gl().m_arrSurveys[1]->m_strBlock, "A");
    // A new survey on a well stored with an NTS block switches to NTS.
    Choose(ID_NEW_SURVEY, kB);
    EXPECT_EQ(gl().m_bDlsMode, 0);
    EXPECT_EQ(gl().m_bLocalMode, 0);
    // And one without any stored location to the local floor grid.
    m_db->Exec("DELETE FROM QX_SURVEY_COORDS WHERE UWI = ?", {kC});
    Choose(ID_NEW_SURVEY, kC);
    EXPECT_EQ(gl().m_bDlsMode, 0);
    EXPECT_EQ(gl().m_bLocalMode, 1);
    EXPECT_TRUE(boxes.Calls().empty());
}

// A station whose ALIGNMENT holds 10 MB (SQLite keeps any length in a
// VARCHAR(255)) among hundreds of others: New Survey reads the well whole
// and draws every station.
TEST_F(SurveyCommandsTest, AStationWithATenMegabyteTextIsDrawnWithTheRest)
{
    MessageBoxRecorder boxes;
    const std::string uwi = "100110100101W500";
    const std::vector<tvtest::Station> stations = tvtest::JWell(300, 10.0, 45.0);
    m_db->InsertWell(uwi, "Long Text 11");
    m_db->InsertSurvey(uwi);
    m_db->InsertSurveyPoints(uwi, "SYSTEM", stations);
    m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET ALIGNMENT = ? WHERE UWI = ? AND "
               "MEASURED_DEPTH = 50",
               {std::string(10u << 20, 'L'), uwi});
    surveystest::InsertLocation(*m_db, uwi, kLat, kLong);

    ASSERT_TRUE(Choose(ID_NEW_SURVEY, uwi));
    ASSERT_EQ(SceneUwis(), std::vector<std::string>{uwi});
    app().GetView()->RepaintNow();
    const CGL_Surveys& survey = *gl().m_arrSurveys[0];
    EXPECT_TRUE(survey.m_pathGeometry.ReadToEnd());
    EXPECT_EQ(survey.m_pathGeometry.Points().size(), stations.size()) << "every station drawn";
    EXPECT_FLOAT_EQ(gl().m_fMaxTVD, float(stations.back().tvd));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(SurveyCommandsTest, RemovingACopyOfThePrimaryWellKeepsThePrimaryWell)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kA);
    Choose(ID_ADD_SURVEY, kB);
    Choose(ID_ADD_SURVEY, kA);   // the same well a second time
    ASSERT_EQ(SceneUwis(), (std::vector<std::string>{kA, kB, kA}));
    CDirSurveySet* primary = app().GetSurveySet(0);
    Remove({kA});
    EXPECT_EQ(SceneUwis(), (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(app().GetSurveySet(0), primary);
    ExpectEachSurveyOwnsItsSets();
}

TEST_F(SurveyCommandsTest, UwiWithAQuoteIsChosenAndItsLocationWritten)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kQuote);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(SceneUwis(), std::vector<std::string>{kQuote});
    EXPECT_EQ(app().m_strUWI, kQuote);
    EXPECT_GT(app().GetPointSet(0)->m_numTVDepth.GetValue(0) + 1, 0);
    const auto rows = m_db->Query("SELECT COUNT(*) FROM QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = 1",
                                  {kQuote});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].value_or(""), "1");
    EXPECT_FLOAT_EQ(gl().m_fMaxTVD, 1200.0f);
}
