#include "platform/odbc/Recordset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <typeinfo>

namespace {

bool SameTimestamp(const TIMESTAMP_STRUCT& a, const TIMESTAMP_STRUCT& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.fraction == b.fraction;
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// True when the DBMS hands out a CHAR(n) value padded with blanks to n and
// ignores trailing blanks when it compares one. SQLite stores a CHAR
// column's text exactly as written and compares it exactly.
bool PadsFixedLengthText(const std::string& dbms)
{
    return !StartsWithNoCase(dbms, "SQLite");
}

// What a record set's text member gets from a fetched column: the text in
// the program's code page (CDatabase::FromDriverText). A padded CHAR(n)
// value loses the blanks that pad it. At most nMaxLength bytes are kept,
// never half a character.
std::string FetchedText(const CDatabase& db, const std::string& raw, bool padded, int nMaxLength)
{
    std::string text = db.FromDriverText(raw);
    if (padded)
        text.erase(text.find_last_not_of(' ') + 1);
    if (nMaxLength > 0 && text.size() > static_cast<size_t>(nMaxLength)) {
        size_t cut = static_cast<size_t>(nMaxLength);
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

// A number SQLite printed with all its digits ("1.23456789012345666376e+03")
// as the shortest text that reads back to the same double, laid out as
// PostgreSQL lays out a DOUBLE PRECISION (fixed from 1e-4 to below 1e15, else
// with an exponent: "1234.5678901234567", "1.7976931348623157e+308"). Empty
// for a text that is no finite number.
std::string WholeNumberText(std::string_view text)
{
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general);
    if (read.ec != std::errc() || !std::isfinite(value))
        return std::string();
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t e = scientific.find('e');
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(scientific.data() + e + 1);
    if (exponent < -4 || exponent >= 15)
        return std::string(scientific);
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

// How a DBMS names one row for a later UPDATE.
struct RowIdentity {
    const char* column = nullptr;   // selected to learn a row's identity
    const char* param = nullptr;    // compared with a bound identity
    bool returning = false;         // UPDATE/INSERT ... RETURNING <column>
    bool castText = false;          // compare values as CAST(col AS TEXT)
};

RowIdentity IdentityFor(const std::string& dbms)
{
    RowIdentity id;
    if (StartsWithNoCase(dbms, "SQLite")) {
        id.column = "rowid";
        id.param = "?";
        id.castText = true;
    } else if (StartsWithNoCase(dbms, "PostgreSQL")) {
        id.column = "ctid";
        id.param = "CAST(? AS tid)";
        id.returning = true;
        id.castText = true;
    }
    return id;
}

bool IsIntegerType(SQLSMALLINT sqlType)
{
    return sqlType == SQL_INTEGER || sqlType == SQL_SMALLINT || sqlType == SQL_TINYINT ||
           sqlType == SQL_BIGINT;
}

// "100.00" for an INTEGER column goes as "100", as ODBC's conversion of
// text to an integer type takes it (PostgreSQL refuses the text itself). A
// fraction that is not all zeros is left for the DBMS to judge.
std::string WithoutZeroFraction(const std::string& text)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos || text.find_first_not_of('0', dot + 1) != std::string::npos)
        return text;
    const size_t digits = text.find_first_of("0123456789");
    return digits < dot ? text.substr(0, dot) : text;
}

// Parameters bound to one statement; the buffers live as long as it runs.
class ParamList {
public:
    void AddText(bool isNull, const std::string& text, SQLSMALLINT sqlType,
                 SQLULEN columnSize, SQLSMALLINT digits)
    {
        auto p = std::make_unique<Param>();
        p->text = IsIntegerType(sqlType) ? WithoutZeroFraction(text) : text;
        p->ind = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(p->text.size());
        p->cType = SQL_C_CHAR;
        p->sqlType = sqlType;
        p->columnSize = std::max<SQLULEN>(columnSize, std::max<size_t>(p->text.size(), 1));
        p->digits = digits;
        m_params.push_back(std::move(p));
    }
    void AddTimestamp(bool isNull, const TIMESTAMP_STRUCT& ts)
    {
        auto p = std::make_unique<Param>();
        p->ts = ts;
        p->ind = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(sizeof ts);
        p->cType = SQL_C_TYPE_TIMESTAMP;
        p->sqlType = SQL_TYPE_TIMESTAMP;
        p->columnSize = ts.fraction ? 29 : 19;
        p->digits = ts.fraction ? 9 : 0;
        m_params.push_back(std::move(p));
    }
    SQLRETURN Bind(SQLHSTMT h)
    {
        SQLUSMALLINT n = 0;
        for (auto& p : m_params) {
            ++n;
            SQLPOINTER value = p->cType == SQL_C_CHAR
                                   ? static_cast<SQLPOINTER>(p->text.data())
                                   : static_cast<SQLPOINTER>(&p->ts);
            SQLLEN bufferLength = p->cType == SQL_C_CHAR ? static_cast<SQLLEN>(p->text.size())
                                                         : static_cast<SQLLEN>(sizeof p->ts);
            SQLRETURN rc = SQLBindParameter(h, n, SQL_PARAM_INPUT, p->cType, p->sqlType,
                                            p->columnSize, p->digits, value, bufferLength,
                                            &p->ind);
            if (!SqlSucceeded(rc))
                return rc;
        }
        return SQL_SUCCESS;
    }

private:
    struct Param {
        std::string text;
        TIMESTAMP_STRUCT ts{};
        SQLLEN ind = 0;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
    };
    std::vector<std::unique_ptr<Param>> m_params;
};

// Frees a statement handle when it goes out of scope.
struct StatementGuard {
    SQLHSTMT h;
    ~StatementGuard()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// Reads the whole text of one column of the current row; false for NULL.
bool GetText(SQLHSTMT h, SQLUSMALLINT column, std::string& text, SQLRETURN& rcOut)
{
    text.clear();
    char buffer[4096];
    for (;;) {
        SQLLEN ind = 0;
        SQLRETURN rc = SQLGetData(h, column, SQL_C_CHAR, buffer, sizeof buffer, &ind);
        rcOut = rc;
        if (rc == SQL_NO_DATA)
            return true;
        if (!SqlSucceeded(rc))
            return false;
        if (ind == SQL_NULL_DATA)
            return false;
        size_t got;
        if (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buffer))
            got = sizeof buffer - 1;
        else
            got = static_cast<size_t>(ind);
        text.append(buffer, got);
        if (rc == SQL_SUCCESS)
            return true;
        // SQL_SUCCESS_WITH_INFO: more of the text follows (01004).
        if (got < sizeof buffer - 1)
            return true;
    }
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

SQLHSTMT CRecordset::NewStatement() const
{
    return m_pDatabase->NewStatement();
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
    for (Field& f : m_fields)
        f.exactColumn = 0;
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
        // SQLite prints a REAL with 15 significant digits, so its text of a
        // number may not read back as the stored double (1234.5678901234567
        // comes as 1234.56789012346, 1.7976931348623157e308 as a number
        // beyond a double's range). Such a number also comes whole, as
        // SQLite quotes it, in a column of its own after the bound ones.
        if (StartsWithNoCase(m_pDatabase->GetDBMSName(), "SQLite")) {
            SQLUSMALLINT nColumn = static_cast<SQLUSMALLINT>(m_fields.size());
            for (Field& f : m_fields) {
                if (!f.pDerived || f.kind != FieldKind::Text)
                    continue;
                f.exactColumn = ++nColumn;
                extra += ",CASE WHEN typeof(" + f.name + ")='real' AND CAST(CAST(" + f.name +
                         " AS TEXT) AS REAL)<>" + f.name + " THEN quote(" + f.name + ") END";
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
    // One statement's rows on one connection, as one kind of set takes them.
    std::string key = typeid(*this).name();
    for (const Field& f : m_fields) {
        key += f.kind == FieldKind::Date ? "|d" : "|t";
        key += std::to_string(f.maxLength);
        if (f.pDerived)
            key += "n";
    }
    key += "\n";
    key += m_strSQL;
    return key;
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
    // A frame draws what was read when the database cannot be read.
    const bool bDrawing = previous && CDatabase::IsDrawing();
    // The rows of another statement are no longer this set's; rows about to
    // be read again are let go first, so that they are not held twice.
    if (m_pSnapshot && m_strSnapshotKey != key)
        kept.Release(m_strSnapshotKey);
    m_pSnapshot.reset();
    m_strSnapshotKey = key;

    // Young rows are served as they are.
    if (previous && (m_pDatabase->IsRecent(checked) || (bDrawing && m_pDatabase->IsLost()))) {
        UseSnapshot(std::move(previous));
        return;
    }
    // What the database holds as the rows are read (or, for old rows, as
    // they are checked): taken before, so that a change while they are
    // read shows at the next check.
    const CRowsChecked reading = bKeeps ? m_pDatabase->Version() : CRowsChecked();
    if (previous && !reading.version.empty() && reading.version == checked.version) {
        // Old rows that the database says nothing changed since.
        kept.Confirm(key, reading);
        UseSnapshot(std::move(previous));
        return;
    }
    if (bDrawing && m_pDatabase->IsLost()) {
        // The question found the connection broken.
        UseSnapshot(std::move(previous));
        return;
    }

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
        kept.Keep(key, previous, {std::chrono::steady_clock::now(), checked.version});
        UseSnapshot(std::move(previous));
        return;
    }
    if (previous && previous->SameRows(*snapshot)) {
        // Nothing changed: the same rows stay, and with them what readers
        // worked out from them.
        kept.Keep(key, previous, reading);
        UseSnapshot(std::move(previous));
        return;
    }
    if (!snapshot->m_failure)
        kept.Keep(key, snapshot, reading);
    UseSnapshot(std::move(snapshot));
}

std::shared_ptr<CSnapshot> CRecordset::Run(bool bKeeps)
{
    SQLHSTMT h = NewStatement();
    StatementGuard guard{h};
    SQLRETURN rc;
    if (m_nOpenType != forwardOnly) {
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

    // The rows of a snapshot or a dynaset are read here once and kept; a
    // dynaset's promise, that others' changes are seen, is kept by the
    // checks of kept rows. Only scrollable cursors are read in blocks.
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
                   (f.sqlType == SQL_CHAR || f.sqlType == SQL_WCHAR);
        // Long texts travel as plain VARCHAR parameters.
        if (f.sqlType == SQL_LONGVARCHAR || f.sqlType == SQL_WLONGVARCHAR ||
            f.sqlType == SQL_WVARCHAR || f.sqlType == SQL_WCHAR)
            f.sqlType = SQL_VARCHAR;
        if (f.kind == FieldKind::Date)
            f.sqlType = SQL_TYPE_TIMESTAMP;
    }
}

namespace {

// One column bound to a block of rows.
struct BoundColumn {
    SQLUSMALLINT column = 0;
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLLEN width = 0;   // bytes per row
    std::unique_ptr<char[]> data;   // the driver fills it; never read unfilled
    std::vector<SQLLEN> ind;

    void Bind(SQLHSTMT h, SQLULEN nRows)
    {
        data.reset(new char[static_cast<size_t>(width) * nRows]);
        ind.assign(nRows, 0);
        SQLRETURN rc = SQLBindCol(h, column, cType, data.get(), width, ind.data());
        if (!SqlSucceeded(rc))
            ThrowDBException(rc, SQL_HANDLE_STMT, h);
    }
    // The text of a row did not fit: the width it needs, else 0.
    SQLLEN Needed(size_t nRow) const
    {
        const SQLLEN n = ind[nRow];
        if (cType != SQL_C_CHAR || n == SQL_NULL_DATA)
            return 0;
        if (n == SQL_NO_TOTAL)
            return width * 2;
        return n >= width ? n + 1 : 0;
    }
};

// Blocks start small (most statements give a few rows) and grow while rows
// keep coming, up to about this many bytes of rows at a time.
constexpr SQLULEN kFirstBlockRows = 8;
constexpr size_t kBlockBytes = 1u << 20;
constexpr SQLULEN kMaxBlockRows = 256;
// A text longer than this is not read at all (the driver's own limit is far
// below it).
constexpr SQLLEN kMaxTextBytes = SQLLEN(1) << 30;

} // namespace

std::shared_ptr<CSnapshot> CRecordset::ReadSnapshot(SQLHSTMT h)
{
    std::vector<CSnapshot::Column> columns;
    // The fields' columns, then the columns of whole numbers.
    std::vector<BoundColumn> bound(m_fields.size());
    std::vector<std::size_t> wholeOf;   // the field of each whole-number column
    size_t rowBytes = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        columns.push_back({f.sqlType, f.columnSize, f.decimalDigits, f.padded, f.pDerived != nullptr});
        BoundColumn& b = bound[i];
        b.column = static_cast<SQLUSMALLINT>(i + 1);
        if (f.kind == FieldKind::Date) {
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.width = sizeof(TIMESTAMP_STRUCT);
        } else {
            // Wide enough for most values; a longer one widens its column.
            const SQLULEN size = f.columnSize == 0 ? 255 : f.columnSize;
            b.width = static_cast<SQLLEN>(std::clamp<SQLULEN>(size, 63, 1023) + 1);
        }
        rowBytes += static_cast<size_t>(b.width) + sizeof(SQLLEN);
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].exactColumn == 0)
            continue;
        BoundColumn b;
        b.column = m_fields[i].exactColumn;
        b.width = 64;
        rowBytes += static_cast<size_t>(b.width) + sizeof(SQLLEN);
        bound.push_back(std::move(b));
        wholeOf.push_back(i);
    }
    auto snapshot = std::make_shared<CSnapshot>(std::move(columns));
    snapshot->m_nCursorType = m_nCursorType;

    const SQLULEN nMaxBlock =
        std::clamp<SQLULEN>(kBlockBytes / std::max<size_t>(rowBytes, 1), 1, kMaxBlockRows);
    SQLULEN nBlock = 0;
    SQLULEN nFetched = 0;
    std::vector<SQLUSMALLINT> status;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0);
    // Blocks of nRows rows from the next fetch on.
    auto blocksOf = [&](SQLULEN nRows) {
        if (!SqlSucceeded(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE,
                                         reinterpret_cast<SQLPOINTER>(nRows), 0)))
            nRows = 1;
        // A driver may offer a smaller block (01S02).
        SQLULEN nGiven = 0;
        if (SqlSucceeded(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &nGiven, 0, nullptr)) &&
            nGiven > 0)
            nRows = nGiven;
        nBlock = nRows;
        status.assign(nBlock, SQL_ROW_NOROW);
        SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0);
        for (BoundColumn& b : bound)
            b.Bind(h, nBlock);
    };
    blocksOf(std::min(kFirstBlockRows, nMaxBlock));

    auto fail = [&](SQLRETURN rc) {
        try {
            ThrowStmt(rc, h);
        } catch (const CDBException& e) {
            snapshot->m_failure = e;
        }
    };

    size_t nRead = 0;
    for (;;) {
        nFetched = 0;
        SQLRETURN rc = SQLFetchScroll(h, SQL_FETCH_NEXT, 0);
        if (rc == SQL_NO_DATA)
            break;
        if (!SqlSucceeded(rc)) {
            fail(rc);
            break;
        }
        // Texts that did not fit: their columns widen and the block is read
        // again.
        for (;;) {
            bool bWidened = false;
            for (size_t i = 0; i < bound.size(); ++i) {
                SQLLEN need = 0;
                for (SQLULEN r = 0; r < nFetched; ++r)
                    if (status[r] == SQL_ROW_SUCCESS || status[r] == SQL_ROW_SUCCESS_WITH_INFO)
                        need = std::max(need, bound[i].Needed(r));
                if (need == 0)
                    continue;
                if (need > kMaxTextBytes)
                    throw CDBException(AFX_SQL_ERROR, "A text of the result is too long to read.",
                                       "State:HY001,Native:0,Origin:");
                bound[i].width = need;
                bound[i].Bind(h, nBlock);
                bWidened = true;
            }
            if (!bWidened)
                break;
            nFetched = 0;
            rc = SQLFetchScroll(h, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(nRead + 1));
            if (!SqlSucceeded(rc)) {
                fail(rc == SQL_NO_DATA ? SQL_ERROR : rc);
                break;
            }
        }
        if (snapshot->m_failure)
            break;

        for (SQLULEN r = 0; r < nFetched; ++r) {
            if (status[r] == SQL_ROW_NOROW)
                break;
            if (status[r] == SQL_ROW_ERROR) {
                fail(SQL_ERROR);
                break;
            }
            m_strRowIdentity.clear();
            m_bDeleted = false;
            for (size_t i = 0; i < m_fields.size(); ++i) {
                Field& f = m_fields[i];
                const BoundColumn& b = bound[i];
                const char* cell = b.data.get() + static_cast<size_t>(b.width) * r;
                f.rawNull = b.ind[r] == SQL_NULL_DATA;
                if (f.kind == FieldKind::Date) {
                    f.rawTs = TIMESTAMP_STRUCT{};
                    if (!f.rawNull)
                        std::memcpy(&f.rawTs, cell, sizeof f.rawTs);
                } else if (f.rawNull) {
                    f.rawText.clear();
                } else {
                    f.rawText.assign(cell, static_cast<size_t>(b.ind[r]));
                }
            }
            for (size_t k = 0; k < wholeOf.size(); ++k) {
                const BoundColumn& b = bound[m_fields.size() + k];
                const SQLLEN n = b.ind[r];
                m_fields[wholeOf[k]].exactText =
                    n > 0 ? WholeNumberText(std::string_view(
                                b.data.get() + static_cast<size_t>(b.width) * r,
                                static_cast<size_t>(n)))
                          : std::string();
            }
            CFieldExchange fx(CFieldExchange::Fixup, this);
            DoFieldExchange(&fx);
            for (Field& f : m_fields)
                f.isDirty = false;
            KeepRow(*snapshot);
        }
        if (snapshot->m_failure)
            break;
        nRead += nFetched;
        if (nFetched < nBlock)
            break;
        if (nBlock < nMaxBlock)
            blocksOf(std::min(nBlock * 4, nMaxBlock));
    }
    // Reading failed before any row: the open fails, as its first fetch would.
    if (snapshot->m_failure && snapshot->RowCount() == 0)
        throw *snapshot->m_failure;
    snapshot->Shrink();
    return snapshot;
}

