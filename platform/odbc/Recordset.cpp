// A record set's life and its statement: opening (served from kept rows
// or read from the database), requerying, closing, and moving through the
// rows. Reading and keeping rows: RecordsetKeptRows.cpp; writing them:
// RecordsetWriting.cpp; the column exchange: FieldExchange.cpp.
#include "platform/odbc/Recordset.h"

#include "platform/odbc/ExactNumbers.h"
#include "platform/odbc/KeptRowsOrder.h"
#include "platform/odbc/Statement.h"

#include <cstring>
#include <string_view>
#include <typeinfo>

namespace {

// True when the DBMS hands out a CHAR(n) value padded with blanks to n and
// ignores trailing blanks when it compares one. SQLite stores a CHAR
// column's text exactly as written and compares it exactly.
bool PadsFixedLengthText(const std::string& dbms)
{
    return !StartsWithNoCase(dbms, "SQLite");
}

// Whether a result column is a CHAR(n): by its SQL type, or, where the
// driver reports a long one (PostgreSQL gives a CHAR of more than 255 as
// SQL_LONGVARCHAR), by the name of its type.
bool IsFixedLengthText(SQLHSTMT h, SQLUSMALLINT column, SQLSMALLINT sqlType)
{
    if (sqlType == SQL_CHAR || sqlType == SQL_WCHAR)
        return true;
    if (sqlType != SQL_LONGVARCHAR && sqlType != SQL_WLONGVARCHAR)
        return false;
    char name[64] = {0};
    SQLSMALLINT length = 0;
    if (!SqlSucceeded(SQLColAttribute(h, column, SQL_DESC_TYPE_NAME, name, sizeof name, &length,
                                      nullptr)))
        return false;
    const std::string_view type(name);
    for (const char* fixed : {"char", "bpchar", "character", "nchar"})
        if (type.size() == std::strlen(fixed) && StartsWithNoCase(type, fixed))
            return true;
    return false;
}

} // namespace

CRecordset::CRecordset(CDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CRecordset::~CRecordset()
{
    Close();
}

void CRecordset::ThrowStmt(SQLRETURN rc, SQLHSTMT hstmt) const
{
    m_pDatabase->ThrowFailure(rc, SQL_HANDLE_STMT, hstmt);
}

SQLHSTMT CRecordset::NewStatement(CDatabase::StatementUse use) const
{
    return m_pDatabase->NewStatement(use);
}

bool CRecordset::Open(unsigned nOpenType, const char* lpszSQL, unsigned long dwOptions)
{
    if (IsOpen())
        Close();
    if (m_pDatabase == nullptr || !m_pDatabase->IsOpen())
        throw CDBException(AFX_SQL_ERROR_CONNECT_FAIL,
                           "The record set has no open connection.",
                           "State:08003,Native:0,Origin:");
    m_nOpenType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? static_cast<unsigned>(snapshot) : nOpenType;
    m_dwOptions = dwOptions;
    m_strOpenSQL = lpszSQL ? lpszSQL : "";

    m_fields.clear();
    {
        CFieldExchange fx(CFieldExchange::Name, this);
        DoFieldExchange(&fx);
    }
    if (m_fields.empty())
        ThrowDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST);

    Execute((dwOptions & readDatabase) == 0);
    m_bOpen = true;
    m_pDatabase->m_openSets.insert(this);
    m_pDatabase->NoteDrawn(*this);
    return true;
}

bool CRecordset::Requery()
{
    if (!IsOpen())
        ThrowDBException(AFX_SQL_ERROR_ILLEGAL_MODE);
    if (m_hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
    }
    m_bOpen = false;
    m_pDatabase->m_openSets.erase(this);
    // Requery reads the database, whatever is kept.
    Execute(false);
    m_bOpen = true;
    m_pDatabase->m_openSets.insert(this);
    return true;
}

