/*
 * Reads the ID of every project whose PRIMARY_UWI is the well, through ReadRows, which catches a
 * database error into the result.
 */
#include "data/ProjectRows.h"

#include "data/ProjectSet.h"
#include "data/SqlQuote.h"

RowsRead<ProjectRow> ReadProjectsOfWell(CDatabase* pDatabase, const std::string& strUWI)
{
    CProjectSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = "PRIMARY_UWI = " + SqlQuote(strUWI);
    return ReadRows<ProjectRow>(set, [](const CProjectSet& s) { return ProjectRow{s.m_strID}; });
}
