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

    SQLHENV m_henv = SQL_NULL_HENV;

private:
    bool GetDataSource(SQLUSMALLINT direction, std::string& strEntry);
};