void CRecordset::BuildSelect(const char* lpszSQL)
{
    std::string source = (lpszSQL && *lpszSQL) ? std::string(lpszSQL) : GetDefaultSQL();
    std::string sql;
    // Result columns after the bound ones, in the statement that runs.
    std::string extra;
    m_exactFields.clear();
    m_nExactColumn = 0;
    if (StartsWithNoCase(source, "SELECT ") || StartsWithNoCase(source, "{CALL")) {
        sql = source;
        m_strTableName.clear();
        m_bUpdatableSQL = false;
    } else {
        sql = "SELECT ";
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (i)
                sql += ",";
            sql += m_fields[i].name;
        }
        if (StartsWithNoCase(m_pDatabase->GetDBMSName(), "SQLite")) {
            std::vector<std::string> numbers;
            for (size_t i = 0; i < m_fields.size(); ++i) {
                if (!m_fields[i].pDerived || m_fields[i].kind != FieldKind::Text)
                    continue;
                m_exactFields.push_back(i);
                numbers.push_back(m_fields[i].name);
            }
            if (!numbers.empty()) {
                m_nExactColumn = static_cast<SQLUSMALLINT>(m_fields.size() + 1);
                extra = "," + ExactNumbersColumn(numbers);
            }
        }
        m_strTableName = source;
        source = " FROM " + source;
        m_bUpdatableSQL = true;
    }
    std::string tail;
    if (!m_strFilter.empty())
        tail += " WHERE " + m_strFilter;
    if (!m_strSort.empty())
        tail += " ORDER BY " + m_strSort;
    if (m_bUpdatableSQL) {
        m_strSQL = sql + source + tail;
        m_strRunSQL = sql + extra + source + tail;
    } else {
        m_strSQL = m_strRunSQL = sql + tail;
    }
}

std::string CRecordset::SnapshotKey() const
{
    return SnapshotKeyOf(m_strSQL);
}

std::string CRecordset::SnapshotKeyOf(const std::string& sql) const
{
    // One statement's rows on one connection, as one kind of set takes them.
    std::string key = KeptRowsKind();
    for (const Field& f : m_fields) {
        key += f.kind == FieldKind::Date ? "|d" : "|t";
        key += std::to_string(f.maxLength);
        if (f.pDerived)
            key += "n";
    }
    key += "\n";
    key += sql;
    return key;
}

std::string CRecordset::KeptRowsKind() const
{
    return typeid(*this).name();
}

bool CRecordset::FindUnsortedRows(UnsortedRows& unsorted)
{
    if (!SortsInMemory(unsorted))
        return false;
    unsorted.rows = m_pDatabase->m_snapshots.Find(unsorted.key, &unsorted.checked);
    return unsorted.rows != nullptr;
}

bool CRecordset::SortsInMemory(UnsortedRows& unsorted) const
{
    if (!m_bUpdatableSQL || m_strSort.empty())
        return false;
    const std::optional<std::string> column = AscendingSortColumn(m_strSort);
    const std::string orderBy = " ORDER BY " + m_strSort;
    if (!column || m_strSQL.size() < orderBy.size() ||
        m_strSQL.compare(m_strSQL.size() - orderBy.size(), orderBy.size(), orderBy) != 0)
        return false;
    std::size_t nDerived = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (f.pDerived && f.kind == FieldKind::Text && StartsWithNoCase(f.name, column->c_str()) &&
            f.name.size() == column->size()) {
            unsorted.key = SnapshotKeyOf(m_strSQL.substr(0, m_strSQL.size() - orderBy.size()));
            unsorted.nField = i;
            unsorted.nDerived = nDerived;
            return true;
        }
        if (f.pDerived)
            ++nDerived;
    }
    return false;
}

bool CRecordset::ServeInOrder(UnsortedRows& unsorted, const CRowsChecked& reading,
                              const std::shared_ptr<const CSnapshot>& previous, bool bFollowed)
{
    // Only rows as current as a read now would be (in a followed frame, as
    // current as the rows it draws).
    CRowsChecked checked = unsorted.checked;
    const bool bConfirmed = !reading.version.empty() && reading.version == checked.version;
    if (!bConfirmed && !m_pDatabase->IsRecent(checked) &&
        !(bFollowed && !checked.bWritten))
        return false;
    std::shared_ptr<const CSnapshot> ordered =
        KeptRowsInOrder(unsorted.rows, unsorted.nField, unsorted.nDerived);
    if (!ordered)
        return false;
    CSnapshotCache& kept = m_pDatabase->m_snapshots;
    if (bConfirmed) {
        // Confirmed now, read when they were read: the follower's count of
        // changes stays that of the reading.
        const std::uint64_t nEpoch = checked.nEpoch;
        checked = reading;
        checked.nEpoch = nEpoch;
        kept.Confirm(unsorted.key, checked);
    }
    // The same rows as before keep what readers worked out from them.
    if (previous && previous != ordered && previous->SameRows(*ordered))
        ordered = previous;
    kept.Keep(m_strSnapshotKey, ordered, checked);
    UseSnapshot(std::move(ordered));
    return true;
}