void CRecordset::KeepRow(CSnapshot& snapshot)
{
    for (const Field& f : m_fields) {
        if (f.kind == FieldKind::Date) {
            const auto* member = static_cast<const TIMESTAMP_STRUCT*>(f.pv);
            snapshot.AddCell(std::string_view(reinterpret_cast<const char*>(member), sizeof *member),
                             f.rawNull,
                             std::string_view(reinterpret_cast<const char*>(&f.rawTs), sizeof f.rawTs));
        } else {
            snapshot.AddCell(*static_cast<const std::string*>(f.pv), f.rawNull, f.rawText);
        }
        if (f.pDerived)
            snapshot.AddDerived(*f.pDerived);
    }
}

void CRecordset::UseSnapshot(std::shared_ptr<const CSnapshot> snapshot)
{
    m_pSnapshot = std::move(snapshot);
    m_nCursorType = m_pSnapshot->m_nCursorType;
    const auto& columns = m_pSnapshot->Columns();
    for (size_t i = 0; i < m_fields.size() && i < columns.size(); ++i) {
        m_fields[i].sqlType = columns[i].sqlType;
        m_fields[i].columnSize = columns[i].columnSize;
        m_fields[i].decimalDigits = columns[i].decimalDigits;
        m_fields[i].padded = columns[i].padded;
    }
    m_nRow = -1;
    if (FetchKept(SQL_FETCH_FIRST, 0))
        m_bBOF = m_bEOF = false;
}

