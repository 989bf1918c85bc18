// New Survey, Add Survey and Remove Survey over a real database: the record
// sets and the scene's surveys stay index-parallel, the datum and azimuth
// rules, the spacing rule, and removal of added wells.
#include "SurveysFixture.h"

#include <wx/event.h>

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

TEST_F(SurveyCommandsTest, SequencesKeepRecordSetsAndSceneIndexParallel)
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
        ExpectIndexParallel();
        EXPECT_EQ(SceneUwis(), s.scene);
        for (auto& set : app().m_surveySets)
            EXPECT_TRUE(set->IsOpen());
        for (auto& set : app().m_pointSets)
            EXPECT_TRUE(set->IsOpen());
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

TEST_F(SurveyCommandsTest, NewSurveyMovesTheDatumBothWaysAndAddOnlyDeepensIt)
{
    MessageBoxRecorder boxes;
    struct Case {
        int cmd;
        std::string uwi;
        float datum;
    };
    const std::vector<Case> cases = {
        {ID_NEW_SURVEY, kA, 1500.0f},   // from the start-up datum of 500
        {ID_NEW_SURVEY, kC, 800.0f},    // a shallower well lowers it
        {ID_NEW_SURVEY, kZero, 800.0f},   // nothing below 0 keeps it
        {ID_NEW_SURVEY, kNull, 800.0f},   // NULL depths count as 0
        {ID_ADD_SURVEY, kB, 2000.0f},   // a deeper added well raises it
        {ID_ADD_SURVEY, kC, 2000.0f},   // a shallower one does not lower it
        {ID_ADD_SURVEY, kNull, 2000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uwi);
        ASSERT_TRUE(Choose(c.cmd, c.uwi));
        EXPECT_FLOAT_EQ(gl().m_fMaxTVD, c.datum);
    }
    EXPECT_TRUE(boxes.Calls().empty());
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

TEST_F(SurveyCommandsTest, SpacingLimitAcceptsTenKilometresAndRefusesJustPast)
{
    MessageBoxRecorder boxes;
    Choose(ID_NEW_SURVEY, kA);
    Choose(ID_ADD_SURVEY, kEdge);
    EXPECT_EQ(SceneUwis(), (std::vector<std::string>{kA, kEdge}));
    EXPECT_NEAR(gl().m_arrSurveys[1]->m_dblOffsetNS, 9999.8, 0.1);
    EXPECT_TRUE(boxes.Calls().empty());
    Choose(ID_ADD_SURVEY, kFar);
    EXPECT_EQ(SceneUwis(), (std::vector<std::string>{kA, kEdge}));
    ExpectIndexParallel();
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
    ExpectIndexParallel();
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
