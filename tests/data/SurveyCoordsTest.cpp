// The survey-coordinate rows: the one writer the location and boundary
// savers share.
#include "data/DatabaseErrorBox.h"
#include "data/SurfaceLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

using tvtest::Shape;
using tvtest::Value;

class SurveyCoordsTest : public tvtest::DatabaseTest {
protected:
    std::vector<tvtest::Row> Rows(const std::string& uwi)
    {
        return m_db->Query("SELECT UWI, COORD_TYPE, EAST, BLOCK, DEG_N, SEC_W FROM QX_SURVEY_COORDS "
                           "WHERE UWI = ? ORDER BY COORD_TYPE, EAST",
                           {uwi});
    }
    static double Num(const Value& v) { return v ? std::stod(*v) : -999; }
};

TEST_P(SurveyCoordsTest, InsertsThenEditsTheRowOfItsKind)
{
    const std::string uwi = "O'BRIEN";
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 1, [](CSurveyCoordsSet& s) {
        s.m_numEast.SetValue(120.5);
        s.m_strBlock = "";
        s.m_numDegN.SetValue(55.123456);
    }));
    auto rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][1]), 1);
    EXPECT_EQ(Num(rows[0][2]), 120.5);
    EXPECT_EQ(Num(rows[0][4]), 55.123456);

    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 1, [](CSurveyCoordsSet& s) {
        EXPECT_EQ(s.m_numEast.m_strText, "120.5");   // the stored row, trimmed
        s.m_numEast.SetValue(99);
    }));
    rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][2]), 99);
    EXPECT_EQ(Num(rows[0][4]), 55.123456);   // untouched column kept

    // The boundary row is its own: only UWI, the six angles and the kind.
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 2, [](CSurveyCoordsSet& s) {
        s.m_numDegN.SetValue(55);
        s.m_numSecW.SetValue(12.345678);
    }));
    rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Num(rows[1][1]), 2);
    EXPECT_FALSE(rows[1][2].has_value());   // EAST stays NULL
    EXPECT_FALSE(rows[1][3].has_value());
    EXPECT_EQ(Num(rows[1][5]), 12.345678);
}

TEST_P(SurveyCoordsTest, EditsTheFirstOfDuplicateRowsAndLeavesTheOther)
{
    for (int i = 0; i < 2; ++i)
        m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", "W1"}, {"COORD_TYPE", "1"}, {"EAST", "5"}});
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W1", 1,
                                           [](CSurveyCoordsSet& s) { s.m_numEast.SetValue(7); }));
    auto rows = Rows("W1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Num(rows[0][2]), 5);
    EXPECT_EQ(Num(rows[1][2]), 7);
}

TEST_P(SurveyCoordsTest, EmptyNumericTextIsWrittenAsNull)
{
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", "W2"}, {"COORD_TYPE", "1"}, {"EAST", "5"}});
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W2", 1,
                                           [](CSurveyCoordsSet& s) { s.m_numEast.SetText(""); }));
    auto rows = Rows("W2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][2].has_value());
}

TEST_P(SurveyCoordsTest, NothingChangedWritesNothing)
{
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W3", 1, nullptr));
    EXPECT_FALSE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W3", 1, nullptr));
    EXPECT_EQ(Rows("W3").size(), 1u);
    EXPECT_FALSE(CSurveyCoordsSet::WriteRow(nullptr, "W3", 1, nullptr));
}

// What another program (the rig's survey feed, a colleague's editor) does
// to a well's row between the viewer reading it and writing it.
enum class Between { Edited, Deleted, Added };

const char* BetweenName(Between between)
{
    return between == Between::Edited ? "edited" : between == Between::Deleted ? "deleted" : "added";
}

// Does it on a connection of its own: the row of the kind ends up with
// EAST 120, AREA 'B' and SEC_W 9 (edited or added), or gone.
void WriteFromElsewhere(tvtest::TestDatabase& db, const std::string& uwi, int nCoordType,
                        Between between)
{
    const std::string kind = std::to_string(nCoordType);
    if (between == Between::Added)
        db.InsertRow("QX_SURVEY_COORDS", {{"UWI", uwi}, {"COORD_TYPE", kind}, {"EAST", "120"},
                                          {"AREA", "B"}, {"SEC_W", "9"}});
    else if (between == Between::Edited)
        db.Exec("UPDATE QX_SURVEY_COORDS SET EAST = 120, AREA = 'B', SEC_W = 9 WHERE UWI = ? AND "
                "COORD_TYPE = " + kind, {uwi});
    else
        db.Exec("DELETE FROM QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = " + kind, {uwi});
}

