// Writing through a record set: AddNew or Edit, Update. Only the columns
// that changed are written, values always as parameters; an edited row is
// found again by the driver's row identity.
#include "platform/odbc/Recordset.h"

#include "platform/odbc/Statement.h"

#include <algorithm>
#include <memory>

namespace {

// Compares every member, so a date that changed only in its fraction still counts as changed;
// MarkDirtyFields uses this against the cached value.
bool SameTimestamp(const TIMESTAMP_STRUCT& a, const TIMESTAMP_STRUCT& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.fraction == b.fraction;
}

// How a DBMS names one row for a later UPDATE.
struct RowIdentity {
    const char* column = nullptr;   // selected to learn a row's identity
    const char* param = nullptr;    // compared with a bound identity
    bool returning = false;         // UPDATE/INSERT ... RETURNING <column>
    bool castText = false;          // compare values as CAST(col AS TEXT)
};

// SQLite and PostgreSQL get a row identity; any other DBMS name leaves column null, so WriteInsert
// reads no identity and WriteUpdate matches the row on every fetched non-date column instead.
// FindRowIdentity is reached only when column is set.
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

// Only these four types have their text trimmed by WithoutZeroFraction; DECIMAL and NUMERIC keep
// the text as given.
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
    // "100.00": nothing but zeros after the dot, and the first digit (at 0) comes before the dot
    // (at 3), so "100" is returned. "100.50" finds '5' and is returned as is; ".00" has its first
    // digit after the dot and also stays, so no empty text is sent.
    const size_t dot = text.find('.');
    if (dot == std::string::npos || text.find_first_not_of('0', dot + 1) != std::string::npos)
        return text;
    const size_t digits = text.find_first_of("0123456789");
    return digits < dot ? text.substr(0, dot) : text;
}

} // namespace

// Parameters bound to one statement; the buffers live as long as it runs.
class ParamList {
public:
    // Each parameter is allocated by itself, so the addresses of its text and indicator stay fixed
    // as the vector grows; SQLBindParameter keeps those addresses until the statement runs.
    void AddText(bool isNull, const std::string& text, SQLSMALLINT sqlType,
                 SQLULEN columnSize, SQLSMALLINT digits)
    {
        auto p = std::make_unique<Param>();
        p->text = IsIntegerType(sqlType) ? WithoutZeroFraction(text) : text;
        // A null parameter still keeps its text; the driver ignores it because of SQL_NULL_DATA.
        p->ind = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(p->text.size());
        p->cType = SQL_C_CHAR;
        p->sqlType = sqlType;
        // The declared size is never below the text's length or 1: a column size of 0 with "abc"
        // gives 3, with "" gives 1.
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
        // 19 is the length of "yyyy-mm-dd hh:mm:ss"; a nonzero fraction adds a dot and nine digits
        // (29) with scale 9, as ODBC's fraction is in nanoseconds.
        p->columnSize = ts.fraction ? 29 : 19;
        p->digits = ts.fraction ? 9 : 0;
        m_params.push_back(std::move(p));
    }
    // Parameters are numbered from 1 in the order they were added, so callers must add them in the
    // order the ? markers appear in the SQL. The first failing bind returns its code at once.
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

namespace {

// Binds the parameters to h and runs sql on it: the driver's answer.
SQLRETURN BindAndRun(SQLHSTMT h, ParamList& params, std::string& sql)
{
    // sql is taken by non-const reference because SQLExecDirect wants a non-const pointer; its
    // length is passed, so no terminator is needed.
    const SQLRETURN rc = params.Bind(h);
    if (!SqlSucceeded(rc))
        return rc;
    return SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()));
}

// The first column of the row h stands on, as the row's identity: true when
// it has one.
bool ReadIdentity(SQLHSTMT h, std::string& identity)
{
    // identity is assigned only after a successful read, so a failed read leaves the caller's
    // earlier value untouched.
    std::string id;
    SQLRETURN rc = SQL_SUCCESS;
    if (!ReadColumnText(h, 1, id, rc))
        return false;
    identity = id;
    return true;
}

} // namespace

// Text goes through ToDriverText and keeps the field's SQL type, size and digits, so integer
// columns get the zero-fraction trimming.
void CRecordset::AddValueParam(ParamList& params, const Field& f) const
{
    if (f.kind == FieldKind::Date)
        params.AddTimestamp(f.isNull, *static_cast<TIMESTAMP_STRUCT*>(f.pv));
    else
        params.AddText(f.isNull, m_pDatabase->ToDriverText(*static_cast<std::string*>(f.pv)),
                       f.sqlType, f.columnSize, f.decimalDigits);
}

bool CRecordset::CanUpdate() const
{
    // appendOnly blocks edits here but not appends: CanAppend checks readOnly alone.
    return IsOpen() && m_bUpdatableSQL && !(m_dwOptions & (readOnly | appendOnly)) &&
           m_pDatabase->CanUpdate();
}

