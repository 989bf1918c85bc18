// The record-set layer against real databases: statement text, rows and
// cursor ends, NULLs both ways, write modes and their errors.
#include "platform/odbc/Recordset.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A small table of its own, so the layer is tested apart from the well tables.
class CItemSet : public CRecordset {
public:
    using CRecordset::CRecordset;
    std::string GetDefaultSQL() override { return "T_ITEM"; }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(pFX, "NAME", m_strName);
        RFX_Text(pFX, "QTY", m_strQty);
        RFX_Text(pFX, "NOTE", m_strNote, 40000);
    }
    std::string m_strName;
    std::string m_strQty;
    std::string m_strNote;
};

class RecordsetTest : public tvtest::DatabaseTest {
protected:
    void SetUp() override
    {
        tvtest::DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        m_db->Exec("CREATE TABLE T_ITEM (NAME VARCHAR(255), QTY DOUBLE PRECISION, NOTE VARCHAR(40000))");
    }
    void Add(const tvtest::Value& name, const tvtest::Value& qty, const tvtest::Value& note = std::nullopt)
    {
        m_db->InsertRow("T_ITEM", {{"NAME", name}, {"QTY", qty}, {"NOTE", note}});
    }
    std::vector<tvtest::Row> Rows()
    {
        return m_db->Query("SELECT NAME, QTY, NOTE FROM T_ITEM ORDER BY NAME, QTY");
    }
    static int Code(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const CDBException& e) {
            return e.m_nRetCode;
        }
        return 0;
    }
};

TEST_P(RecordsetTest, StatementTextFollowsFilterAndSort)
{
    Add("b", "2");
    Add("a", "1");
    Add("c", "3");
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    EXPECT_EQ(set.GetSQL(), "SELECT NAME,QTY,NOTE FROM T_ITEM");

    set.Close();
    set.m_strFilter = "QTY > 1";
    set.m_strSort = "NAME DESC";
    set.Open(CRecordset::snapshot);
    EXPECT_EQ(set.GetSQL(), "SELECT NAME,QTY,NOTE FROM T_ITEM WHERE QTY > 1 ORDER BY NAME DESC");
    std::vector<std::string> names;
    for (; !set.IsEOF(); set.MoveNext())
        names.push_back(set.m_strName);
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b"}));

    // Requery runs the statement again with the filter and sort now set.
    set.m_strFilter.clear();
    set.m_strSort = "NAME";
    set.Requery();
    EXPECT_EQ(set.GetSQL(), "SELECT NAME,QTY,NOTE FROM T_ITEM ORDER BY NAME");
    EXPECT_EQ(set.m_strName, "a");
}

TEST_P(RecordsetTest, EmptyResultIsBothEnds)
{
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    set.MoveFirst();   // nowhere to go, no harm
    set.MoveLast();
    EXPECT_TRUE(set.IsBOF() && set.IsEOF());
    EXPECT_EQ(Code([&] { set.MoveNext(); }), AFX_SQL_ERROR_NO_DATA_FOUND);
}

TEST_P(RecordsetTest, ScrollsBothWays)
{
    Add("a", "1");
    Add("b", "2");
    Add("c", "3");
    for (unsigned type : {unsigned(CRecordset::snapshot), unsigned(CRecordset::dynaset)}) {
        CItemSet set(m_conn.get());
        set.m_strSort = "NAME";
        set.Open(type);
        EXPECT_FALSE(set.IsBOF());
        EXPECT_EQ(set.m_strName, "a");
        set.MoveLast();
        EXPECT_EQ(set.m_strName, "c");
        set.MoveNext();
        EXPECT_TRUE(set.IsEOF());
        EXPECT_FALSE(set.IsBOF());
        EXPECT_EQ(Code([&] { set.MoveNext(); }), AFX_SQL_ERROR_NO_DATA_FOUND);
        set.MovePrev();
        EXPECT_EQ(set.m_strName, "c");
        set.MoveFirst();
        set.MovePrev();
        EXPECT_TRUE(set.IsBOF());
        set.MoveFirst();
        EXPECT_EQ(set.m_strName, "a");
    }
}

