// The table record sets over the well schema: columns, presets, the numeric
// fix-ups, the record-set base's rules and filters with quoted values.
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/FormationMaxIDSet.h"
#include "data/FormationSet.h"
#include "data/LithRockTypeSet.h"
#include "data/ProjectSet.h"
#include "data/SegmentSet.h"
#include "data/SqlQuote.h"
#include "data/SteerRefSet.h"
#include "data/SteerZoneSet.h"
#include "data/SurveyCoordsSet.h"
#include "data/SymbolRefSet.h"
#include "data/SymbolSet.h"
#include "data/WellSet.h"
#include "platform/msgbox/MessageBox.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using tvtest::Value;

// Parameterized over database kinds (see the instantiation at the end); m_db seeds and queries the
// test database, and m_conn is the connection each set is pointed at.
class TableSetsTest : public tvtest::DatabaseTest {};

// Every set selects its columns, in order, from its table; the number of
// columns is its m_nFields.
TEST_P(TableSetsTest, EverySetOpensOnTheSchema)
{
    // Each case builds a fresh set; fields must equal both m_nFields and the field names reported
    // after Open, and head must be the start of the generated SQL.
    struct Case {
        std::function<std::unique_ptr<CExtRecordset>()> make;
        const char* table;
        int fields;
        const char* head;   // the start of its SELECT
    } cases[] = {
        {[] { return std::make_unique<CDirSurveySet>(); }, "QX_DIRECTIONAL_SURVEY", 41, "SELECT UWI,ID,SURVEY_COMPANY,"},
        {[] { return std::make_unique<CDirSurveyPointSet>(); }, "QX_DIRECTIONAL_SURVEY_POINT", 17, "SELECT UWI,DIR_SURVEY_ID,MEASURED_DEPTH,"},
        {[] { return std::make_unique<CWellSet>(); }, "QX_WELL", 78, "SELECT UWI,STORAGE_UNITS,"},
        {[] { return std::make_unique<CProjectSet>(); }, "QX_PROJECT", 19, "SELECT ID,OBJ_TYPE,"},
        {[] { return std::make_unique<CSurveyCoordsSet>(); }, "QX_SURVEY_COORDS", 24, "SELECT UWI,EAST,NORTH,"},
        {[] { return std::make_unique<CFormationSet>(); }, "QX_FORMATION", 31, "SELECT UWI,ID,ERA,"},
        {[] { return std::make_unique<CFormationMaxIDSet>(); }, "QX_FORMATION", 1, "SELECT MAX(ID) FROM"},
        {[] { return std::make_unique<CLithRockTypeSet>(); }, "QX_LITH_MAJOR_ROCK_TYPE", 20, "SELECT UWI,LITH_LOG_ID,"},
        {[] { return std::make_unique<CSymbolRefSet>(); }, "QX_SYMBOL_REFERENCE", 4, "SELECT REF_SHORT_FORM,"},
        {[] { return std::make_unique<CSymbolSet>(); }, "QX_SYMBOL", 16, "SELECT SHORT_FORM,CATEGORY,"},
        {[] { return std::make_unique<CSegmentSet>(); }, "QX_SEGMENTS", 10, "SELECT UWI,MD_TOP_DEPTH,"},
        {[] { return std::make_unique<CSteerRefSet>(); }, "QX_STEER_REF", 8, "SELECT UWI,MD_DEPTH,"},
        {[] { return std::make_unique<CSteerZoneSet>(); }, "QX_STEER_ZONES", 8, "SELECT UWI,RSD_DEPTH,"},
    };
    for (const Case& c : cases) {
        auto set = c.make();
        // These hold before any connection is attached, so they come from the set itself.
        EXPECT_EQ(set->GetDefaultConnect(), "ODBC;DSN=QUARLEX;");
        EXPECT_EQ(set->GetDefaultSQL(), c.table);
        EXPECT_EQ(set->m_nFields, c.fields) << c.table;
        // Without this the set has no connection and Open returns false, as OpenRules checks.
        set->m_pDatabase = m_conn.get();
        ASSERT_NO_THROW(set->Open(CRecordset::snapshot, nullptr, CRecordset::none)) << c.table;
        EXPECT_EQ(static_cast<int>(set->GetFieldNames().size()), c.fields) << c.table;
        // rfind with start 0 can only match at position 0, so this is a prefix test that yields 0
        // when the SQL starts with head.
        EXPECT_EQ(set->GetSQL().rfind(c.head, 0), 0u) << set->GetSQL();
        // For the MAX(ID) set the head ends at FROM, so this is what ties it to its table.
        EXPECT_NE(set->GetSQL().find(std::string(" FROM ") + c.table), std::string::npos);
    }
}

