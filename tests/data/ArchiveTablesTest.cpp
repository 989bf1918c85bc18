// Table sections against real databases: the exact bytes of a section, the
// DELETE statement or marker it carries, export failures, and the loader:
// an export then import round trip, and a truncated or corrupt archive that
// writes nothing.
#include "data/ArchiveRecord.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/FormationSet.h"
#include "data/LithRockTypeSet.h"
#include "data/PercentSet.h"
#include "data/ProjectSet.h"
#include "data/SteerRefSet.h"
#include "data/SymbolSet.h"
#include "data/TableSectionLoader.h"
#include "data/WellSet.h"
#include "platform/msgbox/MessageBox.h"
#include "tests/data/SymbolFolderFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tvtest::Row;
using tvtest::Value;

// A set of another table name, for the statement rules that no table of the
// well database reaches.
class NamedSet : public CExtRecordset {
public:
    // GetDefaultSQL returns the given name, so the statement and section-name rules see it as the
    // table.
    explicit NamedSet(std::string name) : m_name(std::move(name)) {}
    std::string GetDefaultSQL() override { return m_name; }

private:
    std::string m_name;
};

// Bytes as a section holds them: a short text is its length byte and its
// characters.
std::string T(const std::string& s)
{
    // This is valid only for texts under 255 characters; longer ones take the FF escape.
    return std::string(1, static_cast<char>(s.size())) + s;
}

// Each test of this fixture runs once per database kind.
class ArchiveTablesTest : public tvtest::DatabaseTest {
protected:
    // Points the set at db with the filter and exports into a fresh storing archive. It expects
    // success, and expects the set to be closed again afterwards. With bInsert false the section
    // is an update one.
    std::string Export(CExtRecordset& set, CDatabase* db, const std::string& filter,
                       bool bInsert = true)
    {
        std::stringstream ss;
        CArchive ar(ss, CArchive::store);
        set.m_pDatabase = db;
        set.m_strFilter = filter;
        EXPECT_TRUE(set.ExportTable(ar, bInsert, nullptr));
        EXPECT_FALSE(set.IsOpen());
        return ss.str();
    }
};

TEST_P(ArchiveTablesTest, SectionBytesOfOneRow)
{
    // AZIMUTH is NULL, which the section writes as an empty text.
    m_db->InsertRow("QX_STEER_REF", {{"UWI", "100"}, {"MD_DEPTH", "1500.50"}, {"VS_DEPTH", "12"},
                                     {"DIP_ANGLE", "-0.25"}, {"AZIMUTH", Value()},
                                     {"TYPE_OFFSET", "3"}, {"IN_ZONE", "1"}, {"OUT_ZONE", "0"}});
    // A second well's row, which the filter must leave out.
    m_db->InsertRow("QX_STEER_REF", {{"UWI", "200"}, {"MD_DEPTH", "1"}});
    CSteerRefSet set;
    std::string bytes = Export(set, m_conn.get(), "UWI = '100'");

    // The layout is the marker, the table name, the statement clearing the filtered rows, the
    // mode, and a 16-bit little-endian row count. Then come each row's columns as texts; 1500.50
    // appears as 1500.5 because the number's text is taken as fetched.
    std::string expected = T("[TABLE]") + T("QX_STEER_REF") +
                           T("DELETE FROM QX_STEER_REF WHERE UWI = '100'") + T("INSERT") +
                           std::string("\x01\x00", 2) +
                           // UWI, then the numeric texts as fetched (NULL empty)
                           T("100") + T("1500.5") + T("12") + T("-0.25") + T("") + T("3") +
                           T("1") + T("0");
    EXPECT_EQ(bytes, expected);

    // Update mode, and a selection without rows: the head alone.
    CSteerRefSet none;
    // With bInsert false the statement is the bare DELETE marker and the mode is UPDATE. No
    // matching rows leaves the count at 00 00 with nothing after it.
    EXPECT_EQ(Export(none, m_conn.get(), "UWI = 'none'", false),
              T("[TABLE]") + T("QX_STEER_REF") + T("DELETE") + T("UPDATE") +
                  std::string("\x00\x00", 2));
}

