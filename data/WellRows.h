// One well's row of QX_WELL as a plain row: whether the well exists and
// the name it goes by, for the application's messages and checks.
#pragma once

#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct WellRow {
    std::string strName;   // WELL_NAME; empty when NULL
    std::string strUWI;
};

// The rows of QX_WELL with this UWI, with the texts a well record set
// reads. dwOptions are the open options (CRecordset::readDatabase where
// the answer decides a write).
RowsRead<WellRow> ReadWell(CDatabase* pDatabase, const std::string& strUWI,
                           unsigned long dwOptions = CRecordset::none);