// Plain TEST, not parameterized: presets are read straight after construction and need no
// database.
TEST(TableSetsPresets, NeverOpenedSetsHoldTheirPresets)
{
    CDirSurveySet survey;
    EXPECT_EQ(survey.m_numVertSectionPlane.m_strText, "6");
    // The argument is the fallback; here the text "6" parses, so 6 comes back rather than 0.
    EXPECT_EQ(survey.m_numVertSectionPlane.GetValue(0), 6);
    EXPECT_EQ(survey.m_strPrognosis, "N");
    EXPECT_EQ(survey.m_strUWI, "");
    EXPECT_EQ(survey.m_numKickoffInc.m_nDecimals, 5);

    CWellSet well;
    for (CNumField* f : {&well.m_numConfIndexRatio, &well.m_numKBElev, &well.m_numLoggerTVD,
                         &well.m_numTVDDepth, &well.m_numSteelLineDepth})
        EXPECT_EQ(f->m_strText, "-1");
    EXPECT_EQ(well.m_numTVDDepth.m_nDecimals, 2);
    EXPECT_EQ(well.m_numUTMNorth.m_strText, "");
    EXPECT_EQ(well.m_numRigNo.m_strText, "");

    CProjectSet project;
    // Only loose checks: the creation year is after 2000 and the start date falls on the same day.
    EXPECT_GT(project.m_tsCreationDate.year, 2000);
    EXPECT_EQ(project.m_tsStartDate.day, project.m_tsCreationDate.day);
}

TEST_P(TableSetsTest, SurveyAndStationsReadWithTrimmedNumbers)
{
    // Each station's first three numbers come back below as measured depth, TV depth and north
    // deviation.
    m_db->InsertWellWithSurvey("100010100101W500", "Wildcat 1",
                               {{0, 0, 0, 0}, {100, 99.5, 1.25, -0.5}, {250.5, 240, 10, -3}});
    // A second well's survey whose optional columns stay unset, read back as NULL below.
    m_db->InsertSurvey("100020200202W500", "SYSTEM", std::nullopt, std::nullopt);

    CDirSurveySet survey;
    survey.m_pDatabase = m_conn.get();
    survey.m_strFilter = "UWI = " + SqlQuote("100010100101W500") + " AND ID = 'SYSTEM'";
    survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(survey.IsEOF());
    EXPECT_EQ(survey.m_numVertSectionPlane.m_strText, "0");
    // The value follows the fetched text, not the preset 6, also when the
    // driver sends a whole number without a point.
    EXPECT_EQ(survey.m_numVertSectionPlane.GetValue(-1), 0);
    // The filter is read when the set opens, so the set is closed and reopened to take the new
    // one.
    survey.Close();
    survey.m_strFilter = "UWI = '100020200202W500'";
    survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(survey.IsEOF());
    // A NULL reads as empty text, and GetValue then falls back to its argument, 0.
    EXPECT_EQ(survey.m_numVertSectionPlane.m_strText, "");   // NULL
    EXPECT_EQ(survey.m_numVertSectionPlane.GetValue(0), 0);

    CDirSurveyPointSet points;
    points.m_pDatabase = m_conn.get();
    points.m_strFilter = "UWI = '100010100101W500' AND DIR_SURVEY_ID = 'SYSTEM'";
    // Sorting by measured depth fixes the order the vectors are compared in.
    points.m_strSort = "MEASURED_DEPTH ASC";
    points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    std::vector<std::string> md, north;
    std::vector<double> mdValue, tvdValue;
    for (; !points.IsEOF(); points.MoveNext()) {
        md.push_back(points.m_numMeasuredDepth.m_strText);
        north.push_back(points.m_numDeviationN.m_strText);
        mdValue.push_back(points.m_numMeasuredDepth.GetValue(-1));
        tvdValue.push_back(points.m_numTVDepth.GetValue(-1));
    }
    // Text keeps no trailing zeros: 100 reads as "100" and 250.5 as "250.5".
    EXPECT_EQ(md, (std::vector<std::string>{"0", "100", "250.5"}));
    EXPECT_EQ(north, (std::vector<std::string>{"0", "1.25", "10"}));
    // Each row's value, not the one before it, whatever text the driver sends.
    EXPECT_EQ(mdValue, (std::vector<double>{0, 100, 250.5}));
    EXPECT_EQ(tvdValue, (std::vector<double>{0, 99.5, 240}));
    // Every station belongs to this well, and the field still holds the UWI once the loop has
    // reached EOF.
    EXPECT_EQ(points.m_strUWI, "100010100101W500");
}