TEST(ArchiveStatements, DeleteStatementOrMarkerByTable)
{
    // An owner prefix is dropped from both section and statement. QX_LITH_CARB_TEX is widened, and
    // QX_ANNOTATION deletes from QX_RTF_ANNOTATION. Symbol, symbol reference and choice list carry
    // [RETAIN] instead of a statement. Points and percent fill ignore the filter and use the
    // transfer UWI or log ID, with the quote doubled: O'NEIL 1 becomes 'O''NEIL 1'.
    struct Case {
        const char* table;
        const char* filter;
        const char* section;
        const char* statement;
    } cases[] = {
        {"OWNER.QX_WELL", "UWI = '100'", "QX_WELL", "DELETE FROM QX_WELL WHERE UWI = '100'"},
        {"OWNER.QX_WELL", "", "QX_WELL", "DELETE FROM QX_WELL"},
        {"QX_LITH_CARB_TEX", "", "QX_LITH_CARB_TEXTURE", "DELETE FROM QX_LITH_CARB_TEXTURE"},
        {"QX_LITH_CARB_TEXTURE", "", "QX_LITH_CARB_TEXTURE", "DELETE FROM QX_LITH_CARB_TEXTURE"},
        {"QX_ANNOTATION", "ID = 3", "QX_ANNOTATION", "DELETE FROM QX_RTF_ANNOTATION WHERE ID = 3"},
        {"X.QX_DIGITAL_LOG", "UWI = '1'", "QX_DIGITAL_LOG", "DELETE FROM QX_DIGITAL_LOG WHERE UWI = '1'"},
        {"QX_SYMBOL", "", "QX_SYMBOL", "[RETAIN]"},
        {"OWNER.QX_SYMBOL_REFERENCE", "", "QX_SYMBOL_REFERENCE", "[RETAIN]"},
        {"QX_CHOICE_LIST", "", "QX_CHOICE_LIST", "[RETAIN]"},
        {"QX_DIRECTIONAL_SURVEY_POINT", "ignored", "QX_DIRECTIONAL_SURVEY_POINT",
         "DELETE FROM QX_DIRECTIONAL_SURVEY_POINT  WHERE UWI = 'O''NEIL 1'"},
        {"QX_PERCENT_FILL", "", "QX_PERCENT_FILL",
         "DELETE FROM QX_PERCENT_FILL  WHERE LOG_ID = 'L''7'"},
        // Without a transfer UWI the survey statement is empty.
        {"QX_DIRECTIONAL_SURVEY", "", "QX_DIRECTIONAL_SURVEY", ""},
    };
    for (const Case& c : cases) {
        NamedSet set(c.table);
        set.m_strFilter = c.filter;
        // Only the survey case keeps an empty transfer UWI, which is what makes its statement
        // empty.
        if (std::string(c.table) != "QX_DIRECTIONAL_SURVEY")
            set.m_strTransferUWI = "O'NEIL 1";
        set.m_strLogID = "L'7";
        EXPECT_EQ(set.GetDeleteSQL(), c.statement) << c.table;
        // The section name depends only on the table, not on the filter or the transfer fields.
        EXPECT_EQ(ArchiveSectionName(c.table), c.section);
    }
}