// The well is picked (its location row read, as Select Survey shows it),
// another program writes the row, then the user's location is saved from
// Select Survey or the Surface Coordinates page, and the hard boundary from
// the Properties sheet. Whatever the other program did, each save leaves
// one row of its kind holding the user's values in every column it writes:
// on both schemas (ours has no key, the users' a key on UWI and kind), on
// snapshot and dynaset connections.
TEST_P(SurveyCoordsTest, EachSaveDecidesFromTheRowTheDatabaseHoldsWhenItWrites)
{
    for (Shape shape : {Shape::Demo, Shape::Real}) {
        std::string why;
        auto db = tvtest::TestDatabase::Create(GetParam(), why, shape);
        ASSERT_TRUE(db) << why;
        int nWell = 0;
        for (bool bDynaset : {false, true}) {
            auto conn = db->Connect(bDynaset);
            for (Between between : {Between::Edited, Between::Deleted, Between::Added}) {
                SCOPED_TRACE(std::string(shape == Shape::Demo ? "demo" : "users'") + " schema, " +
                             (bDynaset ? "dynaset, " : "snapshot, ") + BetweenName(between));
                const std::string uwi = "W" + std::to_string(++nWell);
                if (between != Between::Added) {
                    for (const char* kind : {"1", "2"})
                        db->InsertRow("QX_SURVEY_COORDS", {{"UWI", uwi}, {"COORD_TYPE", kind},
                                                           {"EAST", "100"}, {"AREA", "A"},
                                                           {"DEG_N", "54"}, {"SEC_W", "1"}});
                }
                CSurfaceLocation user;
                user.Load(conn.get(), uwi);
                {
                    // The boundary row, read as the well's settings load it.
                    CSurveyCoordsSet boundary;
                    boundary.m_pDatabase = conn.get();
                    boundary.m_strFilter = CSurveyCoordsSet::MakeFilter(uwi, 2);
                    boundary.Open(CRecordset::snapshot, nullptr, CRecordset::none);
                    ASSERT_EQ(boundary.IsEOF(), between == Between::Added);
                }
                for (int kind : {1, 2})
                    WriteFromElsewhere(*db, uwi, kind, between);

                user.m_dblEast = 150;
                user.m_strArea = "C";
                user.m_nTwn = 60;
                user.m_dblDegN = 54.5;
                user.m_dblSecW = 0;
                user.m_dblRoad = 30;
                ASSERT_NO_THROW(user.Save(conn.get(), uwi));
                ASSERT_NO_THROW(CSurveyCoordsSet::WriteRow(conn.get(), uwi, 2, [](CSurveyCoordsSet& s) {
                    s.m_numDegN.SetValue(55.25);
                    s.m_numMinN.SetValue(-987);
                    s.m_numSecN.SetValue(0);
                    s.m_numDegW.SetValue(-200);
                    s.m_numMinW.SetValue(0);
                    s.m_numSecW.SetValue(0);
                }));

                auto rows = db->Query("SELECT EAST, AREA, TWN, DEG_N, SEC_W, ROAD FROM "
                                      "QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = 1",
                                      {uwi});
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_EQ(Num(rows[0][0]), 150);
                EXPECT_EQ(rows[0][1].value_or("NULL"), "C");
                EXPECT_EQ(Num(rows[0][2]), 60);
                EXPECT_EQ(Num(rows[0][3]), 54.5);
                EXPECT_EQ(Num(rows[0][4]), 0) << "every column is written";
                EXPECT_EQ(Num(rows[0][5]), 30);
                rows = db->Query("SELECT DEG_N, MIN_N, SEC_W, EAST FROM QX_SURVEY_COORDS "
                                 "WHERE UWI = ? AND COORD_TYPE = 2",
                                 {uwi});
                ASSERT_EQ(rows.size(), 1u);
                EXPECT_EQ(Num(rows[0][0]), 55.25);
                EXPECT_EQ(Num(rows[0][1]), -987);
                EXPECT_EQ(Num(rows[0][2]), 0);
                EXPECT_EQ(Num(rows[0][3]), between == Between::Deleted ? -999 : 120)
                    << "the boundary leaves the location columns alone";
            }
        }
    }
}

