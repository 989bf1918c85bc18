// The survey-coordinate rows: the one writer the location and boundary
// savers share.
#include "data/DatabaseErrorBox.h"
#include "data/HardBoundary.h"
#include "data/SurfaceLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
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

// A field of a value kept in a coordinate row as these tests read and set
// it on their own, with three values of its column: as first stored, as
// another program changes it, as the user edits it. The lists below name
// every column of QX_SURVEY_COORDS but UWI and COORD_TYPE (the surface
// location) and the hard boundary's six; the code's own lists are what the
// tests check.
template <class T>
struct TestField {
    const char* column;
    double T::*pDouble;
    int T::*pInt;
    std::string T::*pText;
    double base;                        // numbers: base, base + 1, base + 2
    std::array<const char*, 3> texts;   // texts

    std::string Sql(int i) const
    {
        if (pText)
            return texts[size_t(i)];
        if (pInt)
            return std::to_string(int(base) + i);
        CNumField n;
        n.m_strText = CNumField::FormatNumber(base + i, 6);
        n.TrimZeros();
        return n.m_strText;
    }
    void Set(T& value, int i) const
    {
        if (pText)
            value.*pText = texts[size_t(i)];
        else if (pInt)
            value.*pInt = int(base) + i;
        else
            value.*pDouble = base + i;
    }
    bool Holds(const T& value, int i) const
    {
        if (pText)
            return value.*pText == texts[size_t(i)];
        return pInt ? value.*pInt == int(base) + i : value.*pDouble == base + i;
    }
    // The column's value as the database gives it back.
    bool Stored(const Value& v, int i) const
    {
        if (!v)
            return false;
        if (pText)
            return v->substr(0, v->find_last_not_of(' ') + 1) == texts[size_t(i)];
        double d = 0;
        return CNumField::ParseNumber(v->c_str(), d) && d == base + i;
    }
};

template <class T>
TestField<T> Decimal(const char* column, double T::*member, double base)
{
    return {column, member, nullptr, nullptr, base, {}};
}
template <class T>
TestField<T> Whole(const char* column, int T::*member, int base)
{
    return {column, nullptr, member, nullptr, double(base), {}};
}
template <class T>
TestField<T> Letters(const char* column, std::string T::*member, std::array<const char*, 3> texts)
{
    return {column, nullptr, nullptr, member, 0, texts};
}

// Values every column holds exactly on both drivers and both schemas
// (REAL columns included), within the forms' ranges.
const std::vector<TestField<CSurfaceLocation>>& LocationFields()
{
    using L = CSurfaceLocation;
    static const std::vector<TestField<L>> fields = {
        Decimal("EAST", &L::m_dblEast, 101.25),
        Decimal("NORTH", &L::m_dblNorth, 202.5),
        Whole("UNIT", &L::m_nUnit, 7),
        Letters("CORNER", &L::m_strCorner, {"NW", "SW", "NE"}),
        Letters("BLOCK", &L::m_strBlock, {"C", "D", "E"}),
        Letters("QRT_UNIT", &L::m_strQrtUnit, {"B", "C", "D"}),
        Decimal("ROAD", &L::m_dblRoad, 21.5),
        Whole("TWN", &L::m_nTwn, 33),
        Whole("SEC", &L::m_nSec, 12),
        Whole("SERIES", &L::m_nSeries, 94),
        Whole("SHEET", &L::m_nSheet, 9),
        Decimal("NS_CORNER", &L::m_dblNSCorner, 13.75),
        Decimal("EW_CORNER", &L::m_dblEWCorner, 14.25),
        Letters("AREA", &L::m_strArea, {"D", "E", "F"}),
        Decimal("DEG_N", &L::m_dblDegN, 55.5),
        Decimal("MIN_N", &L::m_dblMinN, 17.5),
        Decimal("SEC_N", &L::m_dblSecN, 42.125),
        Decimal("DEG_W", &L::m_dblDegW, 118.25),
        Decimal("MIN_W", &L::m_dblMinW, 23.25),
        Decimal("SEC_W", &L::m_dblSecW, 9.5),
        Whole("MERIDIAN", &L::m_nMeridian, 4),
        Whole("RANGE", &L::m_nRange, 24),
    };
    return fields;
}

