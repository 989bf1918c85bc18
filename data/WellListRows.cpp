#include "data/WellListRows.h"

#include "data/ExtRecordset.h"

namespace {

// The two columns of QX_WELL the list shows, bound as CWellSet binds them,
// so that each text reads as it does there.
class CWellNameSet : public CExtRecordset {
public:
    explicit CWellNameSet(CDatabase* pDatabase) : CExtRecordset(pDatabase) { m_nFields = 2; }

    std::string GetDefaultSQL() override { return "QX_WELL"; }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
        RFX_Text(pFX, "WELL_NAME", m_strWellName, 255, SQL_VARCHAR);
    }

    std::string m_strUWI;
    std::string m_strWellName;
};

}  // namespace

RowsRead<WellListRow> ReadWellList(CDatabase* pDatabase)
{
    CWellNameSet set(pDatabase);
    // The survey's UWI compared with the well's column, as the DBMS compares
    // two such columns (PostgreSQL's CHAR(n) without its padding). EXISTS
    // keeps one row per well row, and the sort is on the bare column, so
    // the order is the one the well table's own sort gives.
    set.m_strFilter = "EXISTS (SELECT 1 FROM QX_DIRECTIONAL_SURVEY WHERE "
                      "QX_DIRECTIONAL_SURVEY.UWI = QX_WELL.UWI AND " +
                      SystemSurveyCondition() + ")";
    set.m_strSort = "WELL_NAME";
    return ReadRows<WellListRow>(set, [](const CWellNameSet& s) {
        return WellListRow{s.m_strWellName, s.m_strUWI};
    });
}