bool CRecordset::FetchKept(SQLSMALLINT orientation, SQLLEN offset)
{
    const long n = static_cast<long>(m_pSnapshot->RowCount());
    long target = m_nRow;
    switch (orientation) {
    case SQL_FETCH_NEXT: target = m_nRow + 1; break;
    case SQL_FETCH_PRIOR: target = m_nRow - 1; break;
    case SQL_FETCH_FIRST: target = 0; break;
    case SQL_FETCH_LAST: target = n - 1; break;
    case SQL_FETCH_RELATIVE: target = m_nRow + static_cast<long>(offset); break;
    case SQL_FETCH_ABSOLUTE:
        target = offset > 0 ? static_cast<long>(offset) - 1
                            : offset < 0 ? n + static_cast<long>(offset) : -1;
        break;
    default:
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY);
    }
    // Rows beyond the one that could not be read raise its error.
    if (target >= n && m_pSnapshot->m_failure)
        throw *m_pSnapshot->m_failure;
    if (target < 0) {
        m_nRow = -1;
        return false;
    }
    if (target >= n) {
        m_nRow = n;
        return false;
    }
    m_nRow = target;
    RestoreRow(static_cast<size_t>(target));
    return true;
}

void CRecordset::RestoreRow(std::size_t nRow)
{
    m_strRowIdentity.clear();
    m_bDeleted = false;
    const CSnapshot::RowView row = m_pSnapshot->Row(nRow);
    if (!m_subset.empty()) {
        // The number, and a text that is empty exactly when the row's is
        // (a number's value is read only where its text is not empty).
        for (const auto& [nField, nDerived] : m_subset) {
            Field& f = m_fields[nField];
            const std::string_view text = CSnapshot::Text(row, nField);
            auto& member = *static_cast<std::string*>(f.pv);
            if (text.empty())
                member.clear();
            else if (member.empty())
                member.assign(text.data(), text.size());
            f.isNull = f.rawNull = CSnapshot::IsNull(row, nField);
            f.isDirty = false;
            *f.pDerived = row.derived[nDerived];
        }
        m_nPartRow = static_cast<long>(nRow);
        return;
    }
    m_nPartRow = -1;
    RestoreFields(row);
}