TEST_P(ArchiveTablesTest, SurveyAndPercentLayerStatementsListTheWellsRows)
{
    m_db->InsertSurvey("100", "SYSTEM");
    m_db->InsertSurvey("100", "PLAN");
    CDirSurveySet set;
    set.m_pDatabase = m_conn.get();
    set.m_strTransferUWI = "100";
    // The survey statement names each survey ID the well has in the database, joined by OR inside
    // one parenthesis.
    EXPECT_EQ(set.GetDeleteSQL(),
              "DELETE FROM QX_DIRECTIONAL_SURVEY  WHERE UWI = '100' AND ((ID = 'SYSTEM') OR "
              "(ID = 'PLAN'))");
    set.m_strTransferUWI = "999";
    // A well without surveys still gets a statement, with an empty UWI test.
    EXPECT_EQ(set.GetDeleteSQL(), "DELETE FROM QX_DIRECTIONAL_SURVEY  WHERE UWI = ''");

    // With 41 surveys the list stops at S40, so S41 is left out and the statement still closes
    // with both parentheses.
    for (int i = 1; i <= 41; ++i)
        m_db->InsertSurvey("MANY", "S" + std::to_string(i));
    set.m_strTransferUWI = "MANY";
    std::string sql = set.GetDeleteSQL();
    EXPECT_NE(sql.find("(ID = 'S40'))"), std::string::npos) << sql;
    EXPECT_EQ(sql.find("S41"), std::string::npos);
    EXPECT_EQ(sql.substr(sql.size() - 2), "))");

    m_db->InsertRow("QX_PERCENT_LAYER", {{"ID", "1"}, {"UWI", "100"}, {"PCTVAL", "40"}});
    CPercentSet layers;
    layers.m_pDatabase = m_conn.get();
    layers.m_strTransferUWI = "100";
    // The percent layer statement follows whether the well has a layer row. Well 100 has one and
    // 200 has none; an empty transfer UWI gives no statement.
    EXPECT_EQ(layers.GetDeleteSQL(), "DELETE FROM QX_PERCENT_LAYER  WHERE UWI = '100'");
    layers.m_strTransferUWI = "200";
    EXPECT_EQ(layers.GetDeleteSQL(), "DELETE FROM QX_PERCENT_LAYER  WHERE UWI = ''");
    layers.m_strTransferUWI.clear();
    EXPECT_EQ(layers.GetDeleteSQL(), "");
}

