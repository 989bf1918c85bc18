// A record set over one table (or one SELECT) of an open CDatabase.
//
// The statement is "SELECT " + the bound column names in exchange order
// joined by "," + " FROM " + GetDefaultSQL() + " WHERE " + m_strFilter (when
// not empty) + " ORDER BY " + m_strSort (when not empty). Rows are read with
// a scrollable cursor: static for a snapshot, keyset-driven for a dynaset
// (a driver that offers another cursor type instead is accepted); the rows
// a snapshot or a dynaset keeps are read through a forward-only cursor
// where the driver hands those rows as it reads them (SQLite's, stepping),
// so that no second copy of a long result is held while it is read.
//
// The rows of a snapshot or a dynaset are read at Open, in blocks of rows
// with the columns bound, through the field exchange's fix-up, and kept
// (Snapshot.h): moving asks the driver nothing, and opening the same
// statement again on the same connection is served from memory until
// something is written through the connection (or ForgetSnapshots); rows
// older than the connection's re-check age are served again only once the
// database says nothing changed since they were read, else the statement
// is read again (a dynaset's promise that others' changes are seen is kept
// this way). A statement that only adds an ORDER BY of one numeric column
// to one whose rows are kept is put in order from those rows where the
// database's order is certain (KeptRowsOrder.h): a well is read once for
// its stored order and its depth order. While a frame is drawn
// (CDatabase::CDrawingScope), rows that
// cannot be read again are served as kept. Requery, and Open with the
// option readDatabase, always read the database. Other cursors are read row
// by row.
//
// Numbers read back as the doubles stored: where a driver's text of a
// number cannot carry every digit (SQLite's has 15), the statement that runs
// also selects a row's such numbers whole in one column after the bound
// ones (ExactNumbers.h), and the member takes the shortest text that reads
// back to the stored double (as PostgreSQL prints a DOUBLE PRECISION); the
// driver's own text still finds the row again for an update.
//
// Writing: AddNew or Edit, assign members, Update. Only the columns that
// changed are written, values always as parameters. An edited row is found
// again by the driver's row identity (SQLite's rowid, PostgreSQL's ctid) of
// the first row whose columns still hold the values fetched for it, so
// exactly one row changes even when the table holds duplicates.
#pragma once

#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/FieldExchange.h"
#include "platform/odbc/Snapshot.h"

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CRowBlocks;
class ParamList;
struct CFollowedStatement;
struct StatementGuard;

// The open type that a set's default would be.
constexpr unsigned AFX_DB_USE_DEFAULT_TYPE = 0xFFFFFFFFu;

class CRecordset {
public:
    enum OpenType {
        dynaset = 0,    // keyset-driven cursor
        snapshot = 1,   // static cursor
        dynamic = 2,
        forwardOnly = 3,
    };
    enum OpenOptions : unsigned long {
        none = 0x0,
        readOnly = 0x0004,
        appendOnly = 0x0008,
        // The rows are read from the database at Open, never from rows
        // kept in memory: for a decision that leads to a write, which must
        // see what the database holds at that moment, whoever wrote it.
        readDatabase = 0x10000,
    };
    enum EditMode { noMode = 0, edit = 1, addnew = 2 };