void CRecordset::RestoreFields(const CSnapshot::RowView& row)
{
    std::size_t nDerived = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        RestoreField(row, i, nDerived);
        if (m_fields[i].pDerived)
            ++nDerived;
    }
}

void CRecordset::RestoreField(const CSnapshot::RowView& row, std::size_t nField,
                              std::size_t nDerived)
{
    Field& f = m_fields[nField];
    const std::string_view text = CSnapshot::Text(row, nField);
    f.isNull = f.rawNull = CSnapshot::IsNull(row, nField);
    f.isDirty = false;
    // An empty text of a snapshot without any text has no data pointer:
    // neither memcpy nor memcmp may be given it.
    if (f.kind == FieldKind::Date) {
        if (!text.empty())
            std::memcpy(f.pv, text.data(), std::min(text.size(), sizeof(TIMESTAMP_STRUCT)));
    } else {
        // Columns that hold the same text from row to row (the UWI, the
        // survey ID, NULLs) are left as they are.
        auto& member = *static_cast<std::string*>(f.pv);
        if (member.size() != text.size() ||
            (!text.empty() && std::memcmp(member.data(), text.data(), text.size()) != 0))
            member.assign(text.data(), text.size());
    }
    if (f.pDerived)
        *f.pDerived = row.derived[nDerived];
}