const std::vector<TestField<CHardBoundary>>& BoundaryFields()
{
    using B = CHardBoundary;
    static const std::vector<TestField<B>> fields = {
        Decimal("DEG_N", &B::m_dblLatDeg, 55.5),   Decimal("MIN_N", &B::m_dblLatMin, 17.5),
        Decimal("SEC_N", &B::m_dblLatSec, 42.125), Decimal("DEG_W", &B::m_dblLongDeg, 118.25),
        Decimal("MIN_W", &B::m_dblLongMin, 23.25), Decimal("SEC_W", &B::m_dblLongSec, 9.5),
    };
    return fields;
}

// A well's row of one kind as these tests write and read it by SQL: every
// column but UWI and COORD_TYPE, in the location's list.
class CoordRowBySql {
public:
    CoordRowBySql(tvtest::TestDatabase& db, std::string uwi, int kind)
        : m_db(db), m_uwi(std::move(uwi)), m_kind(std::to_string(kind))
    {
    }
    // The row with value i in every column (added when there is none).
    void Reset(int i)
    {
        m_db.Exec("DELETE FROM QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = " + m_kind, {m_uwi});
        std::vector<std::pair<std::string, Value>> columns = {{"UWI", m_uwi}, {"COORD_TYPE", m_kind}};
        for (const auto& f : LocationFields())
            columns.push_back({f.column, f.Sql(i)});
        m_db.InsertRow("QX_SURVEY_COORDS", columns);
    }
    // Another program sets one column.
    void Set(const char* column, const std::string& value)
    {
        m_db.Exec(std::string("UPDATE QX_SURVEY_COORDS SET ") + column + " = ? WHERE UWI = ? AND "
                  "COORD_TYPE = " + m_kind, {value, m_uwi});
    }
    // Which columns differ from value i (those of want hold their value
    // there instead): empty when the row is as it should be.
    std::string Differing(int i, const std::map<std::string, int>& want = {})
    {
        std::string list;
        for (const auto& f : LocationFields())
            list += std::string(list.empty() ? "" : ", ") + f.column;
        const auto rows = m_db.Query("SELECT " + list + " FROM QX_SURVEY_COORDS WHERE UWI = ? AND "
                                     "COORD_TYPE = " + m_kind, {m_uwi});
        if (rows.size() != 1)
            return std::to_string(rows.size()) + " rows";
        std::string wrong;
        for (size_t c = 0; c < LocationFields().size(); ++c) {
            const auto& f = LocationFields()[c];
            const auto it = want.find(f.column);
            if (!f.Stored(rows[0][c], it == want.end() ? i : it->second))
                wrong += std::string(f.column) + "=" + rows[0][c].value_or("NULL") + " ";
        }
        return wrong;
    }

private:
    tvtest::TestDatabase& m_db;
    std::string m_uwi, m_kind;
};

// Every column of the row, each alone: a row written by SQL reads into the
// value exactly; a field the user edits alone is written alone, over the
// row as it is; a column another program changes alone is seen as a change
// (the user's edit of the same column stops to ask, naming it, and writes
// nothing), and one the user did not edit is kept beside the user's edit.
template <class T>
void EveryColumnAlone(tvtest::TestDatabase& db, CDatabase* conn,
                      const std::vector<TestField<T>>& fields)
{
    const std::string uwi = "COLS'" + std::to_string(T::kCoordType);
    CoordRowBySql row(db, uwi, T::kCoordType);
    const auto load = [&](T& value, CCoordRowState& state) {
        ASSERT_TRUE(value.Load(conn, uwi, CRecordset::readDatabase, &state));
    };
    row.Reset(0);
    T read;
    CCoordRowState state;
    load(read, state);
    for (const auto& f : fields) {
        EXPECT_TRUE(f.Holds(read, 0)) << f.column << " read";
        const size_t c = CSurveyCoordsSet::RowColumnIndex(f.column);
        EXPECT_EQ(read.StoredAs().Column(c), state.Column(c)) << f.column << " compared";
    }
    for (size_t k = 0; k < fields.size(); ++k) {
        const auto& f = fields[k];
        const auto& other = fields[(k + 1) % fields.size()];
        SCOPED_TRACE(f.column);
        // Edited alone: written alone.
        row.Reset(0);
        T shown, mine;
        load(shown, state);
        mine = shown;
        f.Set(mine, 2);
        CCoordRowWrite save =
            CSurveyCoordsSet::WriteEdit(conn, uwi, T::kCoordType, mine.EditOver(shown, state, nullptr));
        EXPECT_EQ(save.outcome, CCoordRowWrite::Written);
        EXPECT_EQ(row.Differing(0, {{f.column, 2}}), "") << "only the edited field";

        // Changed alone by another program, edited by the user too: asked.
        row.Reset(0);
        load(shown, state);
        row.Set(f.column, f.Sql(1));
        save = CSurveyCoordsSet::WriteEdit(conn, uwi, T::kCoordType, mine.EditOver(shown, state, nullptr));
        EXPECT_EQ(save.outcome, CCoordRowWrite::RowChanged);
        EXPECT_EQ(save.conflicts, std::vector<size_t>{CSurveyCoordsSet::RowColumnIndex(f.column)});
        EXPECT_FALSE(save.bDeleted);
        EXPECT_EQ(row.Differing(0, {{f.column, 1}}), "") << "nothing written";

        // Changed by another program, another field edited: both kept.
        T disjoint = shown;
        other.Set(disjoint, 2);
        save = CSurveyCoordsSet::WriteEdit(conn, uwi, T::kCoordType,
                                           disjoint.EditOver(shown, state, nullptr));
        EXPECT_EQ(save.outcome, CCoordRowWrite::Written);
        EXPECT_EQ(row.Differing(0, {{f.column, 1}, {other.column, 2}}), "");
    }
}