TEST_P(ArchiveTablesTest, ExportFailuresAreReportedAndWriteNothing)
{
    // Records message boxes instead of showing them.
    MessageBoxRecorder boxes;
    std::stringstream ss;
    {
        CArchive ar(ss, CArchive::store);
        // A table the database lacks fails the export and raises the one warning box counted
        // below.
        NamedSet missing("QX_NO_SUCH_TABLE");
        missing.m_pDatabase = m_conn.get();
        EXPECT_FALSE(missing.ExportTable(ar, true, nullptr));

        // A set without a database fails too, without a second box.
        CWellSet unconnected;
        EXPECT_FALSE(unconnected.ExportTable(ar, true, nullptr));
    }
    // Neither failure wrote any byte.
    EXPECT_TRUE(ss.str().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The box has an empty caption, a warning icon, task-modal type and a nonempty text.
    EXPECT_EQ(boxes.Calls()[0].caption, "");
    EXPECT_EQ(boxes.Calls()[0].type, MB_ICONWARNING | MB_TASKMODAL);
    EXPECT_FALSE(boxes.Calls()[0].text.empty());

    // An archive open for reading takes no section.
    std::stringstream in;
    CArchive loading(in, CArchive::load);
    CWellSet wells;
    wells.m_pDatabase = m_conn.get();
    // This set has a database; the failure comes from the archive's direction.
    EXPECT_FALSE(wells.ExportTable(loading, true, nullptr));
}

// The rows of the tables one well's sections carry, in a fixed order.
std::vector<std::vector<Row>> Snapshot(tvtest::TestDatabase& db)
{
    // The ORDER BY clauses make the comparison independent of the row order in either database.
    const char* queries[] = {
        "SELECT * FROM QX_WELL ORDER BY UWI",
        "SELECT * FROM QX_DIRECTIONAL_SURVEY ORDER BY UWI, ID",
        "SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY UWI, MEASURED_DEPTH",
        "SELECT * FROM QX_FORMATION ORDER BY UWI, ID",
        "SELECT * FROM QX_LITH_MAJOR_ROCK_TYPE ORDER BY UWI, TOP_DEPTH",
        "SELECT * FROM QX_PROJECT ORDER BY ID",
    };
    std::vector<std::vector<Row>> all;
    for (const char* q : queries) {
        all.push_back(db.Query(q));
        // SQLite keeps a timestamp as the text it was given; the record set
        // writes its fraction too.
        for (Row& row : all.back())
            for (Value& v : row)
                if (v && v->size() == 23 && v->compare(19, 4, ".000") == 0)
                    v->resize(19);
    }
    // After trimming, a value such as "2019-05-06 07:08:09.000" (23 characters, ".000" at 19)
    // becomes "2019-05-06 07:08:09", matching what the other database stores.
    return all;
}

// Holds a table name, a factory for a fresh set, and the filter picking one well's rows. The name
// appears only in failure messages.
struct TableMaker {
    const char* table;
    std::function<std::unique_ptr<CExtRecordset>()> make;
    const char* filter;
};

std::vector<TableMaker> WellTables()
{
    // One order serves export and import, since sections are read back one after another from one
    // stream. The filters double the quote of W'1, and the project is chosen by PRIMARY_UWI.
    return {
        {"QX_WELL", [] { return std::make_unique<CWellSet>(); }, "UWI = 'W''1'"},
        {"QX_DIRECTIONAL_SURVEY", [] { return std::make_unique<CDirSurveySet>(); }, "UWI = 'W''1'"},
        {"QX_DIRECTIONAL_SURVEY_POINT", [] { return std::make_unique<CDirSurveyPointSet>(); },
         "UWI = 'W''1'"},
        {"QX_FORMATION", [] { return std::make_unique<CFormationSet>(); }, "UWI = 'W''1'"},
        {"QX_LITH_MAJOR_ROCK_TYPE", [] { return std::make_unique<CLithRockTypeSet>(); },
         "UWI = 'W''1'"},
        {"QX_PROJECT", [] { return std::make_unique<CProjectSet>(); }, "PRIMARY_UWI = 'W''1'"},
    };
}

void FillWell(tvtest::TestDatabase& db)
{
    // The apostrophe in the UWI exercises quoting in statements and filters.
    const std::string uwi = "W'1";
    // The name carries é across the code page, and the 1000-character remark needs the FF length
    // escape.
    db.InsertRow("QX_WELL", {{"UWI", uwi}, {"WELL_NAME", "Gr\xC3\xA9" "s 1"}, {"KB_ELEV", "812"},
                             {"TVD_DEPTH", "2450.75"}, {"SPUD_DATE", "2019-05-06 07:08:09"},
                             {"REMARK", std::string(1000, 'r')}, {"SURFACE_LOCATION", "NE 4"}});
    db.InsertRow("QX_DIRECTIONAL_SURVEY", {{"UWI", uwi}, {"ID", "SYSTEM"},
                                           {"SURVEY_DATE", "2020-01-02 03:04:05"},
                                           {"VERT_SECTION_PLANE", "123.5"}, {"PROGNOSIS", "N"},
                                           {"KICKOFF_INC", "1.12345"}});
    db.InsertSurveyPoints(uwi, "SYSTEM", {{0, 0, 0, 0, 0, 0, 0}, {100, 99.5, 1.25, -2, 3, 45, 1.1}});
    // Three formations with IDs 1 to 3 and tops 100, 200 and 300.
    for (int id = 1; id <= 3; ++id)
        db.InsertRow("QX_FORMATION", {{"UWI", uwi}, {"ID", std::to_string(id)},
                                      {"FORMATION", "F" + std::to_string(id)},
                                      {"LOG_TOP_MD", std::to_string(100 * id)},
                                      {"EVALUATION", "good"}, {"DISPLAY", "1"}});
    db.InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", uwi}, {"LITH_LOG_ID", "L"}, {"TOP_DEPTH", "10"},
                                             {"BASE_DEPTH", "20.5"}, {"MAJOR_ROCK_TYPE", "ss"},
                                             {"ROCK_MODIFIER", "dk gy"}, {"TVD_EXTENT_TOP", "-300"}});
    db.InsertRow("QX_PROJECT", {{"ID", "Pad A"}, {"PRIMARY_UWI", uwi},
                                {"CREATION_DATE", "2018-02-03 00:00:00"}, {"TP_NAME", "tp"}});
}