CRecordset::CFieldSubset::CFieldSubset(CRecordset& set, std::initializer_list<const void*> numbers)
    : m_set(set)
{
    set.EndFieldSubset();
    std::size_t nDerived = 0;
    for (std::size_t i = 0; i < set.m_fields.size(); ++i) {
        const Field& f = set.m_fields[i];
        for (const void* pv : numbers)
            if (f.pv == pv && f.pDerived && f.kind == FieldKind::Text)
                set.m_subset.emplace_back(i, nDerived);
        if (f.pDerived)
            ++nDerived;
    }
}

void CRecordset::CFieldSubset::FillTexts(std::initializer_list<const void*> members)
{
    CRecordset& set = m_set;
    if (set.m_nPartRow < 0)
        return;
    const CSnapshot::RowView row = set.m_pSnapshot->Row(static_cast<std::size_t>(set.m_nPartRow));
    for (const auto& [nField, nDerived] : set.m_subset)
        for (const void* pv : members)
            if (set.m_fields[nField].pv == pv)
                set.RestoreField(row, nField, nDerived);
}

CRecordset::CFieldSubset::~CFieldSubset()
{
    m_set.EndFieldSubset();
}

void CRecordset::EndFieldSubset()
{
    m_subset.clear();
    const long nRow = m_nPartRow;
    m_nPartRow = -1;
    // Only the members: the row the set stands on stays.
    if (nRow >= 0 && m_pSnapshot && nRow < static_cast<long>(m_pSnapshot->RowCount()))
        RestoreFields(m_pSnapshot->Row(static_cast<std::size_t>(nRow)));
}

void CRecordset::LoadKeptRaw()
{
    if (!m_pSnapshot || m_nRow < 0 || m_nRow >= static_cast<long>(m_pSnapshot->RowCount()))
        return;
    const auto nRow = static_cast<std::size_t>(m_nRow);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        const std::string_view raw = m_pSnapshot->Raw(nRow, i);
        f.rawNull = m_pSnapshot->IsNull(nRow, i);
        if (f.kind == FieldKind::Date) {
            f.rawTs = TIMESTAMP_STRUCT{};
            if (!raw.empty())
                std::memcpy(&f.rawTs, raw.data(), std::min(raw.size(), sizeof f.rawTs));
        } else {
            f.rawText.assign(raw.data(), raw.size());
        }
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
            bool present = GetText(m_hstmt, column, f.rawText, rc);
            if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
                ThrowStmt(rc, m_hstmt);
            f.rawNull = !present;
            if (f.rawNull)
                f.rawText.clear();
        }
    }
    for (Field& f : m_fields) {
        if (f.exactColumn == 0)
            continue;
        std::string whole;
        SQLRETURN rc = SQL_SUCCESS;
        const bool present = GetText(m_hstmt, f.exactColumn, whole, rc);
        if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
            ThrowStmt(rc, m_hstmt);
        f.exactText = present ? WholeNumberText(whole) : std::string();
    }
    CFieldExchange fx(CFieldExchange::Fixup, this);
    DoFieldExchange(&fx);
    for (Field& f : m_fields)
        f.isDirty = false;
}