TEST_P(SurveyCoordsTest, EveryColumnIsReadWrittenAndComparedAlone)
{
    for (Shape shape : {Shape::Demo, Shape::Real}) {
        SCOPED_TRACE(shape == Shape::Demo ? "demo schema" : "users' schema");
        std::string why;
        auto db = tvtest::TestDatabase::Create(GetParam(), why, shape);
        ASSERT_TRUE(db) << why;
        auto conn = db->Connect();
        {
            SCOPED_TRACE("surface location");
            EveryColumnAlone(*db, conn.get(), LocationFields());
        }
        {
            SCOPED_TRACE("hard boundary");
            EveryColumnAlone(*db, conn.get(), BoundaryFields());
        }
    }
}

// A user's edit where the database holds no row, or where another program
// deleted the row shown: a well without a row gets one row with the user's
// location whole; a deletion stops to ask, naming every field the user
// changed, and writes nothing; the user's edit saved over the deletion
// makes the row anew.
TEST_P(SurveyCoordsTest, AnEditWithoutARowAddsItWholeAndADeletionIsAsked)
{
    CSurfaceLocation shown;   // what a form shows for a well without a row
    CSurfaceLocation mine = shown;
    mine.m_dblDegN = 54.25;
    mine.m_nTwn = 61;
    CCoordRowWrite save = CSurveyCoordsSet::WriteEdit(m_conn.get(), "NEW", 1,
                                                      mine.EditOver(shown, CCoordRowState(), nullptr));
    EXPECT_EQ(save.outcome, CCoordRowWrite::Written);
    EXPECT_EQ(save.row, mine.StoredAs());
    auto rows = m_db->Query("SELECT DEG_N, TWN, ROAD, AREA FROM QX_SURVEY_COORDS WHERE UWI = 'NEW'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][0]), 54.25);
    EXPECT_EQ(Num(rows[0][1]), 61);
    EXPECT_NEAR(Num(rows[0][2]), 20.12, 1e-9) << "the form's other values with it";
    EXPECT_EQ(rows[0][3].value_or("NULL"), "A");

    // Not read when the form was filled: a row found is written over as
    // one changed since the form's values were shown.
    CSurfaceLocation later = mine;
    later.m_nSec = 7;
    save = CSurveyCoordsSet::WriteEdit(m_conn.get(), "NEW", 1,
                                       later.EditOver(mine, CCoordRowState::NotRead(), nullptr));
    EXPECT_EQ(save.outcome, CCoordRowWrite::Written);

    CSurfaceLocation stored;
    CCoordRowState state;
    ASSERT_TRUE(stored.Load(m_conn.get(), "NEW", CRecordset::readDatabase, &state));
    m_db->Exec("DELETE FROM QX_SURVEY_COORDS WHERE UWI = 'NEW'");
    CSurfaceLocation edited = stored;
    edited.m_dblEast = 300;
    edited.m_nRange = 12;
    CCoordRowEdit edit = edited.EditOver(stored, state, nullptr);
    save = CSurveyCoordsSet::WriteEdit(m_conn.get(), "NEW", 1, edit);
    EXPECT_EQ(save.outcome, CCoordRowWrite::RowChanged);
    EXPECT_TRUE(save.bDeleted);
    EXPECT_FALSE(save.row.Exists());
    EXPECT_EQ(save.conflicts, (std::vector<size_t>{CSurveyCoordsSet::RowColumnIndex("EAST"),
                                                   CSurveyCoordsSet::RowColumnIndex("RANGE")}));
    EXPECT_TRUE(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS").empty()) << "nothing written";
    // Saved over the deletion: the row anew, the user's whole.
    edit.rowShown = save.row;
    CSurfaceLocation after;
    edit.readRow = [&after](const CSurveyCoordsSet& set) {
        after.m_dblEast = set.m_numEast.GetValue(0);
    };
    save = CSurveyCoordsSet::WriteEdit(m_conn.get(), "NEW", 1, edit);
    EXPECT_EQ(save.outcome, CCoordRowWrite::Written);
    EXPECT_EQ(save.row, edited.StoredAs());
    EXPECT_EQ(after.m_dblEast, 300) << "the row as written is handed back";
}

// The hard boundary's metres mark makes its six columns one value: where
// the mark comes or goes on one side and the other side changed the
// boundary, the user is asked about every column that differs, though the
// columns themselves are not the same; without a change of form, edits of
// different columns are kept side by side.
TEST_P(SurveyCoordsTest, ABoundaryChangingItsFormMeetsAnyChangeOfTheOtherSide)
{
    const size_t degN = CSurveyCoordsSet::RowColumnIndex("DEG_N");
    const size_t minN = CSurveyCoordsSet::RowColumnIndex("MIN_N");
    const size_t degW = CSurveyCoordsSet::RowColumnIndex("DEG_W");
    const size_t secW = CSurveyCoordsSet::RowColumnIndex("SEC_W");
    const struct {
        const char* what;
        bool bMineInMetres;
        const char* theirs;   // SQL SET of the other program
        std::vector<size_t> conflicts;
    } cases[] = {
        {"mine to metres, theirs a longitude second", true, "SEC_W = 30", {degN, minN, degW, secW}},
        {"theirs to metres, mine a longitude second", false,
         "DEG_N = 150, MIN_N = -987, DEG_W = -200", {degN, minN, degW, secW}},
        {"same form, other columns", false, "DEG_N = 56", {}},
    };
    int nWell = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string uwi = "HBFORM" + std::to_string(++nWell);
        m_db->InsertRow("QX_SURVEY_COORDS",
                        {{"UWI", uwi}, {"COORD_TYPE", "2"}, {"DEG_N", "55"}, {"MIN_N", "15"},
                         {"SEC_N", "0"}, {"DEG_W", "115"}, {"MIN_W", "30"}, {"SEC_W", "0"}});
        CHardBoundary shown;
        CCoordRowState state;
        ASSERT_TRUE(shown.Load(m_conn.get(), uwi, CRecordset::readDatabase, &state));
        m_db->Exec("UPDATE QX_SURVEY_COORDS SET " + std::string(c.theirs) + " WHERE UWI = ?", {uwi});
        CHardBoundary mine = shown;
        if (c.bMineInMetres)
            mine.SetMetres(100, 200);
        else
            mine.m_dblLongSec = 45;
        const CCoordRowWrite save = CSurveyCoordsSet::WriteEdit(
            m_conn.get(), uwi, 2, mine.EditOver(shown, state, nullptr));
        EXPECT_EQ(save.conflicts, c.conflicts);
        EXPECT_EQ(save.outcome,
                  c.conflicts.empty() ? CCoordRowWrite::Written : CCoordRowWrite::RowChanged);
    }
    const auto rows = m_db->Query("SELECT DEG_N, SEC_W FROM QX_SURVEY_COORDS WHERE UWI = 'HBFORM3'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][0]), 56) << "theirs";
    EXPECT_EQ(Num(rows[0][1]), 45) << "mine";
}

// A PostgreSQL user who may read the wells and add location rows, but not
// change or lock them (SELECT and INSERT on QX_SURVEY_COORDS only): the
// save's lock needs no rights on the table, so a well without a location
// gets one, also while a colleague with every right saves the same well's
// at the same moment (one row each time); a change of the row the user may
// not make is said in plain words.
TEST_P(SurveyCoordsTest, AUserWhoMayOnlyReadAndAddRowsAddsALocation)
{
    if (GetParam() != tvtest::DbKind::PostgreSQL)
        GTEST_SKIP() << "database users with their own rights: PostgreSQL";
    const std::string schema = m_db->Query("SELECT current_schema()").at(0).at(0).value();
    const std::string role = schema + "_adder";
    const std::string password = "adds-rows-only";
    try {
        m_db->Exec("CREATE ROLE " + role + " LOGIN PASSWORD '" + password + "'");
    } catch (const CDBException& e) {
        GTEST_SKIP() << "the test server's user may not make roles (db/pg_cluster.sh lets it): "
                     << e.m_strError;
    }
    struct DropRole {
        tvtest::TestDatabase& db;
        std::string schema, role;
        ~DropRole()
        {
            try {
                db.Exec("REVOKE ALL ON ALL TABLES IN SCHEMA " + schema + " FROM " + role);
                db.Exec("REVOKE USAGE ON SCHEMA " + schema + " FROM " + role);
                db.Exec("DROP ROLE " + role);
            } catch (const CDBException&) {
                // Left on a throw-away server.
            }
        }
    } dropRole{*m_db, schema, role};
    m_db->Exec("GRANT USAGE ON SCHEMA " + schema + " TO " + role);
    m_db->Exec("GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO " + role);
    m_db->Exec("GRANT INSERT ON QX_SURVEY_COORDS TO " + role);
    auto adder = m_db->ConnectAs(role, password);

    CSurfaceLocation shown;
    CSurfaceLocation typed = shown;
    typed.m_bDLS = 1;
    typed.m_nTwn = 59;
    typed.m_dblNorth = 250.5;
    try {
        const CCoordRowWrite save = CSurveyCoordsSet::WriteEdit(
            adder.get(), "ADDED", 1, typed.EditOver(shown, CCoordRowState(), nullptr));
        EXPECT_EQ(save.outcome, CCoordRowWrite::Written);
    } catch (const CDBException& e) {
        FAIL() << e.m_strStateNativeOrigin << " " << e.m_strError;
    }
    auto rows = Rows("ADDED");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][1]), 1);

    // A colleague with every right saves the same well's location at the
    // same moment: each finds no row and adds one, unless both saves keep
    // apart by the same lock.
    auto colleague = m_db->Connect();
    constexpr int kTrials = 20;
    int nDoubled = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string uwi = "MIXED" + std::to_string(trial);
        std::atomic<int> ready{0};
        auto save = [&](CDatabase* conn, double east, std::string* error) {
            CSurfaceLocation mine;
            mine.m_dblEast = east;
            ++ready;
            while (ready < 2) {
            }
            try {
                CSurveyCoordsSet::WriteEdit(conn, uwi, 1,
                                            mine.EditOver(CSurfaceLocation(), CCoordRowState(), nullptr));
            } catch (const CDBException& e) {
                *error = e.m_strError;
            }
        };
        std::string error1, error2;
        std::thread one(save, adder.get(), 1.0, &error1);
        std::thread two(save, colleague.get(), 2.0, &error2);
        one.join();
        two.join();
        // The one who comes second finds the other's row: the adder may not
        // change it, the colleague writes over it.
        EXPECT_TRUE(error1.empty() || error1.find("permission denied") != std::string::npos)
            << error1;
        EXPECT_EQ(error2, "");
        nDoubled += Rows(uwi).size() == 1 ? 0 : 1;
    }
    EXPECT_EQ(nDoubled, 0) << "trials that left more than one row, of " << kTrials;

    // Changing the row is refused by the user's rights, said so in words.
    CSurfaceLocation stored;
    CCoordRowState row;
    ASSERT_TRUE(stored.Load(adder.get(), "ADDED", CRecordset::readDatabase, &row));
    CSurfaceLocation moved = stored;
    moved.m_nTwn = 60;
    try {
        CSurveyCoordsSet::WriteEdit(adder.get(), "ADDED", 1, moved.EditOver(stored, row, nullptr));
        ADD_FAILURE() << "a row changed without the right to";
    } catch (const CDBException& e) {
        EXPECT_TRUE(e.IsRefusedByRights()) << e.m_strStateNativeOrigin << " " << e.m_strError;
        MessageBoxRecorder boxes;
        DatabaseErrorBox(adder.get(), e, MB_ICONERROR, nullptr,
                         "The surface location was not saved.");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].caption, "Not Allowed by the Database");
        EXPECT_EQ(boxes.Calls()[0].text.rfind("The surface location was not saved.\n\nYour rights "
                                              "on the database do not allow this change",
                                              0),
                  0u)
            << boxes.Calls()[0].text;
    }
    EXPECT_EQ(Num(m_db->Query("SELECT TWN FROM QX_SURVEY_COORDS WHERE UWI = 'ADDED'").at(0).at(0)),
              59);
}