TEST_P(RecordsetTest, AFetchedRowHasNoFieldMarkedChanged)
{
    Add("a", "1");
    Add("b", "2");
    // Kept rows, and the driver's cursor row by row.
    for (unsigned type : {unsigned(CRecordset::snapshot), unsigned(CRecordset::forwardOnly)}) {
        CItemSet set(m_conn.get());
        set.m_strSort = "NAME";
        set.Open(type);
        set.SetFieldDirty(nullptr);
        set.MoveNext();
        ASSERT_FALSE(set.IsEOF()) << type;
        EXPECT_EQ(set.m_strName, "b") << type;
        EXPECT_FALSE(set.IsFieldDirty(&set.m_strName)) << type;
        EXPECT_FALSE(set.IsFieldDirty(&set.m_strQty)) << type;
    }
}

TEST_P(RecordsetTest, NullsComeOutEmptyAndGoInAsNull)
{
    Add("n", std::nullopt);
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    EXPECT_EQ(set.m_strQty, "");
    EXPECT_TRUE(set.IsFieldNull(&set.m_strQty));
    EXPECT_FALSE(set.IsFieldNull(&set.m_strName));

    set.AddNew();
    set.m_strName = "new";
    ASSERT_TRUE(set.Update());
    EXPECT_EQ(set.GetLastWriteSQL().rfind("INSERT INTO T_ITEM (NAME) VALUES (?)", 0), 0u);
    auto rows = m_db->Query("SELECT QTY, NOTE FROM T_ITEM WHERE NAME = 'new'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][0].has_value());
    EXPECT_FALSE(rows[0][1].has_value());

    // An explicit NULL replaces a value.
    CItemSet edit(m_conn.get());
    edit.m_strFilter = "NAME = 'new'";
    edit.Open(CRecordset::snapshot);
    edit.Edit();
    edit.m_strNote = "x";
    ASSERT_TRUE(edit.Update());
    edit.Edit();
    edit.SetFieldNull(&edit.m_strNote);
    ASSERT_TRUE(edit.Update());
    rows = m_db->Query("SELECT NOTE FROM T_ITEM WHERE NAME = 'new'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][0].has_value());

    // An empty text and a NULL one below the other stay apart in the kept
    // rows, moving down and back up.
    Add("e1", "1", "");
    Add("e2", "2", std::nullopt);
    Add("e3", "3", "");
    CItemSet kept(m_conn.get());
    kept.m_strFilter = "NAME LIKE 'e%'";
    kept.m_strSort = "NAME";
    kept.Open(CRecordset::snapshot);
    for (const bool bNull : {false, true, false}) {
        ASSERT_FALSE(kept.IsEOF());
        EXPECT_EQ(kept.IsFieldNull(&kept.m_strNote), bNull) << kept.m_strName;
        kept.MoveNext();
    }
    kept.MovePrev();
    kept.MovePrev();
    EXPECT_TRUE(kept.IsFieldNull(&kept.m_strNote));
}

TEST_P(RecordsetTest, LongTextsAndQuotesTravelWhole)
{
    std::string longNote(30000, 'x');
    longNote += "'; DROP TABLE T_ITEM; --";
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    set.AddNew();
    set.m_strName = "O'BRIEN";
    set.m_strNote = longNote;
    ASSERT_TRUE(set.Update());
    CItemSet read(m_conn.get());
    read.Open(CRecordset::snapshot);
    ASSERT_FALSE(read.IsEOF());
    EXPECT_EQ(read.m_strName, "O'BRIEN");
    EXPECT_EQ(read.m_strNote, longNote);
}

// Texts of any length among hundreds of rows: a 10 MB one (which SQLite
// keeps in any text column), texts longer than a column's widest buffer
// and texts that widen it, in the first row, a block's middle and the last
// row. Every row reads whole, in order, through kept rows and row by row,
// and reading takes memory of a few times the longest text, not of every
// row at its size.
TEST_P(RecordsetTest, LongTextsAmongHundredsOfRowsReadWhole)
{
    m_db->Exec("CREATE TABLE T_LONG (ID INTEGER, TXT TEXT, QTY DOUBLE PRECISION)");
    constexpr int kRows = 400;
    constexpr std::size_t kLong = 10u << 20;
    auto text = [](int i) {
        // Each text ends in its own number, so a cut or another row's text shows.
        const std::size_t n = i == 5 ? kLong : i == 0 || i == kRows - 1 ? 100000 : i == 200 ? 5000 : 0;
        std::string t = n ? std::string(n, char('a' + i % 26)) : std::string("short");
        return t + " #" + std::to_string(i);
    };
    std::vector<std::string> texts;
    for (int i = 0; i < kRows; ++i) {
        texts.push_back(text(i));
        m_db->InsertRow("T_LONG", {{"ID", std::to_string(i)}, {"TXT", texts.back()},
                                   {"QTY", std::to_string(i) + ".5"}});
    }

    class CLongSet : public CRecordset {
    public:
        using CRecordset::CRecordset;
        std::string GetDefaultSQL() override { return "T_LONG"; }
        void DoFieldExchange(CFieldExchange* pFX) override
        {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Text(pFX, "ID", m_strID);
            RFX_Text(pFX, "TXT", m_strText, 1 << 30);
            RFX_Text(pFX, "QTY", m_strQty);
        }
        std::string m_strID, m_strText, m_strQty;
    };
    for (unsigned type : {unsigned(CRecordset::snapshot), unsigned(CRecordset::dynaset),
                          unsigned(CRecordset::forwardOnly)}) {
        SCOPED_TRACE(type == CRecordset::snapshot ? "snapshot"
                     : type == CRecordset::dynaset ? "dynaset" : "forward only");
        auto conn = m_db->Connect();   // nothing kept from before
        int nRows = 0;
        const std::size_t nGrowth = tvtest::PeakMemoryGrowth([&] {
            // In stored order: an ORDER BY has SQLite sort the rows, the
            // long text with them, in memory of its own.
            CLongSet set(conn.get());
            set.Open(type);
            for (; !set.IsEOF(); set.MoveNext(), ++nRows) {
                ASSERT_EQ(set.m_strID, std::to_string(nRows));
                ASSERT_TRUE(set.m_strText == texts[nRows]) << "row " << nRows;
                ASSERT_EQ(set.m_strQty, std::to_string(nRows) + ".5");
            }
        });
        EXPECT_EQ(nRows, kRows);
        // The text held by the database library and the driver (libpq's
        // buffer doubles as it receives), the whole text read, the row as
        // fetched, the member and the kept rows: each about once.
        EXPECT_LT(nGrowth, 10 * kLong) << "peak memory while reading";
    }
}

// CHAR(n) values come without the blanks that pad them whatever n: the
// PostgreSQL driver reports a CHAR of more than 255 as a long text. The
// row read is found again for an edit.
TEST_P(RecordsetTest, FixedLengthTextsComeWithoutTheirPadding)
{
    m_db->Exec("CREATE TABLE T_CHAR (ID INTEGER, SHORT_CODE CHAR(20), LONG_CODE CHAR(300))");
    m_db->InsertRow("T_CHAR", {{"ID", std::string("1")},
                               {"SHORT_CODE", std::string("ab")},
                               {"LONG_CODE", std::string("ab  c")}});
    class CCharSet : public CRecordset {
    public:
        using CRecordset::CRecordset;
        std::string GetDefaultSQL() override { return "T_CHAR"; }
        void DoFieldExchange(CFieldExchange* pFX) override
        {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Text(pFX, "ID", m_strID);
            RFX_Text(pFX, "SHORT_CODE", m_strShort);
            RFX_Text(pFX, "LONG_CODE", m_strLong, 8000);
        }
        std::string m_strID, m_strShort, m_strLong;
    };
    for (unsigned type : {unsigned(CRecordset::snapshot), unsigned(CRecordset::forwardOnly)}) {
        CCharSet set(m_conn.get());
        set.Open(type);
        ASSERT_FALSE(set.IsEOF()) << type;
        EXPECT_EQ(set.m_strShort, "ab") << type;
        EXPECT_EQ(set.m_strLong, "ab  c") << type;
    }
    CCharSet edit(m_conn.get());
    edit.Open(CRecordset::snapshot);
    edit.Edit();
    edit.m_strID = "2";
    ASSERT_TRUE(edit.Update());
    const auto rows = m_db->Query("SELECT ID FROM T_CHAR");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], tvtest::Value("2"));
}

