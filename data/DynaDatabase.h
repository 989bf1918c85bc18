// The application's one connection. While m_bDynaset is set every record
// set opened on it opens as a dynaset, whatever its caller asks for.
#pragma once

#include "platform/odbc/Database.h"

class CDynaDatabase : public CDatabase {
public:
    CDynaDatabase() = default;

    bool Open(const char* lpszDSN, bool bExclusive = false, bool bReadOnly = false,
              const char* lpszConnect = "ODBC;", bool bUseCursorLib = true) override;

    bool m_bDynaset = true;
};