TEST_P(TableSetsTest, QuotedValuesSelectExactlyTheirRows)
{
    m_db->InsertWell("O'BRIEN", "Quoted");
    m_db->InsertWell("100010100101W500", "Plain");
    // A UWI with a quote must match its own row, a text that would widen the filter if left
    // unquoted must match nothing, and a plain UWI its one row.
    struct Case {
        std::string uwi;
        std::vector<std::string> names;
    } cases[] = {
        {"O'BRIEN", {"Quoted"}},
        {"x' OR '1'='1", {}},
        {"100010100101W500", {"Plain"}},
    };
    for (const Case& c : cases) {
        CWellSet wells;
        wells.m_pDatabase = m_conn.get();
        // SqlQuote must make the database read the whole value as one literal.
        wells.m_strFilter = "UWI = " + SqlQuote(c.uwi);
        wells.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        std::vector<std::string> names;
        for (; !wells.IsEOF(); wells.MoveNext())
            names.push_back(wells.m_strWellName);
        EXPECT_EQ(names, c.names) << c.uwi;
    }
}

TEST_P(TableSetsTest, SymbolFileNamesLoseTrailingWhiteSpace)
{
    // The stored name ends in a blank, a tab, a carriage return and a line feed.
    m_db->InsertRow("QX_SYMBOL", {{"SHORT_FORM", "ss"}, {"CATEGORY", "rock"},
                                  {"FILENAME", "sand stone.wmf \t\r\n"}});
    CSymbolSet symbols;
    symbols.m_pDatabase = m_conn.get();
    symbols.m_strFilter = "SHORT_FORM = " + SqlQuote("ss") + " AND CATEGORY = 'rock'";
    symbols.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(symbols.IsEOF());
    // Trailing white space goes; the blank inside the name stays.
    EXPECT_EQ(symbols.m_strFilename, "sand stone.wmf");
    // Written without them too.
    symbols.Edit();
    symbols.m_strFilename = "lime stone.wmf \t";
    ASSERT_TRUE(symbols.Update());
    // Query returns rows of Values; [0][0] is the first column of the first row.
    EXPECT_EQ(m_db->Query("SELECT FILENAME FROM QX_SYMBOL WHERE SHORT_FORM = 'ss'")[0][0],
              tvtest::Value("lime stone.wmf"));
}

TEST_P(TableSetsTest, GreatestFormationIdOfAWellWithoutRowsIsNull)
{
    // Well A gets IDs 4 and 7; well B gets none.
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A"}, {"ID", "4"}});
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A"}, {"ID", "7"}});
    // MAX over no rows still yields one row holding NULL, so B is not EOF and its text is empty,
    // while A reads "7".
    for (auto [uwi, text] : {std::pair<const char*, const char*>{"A", "7"}, {"B", ""}}) {
        CFormationMaxIDSet maxID;
        maxID.m_pDatabase = m_conn.get();
        maxID.m_strFilter = "UWI = " + SqlQuote(uwi);
        maxID.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_FALSE(maxID.IsEOF());
        EXPECT_EQ(maxID.m_numMaxID.m_strText, text) << uwi;
    }
}

TEST_P(TableSetsTest, LithologyComesInDepthOrder)
{
    m_db->InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", "A"}, {"TOP_DEPTH", "200"}, {"BASE_DEPTH", "250"}, {"MAJOR_ROCK_TYPE", "sh"}});
    // Inserted after the deeper row, so only the TOP_DEPTH sort puts "ss" first.
    m_db->InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", "A"}, {"TOP_DEPTH", "100.25"}, {"BASE_DEPTH", "200"}, {"MAJOR_ROCK_TYPE", "ss"}});
    CLithRockTypeSet lith;
    lith.m_pDatabase = m_conn.get();
    lith.m_strFilter = "UWI = 'A'";
    lith.m_strSort = "TOP_DEPTH";
    lith.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(lith.IsEOF());
    EXPECT_EQ(lith.m_strMajorRockType, "ss");
    // Exact comparison holds because 100.25 is exactly representable as a double.
    EXPECT_EQ(lith.m_numTopDepth.GetValue(0), 100.25);
    lith.MoveNext();
    EXPECT_EQ(lith.m_strMajorRockType, "sh");
}

