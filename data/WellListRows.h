// The wells Select Survey offers, as plain rows: every well that has a
// SYSTEM survey that is not a prognosis, read by one statement.
#pragma once

#include "data/DirSurveySet.h"
#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct WellListRow {
    std::string strName;   // WELL_NAME; empty when NULL
    std::string strUWI;
};

// The wells of QX_WELL with such a survey, in the order of WELL_NAME as
// the database sorts it (its collation: case, NULL names and the padding
// of CHAR(n) names are the database's own). A well row is listed once
// however many such surveys it has; duplicate well rows each once. The
// texts are those a well record set reads.
RowsRead<WellListRow> ReadWellList(CDatabase* pDatabase);
