/*
 * Wraps one ODBC environment handle, allocated in the constructor and freed in the destructor, for
 * walking the driver manager's list of data sources and reading odbc.ini keys. GetFirstDataSource
 * starts the walk and GetNextDataSource continues it. Both go through GetDataSource, which formats
 * each entry as the name followed by the description in parentheses.
 */
#include "data/DataSource.h"

#include "platform/odbc/DBException.h"

#include <odbcinst.h>
#include <sqlext.h>

#include <new>

CDataSource::CDataSource()
{
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv))) {
        m_henv = SQL_NULL_HENV;
        throw std::bad_alloc();
    }
    // ODBC 3 behaviour is declared on the new environment before any call uses it.
    SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

CDataSource::~CDataSource()
{
    if (m_henv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
}

bool CDataSource::GetFirstDataSource(std::string& strEntry)
{
    return GetDataSource(SQL_FETCH_FIRST, strEntry);
}

bool CDataSource::GetNextDataSource(std::string& strEntry)
{
    return GetDataSource(SQL_FETCH_NEXT, strEntry);
}

bool CDataSource::GetDataSource(SQLUSMALLINT direction, std::string& strEntry)
{
    if (m_henv == SQL_NULL_HENV)
        return false;
    SQLCHAR name[32] = {0};
    SQLCHAR description[255] = {0};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLRETURN rc = SQLDataSources(m_henv, direction, name, sizeof name, &nameLength,
                                  description, sizeof description, &descriptionLength);
    // The end of the list returns false and leaves strEntry as it was.
    if (rc == SQL_NO_DATA)
        return false;
    if (!SqlSucceeded(rc))
        ThrowDBException(rc, SQL_HANDLE_ENV, m_henv);
    strEntry = reinterpret_cast<const char*>(name);
    strEntry += " (";
    strEntry += reinterpret_cast<const char*>(description);
    strEntry += ")";
    return true;
}

std::string CDataSource::GetDataSourceKey(const std::string& strDSN, const std::string& strKey)
{
    char value[4096] = {0};
    const int n = SQLGetPrivateProfileString(strDSN.c_str(), strKey.c_str(), "", value,
                                             sizeof value, "odbc.ini");
    // The return value is the count of characters copied, so 0, a missing key, gives an empty
    // string.
    return n > 0 ? std::string(value) : std::string();
}

std::string CDataSource::GetSQLiteFile(const std::string& strDSN)
{
    std::string file = GetDataSourceKey(strDSN, "Database");
    // A URI filename: "file:/path?mode=ro", "file:///path".
    if (file.rfind("file:", 0) == 0) {
        file.erase(0, 5);
        if (file.rfind("//", 0) == 0) {
            const auto slash = file.find('/', 2);
            // When no slash follows the "//", the whole rest is erased and the result is empty.
            file.erase(0, slash == std::string::npos ? file.size() : slash);
        }
        file = file.substr(0, file.find('?'));
    }
    return file;
}
