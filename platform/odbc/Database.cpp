#include "platform/odbc/Database.h"

#include "platform/archive/AnsiText.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/Recordset.h"

#include <sqlext.h>

#include <cstring>

namespace {

// Frees a statement handle when it goes out of scope.
struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementHandle()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// The session's client encoding as PostgreSQL names it ("UTF8",
// "WIN1252", ...); empty when it cannot be asked.
std::string ClientEncoding(SQLHDBC hdbc)
{
    StatementHandle stmt;
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &stmt.h)))
        return std::string();
    static char kShow[] = "SHOW client_encoding";
    SQLCHAR value[64] = {0};
    SQLLEN ind = 0;
    if (!SqlSucceeded(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(kShow), SQL_NTS)) ||
        !SqlSucceeded(SQLFetch(stmt.h)) ||
        !SqlSucceeded(SQLGetData(stmt.h, 1, SQL_C_CHAR, value, sizeof value, &ind)) ||
        ind == SQL_NULL_DATA)
        return std::string();
    return reinterpret_cast<const char*>(value);
}

}  // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase()
{
    Close();
}

std::string CDatabase::BuildConnectString(const char* lpszDSN, const char* lpszConnect)
{
    std::string connect = lpszConnect ? lpszConnect : "";
    static const char kPrefix[] = "ODBC;";
    if (connect.compare(0, sizeof kPrefix - 1, kPrefix) == 0)
        connect.erase(0, sizeof kPrefix - 1);
    if (lpszDSN != nullptr && *lpszDSN != '\0') {
        connect += ";DSN=";
        connect += lpszDSN;
    }
    return connect;
}

void CDatabase::FreeHandles()
{
    if (m_hdbc != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
    }
    if (m_henvConnection != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_henvConnection);
        m_henvConnection = SQL_NULL_HENV;
    }
}

bool CDatabase::Open(const char* lpszDSN, bool /*bExclusive*/, bool bReadOnly,
                     const char* lpszConnect, bool bUseCursorLib)
{
    Close();
    m_bReadOnly = bReadOnly;
    m_strConnectRequested = BuildConnectString(lpszDSN, lpszConnect);

    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henvConnection);
    if (!SqlSucceeded(rc)) {
        m_henvConnection = SQL_NULL_HENV;
        ThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL);
    }
    SQLSetEnvAttr(m_henvConnection, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC hdbc = SQL_NULL_HDBC;
    rc = SQLAllocHandle(SQL_HANDLE_DBC, m_henvConnection, &hdbc);
    if (!SqlSucceeded(rc)) {
        try {
            ThrowDBException(rc, SQL_HANDLE_ENV, m_henvConnection);
        } catch (...) {
            FreeHandles();
            throw;
        }
    }
    m_hdbc = hdbc;

    SQLSetConnectAttr(m_hdbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_dwLoginTimeout)), 0);
    // Both drivers scroll by themselves; the cursor library is only taken
    // where a driver cannot.
    if (bUseCursorLib)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_ODBC_CURSORS,
                          reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_IF_NEEDED), 0);
    if (bReadOnly)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);

    // No window to prompt in: a missing detail is the driver's error.
    SQLCHAR out[1024] = {0};
    SQLSMALLINT outLength = 0;
    std::string in = m_strConnectRequested;
    rc = SQLDriverConnect(m_hdbc, nullptr,
                          reinterpret_cast<SQLCHAR*>(in.data()),
                          static_cast<SQLSMALLINT>(in.size()), out, sizeof out,
                          &outLength, SQL_DRIVER_NOPROMPT);
    if (rc == SQL_NO_DATA) {
        FreeHandles();
        return false;
    }
    if (!SqlSucceeded(rc)) {
        try {
            ThrowDBException(rc, SQL_HANDLE_DBC, m_hdbc);
        } catch (...) {
            FreeHandles();
            throw;
        }
    }
    m_strConnect = reinterpret_cast<const char*>(out);

    SQLCHAR info[256] = {0};
    SQLSMALLINT infoLength = 0;
    if (SqlSucceeded(SQLGetInfo(m_hdbc, SQL_DBMS_NAME, info, sizeof info, &infoLength)))
        m_strDBMSName = reinterpret_cast<const char*>(info);
    std::memset(info, 0, sizeof info);
    if (SqlSucceeded(SQLGetInfo(m_hdbc, SQL_DATABASE_NAME, info, sizeof info, &infoLength)))
        m_strDatabaseName = reinterpret_cast<const char*>(info);
    m_bWindows1252 =
        m_strDBMSName.rfind("PostgreSQL", 0) == 0 && ClientEncoding(m_hdbc) == "WIN1252";
    return true;
}

std::string CDatabase::ToDriverText(const std::string& text) const
{
    return m_bWindows1252 ? Utf8ToAnsi(text) : text;
}

std::string CDatabase::FromDriverText(const std::string& text) const
{
    return m_bWindows1252 ? AnsiToUtf8(text) : Utf8OrAnsiToUtf8(text);
}

void CDatabase::ExecuteSQL(const std::string& sql)
{
    StatementHandle stmt;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt.h);
    if (!SqlSucceeded(rc))
        ThrowDBException(rc, SQL_HANDLE_DBC, m_hdbc);
    std::string text = ToDriverText(sql);
    rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(text.data()),
                       static_cast<SQLINTEGER>(text.size()));
    // Whatever the statement did, rows kept from before it may be stale.
    m_snapshots.Clear();
    if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
        ThrowDBException(rc, SQL_HANDLE_STMT, stmt.h);
}

void CDatabase::Close()
{
    while (!m_openSets.empty())
        (*m_openSets.begin())->Close();
    m_snapshots.Clear();
    if (m_hdbc != SQL_NULL_HDBC)
        SQLDisconnect(m_hdbc);
    FreeHandles();
    m_strConnect.clear();
    m_strDBMSName.clear();
    m_strDatabaseName.clear();
    m_bWindows1252 = false;
}