TEST_P(RecordsetTest, ModesAndTheirErrorCodes)
{
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    EXPECT_EQ(Code([&] { set.Update(); }), AFX_SQL_ERROR_ILLEGAL_MODE);
    EXPECT_EQ(Code([&] { set.Edit(); }), AFX_SQL_ERROR_NO_CURRENT_RECORD);

    // Nothing assigned: nothing written, still adding.
    set.AddNew();
    EXPECT_FALSE(set.Update());
    EXPECT_EQ(set.GetEditMode(), CRecordset::addnew);
    EXPECT_TRUE(Rows().empty());
    set.m_strName = "a";
    EXPECT_TRUE(set.Update());
    EXPECT_EQ(set.GetEditMode(), CRecordset::noMode);
    EXPECT_FALSE(set.IsBOF() || set.IsEOF());

    CItemSet readOnly(m_conn.get());
    readOnly.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
    EXPECT_EQ(Code([&] { readOnly.AddNew(); }), AFX_SQL_ERROR_RECORDSET_READONLY);
    EXPECT_EQ(Code([&] { readOnly.Edit(); }), AFX_SQL_ERROR_RECORDSET_READONLY);

    // Editing past the end has no current row.
    CItemSet walk(m_conn.get());
    walk.Open(CRecordset::snapshot);
    walk.MoveNext();
    ASSERT_TRUE(walk.IsEOF());
    EXPECT_EQ(Code([&] { walk.Edit(); }), AFX_SQL_ERROR_NO_CURRENT_RECORD);
}