// The hard boundary in its metres form goes into its row with the mark in
// MIN_N and comes back in that form; the row of the surface location is
// not touched, and a well without a boundary row leaves the value alone.
TEST_P(SurveyCoordsTest, TheHardBoundaryKeepsItsMetresFormThroughItsRow)
{
    const std::string uwi = "HB'1";
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", uwi}, {"COORD_TYPE", "1"}, {"DEG_N", "54"}});
    CHardBoundary none;
    CCoordRowState row;
    ASSERT_FALSE(none.Load(m_conn.get(), uwi, CRecordset::readDatabase, &row));
    EXPECT_FALSE(row.Exists());
    EXPECT_FALSE(none.IsGiven());

    CHardBoundary metres;
    metres.m_dblLatSec = 7.5;   // kept by the metres form, meaning nothing
    metres.SetMetres(150, -200);
    ASSERT_EQ(CSurveyCoordsSet::WriteEdit(m_conn.get(), uwi, CHardBoundary::kCoordType,
                                          metres.EditOver(none, row, nullptr))
                  .outcome,
              CCoordRowWrite::Written);
    const auto stored = m_db->Query(
        "SELECT DEG_N, MIN_N, SEC_N, DEG_W FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 2");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(Num(stored[0][0]), 150);
    EXPECT_EQ(Num(stored[0][1]), -987);
    EXPECT_EQ(Num(stored[0][2]), 7.5);
    EXPECT_EQ(Num(stored[0][3]), -200);
    EXPECT_EQ(Num(Rows(uwi)[0][4]), 54) << "the location row keeps its own";

    CHardBoundary loaded;
    ASSERT_TRUE(loaded.Load(m_conn.get(), uwi, CRecordset::readDatabase, &row));
    EXPECT_EQ(row, metres.StoredAs());
    EXPECT_TRUE(loaded.IsInMetres());
    EXPECT_EQ(loaded.MetresNorth(), 150);
    EXPECT_EQ(loaded.MetresEast(), -200);
    EXPECT_EQ(loaded.LineLatitude(), 150) << "the mark adds no minutes";
}