CRecordset::Field& CRecordset::FieldAt(CFieldExchange* pFX, const char* szName, FieldKind kind,
                                       void* pv, int nMaxLength)
{
    int index = pFX->m_nFieldIndex++;
    if (pFX->m_nOperation == CFieldExchange::Name) {
        Field f;
        f.name = szName ? szName : "";
        f.kind = kind;
        f.pv = pv;
        f.maxLength = nMaxLength;
        m_fields.push_back(std::move(f));
        return m_fields.back();
    }
    if (index < 0 || static_cast<size_t>(index) >= m_fields.size() || m_fields[index].pv != pv)
        throw CDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST,
                           "The record set's columns changed while it was open.",
                           "State:07009,Native:0,Origin:");
    return m_fields[index];
}

void RFX_Text(CFieldExchange* pFX, const char* szName, std::string& value, int nMaxLength,
              int /*nColumnType*/, short /*nScale*/)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    CRecordset& rs = *pFX->m_prs;
    CRecordset::Field& f =
        rs.FieldAt(pFX, szName, CRecordset::FieldKind::Text, &value, nMaxLength);
    switch (pFX->m_nOperation) {
    case CFieldExchange::Name:
        break;
    case CFieldExchange::Fixup:
        f.isNull = f.rawNull;
        value = f.exactText.empty() ? FetchedText(*rs.m_pDatabase, f.rawText, f.padded, nMaxLength)
                                    : f.exactText;
        break;
    case CFieldExchange::BindFieldForUpdate:
        break;
    }
}

void RFX_DerivedValue(CFieldExchange* pFX, double& value)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn ||
        pFX->m_nOperation != CFieldExchange::Name || pFX->m_nFieldIndex == 0)
        return;
    CRecordset& rs = *pFX->m_prs;
    rs.m_fields[static_cast<size_t>(pFX->m_nFieldIndex - 1)].pDerived = &value;
}

void RFX_Date(CFieldExchange* pFX, const char* szName, TIMESTAMP_STRUCT& value)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    CRecordset& rs = *pFX->m_prs;
    CRecordset::Field& f = rs.FieldAt(pFX, szName, CRecordset::FieldKind::Date, &value, 0);
    if (pFX->m_nOperation == CFieldExchange::Fixup) {
        f.isNull = f.rawNull;
        value = f.rawTs;
    }
}

std::vector<std::string> CRecordset::GetFieldNames() const
{
    std::vector<std::string> names;
    for (const Field& f : m_fields)
        names.push_back(f.name);
    return names;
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

// --- writing ------------------------------------------------------------

bool CRecordset::CanUpdate() const
{
    return IsOpen() && m_bUpdatableSQL && !(m_dwOptions & (readOnly | appendOnly)) &&
           m_pDatabase->CanUpdate();
}

bool CRecordset::CanAppend() const
{
    return IsOpen() && m_bUpdatableSQL && !(m_dwOptions & readOnly) && m_pDatabase->CanUpdate();
}

CRecordset::Field* CRecordset::FindField(const void* pv)
{
    for (Field& f : m_fields)
        if (f.pv == pv)
            return &f;
    return nullptr;
}

const CRecordset::Field* CRecordset::FindField(const void* pv) const
{
    for (const Field& f : m_fields)
        if (f.pv == pv)
            return &f;
    return nullptr;
}

void CRecordset::SetFieldNull(void* pv, bool bNull)
{
    for (Field& f : m_fields) {
        if (pv != nullptr && f.pv != pv)
            continue;
        if (bNull) {
            if (f.isNull)
                continue;
            f.isNull = true;
            f.isDirty = true;
            if (f.kind == FieldKind::Date)
                *static_cast<TIMESTAMP_STRUCT*>(f.pv) = TIMESTAMP_STRUCT{};
            else
                static_cast<std::string*>(f.pv)->clear();
        } else if (f.isNull) {
            f.isNull = false;
            f.isDirty = true;
        }
    }
}

bool CRecordset::IsFieldNull(void* pv) const
{
    const Field* f = FindField(pv);
    return f ? f->isNull : false;
}

void CRecordset::SetFieldDirty(void* pv, bool bDirty)
{
    for (Field& f : m_fields)
        if (pv == nullptr || f.pv == pv)
            f.isDirty = bDirty;
}

bool CRecordset::IsFieldDirty(void* pv) const
{
    const Field* f = FindField(pv);
    return f ? f->isDirty : false;
}

void CRecordset::ResetFieldFlags()
{
    for (Field& f : m_fields)
        f.isDirty = false;
    m_nEditMode = noMode;
}

void CRecordset::StoreCache()
{
    for (Field& f : m_fields) {
        f.cacheNull = f.isNull;
        if (f.kind == FieldKind::Date)
            f.cacheTs = *static_cast<TIMESTAMP_STRUCT*>(f.pv);
        else
            f.cacheText = *static_cast<std::string*>(f.pv);
    }
}

void CRecordset::RestoreCache()
{
    for (Field& f : m_fields) {
        f.isNull = f.cacheNull;
        f.isDirty = false;
        if (f.kind == FieldKind::Date)
            *static_cast<TIMESTAMP_STRUCT*>(f.pv) = f.cacheTs;
        else
            *static_cast<std::string*>(f.pv) = f.cacheText;
    }
}

void CRecordset::CheckCurrentRow() const
{
    if (m_bBOF || m_bEOF || m_bDeleted)
        ThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD);
}