// Another program writes the row in the moment between the save reading it
// and writing it: the save decides again from what the database then holds.
TEST_P(SurveyCoordsTest, ARowChangedWhileTheSaveRunsIsReadAgain)
{
    std::string why;
    auto db = tvtest::TestDatabase::Create(GetParam(), why, Shape::Real);   // keyed
    ASSERT_TRUE(db) << why;
    auto conn = db->Connect();
    int nWell = 0;
    for (Between between : {Between::Edited, Between::Deleted, Between::Added}) {
        SCOPED_TRACE(BetweenName(between));
        const std::string uwi = "R" + std::to_string(++nWell);
        if (between != Between::Added)
            db->InsertRow("QX_SURVEY_COORDS", {{"UWI", uwi}, {"COORD_TYPE", "1"}, {"EAST", "100"}});
        int nCalls = 0;
        try {
            CSurveyCoordsSet::WriteRow(conn.get(), uwi, 1, [&](CSurveyCoordsSet& s) {
                if (nCalls++ == 0)
                    WriteFromElsewhere(*db, uwi, 1, between);
                s.m_numEast.SetValue(150);
                s.m_strArea = "C";
                s.m_numSecW.SetValue(0);
            });
        } catch (const CDBException& e) {
            FAIL() << e.m_strError << " " << e.m_strStateNativeOrigin;
        }
        EXPECT_EQ(nCalls, 2) << "decided again";
        auto rows = db->Query("SELECT EAST, AREA, SEC_W FROM QX_SURVEY_COORDS WHERE UWI = ?", {uwi});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Num(rows[0][0]), 150);
        EXPECT_EQ(rows[0][1].value_or("NULL"), "C");
        EXPECT_EQ(Num(rows[0][2]), 0);
    }
}

// Two viewers save a well's location at the same moment on a schema without
// keys (ours): each reads the database, finds no row and adds one, unless
// the read and the write are one step under the write lock. Every trial
// must leave one row.
TEST_P(SurveyCoordsTest, TwoSavesAtOnceOnATableWithoutKeysLeaveOneRow)
{
    auto first = m_db->Connect();
    auto second = m_db->Connect();
    constexpr int kTrials = 40;
    int nDoubled = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string uwi = "RACE" + std::to_string(trial);
        std::atomic<int> ready{0};
        auto save = [&](CDatabase* conn, double east, std::string* error) {
            CSurfaceLocation location;
            location.m_dblEast = east;
            ++ready;
            while (ready < 2) {
            }
            try {
                location.Save(conn, uwi);
            } catch (const CDBException& e) {
                *error = e.m_strError;
            }
        };
        std::string error1, error2;
        std::thread one(save, first.get(), 1.0, &error1);
        std::thread two(save, second.get(), 2.0, &error2);
        one.join();
        two.join();
        EXPECT_EQ(error1, "");
        EXPECT_EQ(error2, "");
        const auto rows = m_db->Query(
            "SELECT EAST FROM QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = 1", {uwi});
        nDoubled += rows.size() == 1 ? 0 : 1;
    }
    EXPECT_EQ(nDoubled, 0) << "trials that left more than one row, of " << kTrials;
}

