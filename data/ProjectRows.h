// The projects of QX_PROJECT whose primary well is a given well, as plain
// rows: what the window title is named after.
#pragma once

#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct ProjectRow {
    std::string strID;   // the project's ID
};

// The projects whose PRIMARY_UWI is this UWI, in the order the database
// gives them, with the texts a project record set reads.
RowsRead<ProjectRow> ReadProjectsOfWell(CDatabase* pDatabase, const std::string& strUWI);
