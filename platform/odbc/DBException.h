// Database errors: what the driver reported (its text and state), or one of
// the record-set layer's own checks (the codes below).
#pragma once

#include <sql.h>

#include <exception>
#include <string>

// The record-set layer's own error codes, carried in m_nRetCode.
constexpr int AFX_SQL_ERROR = 1000;
constexpr int AFX_SQL_ERROR_CONNECT_FAIL = 1001;
constexpr int AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY = 1002;
constexpr int AFX_SQL_ERROR_EMPTY_COLUMN_LIST = 1003;
constexpr int AFX_SQL_ERROR_ILLEGAL_MODE = 1005;
constexpr int AFX_SQL_ERROR_NO_CURRENT_RECORD = 1007;
constexpr int AFX_SQL_ERROR_NO_ROWS_AFFECTED = 1008;
constexpr int AFX_SQL_ERROR_RECORDSET_READONLY = 1009;
constexpr int AFX_SQL_ERROR_NO_DATA_FOUND = 1016;

class CDBException : public std::exception {
public:
    CDBException() = default;
    CDBException(int nRetCode, std::string strError,
                 std::string strStateNativeOrigin = std::string());

    const char* what() const noexcept override { return m_strError.c_str(); }

    // The DBMS refused a row for a key or another constraint: SQLSTATE class
    // 23, or SQLite's constraint error, which its driver reports as HY000
    // with the native code 19.
    bool IsConstraintViolation() const;

    // Another program holds the database (or the table) for writing and did
    // not let go within the wait: SQLite's "database is locked" or "table
    // is locked" (native 5 or 6, reported as HY000), PostgreSQL's lock not
    // available (55P03, a lock wait that ran out).
    bool IsHeldByAnotherProgram() const;

    // The database refused a write for the user's rights: PostgreSQL's
    // insufficient privilege (42501) or read-only transaction (25006),
    // SQLite's read-only database (native 8, reported as HY000).
    bool IsRefusedByRights() const;

    // An ODBC return code (SQL_ERROR, ...) or one of the codes above.
    int m_nRetCode = 0;
    // The driver's message(s) without their "[vendor][component]" prefix,
    // one line per diagnostic record.
    std::string m_strError;
    // "State:42S02,Native:1,Origin:[unixODBC][Driver]", one line per record.
    std::string m_strStateNativeOrigin;
    // The connection broke (the server went away or stopped): nothing more
    // can be asked of it until it is opened again.
    bool m_bConnectionLost = false;
};

// Throws the diagnostics of an ODBC handle after nRetCode failed.
[[noreturn]] void ThrowDBException(SQLRETURN nRetCode, SQLSMALLINT handleType,
                                   SQLHANDLE handle);
// Throws one of the layer's own codes with its standard text.
[[noreturn]] void ThrowDBException(int nAfxCode);

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO.
inline bool SqlSucceeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}