bool CRecordset::CanAppend() const
{
    return IsOpen() && m_bUpdatableSQL && !(m_dwOptions & readOnly) && m_pDatabase->CanUpdate();
}

// The values captured here are what MarkDirtyFields compares against and what RestoreCache puts
// back on cancelling an edit.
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
    // Ending a subset first puts the full row back into every member before the cache is taken;
    // otherwise the cache would hold the subset's partial texts.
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
    // The members are saved apart from the cache so CancelUpdate can return to the row the set
    // stood on. They are then emptied and made null, and StoreCache records these empty values, so
    // only members assigned afterwards become dirty.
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
    // In any other mode nothing is restored; the mode is just reset.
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

// A field already dirty stays dirty. A member that differs from its cached value becomes dirty and
// not null: after AddNew a member set to "abc" is written, while one left empty stays null and is
// left out of the INSERT.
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

// When nothing changed, false is returned with no write and the edit mode stays as it was.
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
    m_pDatabase->ForgetSnapshots(m_strTableName);
    if (m_nEditMode == addnew) {
        WriteInsert();
        // After an insert the set counts as standing on a row, the new one.
        m_bBOF = m_bEOF = false;
        m_bDeleted = false;
    } else {
        WriteUpdate();
    }
    m_pDatabase->TellFollowerOfWrite();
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
    // Column names, ? markers and parameters are appended together, keeping their order matched.
    // Update has already returned when no field is dirty, so the lists are never empty here.
    for (const Field& f : m_fields) {
        if (!f.isDirty)
            continue;
        if (!columns.empty()) {
            columns += ", ";
            values += ", ";
        }
        columns += f.name;
        values += "?";
        AddValueParam(params, f);
    }
    std::string sql = "INSERT INTO " + m_strTableName + " (" + columns + ") VALUES (" + values + ")";
    if (identity.returning)
        sql += std::string(" RETURNING ") + identity.column;
    m_strLastWriteSQL = sql;

    SQLHSTMT h = NewStatement(CDatabase::StatementUse::Write);
    StatementGuard guard{h};
    SQLRETURN rc = BindAndRun(h, params, sql);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);

    m_strRowIdentity.clear();
    // PostgreSQL hands back the ctid as the INSERT's result row; SQLite is asked for
    // last_insert_rowid on a second statement. If either read fails the identity stays empty and
    // WriteUpdate falls back to FindRowIdentity.
    if (identity.returning) {
        if (SqlSucceeded(SQLFetch(h)))
            ReadIdentity(h, m_strRowIdentity);
    } else if (identity.column != nullptr) {
        SQLHSTMT q = NewStatement();
        StatementGuard qGuard{q};
        // A non-const array because SQLExecDirect takes a non-const pointer.
        static char kLastRowid[] = "SELECT last_insert_rowid()";
        if (SqlSucceeded(SQLExecDirect(q, reinterpret_cast<SQLCHAR*>(kLastRowid), SQL_NTS)) &&
            SqlSucceeded(SQLFetch(q)))
            ReadIdentity(q, m_strRowIdentity);
    }
}

// Every non-date column is compared with its raw value, and LIMIT 1 takes just one row when
// several match. No match throws AFX_SQL_ERROR_NO_ROWS_AFFECTED.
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
            // Trailing blanks are cut: "AB  " has its last non-blank at 1, so "AB" is bound; an
            // all-blank value gives npos + 1 = 0, an empty text.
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
    SQLRETURN rc = BindAndRun(h, params, sql);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    rc = SQLFetch(h);
    if (rc == SQL_NO_DATA)
        ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    if (!SqlSucceeded(rc))
        ThrowStmt(rc, h);
    std::string id;
    if (!ReadIdentity(h, id))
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
        AddValueParam(params, f);
    }
    // The SET values are bound before the identity or WHERE values, matching the order of the ?
    // markers.
    std::string sql = "UPDATE " + m_strTableName + " SET " + set + " WHERE ";
    if (identity.column != nullptr) {
        // An identity kept from an insert or an earlier update is reused; only when none is known
        // is the row looked up.
        if (m_strRowIdentity.empty())
            m_strRowIdentity = FindRowIdentity();
        sql += std::string(identity.column) + " = " + identity.param;
        params.AddText(false, m_strRowIdentity, SQL_VARCHAR, 0, 0);
        // A PostgreSQL update moves the row to a new ctid, so the identity is read back to keep
        // later updates on the same row.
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

    SQLHSTMT h = NewStatement(CDatabase::StatementUse::Write);
    StatementGuard guard{h};
    SQLRETURN rc = BindAndRun(h, params, sql);
    // ODBC 3 drivers return SQL_NO_DATA from a searched UPDATE that touched no row.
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
        ReadIdentity(h, m_strRowIdentity);
    } else {
        // Only a reported count of 0 throws; -1 (count unknown) is accepted.
        SQLLEN rows = -1;
        if (SqlSucceeded(SQLRowCount(h, &rows)) && rows == 0)
            ThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED);
    }
}