void CRecordset::Edit()
{
    EndFieldSubset();
    if (!IsOpen() || !CanUpdate())
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY);
    if (m_nEditMode != noMode)
        CancelUpdate();
    CheckCurrentRow();
    // The row as the driver gave it finds it again for the update.
    LoadKeptRaw();
    for (Field& f : m_fields)
        f.isDirty = false;
    StoreCache();
    m_nEditMode = edit;
}

void CRecordset::AddNew()
{
    EndFieldSubset();
    if (!IsOpen() || !CanAppend())
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY);
    if (m_nEditMode != noMode)
        CancelUpdate();
    for (Field& f : m_fields) {
        f.savedNull = f.isNull;
        if (f.kind == FieldKind::Date) {
            f.savedTs = *static_cast<TIMESTAMP_STRUCT*>(f.pv);
            *static_cast<TIMESTAMP_STRUCT*>(f.pv) = TIMESTAMP_STRUCT{};
        } else {
            f.savedText = *static_cast<std::string*>(f.pv);
            static_cast<std::string*>(f.pv)->clear();
        }
        f.isNull = true;
        f.isDirty = false;
    }
    StoreCache();
    m_nEditMode = addnew;
}

void CRecordset::CancelUpdate()
{
    if (m_nEditMode == edit) {
        RestoreCache();
    } else if (m_nEditMode == addnew) {
        for (Field& f : m_fields) {
            f.isNull = f.savedNull;
            f.isDirty = false;
            if (f.kind == FieldKind::Date)
                *static_cast<TIMESTAMP_STRUCT*>(f.pv) = f.savedTs;
            else
                *static_cast<std::string*>(f.pv) = f.savedText;
        }
    }
    m_nEditMode = noMode;
}

bool CRecordset::MarkDirtyFields()
{
    bool any = false;
    for (Field& f : m_fields) {
        if (!f.isDirty) {
            bool changed;
            if (f.kind == FieldKind::Date)
                changed = !SameTimestamp(f.cacheTs, *static_cast<TIMESTAMP_STRUCT*>(f.pv));
            else
                changed = f.cacheText != *static_cast<std::string*>(f.pv);
            if (changed) {
                f.isDirty = true;
                f.isNull = false;
            }
        }
        any = any || f.isDirty;
    }
    return any;
}

bool CRecordset::Update()
{
    if (m_nEditMode != edit && m_nEditMode != addnew)
        ThrowDBException(AFX_SQL_ERROR_ILLEGAL_MODE);
    if (m_nEditMode == addnew && !CanAppend())
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY);
    if (m_nEditMode == edit) {
        if (!CanUpdate())
            ThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY);
        CheckCurrentRow();
    }
    if (!MarkDirtyFields())
        return false;
    {
        CFieldExchange fx(CFieldExchange::BindFieldForUpdate, this);
        DoFieldExchange(&fx);
    }
    // Whatever happens to the write, rows kept from before it may be stale.
    m_pDatabase->ForgetSnapshots();
    if (m_nEditMode == addnew) {
        WriteInsert();
        m_bBOF = m_bEOF = false;
        m_bDeleted = false;
    } else {
        WriteUpdate();
    }
    // The row now holds what was written, as the driver would give it.
    for (Field& f : m_fields) {
        f.isDirty = false;
        f.rawNull = f.isNull;
        if (f.kind == FieldKind::Date)
            f.rawTs = *static_cast<TIMESTAMP_STRUCT*>(f.pv);
        else
            f.rawText = m_pDatabase->ToDriverText(*static_cast<std::string*>(f.pv));
    }
    m_nEditMode = noMode;
    return true;
}