TEST_P(ArchiveTablesTest, ExportThenImportGivesTheSameRows)
{
    FillWell(*m_db);
    std::stringstream ss;
    {
        // All six sections go into one archive, each with its statement for W'1.
        CArchive ar(ss, CArchive::store);
        for (const TableMaker& t : WellTables()) {
            auto set = t.make();
            set->m_pDatabase = m_conn.get();
            set->m_strFilter = t.filter;
            set->m_strTransferUWI = "W'1";
            ASSERT_TRUE(set->ExportTable(ar, true, nullptr)) << t.table;
        }
    }

    std::string whyNot;
    // A second, empty database of the same kind receives the import.
    auto target = tvtest::TestDatabase::Create(GetParam(), whyNot);
    ASSERT_TRUE(target) << whyNot;
    auto conn = target->Connect(false);
    // A stale row of the well that the section replaces, and another well's
    // row that stays.
    target->InsertSurveyPoints("W'1", "SYSTEM", {{5000, 1, 1, 1, 1, 1, 1}});
    // The stale W'1 point at depth 5000 must vanish under the section's statement; OTHER's point
    // must stay.
    target->InsertSurveyPoints("OTHER", "SYSTEM", {{7, 7, 7, 7, 7, 7, 7}});

    CArchive in(ss, CArchive::load);
    // Sections are loaded in the order they were written.
    for (const TableMaker& t : WellTables()) {
        auto set = t.make();
        set->m_pDatabase = conn.get();
        set->m_strFilter = t.filter;
        set->m_strTransferUWI = "W'1";
        set->m_strArchiveVersion = "2016.0.2.0";
        std::string error;
        ASSERT_TRUE(LoadTableSection(in, *set, error)) << t.table << ": " << error;
    }
    // The other well's row is still there, and is then removed so the snapshots compare whole.
    EXPECT_EQ(target->Query("SELECT UWI FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = 'OTHER'").size(), 1u);
    target->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = 'OTHER'");
    EXPECT_EQ(Snapshot(*target), Snapshot(*m_db));
}

