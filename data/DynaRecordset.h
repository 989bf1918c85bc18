// Pass-through layer between the framework's record set and CExtRecordset.
#pragma once

#include "platform/odbc/Recordset.h"

class CDynaRecordset : public CRecordset {
public:
    explicit CDynaRecordset(CDatabase* pDatabase = nullptr) : CRecordset(pDatabase) {}

    bool Open(unsigned nOpenType = AFX_DB_USE_DEFAULT_TYPE, const char* lpszSQL = nullptr,
              unsigned long dwOptions = none) override;
};
