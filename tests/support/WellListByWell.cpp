/*
 * Rebuilds the survey list the slow way, with one survey query per well in WELL_NAME order. It
 * then puts rows with equal names in UWI order so the list can be compared with another one.
 */
#include "tests/support/WellListByWell.h"

#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"
#include "data/WellSet.h"

#include <algorithm>

namespace tvtest {

std::vector<NameAndUwi> OneQueryPerWell(CDatabase* pDatabase)
{
    std::vector<NameAndUwi> out;
    CWellSet wells;
    wells.m_pDatabase = pDatabase;
    wells.m_strSort = "WELL_NAME";
    CDirSurveySet survey;
    survey.m_pDatabase = pDatabase;
    wells.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    for (; !wells.IsEOF(); wells.MoveNext()) {
        // The single survey set is reopened with each well's filter, so the previous well's query
        // is closed first.
        if (survey.IsOpen())
            survey.Close();
        survey.m_strFilter = "UWI = " + SqlQuote(wells.m_strUWI) +
                             " AND (PROGNOSIS <> 'y' OR PROGNOSIS IS NULL) AND ID = 'SYSTEM'";
        survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        if (!survey.IsEOF())
            out.emplace_back(wells.m_strWellName, wells.m_strUWI);
    }
    return out;
}

std::vector<NameAndUwi> TiesByUwi(std::vector<NameAndUwi> rows)
{
    for (auto run = rows.begin(); run != rows.end();) {
        auto end = std::find_if(run, rows.end(),
                                [&](const NameAndUwi& r) { return r.first != run->first; });
        // Names are equal within the run, so pair ordering sorts by UWI: (A,2),(A,1),(B,0) becomes
        // (A,1),(A,2),(B,0).
        std::sort(run, end);
        run = end;
    }
    return rows;
}

}  // namespace tvtest
