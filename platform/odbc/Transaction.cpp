#include "platform/odbc/Transaction.h"

#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/Statement.h"

#include <sqlext.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

void SetAutocommit(CDatabase& db, bool bOn)
{
    const SQLULEN mode = bOn ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    const SQLRETURN rc = SQLSetConnectAttr(db.m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                           reinterpret_cast<SQLPOINTER>(mode), SQL_IS_UINTEGER);
    if (!SqlSucceeded(rc) && !bOn)
        ThrowDBException(rc, SQL_HANDLE_DBC, db.m_hdbc);
}

// The key of the advisory lock every viewer's save of a table takes on
// PostgreSQL: one number per table, the same in every viewer (FNV-1a of
// its name).
std::string AdvisoryKey(const std::string& strTable)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : "tolvane:" + strTable) {
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 1099511628211ull;
    }
    return std::to_string(static_cast<std::int64_t>(hash));
}

// The lock wait of a command, and the lock that keeps the viewers' saves of
// the table apart: it needs no rights on the table.
void LockForViewers(CDatabase& db, const std::string& strTable)
{
    const long long wait = CDatabase::kCommandLockWait.count();
    db.ExecuteSQL("SET LOCAL lock_timeout = " + std::to_string(wait));
    db.ExecuteSQL("SELECT pg_advisory_xact_lock(" + AdvisoryKey(strTable) + ")");
}

}  // namespace

CTransaction::CTransaction(CDatabase& db) : m_db(db)
{
    Begin(std::string());
}

CTransaction::CTransaction(CDatabase& db, const std::string& strTable) : m_db(db)
{
    Begin(strTable);
}

CTransaction::~CTransaction()
{
    End(false);
}

void CTransaction::Begin(const std::string& strLockedTable)
{
    const std::string& dbms = m_db.GetDBMSName();
    m_bByStatement = !strLockedTable.empty() && StartsWithNoCase(dbms, "SQLite");
    if (m_bByStatement) {
        // The driver leaves a transaction begun by statement alone while
        // its autocommit is on.
        m_db.ExecuteSQL("BEGIN IMMEDIATE");
        m_bActive = true;
        return;
    }
    SetAutocommit(m_db, false);
    m_bActive = true;
    if (!strLockedTable.empty() && StartsWithNoCase(dbms, "PostgreSQL")) {
        try {
            // Viewers keep apart by the advisory lock, whatever their rights;
            // other programs' writes by the table lock, where the user's
            // rights allow it (a user who may only add rows may not take
            // it). A refused table lock ends the transaction as the driver
            // is set to; it begins again with the advisory lock alone.
            LockForViewers(m_db, strLockedTable);
            try {
                m_db.ExecuteSQL("LOCK TABLE " + strLockedTable + " IN SHARE ROW EXCLUSIVE MODE");
            } catch (const CDBException& e) {
                if (!e.IsRefusedByRights())
                    throw;
                SQLEndTran(SQL_HANDLE_DBC, m_db.m_hdbc, SQL_ROLLBACK);
                LockForViewers(m_db, strLockedTable);
            }
        } catch (const CDBException&) {
            End(false);
            throw;
        }
    }
}

void CTransaction::End(bool bCommit)
{
    if (!m_bActive)
        return;
    m_bActive = false;
    // Rows read inside a transaction rolled back may be gone with it.
    if (!bCommit)
        m_db.ForgetSnapshots();
    if (m_bByStatement) {
        if (bCommit) {
            m_db.ExecuteSQL("COMMIT");
            return;
        }
        try {
            m_db.ExecuteSQL("ROLLBACK");
        } catch (const CDBException&) {
            // Nothing left to roll back (the connection broke).
        }
        return;
    }
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_db.m_hdbc, bCommit ? SQL_COMMIT : SQL_ROLLBACK);
    if (bCommit && !SqlSucceeded(rc)) {
        try {
            ThrowDBException(rc, SQL_HANDLE_DBC, m_db.m_hdbc);
        } catch (...) {
            SQLEndTran(SQL_HANDLE_DBC, m_db.m_hdbc, SQL_ROLLBACK);
            SetAutocommit(m_db, true);
            throw;
        }
    }
    SetAutocommit(m_db, true);
}

void CTransaction::Commit()
{
    try {
        End(true);
    } catch (const CDBException&) {
        if (m_bByStatement) {
            try {
                m_db.ExecuteSQL("ROLLBACK");
            } catch (const CDBException&) {
            }
        }
        throw;
    }
}

void CTransaction::Rollback()
{
    End(false);
}
