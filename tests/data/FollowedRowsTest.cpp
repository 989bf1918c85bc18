// The rows the frames draw, followed apart from the frames (a connection and
// a thread of their own): what another program commits comes in at the
// start of a frame, all of one reading, and rows that read the same stay the
// same rows; a frame runs no statement for kept rows. A write through the
// program's own connection is read by the frame that follows it. SQLite's
// follower reads a long well in pieces, so that a feed committing meanwhile
// never waits long enough to fail. Over databases shaped like the users'
// own (NUMERIC depths, CHAR(n) UWIs).
#include "data/DirSurveyPointSet.h"
#include "data/SteeringRows.h"
#include "data/SurveyCoordsSet.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/FollowedStatement.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WellShapes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using tvtest::Shape;

constexpr const char* kUwi = "100061505910W500";
constexpr const char* kOther = "102061505910W500";
constexpr std::chrono::seconds kPatience{60};

// The stations of a well by depth, as the DLS and local drawers open them.
class CStationsByDepth : public CDirSurveyPointSet {
public:
    CStationsByDepth(CDatabase* pDatabase, const std::string& strUWI) : CDirSurveyPointSet(pDatabase)
    {
        m_strFilter = SurveyFilter(strUWI, "SYSTEM");
        m_strSort = kByDepth;
    }
    std::vector<double> Depths()
    {
        std::vector<double> mds;
        for (MoveFirst(); !IsEOF(); MoveNext())
            mds.push_back(m_numMeasuredDepth.GetValue(-1));
        return mds;
    }
};

class FollowedRowsTest : public tvtest::DatabaseTest {
protected:
    FollowedRowsTest() : DatabaseTest(Shape::Real) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        m_db->InsertSurveyPoints(kUwi, "SYSTEM",
                                 {{1000, 950, 10, 20, 5, 30, 25}, {0, 0, 0, 0, 0, 0, 0},
                                  {500, 499.5, 2, 3, 1, 30, 4}});
        m_db->InsertSurveyPoints(kOther, "SYSTEM", {{0, 0, 0, 0, 0, 0, 0}});
    }

    void TearDown() override
    {
        if (m_conn)
            m_conn->StopFollowing();
        DatabaseTest::TearDown();
    }

    // Follows changes, once the follower is connected.
    void Follow()
    {
        m_conn->FollowChanges([this] { ++m_nReady; });
        for (int i = 0; i < 1200 && !m_conn->IsFollowing(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(m_conn->IsFollowing());
    }

    // What a frame draws of the well: its stations by depth, the stations
    // as the database holds them where it asks (as the scene places the
    // lithology when they changed), and its zone lines; and the statements
    // it ran.
    struct Frame {
        std::shared_ptr<const CSnapshot> stations;
        std::vector<double> depths;
        std::vector<double> storedDepths;
        std::vector<double> zones;
        unsigned long nStatements = 0;
    };
    Frame DrawFrame(bool bStoredOrder = false)
    {
        Frame frame;
        const unsigned long nBefore = m_conn->GetStatementCount();
        {
            const CDatabase::CDrawingScope drawing;
            m_stations.Close();
            m_stations.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            frame.stations = m_stations.GetKeptRows();
            frame.depths = m_stations.Depths();
            if (bStoredOrder) {
                m_stations.Close();
                m_stations.m_strSort.clear();
                m_stations.Open(CRecordset::snapshot, nullptr, CRecordset::none);
                frame.storedDepths = m_stations.Depths();
                m_stations.m_strSort = CDirSurveyPointSet::kByDepth;
            }
            for (const SteerZoneRow& row : ReadSteerZones(m_conn.get(), kUwi).rows)
                frame.zones.push_back(row.dRSDDepth);
        }
        frame.nStatements = m_conn->GetStatementCount() - nBefore;
        return frame;
    }

    void Zone(double depth)
    {
        m_db->InsertRow("QX_STEER_ZONES", {{"UWI", std::string(kUwi)},
                                           {"RSD_DEPTH", std::to_string(depth)},
                                           {"TOP_OF_ZONE", std::string("1")}});
    }

    std::atomic<int> m_nReady{0};
    CStationsByDepth m_stations{nullptr, kUwi};
};

TEST_P(FollowedRowsTest, WhatOthersCommitComesInAtAFrameAndTheSameRowsStay)
{
    m_stations.m_pDatabase = m_conn.get();
    Zone(900);
    ASSERT_NO_FATAL_FAILURE(Follow());
    // Read as New Survey reads a well, in the order the database holds it.
    m_stations.m_strSort.clear();
    m_stations.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    m_stations.m_strSort = CDirSurveyPointSet::kByDepth;
    const Frame first = DrawFrame();
    EXPECT_EQ(first.depths, (std::vector<double>{0, 500, 1000}));
    ASSERT_TRUE(m_conn->WaitForFollower(kPatience));

    // Another well changes: the frame's rows stay the same rows, and no
    // repaint is asked for.
    const int nReady = m_nReady;
    m_db->InsertSurveyPoints(kOther, "SYSTEM", {{700, 690, 5, 5, 2, 40, 7}});
    ASSERT_TRUE(m_conn->WaitForFollower(kPatience));
    Frame frame = DrawFrame();
    EXPECT_EQ(frame.nStatements, 0u) << "a frame reads nothing it keeps";
    EXPECT_EQ(frame.stations, first.stations);
    EXPECT_EQ(m_nReady, nReady);

    // The well's own rows change, in two commits: a frame draws both.
    m_db->InsertSurveyPoints(kUwi, "SYSTEM", {{1500, 1400, 1, 1, 1, 30, 1}});
    Zone(800);
    const Frame before = DrawFrame();
    EXPECT_EQ(before.nStatements, 0u);
    EXPECT_EQ(before.stations, first.stations) << "the frame does not wait for the new rows";
    ASSERT_TRUE(m_conn->WaitForFollower(kPatience));
    EXPECT_GT(m_nReady, nReady) << "a repaint is asked for";
    frame = DrawFrame(true);
    EXPECT_EQ(frame.nStatements, 0u);
    EXPECT_EQ(frame.depths, (std::vector<double>{0, 500, 1000, 1500}));
    EXPECT_EQ(frame.storedDepths, (std::vector<double>{1000, 0, 500, 1500}))
        << "the rows by depth come from, in the order held";
    EXPECT_EQ(frame.zones, (std::vector<double>{900, 800}));

    // They are the rows a reading now gives.
    CStationsByDepth fresh(m_conn.get(), kUwi);
    fresh.Open(CRecordset::snapshot, nullptr, CRecordset::readDatabase);
    EXPECT_TRUE(fresh.GetKeptRows()->SameRows(*frame.stations));

    // A write through the program's own connection: the next frame reads
    // the statements of the table written, and only those.
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                           [](CSurveyCoordsSet& s) { s.m_numEast.SetValue(12); }));
    const Frame afterWrite = DrawFrame();
    EXPECT_EQ(afterWrite.nStatements, 0u) << "the stations and zones were not written";
    EXPECT_EQ(afterWrite.depths, frame.depths);
    const unsigned long nBefore = m_conn->GetStatementCount();
    {
        const CDatabase::CDrawingScope drawing;
        CSurveyCoordsSet coords(m_conn.get());
        coords.m_strFilter = CSurveyCoordsSet::MakeFilter(kUwi, 1);
        coords.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_FALSE(coords.IsEOF());
        EXPECT_EQ(coords.m_numEast.GetValue(0), 12) << "the row written";
    }
    EXPECT_GT(m_conn->GetStatementCount(), nBefore) << "the written table is read";
}