void CRecordset::WriteInsert()
{
    RowIdentity identity = IdentityFor(m_pDatabase->GetDBMSName());
    std::string columns;
    std::string values;
    ParamList params;
    for (const Field& f : m_fields) {
        if (!f.isDirty)
            continue;
        if (!columns.empty()) {
            columns += ", ";
            values += ", ";
        }
        columns += f.name;
        values += "?";
        if (f.kind == FieldKind::Date)
            params.AddTimestamp(f.isNull, *static_cast<TIMESTAMP_STRUCT*>(f.pv));
        else
            params.AddText(f.isNull, m_pDatabase->ToDriverText(*static_cast<std::string*>(f.pv)),
                           f.sqlType, f.columnSize, f.decimalDigits);
    }
    std::string sql = "INSERT INTO " + m_strTableName + " (" + columns + ") VALUES (" + values + ")";
    if (identity.returning)
        sql += std::string(" RETURNING ") + identity.column;
    m_strLastWriteSQL = sql;

    SQLHSTMT h = NewStatement();
    StatementGuard guard{h};
    SQLRETURN rc = params.Bind(h);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);

    m_strRowIdentity.clear();
    if (identity.returning) {
        if (SqlSucceeded(SQLFetch(h))) {
            std::string id;
            SQLRETURN rcGet = SQL_SUCCESS;
            if (GetText(h, 1, id, rcGet))
                m_strRowIdentity = id;
        }
    } else if (identity.column != nullptr) {
        SQLHSTMT q = NewStatement();
        StatementGuard qGuard{q};
        static char kLastRowid[] = "SELECT last_insert_rowid()";
        if (SqlSucceeded(SQLExecDirect(q, reinterpret_cast<SQLCHAR*>(kLastRowid), SQL_NTS)) &&
            SqlSucceeded(SQLFetch(q))) {
            std::string id;
            SQLRETURN rcGet = SQL_SUCCESS;
            if (GetText(q, 1, id, rcGet))
                m_strRowIdentity = id;
        }
    }
}

std::string CRecordset::FindRowIdentity()
{
    RowIdentity identity = IdentityFor(m_pDatabase->GetDBMSName());
    std::string where;
    ParamList params;
    for (const Field& f : m_fields) {
        if (f.kind == FieldKind::Date)
            continue;   // timestamps do not round-trip through every driver
        if (!where.empty())
            where += " AND ";
        if (f.rawNull) {
            where += f.name + " IS NULL";
        } else if (f.padded) {
            // A CHAR(n) value comes padded, while its own text conversion
            // may drop the padding: compare both without trailing blanks.
            where += std::string("RTRIM(CAST(") + f.name + " AS TEXT)) = ?";
            params.AddText(false, f.rawText.substr(0, f.rawText.find_last_not_of(' ') + 1),
                           SQL_VARCHAR, 0, 0);
        } else {
            // The text the driver gave for a column is what the DBMS's own
            // text conversion gives, so compare as text.
            where += std::string("CAST(") + f.name + " AS TEXT) = ?";
            params.AddText(false, f.rawText, SQL_VARCHAR, 0, 0);
        }
    }
    std::string sql = std::string("SELECT ") + identity.column + " FROM " + m_strTableName +
                      " WHERE " + where + " LIMIT 1";
    SQLHSTMT h = NewStatement();
    StatementGuard guard{h};
    SQLRETURN rc = params.Bind(h);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    rc = SQLFetch(h);
    if (rc == SQL_NO_DATA)
        ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    std::string id;
    SQLRETURN rcGet = SQL_SUCCESS;
    if (!GetText(h, 1, id, rcGet))
        ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    return id;
}

void CRecordset::WriteUpdate()
{
    RowIdentity identity = IdentityFor(m_pDatabase->GetDBMSName());
    std::string set;
    ParamList params;
    for (const Field& f : m_fields) {
        if (!f.isDirty)
            continue;
        if (!set.empty())
            set += ", ";
        set += f.name + " = ?";
        if (f.kind == FieldKind::Date)
            params.AddTimestamp(f.isNull, *static_cast<TIMESTAMP_STRUCT*>(f.pv));
        else
            params.AddText(f.isNull, m_pDatabase->ToDriverText(*static_cast<std::string*>(f.pv)),
                           f.sqlType, f.columnSize, f.decimalDigits);
    }
    std::string sql = "UPDATE " + m_strTableName + " SET " + set + " WHERE ";
    if (identity.column != nullptr) {
        if (m_strRowIdentity.empty())
            m_strRowIdentity = FindRowIdentity();
        sql += std::string(identity.column) + " = " + identity.param;
        params.AddText(false, m_strRowIdentity, SQL_VARCHAR, 0, 0);
        if (identity.returning)
            sql += std::string(" RETURNING ") + identity.column;
    } else {
        // No row identity known for this DBMS: every column as fetched.
        std::string where;
        for (const Field& f : m_fields) {
            if (f.kind == FieldKind::Date)
                continue;
            if (!where.empty())
                where += " AND ";
            if (f.rawNull) {
                where += f.name + " IS NULL";
            } else {
                where += f.name + " = ?";
                params.AddText(false, f.rawText, f.sqlType, f.columnSize, f.decimalDigits);
            }
        }
        sql += where;
    }
    m_strLastWriteSQL = sql;

    SQLHSTMT h = NewStatement();
    StatementGuard guard{h};
    SQLRETURN rc = params.Bind(h);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
    if (rc == SQL_NO_DATA)
        ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    if (identity.returning) {
        rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
        if (!SqlSucceeded(rc))
            ThrowStmt(rc, h);
        std::string id;
        SQLRETURN rcGet = SQL_SUCCESS;
        if (GetText(h, 1, id, rcGet))
            m_strRowIdentity = id;
    } else {
        SQLLEN rows = -1;
        if (SqlSucceeded(SQLRowCount(h, &rows)) && rows == 0)
            ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    }
}