// While another program holds the write lock, a save waits a few seconds
// for it and then gives up, saying that another program holds the database
// (and nothing is written); once it is let go, the save goes through.
TEST_P(SurveyCoordsTest, ASaveGivesUpWithinSecondsWhileAnotherProgramHoldsTheLock)
{
    auto other = m_db->Connect();
    std::optional<CTransaction> held(std::in_place, *other, "QX_SURVEY_COORDS");
    const auto start = std::chrono::steady_clock::now();
    try {
        CSurfaceLocation().Save(m_conn.get(), "HELD");
        ADD_FAILURE() << "written under another program's lock";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.IsHeldByAnotherProgram()) << e.m_strStateNativeOrigin << " " << e.m_strError;
        MessageBoxRecorder boxes;
        DatabaseErrorBox(m_conn.get(), e, MB_ICONERROR, nullptr,
                         "The location could not be saved.");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].caption, "Database Busy");
        EXPECT_EQ(boxes.Calls()[0].text.rfind("The location could not be saved.\n\nAnother program "
                                              "holds the database",
                                              0),
                  0u)
            << boxes.Calls()[0].text;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, CDatabase::kCommandLockWait - std::chrono::milliseconds(500));
    EXPECT_LE(waited, CDatabase::kCommandLockWait + std::chrono::seconds(2));
    held.reset();
    EXPECT_TRUE(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS WHERE UWI = 'HELD'").empty());
    EXPECT_TRUE(CSurfaceLocation().Save(m_conn.get(), "HELD"));
    EXPECT_EQ(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS WHERE UWI = 'HELD'").size(), 1u);

    // SQLite's exclusive lock keeps readers out too: a command's read gives
    // up as soon.
    if (GetParam() != tvtest::DbKind::SQLite)
        return;
    m_db->Exec("BEGIN EXCLUSIVE");
    const auto readStart = std::chrono::steady_clock::now();
    try {
        CSurfaceLocation().Load(m_conn.get(), "HELD", CRecordset::readDatabase);
        ADD_FAILURE() << "read under another program's exclusive lock";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.IsHeldByAnotherProgram()) << e.m_strStateNativeOrigin << " " << e.m_strError;
    }
    EXPECT_LE(std::chrono::steady_clock::now() - readStart,
              CDatabase::kCommandLockWait + std::chrono::seconds(2));
    m_db->Exec("ROLLBACK");
}

// A save made over the row the writer last saw: written while the database
// still holds that row; where another program edited, deleted or added it
// since, nothing is written and the row found is handed back.
TEST_P(SurveyCoordsTest, ASaveOverTheRowSeenWritesOnlyWhileTheRowIsStillThatOne)
{
    CSurfaceLocation mine;
    mine.m_dblDegN = 49;
    for (Between between : {Between::Edited, Between::Deleted, Between::Added}) {
        SCOPED_TRACE(BetweenName(between));
        const std::string uwi = std::string("OVER_") + BetweenName(between);
        if (between != Between::Added)
            m_db->InsertRow("QX_SURVEY_COORDS",
                            {{"UWI", uwi}, {"COORD_TYPE", "1"}, {"EAST", "100"}});
        CSurfaceLocation seen;
        CCoordRowState seenRow;
        ASSERT_EQ(seen.Load(m_conn.get(), uwi, CRecordset::readDatabase, &seenRow),
                  between != Between::Added);
        WriteFromElsewhere(*m_db, uwi, 1, between);
        const auto before = Rows(uwi);
        const CCoordRowWrite save = mine.SaveOver(m_conn.get(), uwi, seenRow);
        EXPECT_EQ(save.outcome, CCoordRowWrite::RowChanged);
        EXPECT_EQ(save.row.Exists(), between != Between::Deleted);
        EXPECT_EQ(Rows(uwi), before) << "nothing written";
        // Saved over the row found, it is written.
        const CCoordRowWrite again = mine.SaveOver(m_conn.get(), uwi, save.row);
        EXPECT_EQ(again.outcome, CCoordRowWrite::Written);
        EXPECT_EQ(again.row, mine.StoredAs());
        const auto rows = Rows(uwi);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Num(rows[0][4]), 49);
        EXPECT_EQ(mine.SaveOver(m_conn.get(), uwi, again.row).outcome, CCoordRowWrite::Unchanged);
    }
}

TEST(SurveyCoordsFilter, QuotesTheUwi)
{
    EXPECT_EQ(CSurveyCoordsSet::MakeFilter("O'BRIEN", 2), "UWI = 'O''BRIEN' AND COORD_TYPE = 2");
}

INSTANTIATE_TEST_SUITE_P(Db, SurveyCoordsTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
