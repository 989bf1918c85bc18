// Lists the ODBC data sources (user and system) as "name (description)".
// A connection object that is never opened.
#pragma once

#include "data/DynaDatabase.h"

#include <sql.h>

#include <string>

class CDataSource : public CDynaDatabase {
public:
    // Throws std::bad_alloc when no environment can be had.
    CDataSource();
    ~CDataSource() override;

    // False at the end of the list; throws CDBException on a driver-manager
    // error.
    bool GetFirstDataSource(std::string& strEntry);
    bool GetNextDataSource(std::string& strEntry);

    // A key of a data source's own entry (its "Database", ...) as the driver
    // manager reads it from the odbc.ini files; empty when not given.
    static std::string GetDataSourceKey(const std::string& strDSN, const std::string& strKey);
    // The file an SQLite data source opens, as its "Database" gives it (a
    // "file:" name without its options); empty when it names none.
    static std::string GetSQLiteFile(const std::string& strDSN);

    SQLHENV m_henv = SQL_NULL_HENV;

private:
    bool GetDataSource(SQLUSMALLINT direction, std::string& strEntry);
};
