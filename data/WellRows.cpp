/*
 * Reads the QX_WELL rows whose UWI equals the given text, quoted into the filter, as plain name
 * and UWI pairs.
 */
#include "data/WellRows.h"

#include "data/SqlQuote.h"
#include "data/WellSet.h"

RowsRead<WellRow> ReadWell(CDatabase* pDatabase, const std::string& strUWI,
                           unsigned long dwOptions)
{
    CWellSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = "UWI = " + SqlQuote(strUWI);
    return ReadRows<WellRow>(
        set, [](const CWellSet& s) { return WellRow{s.m_strWellName, s.m_strUWI}; }, dwOptions);
}
