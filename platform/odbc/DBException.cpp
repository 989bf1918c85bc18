/*
 * Turns ODBC failures and the record-set layer's own codes into CDBException, and sorts a caught
 * one by the start of its state text. The ODBC overload walks a handle's diagnostic records and
 * builds two parallel texts, one message line and one "State:..,Native:..,Origin:.." line per
 * record. The Is... checks test only the start of the whole state text, so only the first record
 * decides them.
 */
#include "platform/odbc/DBException.h"

#include "platform/archive/AnsiText.h"

#include <sqlext.h>

#include <utility>

CDBException::CDBException(int nRetCode, std::string strError,
                           std::string strStateNativeOrigin)
    : m_nRetCode(nRetCode),
      m_strError(std::move(strError)),
      m_strStateNativeOrigin(std::move(strStateNativeOrigin))
{
}

bool CDBException::IsConstraintViolation() const
{
    // rfind from position 0 is a starts-with test: "State:23" matches any class-23 state, such as
    // 23505.
    return m_strStateNativeOrigin.rfind("State:23", 0) == 0 ||
           m_strStateNativeOrigin.rfind("State:HY000,Native:19,Origin:[SQLite]", 0) == 0;
}

bool CDBException::IsHeldByAnotherProgram() const
{
    for (const char* state : {"State:HY000,Native:5,Origin:[SQLite]",
                              "State:HY000,Native:6,Origin:[SQLite]", "State:55P03"})
        if (m_strStateNativeOrigin.rfind(state, 0) == 0)
            return true;
    return false;
}

bool CDBException::IsRefusedByRights() const
{
    for (const char* state :
         {"State:42501", "State:25006", "State:HY000,Native:8,Origin:[SQLite]"})
        if (m_strStateNativeOrigin.rfind(state, 0) == 0)
            return true;
    return false;
}

namespace {

// Splits "[unixODBC][Driver Manager]Data source not found" into its
// bracketed origin and the message itself.
void SplitOrigin(const std::string& message, std::string& origin, std::string& text)
{
    size_t pos = 0;
    // Skips leading bracketed groups: "[unixODBC][Driver Manager]Data..." moves pos 0, then 10,
    // then 26. A '[' with no ']' stops the loop and stays in the text.
    while (pos < message.size() && message[pos] == '[') {
        size_t close = message.find(']', pos);
        if (close == std::string::npos)
            break;
        pos = close + 1;
    }
    origin = message.substr(0, pos);
    text = message.substr(pos);
}

void AppendLine(std::string& to, const std::string& line)
{
    if (!to.empty())
        to += '\n';
    to += line;
}

} // namespace

void ThrowDBException(SQLRETURN nRetCode, SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::string error;
    std::string state;
    if (handle != nullptr) {
        // Records are numbered from 1; the loop ends at the first call that fails, including the
        // SQL_NO_DATA after the last record.
        for (SQLSMALLINT rec = 1;; ++rec) {
            // Five state characters plus the terminator.
            SQLCHAR sqlState[6] = {0};
            SQLINTEGER native = 0;
            SQLCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {0};
            SQLSMALLINT length = 0;
            SQLRETURN rc = SQLGetDiagRec(handleType, handle, rec, sqlState, &native,
                                         message, sizeof message, &length);
            if (!SqlSucceeded(rc))
                break;
            std::string origin;
            std::string text;
            SplitOrigin(reinterpret_cast<const char*>(message), origin, text);
            // A message may quote legacy text the database holds.
            AppendLine(error, Utf8OrAnsiToUtf8(text));
            AppendLine(state, "State:" + std::string(reinterpret_cast<const char*>(sqlState)) +
                                  ",Native:" + std::to_string(native) + ",Origin:" + origin);
        }
    }
    // With no handle, or no record read, the message falls back to the return code and the state
    // text stays empty.
    if (error.empty())
        error = "The ODBC call failed (return code " + std::to_string(nRetCode) + ").";
    throw CDBException(nRetCode, error, state);
}

void ThrowDBException(int nAfxCode)
{
    const char* text = "A database error occurred.";
    switch (nAfxCode) {
    case AFX_SQL_ERROR_CONNECT_FAIL: text = "The connection to the data source failed."; break;
    case AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY: text = "The record set can only move forward."; break;
    case AFX_SQL_ERROR_EMPTY_COLUMN_LIST: text = "The record set binds no columns."; break;
    case AFX_SQL_ERROR_ILLEGAL_MODE: text = "Update was called without AddNew or Edit."; break;
    case AFX_SQL_ERROR_NO_CURRENT_RECORD: text = "There is no current record."; break;
    case AFX_SQL_ERROR_NO_ROWS_AFFECTED: text = "The record to update was not found; it may have been changed or deleted."; break;
    case AFX_SQL_ERROR_RECORDSET_READONLY: text = "The record set is read-only."; break;
    case AFX_SQL_ERROR_NO_DATA_FOUND: text = "The record set has no further rows in that direction."; break;
    // Codes not listed keep the general text.
    default: break;
    }
    // Own codes carry an empty state and origin with the code as native, e.g.
    // "State:,Native:1008,Origin:", so none of the Is... checks match them.
    throw CDBException(nAfxCode, text, "State:,Native:" + std::to_string(nAfxCode) + ",Origin:");
}