// A section and its statement hold the rows the database holds when they
// are written, also those another connection added after an earlier look;
// loading the section back then keeps them.
TEST_P(ArchiveTablesTest, ASectionHoldsTheRowsAnotherConnectionAdded)
{
    FillWell(*m_db);
    CDirSurveyPointSet points;
    points.m_strTransferUWI = "W'1";
    // A first export of the points, whose bytes are not kept.
    Export(points, m_conn.get(), "UWI = 'W''1'");
    CDirSurveySet surveys;
    surveys.m_pDatabase = m_conn.get();
    surveys.m_strTransferUWI = "W'1";
    // At this point the statement names only the SYSTEM survey.
    EXPECT_EQ(surveys.GetDeleteSQL(),
              "DELETE FROM QX_DIRECTIONAL_SURVEY  WHERE UWI = 'W''1' AND ((ID = 'SYSTEM'))");

    // Another point and a PLAN survey are added after that first export.
    m_db->InsertSurveyPoints("W'1", "SYSTEM", {{200, 199, 2.5, -3, 4, 45, 2}});
    m_db->InsertSurvey("W'1", "PLAN");
    // The statement is built from the current rows, so it now names PLAN too.
    EXPECT_EQ(surveys.GetDeleteSQL(),
              "DELETE FROM QX_DIRECTIONAL_SURVEY  WHERE UWI = 'W''1' AND ((ID = 'SYSTEM') OR "
              "(ID = 'PLAN'))");
    // This export carries three points: the two from FillWell and the one just added.
    std::stringstream ss(Export(points, m_conn.get(), "UWI = 'W''1'"));
    const auto before = m_db->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY MEASURED_DEPTH");
    ASSERT_EQ(before.size(), 3u);

    CArchive in(ss, CArchive::load);
    CDirSurveyPointSet set;
    set.m_pDatabase = m_conn.get();
    set.m_strTransferUWI = "W'1";
    set.m_strArchiveVersion = "2016.0.2.0";
    std::string error;
    // Loading into the same database deletes the well's points and inserts the section's rows,
    // which must leave exactly the three rows.
    ASSERT_TRUE(LoadTableSection(in, set, error)) << error;
    EXPECT_EQ(m_db->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY MEASURED_DEPTH"), before);
}

TEST_P(ArchiveTablesTest, TruncatedOrCorruptArchiveWritesNothing)
{
    FillWell(*m_db);
    CDirSurveyPointSet points;
    points.m_strTransferUWI = "W'1";
    std::string whole = Export(points, m_conn.get(), "UWI = 'W''1'");

    std::string whyNot;
    auto target = tvtest::TestDatabase::Create(GetParam(), whyNot);
    ASSERT_TRUE(target) << whyNot;
    auto conn = target->Connect(false);
    target->InsertSurveyPoints("W'1", "SYSTEM", {{5000, 1, 1, 1, 1, 1, 1}});
    // Every failed load below must leave this table as it is here.
    const auto before = target->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT");

    std::string wrongTable = whole;
    // 27 is the length of QX_DIRECTIONAL_SURVEY_POINT. The first match is the name after the
    // marker, so only that name changes.
    wrongTable.replace(wrongTable.find("QX_DIRECTIONAL_SURVEY_POINT"), 27, "QX_DIRECTIONAL_SURVEY_PXINT");
    struct Case {
        std::string bytes;
        const char* error;
    } cases[] = {
        {whole.substr(0, whole.size() - 5), "ends before"},   // inside the last row
        {whole.substr(0, 40), "ends before"},                 // inside the head
        {"\x07[TABLX]" + whole.substr(8), "no table section"},
        {wrongTable, "QX_DIRECTIONAL_SURVEY_PXINT"},
        {std::string(), "ends before"},
    };
    for (const Case& c : cases) {
        std::stringstream ss(c.bytes);
        CArchive in(ss, CArchive::load, "test.exp");
        CDirSurveyPointSet set;
        set.m_pDatabase = conn.get();
        set.m_strTransferUWI = "W'1";
        set.m_strArchiveVersion = "2016.0.2.0";
        std::string error;
        // Every broken case fails, names its reason in the error, and leaves the target table
        // untouched.
        EXPECT_FALSE(LoadTableSection(in, set, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(target->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT"), before) << c.error;
    }

    // An update section is refused before anything is written.
    CDirSurveyPointSet update;
    // With bInsert false the section is an update one.
    std::string updateBytes = Export(update, m_conn.get(), "UWI = 'W''1'", false);
    std::stringstream ss(updateBytes);
    CArchive in(ss, CArchive::load);
    CDirSurveyPointSet set;
    // This set gets no transfer UWI or archive version, yet the error names the update mode.
    set.m_pDatabase = conn.get();
    std::string error;
    EXPECT_FALSE(LoadTableSection(in, set, error));
    EXPECT_NE(error.find("only sections that insert rows"), std::string::npos) << error;
    EXPECT_EQ(target->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT"), before);

    // A row the database refuses (PostgreSQL checks numbers) is shown and
    // gives up the section.
    if (GetParam() == tvtest::DbKind::PostgreSQL) {
        std::stringstream bad;
        {
            CArchive out(bad, CArchive::store);
            // A hand-built one-row section whose measured depth text is not a number.
            out << std::string("[TABLE]") << std::string("QX_DIRECTIONAL_SURVEY_POINT")
                << std::string("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT") << std::string("INSERT")
                << static_cast<std::uint16_t>(1);
            CDirSurveyPointSet row;
            row.m_strUWI = "W'1";
            row.m_numMeasuredDepth.m_strText = "deep";
            // The row's columns are written right after the head above.
            row.Serialize(out);
        }
        CArchive badIn(bad, CArchive::load);
        MessageBoxRecorder boxes;
        set.m_strTransferUWI = "W'1";
        set.m_strArchiveVersion = "2016.0.2.0";
        EXPECT_FALSE(LoadTableSection(badIn, set, error));
        // Rows are counted from 1 in the message.
        EXPECT_EQ(error, "Row 1 of QX_DIRECTIONAL_SURVEY_POINT could not be written.");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].type, MB_ICONWARNING | MB_TASKMODAL);
        EXPECT_EQ(target->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT"), before);
    }

    // The whole section then loads.
    std::stringstream good(whole);
    CArchive goodIn(good, CArchive::load);
    // These are set again because this set was made without them for the update case, and the
    // PostgreSQL branch alone set them.
    set.m_strTransferUWI = "W'1";
    set.m_strArchiveVersion = "2016.0.2.0";
    EXPECT_TRUE(LoadTableSection(goodIn, set, error)) << error;
    // After all the failures the whole section still loads, and the stale 5000 row is replaced by
    // the source's points.
    EXPECT_EQ(target->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY MEASURED_DEPTH"),
              m_db->Query("SELECT * FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY MEASURED_DEPTH"));
}

// A symbol section cut short is given up whole: no row, and every symbol
// file its rows wrote is as it was before (a replaced picture has its old
// bytes again; new ones, and the folders made for them, are gone).
TEST_P(ArchiveTablesTest, ASectionGivenUpLeavesNoneOfItsSymbolFiles)
{
    using archivetest::Get;
    using archivetest::Put;
    archivetest::ScratchFolder scratch;
    const fs::path src = scratch.Path() / "src";
    const fs::path dst = scratch.Path() / "dst";
    // Each symbol has a picture in symbol and a follow-up in symbolm of the source, and a row
    // naming the file.
    for (const std::string name : {"ss", "ls", "dol"}) {
        Put(src / "symbol" / (name + ".wmf"), name + " picture");
        Put(src / "symbolm" / (name + ".wmf"), name + " follow-up");
        m_db->InsertRow("QX_SYMBOL", {{"SHORT_FORM", name}, {"CATEGORY", "rock"},
                                      {"FILENAME", name + ".wmf"}});
    }
    CSymbolSet source;
    source.m_strSymbolFolder = (src / "symbol").string();
    source.m_strSymbolmFolder = (src / "symbolm").string();
    // Descending order puts dol last, so a cut at the end falls inside its row.
    source.m_strSort = "SHORT_FORM DESC";   // ss, ls, dol
    const std::string whole = Export(source, m_conn.get(), "");

    std::string whyNot;
    auto target = tvtest::TestDatabase::Create(GetParam(), whyNot);
    ASSERT_TRUE(target) << whyNot;
    auto conn = target->Connect(false);
    // An older ss picture already at the target, so loading ss asks whether to replace it.
    Put(dst / "symbol" / "ss.wmf", "older ss picture");
    // The recorder answers IDYES to that question.
    MessageBoxRecorder boxes(IDYES);   // replace it
    // Loads the given bytes into a fresh symbol set aimed at the target folders and returns only
    // the success flag.
    auto load = [&](const std::string& bytes) {
        std::stringstream ss(bytes);
        CArchive in(ss, CArchive::load);
        CSymbolSet set;
        set.m_pDatabase = conn.get();
        set.m_strArchiveVersion = "2016.0.2.0";
        set.m_strSymbolFolder = (dst / "symbol").string();
        set.m_strSymbolmFolder = (dst / "symbolm").string();
        std::string error;
        return LoadTableSection(in, set, error);
    };

    // Cut inside the third row: the first two have written their files.
    EXPECT_FALSE(load(whole.substr(0, whole.size() - 3)));
    // The replacement was asked and accepted before the failure, yet the old bytes are back below.
    ASSERT_EQ(boxes.Calls().size(), 1u) << "the older picture was replaced";
    EXPECT_TRUE(target->Query("SELECT SHORT_FORM FROM QX_SYMBOL").empty());
    EXPECT_EQ(Get(dst / "symbol" / "ss.wmf"), "older ss picture");
    EXPECT_FALSE(fs::exists(dst / "symbol" / "ls.wmf"));
    // The symbolm folder made during the load is removed again.
    EXPECT_FALSE(fs::exists(dst / "symbolm"));

    // The whole section then loads: three rows and both files of each symbol.
    EXPECT_TRUE(load(whole));
    EXPECT_EQ(target->Query("SELECT SHORT_FORM FROM QX_SYMBOL").size(), 3u);
    for (const std::string name : {"ss", "ls", "dol"}) {
        EXPECT_EQ(Get(dst / "symbol" / (name + ".wmf")), name + " picture");
        EXPECT_EQ(Get(dst / "symbolm" / (name + ".wmf")), name + " follow-up");
    }
}

// A symbol whose file name holds a NUL or another control character (a NUL
// would end the name the system sees: "\0" names the symbol folder itself,
// "ss.wmf\0x" the file ss.wmf), and a symbol file that cannot be written
// (its folder cannot be made), give up the whole section: no row, no file
// written, nothing left of the rows before it.
TEST_P(ArchiveTablesTest, UnsafeSymbolNamesAndFileErrorsGiveUpTheSection)
{
    using archivetest::Get;
    using archivetest::Put;
    archivetest::ScratchFolder scratch;
    const fs::path src = scratch.Path() / "src";
    const fs::path dst = scratch.Path() / "dst";
    // Each case gives the bad row's file name, whether the follow-up folder is blocked, and the
    // row the error must name.
    const struct {
        const char* name;
        std::string filename;
        bool bFolderBlocked;   // the follow-up folder's path is a file
        int nRow;              // the row that gives the section up
    } cases[] = {
        {"a NUL alone", std::string(1, '\0'), false, 2},
        {"a NUL inside", std::string("ss.wmf\0x", 8), false, 2},
        {"a control character", "\x01.wmf", false, 2},
        {"a tab", "a\tb.wmf", false, 2},
        {"DEL", "d\x7F.wmf", false, 2},
        {"a folder that cannot be made", "dol.wmf", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scratch folder, so nothing from an earlier case remains.
        fs::remove_all(scratch.Path());
        // The source's pictures (a name cut at its NUL reads ss.wmf).
        for (const std::string& name : {std::string("ls.wmf"), std::string("ss.wmf"), c.filename})
            if (name.find('\0') == std::string::npos) {
                // Names holding a NUL are skipped, so for them only ls.wmf and ss.wmf exist in the
                // source.
                Put(src / "symbol" / name, name + " picture");
                Put(src / "symbolm" / name, name + " follow-up");
            }
        std::stringstream ss;
        {
            CArchive out(ss, CArchive::store);
            // The head of a two-row insert section with the [RETAIN] marker, followed by a good ls
            // row and the row with the case's file name.
            out << std::string("[TABLE]") << std::string("QX_SYMBOL") << std::string("[RETAIN]")
                << std::string("INSERT") << static_cast<std::uint16_t>(2);
            CSymbolSet row;
            row.m_strSymbolFolder = (src / "symbol").string();
            row.m_strSymbolmFolder = (src / "symbolm").string();
            row.m_strShortForm = "ls";
            row.m_strFilename = "ls.wmf";
            row.Serialize(out);
            // The same row object is serialized again with only name and file changed.
            row.m_strShortForm = "bad";
            row.m_strFilename = c.filename;
            row.Serialize(out);
        }
        Put(dst / "symbol" / "ss.wmf", "older ss picture");
        // A file at the symbolm path keeps that folder from being made, so the first row already
        // fails.
        if (c.bFolderBlocked)
            Put(dst / "symbolm", "a file where the folder would be");

        MessageBoxRecorder boxes(IDYES);
        CArchive in(ss, CArchive::load);
        CSymbolSet set;
        set.m_pDatabase = m_conn.get();
        set.m_strArchiveVersion = "2016.0.2.0";
        set.m_strSymbolFolder = (dst / "symbol").string();
        set.m_strSymbolmFolder = (dst / "symbolm").string();
        std::string error;
        EXPECT_FALSE(LoadTableSection(in, set, error));
        // The error begins with the row number and table: row 2 for the bad names, row 1 when the
        // folder is blocked.
        EXPECT_EQ(error.rfind("Row " + std::to_string(c.nRow) + " of QX_SYMBOL: ", 0), 0u) << error;
        // No replace question reaches the recorder in any case.
        EXPECT_TRUE(boxes.Calls().empty()) << "nothing asked about";
        EXPECT_TRUE(m_db->Query("SELECT SHORT_FORM FROM QX_SYMBOL").empty());
        // Only what was there before.
        std::vector<std::string> left;
        // Lists everything left under the target, sorted, to compare with what existed before the
        // load.
        for (const auto& entry : fs::recursive_directory_iterator(dst))
            left.push_back(fs::relative(entry.path(), dst).string());
        std::sort(left.begin(), left.end());
        // The blocked case also leaves its blocking file at symbolm.
        EXPECT_EQ(left, c.bFolderBlocked
                            ? (std::vector<std::string>{"symbol", "symbol/ss.wmf", "symbolm"})
                            : (std::vector<std::string>{"symbol", "symbol/ss.wmf"}));
        EXPECT_EQ(Get(dst / "symbol" / "ss.wmf"), "older ss picture");
    }
}

// Runs every TEST_P of the fixture once for each kind AllKinds returns, each run named by
// KindName.
INSTANTIATE_TEST_SUITE_P(Db, ArchiveTablesTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