// A connection found broken takes its follower with it: frames go on
// drawing what was kept, checking nothing.
TEST_P(FollowedRowsTest, ABrokenConnectionEndsTheFollower)
{
    if (GetParam() != tvtest::DbKind::PostgreSQL)
        GTEST_SKIP() << "a server connection";
    m_stations.m_pDatabase = m_conn.get();
    ASSERT_NO_FATAL_FAILURE(Follow());
    const Frame first = DrawFrame();
    std::string pid;
    {
        struct BackendSet : CRecordset {
            using CRecordset::CRecordset;
            void DoFieldExchange(CFieldExchange* pFX) override
            {
                pFX->SetFieldType(CFieldExchange::outputColumn);
                RFX_Text(pFX, "pid", value);
            }
            std::string value;
        } backend(m_conn.get());
        backend.Open(CRecordset::forwardOnly, "SELECT pg_backend_pid() AS pid");
        pid = backend.value;
    }
    m_db->Query("SELECT pg_terminate_backend(" + pid + ")");
    try {
        CDirSurveyPointSet points(m_conn.get());
        m_conn->ForgetSnapshots();
        points.OpenSurvey(kUwi, "SYSTEM");
        ADD_FAILURE() << "read over a broken connection";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.m_bConnectionLost);
    }
    EXPECT_FALSE(m_conn->IsFollowing());
    EXPECT_FALSE(m_conn->WaitForFollower(std::chrono::seconds(1)));
    const Frame frame = DrawFrame();
    EXPECT_EQ(frame.stations, first.stations) << "what was read";
}

