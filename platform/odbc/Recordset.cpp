#include "platform/odbc/Recordset.h"

#include "platform/archive/AnsiText.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// What a record set's text member gets from a fetched column. Text that is
// not UTF-8 was written by an old Windows client: it is read as
// Windows-1252. A padded CHAR(n) value loses the blanks that pad it. At
// most nMaxLength bytes are kept, never half a character.
std::string FetchedText(const std::string& raw, bool padded, int nMaxLength)
{
    std::string text = Utf8OrAnsiToUtf8(raw);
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
    ThrowDBException(rc, SQL_HANDLE_STMT, hstmt);
}

SQLHSTMT CRecordset::NewStatement() const
{
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &h);
    if (!SqlSucceeded(rc))
        ThrowDBException(rc, SQL_HANDLE_DBC, m_pDatabase->m_hdbc);
    return h;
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

    Execute();
    m_pDatabase->m_openSets.insert(this);
    return true;
}

bool CRecordset::Requery()
{
    if (!IsOpen())
        ThrowDBException(AFX_SQL_ERROR_ILLEGAL_MODE);
    SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
    m_hstmt = SQL_NULL_HSTMT;
    m_pDatabase->m_openSets.erase(this);
    Execute();
    m_pDatabase->m_openSets.insert(this);
    return true;
}

void CRecordset::BuildSelect(const char* lpszSQL)
{
    std::string source = (lpszSQL && *lpszSQL) ? std::string(lpszSQL) : GetDefaultSQL();
    std::string sql;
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
        sql += " FROM " + source;
        m_strTableName = source;
        m_bUpdatableSQL = true;
    }
    if (!m_strFilter.empty())
        sql += " WHERE " + m_strFilter;
    if (!m_strSort.empty())
        sql += " ORDER BY " + m_strSort;
    m_strSQL = sql;
}

void CRecordset::Execute()
{
    m_bBOF = m_bEOF = true;
    m_bDeleted = false;
    m_nEditMode = noMode;
    m_strRowIdentity.clear();
    BuildSelect(m_strOpenSQL.c_str());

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
    rc = SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(m_strSQL.data()),
                       static_cast<SQLINTEGER>(m_strSQL.size()));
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
    m_hstmt = h;
    guard.h = SQL_NULL_HSTMT;
    try {
        DescribeColumns();
        if (Fetch(m_nOpenType == forwardOnly ? SQL_FETCH_NEXT : SQL_FETCH_FIRST, 0))
            m_bBOF = m_bEOF = false;
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        throw;
    }
}

void CRecordset::DescribeColumns()
{
    const bool padsText = PadsFixedLengthText(m_pDatabase->GetDBMSName());
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        SQLCHAR name[256];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT nullable = 0;
        SQLRETURN rc = SQLDescribeCol(m_hstmt, static_cast<SQLUSMALLINT>(i + 1), name,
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

void CRecordset::Close()
{
    if (m_hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        if (m_pDatabase)
            m_pDatabase->m_openSets.erase(this);
    }
    m_bBOF = m_bEOF = true;
    m_bDeleted = false;
    m_nEditMode = noMode;
    m_strRowIdentity.clear();
}

bool CRecordset::Fetch(SQLSMALLINT orientation, SQLLEN offset)
{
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
        value = FetchedText(f.rawText, f.padded, nMaxLength);
        break;
    case CFieldExchange::BindFieldForUpdate:
        break;
    }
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
    if (!IsOpen() || !CanUpdate())
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY);
    if (m_nEditMode != noMode)
        CancelUpdate();
    CheckCurrentRow();
    for (Field& f : m_fields)
        f.isDirty = false;
    StoreCache();
    m_nEditMode = edit;
}

void CRecordset::AddNew()
{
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
    if (m_nEditMode == addnew) {
        WriteInsert();
        m_bBOF = m_bEOF = false;
        m_bDeleted = false;
    } else {
        WriteUpdate();
    }
    // The row now holds what was written.
    for (Field& f : m_fields) {
        f.isDirty = false;
        f.rawNull = f.isNull;
        if (f.kind == FieldKind::Date)
            f.rawTs = *static_cast<TIMESTAMP_STRUCT*>(f.pv);
        else
            f.rawText = *static_cast<std::string*>(f.pv);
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
            params.AddText(f.isNull, *static_cast<std::string*>(f.pv), f.sqlType, f.columnSize,
                           f.decimalDigits);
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
            params.AddText(f.isNull, *static_cast<std::string*>(f.pv), f.sqlType, f.columnSize,
                           f.decimalDigits);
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