// A boundary line's degrees count their minutes and seconds only where the
// minutes are above 0.
TEST(HardBoundaryLines, MinutesAndSecondsCountOnlyWithMinutes)
{
    const struct {
        double deg, min, sec, line;
    } cases[] = {
        {55, 15, 36, 55.26},   // 55 + 15/60 + 36/3600
        {55, 0, 30, 55},       // the seconds are not counted
        {-1, -1, -1, -1},      // not given
    };
    for (const auto& c : cases) {
        CHardBoundary b;
        b.m_dblLatDeg = b.m_dblLongDeg = c.deg;
        b.m_dblLatMin = b.m_dblLongMin = c.min;
        b.m_dblLatSec = b.m_dblLongSec = c.sec;
        EXPECT_DOUBLE_EQ(b.LineLatitude(), c.line) << c.deg << " " << c.min << " " << c.sec;
        EXPECT_DOUBLE_EQ(b.LineLongitude(), c.line);
        EXPECT_FALSE(b.IsInMetres());
        EXPECT_EQ(b.IsGiven(), c.deg != -1);
    }
}

TEST(SurveyCoordsFilter, QuotesTheUwi)
{
    EXPECT_EQ(CSurveyCoordsSet::MakeFilter("O'BRIEN", 2), "UWI = 'O''BRIEN' AND COORD_TYPE = 2");
}

INSTANTIATE_TEST_SUITE_P(Db, SurveyCoordsTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