TEST_P(RecordsetTest, EditChangesOnlyTheCurrentRowAmongDuplicates)
{
    Add("dup", "1.5", "same");
    Add("dup", "1.5", "same");
    Add("other", "7", std::nullopt);
    CItemSet set(m_conn.get());
    set.m_strFilter = "NAME = 'dup'";
    set.Open(CRecordset::snapshot);
    set.Edit();
    set.m_strQty = "2.25";
    ASSERT_TRUE(set.Update());
    // The same row again, without moving.
    set.Edit();
    set.m_strNote = "changed";
    ASSERT_TRUE(set.Update());
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], tvtest::Value("same"));
    EXPECT_EQ(rows[1][2], tvtest::Value("changed"));
    EXPECT_DOUBLE_EQ(std::stod(*rows[1][1]), 2.25);
    EXPECT_EQ(rows[2][0], tvtest::Value("other"));
    EXPECT_DOUBLE_EQ(std::stod(*rows[0][1]), 1.5);

    // A row with a NULL column and an awkward double is found as well.
    CItemSet other(m_conn.get());
    other.m_strFilter = "NAME = 'other'";
    other.Open(CRecordset::snapshot);
    other.Edit();
    other.m_strNote = "n";
    ASSERT_TRUE(other.Update());
    EXPECT_EQ(m_db->Query("SELECT NOTE FROM T_ITEM WHERE NAME = 'other'")[0][0], tvtest::Value("n"));
}

TEST_P(RecordsetTest, EditOfARowChangedMeanwhileFailsAndWritesNothing)
{
    Add("a", "1");
    CItemSet set(m_conn.get());
    set.Open(CRecordset::snapshot);
    m_db->Exec("UPDATE T_ITEM SET QTY = 9");
    set.Edit();
    set.m_strName = "b";
    EXPECT_EQ(Code([&] { set.Update(); }), AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    EXPECT_EQ(Rows()[0][0], tvtest::Value("a"));
}

TEST_P(RecordsetTest, MissingTableIsADriverError)
{
    class CNoTable : public CItemSet {
    public:
        using CItemSet::CItemSet;
        std::string GetDefaultSQL() override { return "QX_NO_SUCH_TABLE"; }
    } set(m_conn.get());
    try {
        set.Open(CRecordset::snapshot);
        FAIL() << "opened a missing table";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_nRetCode, SQL_ERROR);
        EXPECT_NE(e.m_strError.find(m_db->Kind() == tvtest::DbKind::SQLite ? "no such table"
                                                                           : "does not exist"),
                  std::string::npos)
            << e.m_strError;
        EXPECT_EQ(e.m_strStateNativeOrigin.rfind("State:", 0), 0u) << e.m_strStateNativeOrigin;
    }
    EXPECT_FALSE(set.IsOpen());
}

TEST_P(RecordsetTest, ClosingTheConnectionClosesItsSets)
{
    Add("a", "1");
    auto set = std::make_unique<CItemSet>(m_conn.get());
    set->Open(CRecordset::dynaset);
    EXPECT_TRUE(set->IsOpen());
    m_conn->Close();
    EXPECT_FALSE(set->IsOpen());
    set.reset();   // nothing left to free twice
}

INSTANTIATE_TEST_SUITE_P(Db, RecordsetTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