// A feed that commits station after station, waiting at most half a second
// for SQLite's lock, while the follower reads a long well again
// after every commit: no commit fails (the follower reads in pieces), no
// reading that met a commit is handed over, and once the feed stops the
// frame draws the well as it now is.
TEST_P(FollowedRowsTest, AFeedNeverFailsForTheFollowersReading)
{
    if (GetParam() != tvtest::DbKind::SQLite)
        GTEST_SKIP() << "SQLite's lock on the whole file";
    constexpr int kStations = 60000;
    tvtest::AddGeneratedWells(*m_db, 1, 1, kStations);
    const std::string uwi = tvtest::GeneratedUwi(1);
    m_stations.m_pDatabase = m_conn.get();
    m_stations.m_strFilter = CDirSurveyPointSet::SurveyFilter(uwi, "SYSTEM");
    ASSERT_NO_FATAL_FAILURE(Follow());
    // As New Survey reads it, then as a frame draws it.
    m_stations.m_strSort.clear();
    m_stations.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    m_stations.m_strSort = CDirSurveyPointSet::kByDepth;
    DrawFrame();
    ASSERT_TRUE(m_conn->WaitForFollower(kPatience));

    CDatabase feed;
    ASSERT_TRUE(feed.Open(m_db->Dsn().c_str(), false, false, "ODBC;Timeout=500", false));
    int nFailed = 0;
    std::string error;
    auto commit = [&](const std::string& well, double md) {
        try {
            feed.ExecuteSQL("INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, "
                            "MEASURED_DEPTH, TV_DEPTH) VALUES ('" + well + "', 'SYSTEM', " +
                            std::to_string(md) + ", " + std::to_string(md) + ")");
        } catch (const CDBException& e) {
            ++nFailed;
            error = e.m_strError;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    };
    // Elsewhere, then on the long well itself.
    for (int i = 0; i < 40; ++i)
        commit(kOther, 2000 + i);
    const double dEnd = 200000;   // below the well
    for (int i = 0; i < 40; ++i)
        commit(uwi, dEnd + i);
    EXPECT_EQ(nFailed, 0) << error;

    ASSERT_TRUE(m_conn->WaitForFollower(kPatience));
    const Frame frame = DrawFrame();
    EXPECT_EQ(frame.nStatements, 0u);
    ASSERT_EQ(frame.depths.size(), static_cast<std::size_t>(kStations + 40));
    EXPECT_EQ(frame.depths.back(), dEnd + 39);
    CStationsByDepth fresh(m_conn.get(), uwi);
    fresh.Open(CRecordset::snapshot, nullptr, CRecordset::readDatabase);
    EXPECT_TRUE(fresh.GetKeptRows()->SameRows(*frame.stations));
}

// Read in pieces as small as a block of rows, a well comes out as one
// reading of its statement gives it, in the order the database holds it:
// where that is the order of the rows' rowids (the table walked, or an
// index whose every column the filter fixes) each piece starts after the
// last rowid read, elsewhere (an index that goes on to the depth) after as
// many rows.
TEST_P(FollowedRowsTest, AWellReadInPiecesIsTheWellReadAtOnce)
{
    if (GetParam() != tvtest::DbKind::SQLite)
        GTEST_SKIP() << "SQLite's pieces";
    std::vector<tvtest::Station> stations;
    for (int i = 0; i < 3000; ++i) {
        // Written out of depth order, a few texts repeated row after row.
        const double md = (i * 7919) % 3000 * 0.5;
        stations.push_back({md, md * 0.9, 1, 2, 3, 45, md * 0.2});
    }
    m_db->InsertSurveyPoints(kOther, "SYSTEM", stations);
    for (const bool bDepthIndex : {false, true}) {
        SCOPED_TRACE(bDepthIndex ? "an index in depth order" : "the table's order");
        if (bDepthIndex)
            m_db->Exec("CREATE INDEX BY_DEPTH ON QX_DIRECTIONAL_SURVEY_POINT "
                       "(UWI, DIR_SURVEY_ID, MEASURED_DEPTH)");
        m_conn->ForgetSnapshots();
        CDirSurveyPointSet whole(m_conn.get());
        whole.m_strFilter = CDirSurveyPointSet::SurveyFilter(kOther, "SYSTEM");
        whole.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_EQ(whole.GetKeptRows()->RowCount(), stations.size() + 1);
        const CFollowedStatement statement = whole.DescribeForFollowing().back();
        CFollowedStatementSet reader(m_conn.get(), statement);
        ASSERT_EQ(reader.BoundKey(), statement.key);
        const auto pieces = reader.ReadNow(true, std::chrono::milliseconds(0));
        EXPECT_TRUE(pieces->SameRows(*whole.GetKeptRows()));
    }
}

INSTANTIATE_TEST_SUITE_P(Db, FollowedRowsTest, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