    explicit CRecordset(CDatabase* pDatabase = nullptr);
    virtual ~CRecordset();
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Runs the statement and stands on the first row (or at the end and
    // the beginning at once when there is none). Throws CDBException.
    virtual bool Open(unsigned nOpenType = AFX_DB_USE_DEFAULT_TYPE,
                      const char* lpszSQL = nullptr, unsigned long dwOptions = none);
    virtual void Close();
    bool IsOpen() const { return m_bOpen; }
    // Runs the statement again with the current filter and sort.
    virtual bool Requery();

    bool IsBOF() const { return m_bBOF; }
    bool IsEOF() const { return m_bEOF; }

    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    // wFetchType: SQL_FETCH_RELATIVE (nRows from here), SQL_FETCH_ABSOLUTE, ...
    virtual void Move(long nRows, unsigned short wFetchType = SQL_FETCH_RELATIVE);

    virtual void AddNew();
    virtual void Edit();
    // Writes the row: false when no field changed. Throws CDBException
    // (1005 no AddNew/Edit, 1007 no current row, 1009 read-only, driver).
    virtual bool Update();
    void CancelUpdate();

    bool CanUpdate() const;
    bool CanAppend() const;

    // pv: the member bound to a column; nullptr for every field.
    void SetFieldNull(void* pv, bool bNull = true);
    bool IsFieldNull(void* pv) const;
    void SetFieldDirty(void* pv, bool bDirty = true);
    bool IsFieldDirty(void* pv) const;

    virtual std::string GetDefaultConnect() { return "ODBC;"; }
    virtual std::string GetDefaultSQL() { return std::string(); }
    virtual void DoFieldExchange(CFieldExchange* /*pFX*/) {}

    // What its kept rows are keyed by besides the statement: its class.
    virtual std::string KeptRowsKind() const;
    // The statement of its last Open as the connection that follows the
    // drawn rows runs it again (RowsFollower.h): the set's own, and first,
    // where its rows are put in order in memory from the kept rows of the
    // statement without the sort, that statement too.
    std::vector<CFollowedStatement> DescribeForFollowing();

    // The SELECT statement of the last Open or Requery, and the last
    // INSERT or UPDATE statement written.
    const std::string& GetSQL() const { return m_strSQL; }
    const std::string& GetLastWriteSQL() const { return m_strLastWriteSQL; }
    const std::string& GetTableName() const { return m_strTableName; }
    int GetEditMode() const { return m_nEditMode; }
    // The open type asked for at the last Open.
    unsigned GetOpenType() const { return m_nOpenType; }
    // Bound column names in exchange order (after Open).
    std::vector<std::string> GetFieldNames() const;

    // The kept rows the set reads and the row it stands on (-1 before the
    // first, the row count after the last); null while it reads rows from
    // the driver. Kept rows never change, so what a reader works out from
    // them holds for as long as the set reads the same ones.
    const std::shared_ptr<const CSnapshot>& GetKeptRows() const { return m_pSnapshot; }
    // The key the connection keeps those rows under, and where they are
    // put in order in memory, the key of the rows they come from (empty
    // where they are not).
    const std::string& GetKeptRowsKey() const { return m_strSnapshotKey; }
    std::string UnsortedRowsKey() const { return UnsortedKey(); }
    long GetKeptRow() const { return m_nRow; }

    // A walk over many kept rows that reads the numbers of a few members:
    // while one of these lives, moving fills of the given members (pv:
    // bound members with a derived number, as RFX_NumField binds them)
    // only the number and whether the text is empty, and no other member;
    // FillTexts fills the texts of the current row where they are read.
    // When it ends, every member holds the last row moved onto again, as
    // if the whole row had been filled each time. Rows read from the
    // driver are always filled whole.
    class CFieldSubset {
    public:
        CFieldSubset(CRecordset& set, std::initializer_list<const void*> numbers);
        ~CFieldSubset();
        CFieldSubset(const CFieldSubset&) = delete;
        CFieldSubset& operator=(const CFieldSubset&) = delete;

        void FillTexts(std::initializer_list<const void*> members);

    private:
        CRecordset& m_set;
    };

    CDatabase* m_pDatabase = nullptr;
    std::string m_strFilter;
    std::string m_strSort;
    int m_nFields = 0;
    int m_nParams = 0;

protected:
    // Edit mode, current-row state; read and changed by derived sets.
    int m_nEditMode = noMode;
    bool m_bBOF = true;
    bool m_bEOF = true;
    bool m_bDeleted = false;
    unsigned m_nOpenType = snapshot;
    unsigned long m_dwOptions = none;

    // Clears dirty and null flags of every field and leaves edit mode.
    void ResetFieldFlags();

    // For a set that reads a followed statement on another connection
    // (FollowedStatement.h): binds the columns and builds the statement, as
    // Open does, without running it; then its key, its rows read now (in
    // pieces where asked: see CFollowedStatementSet::ReadNow), and rows of
    // the statement without its sort put in its order in memory.
    void Prepare();
    const std::string& PreparedKey() const { return m_strSnapshotKey; }
    // The key of the statement without its sort where memory sorts its
    // rows; empty where it does not.
    std::string UnsortedKey() const;
    std::shared_ptr<const CSnapshot> ReadRowsNow(bool bInPieces, std::chrono::milliseconds piece);
    std::shared_ptr<const CSnapshot> RowsInOrder(const std::shared_ptr<const CSnapshot>& unsorted);

private:
    friend void RFX_Text(CFieldExchange*, const char*, std::string&, int, int, short);
    friend void RFX_Date(CFieldExchange*, const char*, TIMESTAMP_STRUCT&);
    friend void RFX_TrimmedText(CFieldExchange*, const char*, std::string&, int);
    friend void RFX_DerivedValue(CFieldExchange*, double&, DeriveNumber);

    enum class FieldKind { Text, Date };
    struct Field {
        std::string name;
        FieldKind kind = FieldKind::Text;
        void* pv = nullptr;
        int maxLength = 255;
        bool isNull = true;
        bool isDirty = false;
        // The values at AddNew/Edit, for finding changed fields.
        bool cacheNull = true;
        std::string cacheText;
        TIMESTAMP_STRUCT cacheTs{};
        // The row as the driver gave it, before any fix-up.
        bool rawNull = true;
        std::string rawText;
        TIMESTAMP_STRUCT rawTs{};
        // The values before AddNew, restored when the new row is given up.
        bool savedNull = true;
        std::string savedText;
        TIMESTAMP_STRUCT savedTs{};
        // The result column as the driver describes it.
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT decimalDigits = 0;
        // A CHAR(n) column that the DBMS pads with blanks.
        bool padded = false;
        // The fetched text loses the white space that ends it.
        bool trimsEnd = false;
        // The number the exchange derives from this column's text, and how.
        double* pDerived = nullptr;
        DeriveNumber derive = nullptr;
        // Where the driver's text of a number may lose digits (SQLite's has
        // 15): the fetched row's number as its shortest exact text (empty
        // where the driver's text carries it).
        std::string exactText;
    };

    Field* FindField(const void* pv);
    const Field* FindField(const void* pv) const;
    Field& FieldAt(CFieldExchange* pFX, const char* szName, FieldKind kind,
                   void* pv, int nMaxLength);

    void BuildSelect(const char* lpszSQL);
    // Runs the statement, or takes its kept rows when bUseKept allows.
    void Execute(bool bUseKept);
    // Runs the statement: its rows, read and kept when bKeeps and the cursor
    // scrolls; else null, the set standing on the driver's first row.
    std::shared_ptr<CSnapshot> Run(bool bKeeps);
    // A statement of the set's SELECT that ran (freed by guard), its
    // columns described; forward-only, or with the set's cursor.
    SQLHSTMT Start(StatementGuard& guard, bool bForwardOnly);
    // Fetches one row; false at either end.
    bool Fetch(SQLSMALLINT orientation, SQLLEN offset);
    void LoadRow();
    // The fetched row (the fields' raw texts, timestamps and whole numbers)
    // into the members, as the exchange named them.
    void FixUpFields();
    void StoreCache();
    void RestoreCache();
    void DescribeColumns(SQLHSTMT h);
    // The kept rows: their key, reading them, standing on one of them.
    std::string SnapshotKey() const;
    std::string SnapshotKeyOf(const std::string& sql) const;
    // The kept rows of the set's statement without its ORDER BY, and the
    // field it sorts by, where the sort may be done in memory.
    struct UnsortedRows {
        std::string key;
        std::shared_ptr<const CSnapshot> rows;
        CRowsChecked checked;
        std::size_t nField = 0;
        std::size_t nDerived = 0;
    };
    bool FindUnsortedRows(UnsortedRows& unsorted);
    // The same without looking for the rows: whether the sort may be done
    // in memory, and the key, field and number it sorts by.
    bool SortsInMemory(UnsortedRows& unsorted) const;
    // Serves the set the unsorted rows in its order, where they are as
    // current as a read now would be and the order is certain.
    bool ServeInOrder(UnsortedRows& unsorted, const CRowsChecked& reading,
                      const std::shared_ptr<const CSnapshot>& previous, bool bFollowed);
    // Every row of a statement that ran, read in blocks (RowBlocks.h).
    std::shared_ptr<CSnapshot> ReadSnapshot(SQLHSTMT h);
    // Empty kept rows with the set's columns as described.
    std::shared_ptr<CSnapshot> NewSnapshot() const;
    // Reads the rows of h into snapshot until they end, or until the first
    // block that ends more than budget after the first block came. Where
    // nKeyColumn names a result column after the set's, the last row's
    // value of it goes to lastKey.
    enum class ReadEnd { AllRead, Budget };
    ReadEnd ReadRowsInto(CSnapshot& snapshot, SQLHSTMT h,
                         std::chrono::steady_clock::duration budget,
                         SQLUSMALLINT nKeyColumn = 0, std::string* pLastKey = nullptr);
    // SQLite gives the rows of the set's statement in the order of their
    // rowid: it walks the whole table, or an index whose every column the
    // filter fixes (EXPLAIN QUERY PLAN tells).
    bool GivesRowidOrder();
    // Row r of a block read into the fields, through the fix-up.
    void TakeBlockRow(const CRowBlocks& blocks, std::size_t r);
    // The exact texts of the fields whose numbers may lose digits, from
    // the value of the result column that carries them (ExactNumbers.h).
    void TakeExactNumbers(bool bNull, std::string_view value);
    // The members' row, as the snapshot keeps it; row is room for it,
    // reused from row to row.
    struct KeptRow {
        std::vector<CSnapshot::CellValue> cells;
        std::vector<double> derived;
    };
    void KeepRow(CSnapshot& snapshot, KeptRow& row) const;
    void UseSnapshot(std::shared_ptr<const CSnapshot> snapshot);
    bool FetchKept(SQLSMALLINT orientation, SQLLEN offset);
    void RestoreRow(std::size_t nRow);
    void RestoreFields(const CSnapshot::RowView& row);
    void RestoreField(const CSnapshot::RowView& row, std::size_t nField, std::size_t nDerived);
    // Ends a field subset: the members take the whole of the last row
    // moved onto.
    void EndFieldSubset();
    void LoadKeptRaw();
    // A statement with parameters on the set's connection.
    SQLHSTMT NewStatement(CDatabase::StatementUse use = CDatabase::StatementUse::Read) const;
    bool MarkDirtyFields();
    void CheckCurrentRow() const;
    // The member's value of f as a parameter of a write.
    void AddValueParam(ParamList& params, const Field& f) const;
    void WriteInsert();
    void WriteUpdate();
    std::string FindRowIdentity();
    void ThrowStmt(SQLRETURN rc, SQLHSTMT hstmt) const;

    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;   // a cursor read row by row
    bool m_bOpen = false;
    // The kept rows of a static cursor (still held after Close, so that
    // opening the same statement again finds them), their key, and the row
    // the set stands on: -1 before the first, the row count after the last.
    std::shared_ptr<const CSnapshot> m_pSnapshot;
    std::string m_strSnapshotKey;
    long m_nRow = -1;
    std::vector<Field> m_fields;
    // The fields whose numbers come whole in a result column after the
    // fields' own, and that column's number (0: none).
    std::vector<std::size_t> m_exactFields;
    SQLUSMALLINT m_nExactColumn = 0;
    // The fields a move fills while a field subset lives (index, and index
    // of its derived number), and the last row filled only in part (-1:
    // none).
    std::vector<std::pair<std::size_t, std::size_t>> m_subset;
    long m_nPartRow = -1;
    bool m_bFieldsBound = false;
    bool m_bUpdatableSQL = false;
    std::string m_strSQL;
    std::string m_strRunSQL;   // m_strSQL with the columns of whole numbers
    std::string m_strLastWriteSQL;
    std::string m_strTableName;
    std::string m_strOpenSQL;   // the caller's statement, for Requery
    unsigned long m_nCursorType = SQL_CURSOR_STATIC;
    // The driver's identity of the current row once an edit looked it up.
    std::string m_strRowIdentity;
};
