// The engine over real survey record sets: finding surveys by UWI, the
// measuring pass of Redraw, and where the lithology column is drawn.
#include "SceneFixture.h"

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "scene/LithInterval.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

// FindSurvey matches the UWI without regard to case, reports the index through its pointer
// argument, and returns the first matching survey in the order surveys were added.
TEST(SurveyList, FindSurveyByUwiWithoutRegardToCase)
{
    CExtOpenGl e;
    // Survey 0 never opened: its UWI is empty.
    e.AddSurvey(std::make_unique<CDirSurveySet>(), std::make_unique<CDirSurveyPointSet>());
    // Survey 1 holds no record sets, so a search for survey 2's UWI has to step past it without
    // matching.
    e.AddSurvey(nullptr, nullptr);
    auto p1 = std::make_unique<CDirSurveyPointSet>();
    const CDirSurveyPointSet* pPoints1 = p1.get();
    CDirSurveySet* s1 =
        e.AddSurvey(std::make_unique<CDirSurveySet>(), std::move(p1))->m_pSurveySet.get();
    CDirSurveySet* s2 = e.AddSurvey(std::make_unique<CDirSurveySet>(),
                                    std::make_unique<CDirSurveyPointSet>())->m_pSurveySet.get();
    s1->m_strUWI = "100010100101W5ab";
    s2->m_strUWI = "100010100101w5AB";   // same well, another survey

    // Index starts at -5, so each check shows that FindSurvey overwrote it, with -1 when nothing
    // matches.
    int index = -5;
    EXPECT_EQ(e.GetSurvey(0), e.FindSurvey("", &index));
    EXPECT_EQ(0, index);
    // The query's case matches neither stored UWI exactly, so index 2 can only come from a
    // case-blind match.
    EXPECT_EQ(e.GetSurvey(2), e.FindSurvey("100010100101W5AB", &index));
    EXPECT_EQ(2, index);   // the first of the two wins
    EXPECT_EQ(nullptr, e.FindSurvey("100010100101W5AC", &index));
    EXPECT_EQ(-1, index);

    CGL_Surveys* p = e.GetSurvey(2);
    EXPECT_EQ(s1, p->m_pSurveySet.get());
    EXPECT_EQ(pPoints1, p->m_pPointSet.get());
    // A freshly added survey starts with both its scale and tops flags at 1.
    EXPECT_EQ(1, p->m_bScale);
    EXPECT_EQ(1, p->m_bTops);
}

TEST(SceneOrder, LithologyColumnFollowsTheLastSurveyOnly)
{
    for (int surveys : {1, 3}) {
        SCOPED_TRACE(surveys);
        OffscreenScene s(10, 10);
        for (int i = 0; i < surveys; ++i)
            s.engine.AddSurvey(nullptr, nullptr);
        s.engine.calls.clear();
        // The qualified call runs the base DrawScene even if the engine overrides it, and the
        // cleared log holds only this frame's calls.
        s.engine.CExtOpenGl::DrawScene();
        EXPECT_EQ(0, std::count(s.engine.calls.begin(), s.engine.calls.end(),
                                "DrawLithologyColumn"));   // no lists yet

        // The column needs an interval and a symbol texture; with neither, the first frame draws
        // no column.
        s.engine.m_arrLithColumn.push_back(std::make_unique<LithInterval>());
        s.engine.m_arrSymbolTextures.push_back(std::make_unique<SymbolTexture>());
        s.engine.calls.clear();
        s.engine.CExtOpenGl::DrawScene();
        const auto& c = s.engine.calls;
        const auto it = std::find(c.begin(), c.end(), "DrawLithologyColumn");
        ASSERT_NE(c.end(), it);
        EXPECT_EQ(1, std::count(c.begin(), c.end(), "DrawLithologyColumn"));
        // Right after the last survey's path (and survey 0's prognosis).
        const std::string last = "DrawWellPathLocal " + std::to_string(surveys - 1);
        const auto path = std::find(c.begin(), c.end(), last);
        ASSERT_NE(c.end(), path);
        // With one survey, survey 0's prognosis sits between its path and the column, so the
        // distance is 2; with three, the column comes straight after "DrawWellPathLocal 2".
        EXPECT_EQ(surveys == 1 ? 2 : 1, it - path);
        EXPECT_EQ("DrawWallLabels " + std::string(surveys == 1 ? "1" : "0"), *(it + 1));
    }
}

namespace {

// Logs the measuring flag on every path walk and marks survey 0 measured after a measuring walk,
// which is what stops the third Redraw from measuring again.
class MeasuringEngine : public CTraceEngine {
public:
    std::vector<int> extentsPassSeen;
    void DrawWellPath(CDirSurveyPointSet* p, bool b) override
    {
        extentsPassSeen.push_back(m_bExtentsPass);
        CTraceEngine::DrawWellPath(p, b);
        if (m_bExtentsPass)
            m_arrSurveys[0]->m_bExtentsDone = 1;
    }
};

} // namespace

TEST(Redraw, MeasuresSurveyZeroOnceItsPointsAreOpen)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    // The test is skipped, not failed, when no SQLite database can be made.
    if (!db)
        GTEST_SKIP() << whyNot;
    db->InsertWellWithSurvey("100010100101W500", "Wildcat 1",
                             {{0, 0, 0, 0}, {100, 100, 5, 5}, {200, 190, 20, 30}});
    auto conn = db->Connect();

    COffscreenGLWindow wnd(40, 40);
    MeasuringEngine e;
    ASSERT_TRUE(e.SetWindow(&wnd));
    e.m_pView = &wnd;
    CDirSurveyPointSet& points =
        *e.AddSurvey(std::make_unique<CDirSurveySet>(), std::make_unique<CDirSurveyPointSet>())
             ->m_pPointSet;
    // Grid extents are preset to 7 so that the later zero checks prove measuring reset them.
    for (double& d : e.m_dblGridExtend)
        d = 7.0;

    // Points not open yet: no measuring.
    e.Redraw(1);
    EXPECT_TRUE(e.extentsPassSeen.empty());
    EXPECT_EQ(0, std::count(e.calls.begin(), e.calls.end(), "LoadSegments"));

    // Opening the point set is the condition that lets Redraw start measuring.
    points.m_pDatabase = conn.get();
    points.m_strFilter = "UWI = '100010100101W500' AND DIR_SURVEY_ID = 'SYSTEM'";
    ASSERT_TRUE(points.Open(CRecordset::snapshot, nullptr, CRecordset::none));
    e.calls.clear();
    e.Redraw(1);
    ASSERT_FALSE(e.extentsPassSeen.empty());
    EXPECT_EQ(1, e.extentsPassSeen.front());   // the measuring walk
    EXPECT_EQ(0, e.m_bExtentsPass);
    for (double d : e.m_dblGridExtend)
        EXPECT_EQ(0.0, d);
    // Measure, rebuild the segments, then the frame.
    ASSERT_GE(e.calls.size(), 3u);
    EXPECT_EQ("DrawWellPath 0", e.calls[0]);
    EXPECT_EQ("LoadSegments", e.calls[1]);
    EXPECT_EQ("DrawScene", e.calls[2]);

    // Measured once: later frames go straight to drawing.
    e.calls.clear();
    e.extentsPassSeen.clear();
    e.Redraw(1);
    EXPECT_EQ(0, std::count(e.calls.begin(), e.calls.end(), "LoadSegments"));
    EXPECT_EQ("DrawScene", e.calls.front());
    // Releases the GL context so it does not stay current after the window and engine are
    // destroyed.
    GLMakeNoneCurrent();
}
