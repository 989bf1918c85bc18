// The application's one connection. While m_bDynaset is set every record
// set opened on it opens as a dynaset, whatever its caller asks for. It
// opens only a database that exists (an SQLite file is never created).
#pragma once

#include "platform/odbc/Database.h"

class CDynaDatabase : public CDatabase {
public:
    CDynaDatabase() = default;

    bool Open(const char* lpszDSN, bool bExclusive = false, bool bReadOnly = false,
              const char* lpszConnect = "ODBC;", bool bUseCursorLib = true) override;

    bool m_bDynaset = true;
};