TEST_P(TableSetsTest, OpenRules)
{
    CDirSurveySet noConnection;
    // With no database attached Open returns false instead of throwing, and the set stays closed.
    EXPECT_FALSE(noConnection.Open(CRecordset::snapshot, nullptr, CRecordset::none));
    EXPECT_FALSE(noConnection.IsOpen());

    CDirSurveySet survey;
    survey.m_pDatabase = m_conn.get();
    survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    EXPECT_EQ(survey.GetOpenType(), static_cast<unsigned>(CRecordset::snapshot));
    survey.Close();
    // The connection's flag wins over the snapshot asked for: the reopened set reports dynaset.
    m_conn->m_bDynaset = true;
    survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    EXPECT_EQ(survey.GetOpenType(), static_cast<unsigned>(CRecordset::dynaset));
    EXPECT_TRUE(survey.IsOpen());
}

// A number that cannot be read (a word or an empty text, which SQLite keeps
// in a numeric column; Inf and NaN, as text or as the stored value) in a
// depth or deviation column reads as no number (NaN; as the caller's
// default where no number counts as a missing one), on every road the rows
// come by: kept rows in stored order, the database's depth order, the kept
// rows put in depth order in memory, and a cursor read row by row. Never
// another row's number: every other value of every row is its own.
TEST_P(TableSetsTest, ANumberThatCannotBeReadIsNoNumberOnEveryRoad)
{
    // SQLite keeps any text in a numeric column, PostgreSQL accepts only its special float
    // literals, so each case gives a value per kind and null skips it there.
    const bool bSQLite = m_db->Kind() == tvtest::DbKind::SQLite;
    struct Case {
        const char* name;
        const char* sqlite;       // the value as SQL puts it; null: not kept there
        const char* postgresql;
    } cases[] = {
        {"a word", "'abc'", nullptr},
        {"an empty text", "''", nullptr},
        {"Inf as text", "'Inf'", nullptr},
        {"NaN as text", "'NaN'", nullptr},
        {"infinity", "1e999", "'Infinity'"},
        {"minus infinity", "-1e999", "'-Infinity'"},
        {"NaN", nullptr, "'NaN'"},
    };
    // Indexed by c: the same order as expected() and the fields array in check.
    const char* columns[] = {"MEASURED_DEPTH", "TV_DEPTH", "DEVIATION_N", "DEVIATION_E"};
    constexpr int kStations = 8;
    // Station 5, the sixth of eight, holds the bad value in one column.
    constexpr int kBad = 5;
    // Station 3, for example, expects 300.5, 270.25, 4.5 and -7.5; measured depth rises with i, so
    // stored order is also depth order.
    auto expected = [](int i, int c) {
        const double values[] = {100.0 * i + 0.5, 90.0 * i + 0.25, 1.5 * i, -2.5 * i};
        return values[c];
    };
    // Rows read a moment before stay the database's, however busy the
    // machine: the depth order is then put together in memory.
    m_conn->SetRecheckAge(std::chrono::hours(1));
    int nWell = 0;
    for (const Case& bad : cases) {
        const char* value = bSQLite ? bad.sqlite : bad.postgresql;
        if (value == nullptr)
            continue;
        for (int nColumn = 0; nColumn < 4; ++nColumn) {
            SCOPED_TRACE(std::string(bad.name) + " in " + columns[nColumn]);
            // Each case and column pair gets its own well, W1, W2 and so on, so no two checks
            // share rows.
            const std::string uwi = "W" + std::to_string(++nWell);
            for (int i = 0; i < kStations; ++i) {
                // ALIGNMENT carries "S" plus the station index, so check recovers the index at 342
                // without relying on any numeric column.
                std::string row = "'" + uwi + "', 'SYSTEM', 'S" + std::to_string(i) + "'";
                for (int c = 0; c < 4; ++c)
                    row += ", " + (i == kBad && c == nColumn ? std::string(value)
                                                             : CNumField::FormatNumber(expected(i, c), 2));
                m_db->Exec("INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, ALIGNMENT, "
                           "MEASURED_DEPTH, TV_DEPTH, DEVIATION_N, DEVIATION_E) VALUES (" + row + ")");
            }
            auto check = [&](CDirSurveyPointSet& points, const char* road) {
                SCOPED_TRACE(road);
                int nRows = 0;
                for (; !points.IsEOF(); points.MoveNext(), ++nRows) {
                    const int i = std::stoi(points.m_strAlignment.substr(1));
                    const CNumField* fields[] = {&points.m_numMeasuredDepth, &points.m_numTVDepth,
                                                 &points.m_numDeviationN, &points.m_numDeviationE};
                    for (int c = 0; c < 4; ++c) {
                        // GetNumber gives NaN for the bad cell, while GetValue with the same
                        // argument falls back to -1; both readings are checked.
                        const double got = fields[c]->GetNumber(-1);
                        if (i == kBad && c == nColumn) {
                            EXPECT_TRUE(std::isnan(got)) << got << " from \"" << fields[c]->m_strText << "\"";
                            EXPECT_EQ(fields[c]->GetValue(-1), -1);
                        } else {
                            EXPECT_EQ(got, expected(i, c)) << "station " << i << ", " << columns[c];
                        }
                    }
                }
                // The bad row must still come back: all eight rows on every road.
                EXPECT_EQ(nRows, kStations);
            };
            auto open = [&](CDirSurveyPointSet& set, unsigned nType, const char* sort,
                            unsigned long options) {
                set.m_pDatabase = m_conn.get();
                set.m_strFilter = CDirSurveyPointSet::SurveyFilter(uwi, "SYSTEM");
                set.m_strSort = sort;
                set.Open(nType, nullptr, options);
            };
            CDirSurveyPointSet stored;
            open(stored, CRecordset::snapshot, "", CRecordset::none);
            check(stored, "kept rows, stored order");

            CDirSurveyPointSet inMemory;
            open(inMemory, CRecordset::snapshot, CDirSurveyPointSet::kByDepth, CRecordset::none);
            // The stored rows are in depth order already and serve it; a
            // measured depth that is no number leaves the order to the
            // database.
            EXPECT_EQ(inMemory.GetKeptRows() == stored.GetKeptRows(), nColumn != 0);
            check(inMemory, "depth order");

            CDirSurveyPointSet database;
            // readDatabase makes the database do the depth sort rather than the kept rows.
            open(database, CRecordset::snapshot, CDirSurveyPointSet::kByDepth,
                 CRecordset::readDatabase);
            check(database, "the database's depth order");

            CDirSurveyPointSet byRow;
            // forwardOnly without a sort reads the cursor row by row.
            open(byRow, CRecordset::forwardOnly, "", CRecordset::none);
            check(byRow, "row by row");
        }
    }
    // SQLite runs six cases and PostgreSQL three, each over four columns, giving 24 or 12 wells;
    // this fails if every case was skipped.
    EXPECT_GE(nWell, 8);
}