void CRecordset::Execute(bool bUseKept)
{
    EndFieldSubset();
    m_bBOF = m_bEOF = true;
    m_bDeleted = false;
    m_nEditMode = noMode;
    m_strRowIdentity.clear();
    m_nRow = -1;
    BuildSelect(m_strOpenSQL.c_str());

    const std::string key = SnapshotKey();
    CSnapshotCache& kept = m_pDatabase->m_snapshots;
    const bool bKeeps = m_nOpenType == snapshot || m_nOpenType == dynaset;
    // The rows the statement gave when it last ran on the connection, and
    // when they were last known to be the database's.
    CRowsChecked checked;
    std::shared_ptr<const CSnapshot> previous =
        bKeeps && bUseKept ? kept.Find(key, &checked) : nullptr;
    // The same statement's rows without the ORDER BY, where the sort can be
    // done in memory; held from here, so that letting the set's rows go
    // below does not lose them.
    UnsortedRows unsorted;
    const bool bMaySort = bKeeps && bUseKept && FindUnsortedRows(unsorted);
    // A frame draws what was read when the database cannot be read.
    const bool bDrawing = previous && CDatabase::IsDrawing();
    // The rows of another statement are no longer this set's; rows about to
    // be read again are let go first, so that they are not held twice.
    if (m_pSnapshot && m_strSnapshotKey != key)
        kept.Release(m_strSnapshotKey);
    m_pSnapshot.reset();
    m_strSnapshotKey = key;

    // A frame on a connection whose drawn rows another connection follows
    // draws what is kept, however old: what others commit to those rows
    // comes in from there (RowsFollower.h), and the frame waits for no read.
    // Rows a write through this connection may have changed are read.
    const bool bFollowed = bUseKept && CDatabase::IsDrawing() && m_pDatabase->IsFollowing();
    // Young rows are served as they are.
    if (previous && (m_pDatabase->IsRecent(checked) ||
                     (bFollowed && !checked.bWritten) ||
                     (bDrawing && m_pDatabase->IsLost()))) {
        UseSnapshot(std::move(previous));
        return;
    }
    // What the database holds as the rows are read (or, for old rows, as
    // they are checked): taken before, so that a change while they are
    // read shows at the next check.
    CRowsChecked reading;
    if (bFollowed)
        reading.at = std::chrono::steady_clock::now();
    else if (bKeeps)
        reading = m_pDatabase->Version();
    reading.nEpoch = m_pDatabase->FollowerEpoch();
    if (previous && !reading.version.empty() && reading.version == checked.version) {
        // Old rows that the database says nothing changed since.
        CRowsChecked confirmed = reading;
        confirmed.nEpoch = checked.nEpoch;
        kept.Confirm(key, confirmed);
        UseSnapshot(std::move(previous));
        return;
    }
    if (bDrawing && (m_pDatabase->IsLost() || m_pDatabase->IsHeld())) {
        // The question found the connection broken, or the database held
        // by another program's write lock (asked again once the age has
        // passed): a frame draws what was read rather than wait.
        UseSnapshot(std::move(previous));
        return;
    }
    if (bMaySort && ServeInOrder(unsorted, reading, previous, bFollowed))
        return;
    unsorted.rows.reset();   // not held beside the rows read now

    std::shared_ptr<CSnapshot> snapshot;
    bool bRan = false;
    try {
        snapshot = Run(bKeeps);
        bRan = true;
    } catch (const CDBException&) {
        if (!bDrawing)
            throw;
    }
    if (bRan && !snapshot)
        return;   // the set reads the driver's cursor row by row
    if (bDrawing && (!bRan || snapshot->m_failure)) {
        // The rows could not be read again: those read before are drawn,
        // and asked for again once they are old.
        kept.Keep(key, previous,
                  {std::chrono::steady_clock::now(), checked.version, checked.nEpoch});
        UseSnapshot(std::move(previous));
        return;
    }
    if (previous && !snapshot->m_failure && previous->SameRows(*snapshot)) {
        // Nothing changed: the same rows stay, and with them what readers
        // worked out from them. (A read broken off is not "the same", even
        // when the rows it got match: its failure must reach the reader.)
        kept.Keep(key, previous, reading);
        UseSnapshot(std::move(previous));
        return;
    }
    if (!snapshot->m_failure)
        kept.Keep(key, snapshot, reading);
    UseSnapshot(std::move(snapshot));
}

