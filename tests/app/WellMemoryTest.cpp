// Wells opened one after another keep no more than the wells shown need:
// what belonged to a well taken away (New Survey, Remove Survey, Disconnect)
// goes with it — its record sets, the rows they held beyond the kept rows'
// budget, its path and its sphere display list — and the rows the
// connection keeps by themselves stay within their budget. On generated
// wells of 7,000 stations, whose rows are too large for the connection to
// keep once no set holds them.
#include "SurveysFixture.h"

#include "support/WellShapes.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

using surveystest::SurveysTest;

namespace {

constexpr int kWells = 6;
constexpr int kStations = 7000;

std::size_t KeptRowsBytes(const CRecordset* pSet)
{
    return pSet && pSet->GetKeptRows() ? pSet->GetKeptRows()->Bytes() : 0;
}

class WellMemoryTest : public SurveysTest {
protected:
    void SetUp() override
    {
        SurveysTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tvtest::AddGeneratedWells(*m_db, 1, kWells, kStations);
        // Each well draws its stations as spheres of a size of its own: a
        // display list of its own.
        std::string settings;
        for (int w = 1; w <= kWells; ++w)
            settings += "[Tolvane-" + tvtest::GeneratedUwi(w) + "]\r\nm_bPointDisplay=1\r\n" +
                        "m_flPointSize=" + std::to_string(3 + w) + ".00\r\n";
        apptest::WriteFile(app().m_pszProfileName, settings);
    }

    // After a command and one more frame of the wells it left (and once
    // the connection's follower has taken in what that frame drew, letting
    // go of the rest): the rows held beyond the budget are the shown wells'
    // own, the connection keeps no more than its budget, and the sphere
    // lists are those of the sizes shown.
    void ExpectOnlyTheShownWellsHeld()
    {
        ExpectEachSurveyOwnsItsSets();
        app().GetView()->RepaintNow();
        EXPECT_TRUE(app().m_pDatabase->WaitForFollower(std::chrono::seconds(60)));
        std::size_t nShownBytes = 0;
        std::set<double> sizes;
        for (const auto& survey : gl().m_arrSurveys) {
            nShownBytes += KeptRowsBytes(survey->m_pSurveySet.get()) +
                           KeptRowsBytes(survey->m_pPointSet.get());
            sizes.insert(survey->m_flPointSize);
            EXPECT_GT(survey->m_pathGeometry.Bytes(), 0u) << "the path is drawn from memory";
        }
        const CSnapshotCache::Usage usage = app().m_pDatabase->GetKeptRowsUsage();
        EXPECT_LE(usage.nKeptBytes, CSnapshotCache::kKeepTotalBytes);
        EXPECT_GT(usage.nHeldBytes, CSnapshotCache::kKeepBytes) << "a shown well's rows are held";
        EXPECT_LE(usage.nHeldBytes, nShownBytes);
        EXPECT_EQ(gl().m_primitives.SphereListCount(), sizes.size());
    }

    static std::string Uwi(int w) { return tvtest::GeneratedUwi(w); }
};

}  // namespace

TEST_F(WellMemoryTest, WellsTakenAwayGiveBackWhatTheyHeld)
{
    MessageBoxRecorder boxes;
    struct Step {
        const char* what;
        std::function<void()> run;
        std::size_t nShown;
    };
    const std::vector<Step> steps = {
        {"new", [&] { Choose(ID_NEW_SURVEY, Uwi(1)); }, 1},
        {"add", [&] { Choose(ID_ADD_SURVEY, Uwi(2)); }, 2},
        {"add another", [&] { Choose(ID_ADD_SURVEY, Uwi(3)); }, 3},
        {"remove one", [&] { Remove({Uwi(2)}); }, 2},
        {"new replaces all", [&] { Choose(ID_NEW_SURVEY, Uwi(4)); }, 1},
        {"add and remove", [&] { Choose(ID_ADD_SURVEY, Uwi(5)); Remove({Uwi(5)}); }, 1},
        {"new again", [&] { Choose(ID_NEW_SURVEY, Uwi(6)); }, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        ASSERT_EQ(gl().m_arrSurveys.size(), s.nShown);
        ExpectOnlyTheShownWellsHeld();
    }
    EXPECT_TRUE(boxes.Calls().empty());

    // Disconnect: every survey goes, with its record sets.
    Command(ID_DISCONNECT_DATABASE);
    EXPECT_EQ(app().m_pDatabase, nullptr);
    EXPECT_EQ(app().GetSurveyCount(), 0);
    EXPECT_TRUE(gl().m_arrSurveys.empty());
}