TEST_P(TableSetsTest, TryUpdateWarnsInsteadOfThrowing)
{
    // Records each message box call instead of showing one.
    MessageBoxRecorder boxes;
    CSurveyCoordsSet coords;
    coords.m_pDatabase = m_conn.get();
    coords.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    // No AddNew or Edit is pending, so it returns false, and no box is shown, as the empty record
    // at 399 confirms.
    EXPECT_FALSE(coords.TryUpdate());   // not adding or editing
    coords.AddNew();
    coords.m_strUWI = "A";
    coords.m_numEast.m_strText = "not a number";
    EXPECT_TRUE(boxes.Calls().empty());
    bool written = coords.TryUpdate();
    // PostgreSQL rejects the text; TryUpdate returns false and shows exactly one warning box with
    // an empty caption and some text, rather than throwing.
    if (m_db->Kind() == tvtest::DbKind::PostgreSQL) {
        EXPECT_FALSE(written);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].caption, "");
        EXPECT_EQ(boxes.Calls()[0].type, MB_ICONWARNING | MB_TASKMODAL);
        EXPECT_FALSE(boxes.Calls()[0].text.empty());
    } else {
        EXPECT_TRUE(written);   // SQLite keeps the text as it is
    }
}

// One instance per kind in AllKinds, named by KindName.
INSTANTIATE_TEST_SUITE_P(Db, TableSetsTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