SQLHSTMT CRecordset::Start(StatementGuard& guard, bool bForwardOnly)
{
    SQLHSTMT h = NewStatement();
    guard.h = h;
    SQLRETURN rc;
    if (!bForwardOnly) {
        SQLULEN cursor = m_nOpenType == dynaset   ? SQL_CURSOR_KEYSET_DRIVEN
                         : m_nOpenType == dynamic ? SQL_CURSOR_DYNAMIC
                                                  : SQL_CURSOR_STATIC;
        // A driver may give another cursor type (01S02); that is not an error.
        rc = SQLSetStmtAttr(h, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(cursor), 0);
        if (!SqlSucceeded(rc))
            ThrowStmt(rc, h);
    }
    // The filter may quote text: the statement goes in the driver's code page.
    std::string sql = m_pDatabase->ToDriverText(m_strRunSQL);
    rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
        ThrowStmt(rc, h);

    SQLULEN cursor = SQL_CURSOR_FORWARD_ONLY;
    if (SqlSucceeded(SQLGetStmtAttr(h, SQL_ATTR_CURSOR_TYPE, &cursor, 0, nullptr)))
        m_nCursorType = static_cast<unsigned long>(cursor);

    SQLSMALLINT columns = 0;
    rc = SQLNumResultCols(h, &columns);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    if (static_cast<size_t>(columns) < m_fields.size())
        throw CDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST,
                           "The statement gives fewer columns than the record set binds.",
                           "State:07009,Native:0,Origin:");
    DescribeColumns(h);
    return h;
}

std::shared_ptr<CSnapshot> CRecordset::Run(bool bKeeps)
{
    // The rows of a snapshot or a dynaset are read here once and kept; a
    // dynaset's promise, that others' changes are seen, is kept by the
    // checks of kept rows. Where the driver hands a forward-only cursor's
    // rows as it reads them, they are read so, and the driver holds no copy
    // of the whole result beside the kept one.
    if (bKeeps && m_pDatabase->StreamsForwardOnly()) {
        StatementGuard guard;
        const SQLHSTMT h = Start(guard, true);
        std::shared_ptr<CSnapshot> rows = ReadSnapshot(h);
        rows->m_nCursorType = m_nCursorType = SQL_CURSOR_STATIC;
        return rows;
    }
    StatementGuard guard;
    const SQLHSTMT h = Start(guard, m_nOpenType == forwardOnly);
    // Other cursors that scroll are read in blocks too.
    if (bKeeps &&
        (m_nCursorType == SQL_CURSOR_STATIC || m_nCursorType == SQL_CURSOR_KEYSET_DRIVEN))
        return ReadSnapshot(h);

    m_hstmt = h;
    guard.h = SQL_NULL_HSTMT;
    try {
        if (Fetch(m_nOpenType == forwardOnly ? SQL_FETCH_NEXT : SQL_FETCH_FIRST, 0))
            m_bBOF = m_bEOF = false;
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        throw;
    }
    return nullptr;
}

void CRecordset::DescribeColumns(SQLHSTMT h)
{
    const bool padsText = PadsFixedLengthText(m_pDatabase->GetDBMSName());
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT nullable = 0;
        SQLRETURN rc = SQLDescribeCol(h, static_cast<SQLUSMALLINT>(i + 1), name,
                                      sizeof name, &nameLength, &f.sqlType, &f.columnSize,
                                      &f.decimalDigits, &nullable);
        if (!SqlSucceeded(rc)) {
            f.sqlType = f.kind == FieldKind::Date ? SQL_TYPE_TIMESTAMP : SQL_VARCHAR;
            f.columnSize = 0;
            f.decimalDigits = 0;
        }
        f.padded = padsText && f.kind == FieldKind::Text &&
                   IsFixedLengthText(h, static_cast<SQLUSMALLINT>(i + 1), f.sqlType);
        // Long texts travel as plain VARCHAR parameters.
        if (f.sqlType == SQL_LONGVARCHAR || f.sqlType == SQL_WLONGVARCHAR ||
            f.sqlType == SQL_WVARCHAR || f.sqlType == SQL_WCHAR)
            f.sqlType = SQL_VARCHAR;
        if (f.kind == FieldKind::Date)
            f.sqlType = SQL_TYPE_TIMESTAMP;
    }
}

void CRecordset::Close()
{
    EndFieldSubset();
    if (m_hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
    }
    if (m_bOpen && m_pDatabase)
        m_pDatabase->m_openSets.erase(this);
    // The kept rows stay with the set: opening the same statement again
    // finds them.
    m_bOpen = false;
    m_nRow = -1;
    m_bBOF = m_bEOF = true;
    m_bDeleted = false;
    m_nEditMode = noMode;
    m_strRowIdentity.clear();
}

bool CRecordset::Fetch(SQLSMALLINT orientation, SQLLEN offset)
{
    if (m_pSnapshot)
        return FetchKept(orientation, offset);
    SQLRETURN rc = m_nOpenType == forwardOnly ? SQLFetch(m_hstmt)
                                              : SQLFetchScroll(m_hstmt, orientation, offset);
    if (rc == SQL_NO_DATA)
        return false;
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, m_hstmt);
    LoadRow();
    return true;
}

void CRecordset::LoadRow()
{
    m_strRowIdentity.clear();
    m_bDeleted = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        SQLUSMALLINT column = static_cast<SQLUSMALLINT>(i + 1);
        if (f.kind == FieldKind::Date) {
            TIMESTAMP_STRUCT ts{};
            SQLLEN ind = 0;
            SQLRETURN rc = SQLGetData(m_hstmt, column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind);
            if (!SqlSucceeded(rc))
                ThrowStmt(rc, m_hstmt);
            f.rawNull = ind == SQL_NULL_DATA;
            f.rawTs = f.rawNull ? TIMESTAMP_STRUCT{} : ts;
        } else {
            SQLRETURN rc = SQL_SUCCESS;
            bool present = ReadColumnText(m_hstmt, column, f.rawText, rc);
            if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
                ThrowStmt(rc, m_hstmt);
            f.rawNull = !present;
            if (f.rawNull)
                f.rawText.clear();
        }
    }
    if (m_nExactColumn != 0) {
        std::string whole;
        SQLRETURN rc = SQL_SUCCESS;
        const bool present = ReadColumnText(m_hstmt, m_nExactColumn, whole, rc);
        if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
            ThrowStmt(rc, m_hstmt);
        TakeExactNumbers(!present, whole);
    }
    FixUpFields();
}

// --- moving -------------------------------------------------------------

void CRecordset::MoveNext()
{
    Move(1, SQL_FETCH_NEXT);
}

void CRecordset::MovePrev()
{
    Move(-1, SQL_FETCH_PRIOR);
}

void CRecordset::MoveFirst()
{
    Move(0, SQL_FETCH_FIRST);
}

void CRecordset::MoveLast()
{
    Move(0, SQL_FETCH_LAST);
}

void CRecordset::Move(long nRows, unsigned short wFetchType)
{
    if (!IsOpen())
        ThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD);
    if (m_nEditMode != noMode)
        CancelUpdate();
    if (wFetchType == SQL_FETCH_RELATIVE) {
        if (nRows == 0) {
            if (m_bBOF || m_bEOF)
                ThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD);
        } else if (nRows == 1) {
            wFetchType = SQL_FETCH_NEXT;
        } else if (nRows == -1) {
            wFetchType = SQL_FETCH_PRIOR;
        }
    }
    if (m_nOpenType == forwardOnly && wFetchType != SQL_FETCH_NEXT)
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY);

    bool empty = m_bBOF && m_bEOF;
    switch (wFetchType) {
    case SQL_FETCH_FIRST:
    case SQL_FETCH_LAST:
        // On a set without rows there is nowhere to go.
        if (empty)
            return;
        if (Fetch(static_cast<SQLSMALLINT>(wFetchType), 0))
            m_bBOF = m_bEOF = false;
        else
            m_bBOF = m_bEOF = true;
        return;
    case SQL_FETCH_NEXT:
        if (m_bEOF)
            ThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND);
        if (Fetch(SQL_FETCH_NEXT, 0)) {
            m_bBOF = false;
        } else {
            m_bEOF = true;
        }
        return;
    case SQL_FETCH_PRIOR:
        if (m_bBOF)
            ThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND);
        if (Fetch(SQL_FETCH_PRIOR, 0)) {
            m_bEOF = false;
        } else {
            m_bBOF = true;
        }
        return;
    default:
        if (empty)
            ThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND);
        if (Fetch(static_cast<SQLSMALLINT>(wFetchType), static_cast<SQLLEN>(nRows))) {
            m_bBOF = m_bEOF = false;
        } else if (nRows < 0 && wFetchType == SQL_FETCH_RELATIVE) {
            m_bBOF = true;
            m_bEOF = false;
        } else {
            m_bEOF = true;
            m_bBOF = false;
        }
        return;
    }
}
