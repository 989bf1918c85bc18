// Formation tops of the primary well: read once per New Survey into labels
// that the path drawers write beside the path at their depths.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/FormationTopRows.h"

#include <memory>

void CExtOpenGl::LoadFormationTops()
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    ClearFormationTops();

    const CDirSurveyPointSet* pPoints = m_arrSurveys[0]->m_pPointSet.get();
    // A database error keeps the tops read before it.
    const RowsRead<FormationTopRow> tops =
        ReadFormationTops(m_pDatabase, pPoints ? pPoints->m_strUWI : std::string());
    for (const FormationTopRow& row : tops.rows) {
        auto top = std::make_unique<FormationTop>();
        top->m_strUWI = row.strUWI;
        top->m_strLabel = row.strLabel;
        top->m_fMD = row.fMD;
        top->m_fTVD = row.fTVD;
        m_arrFormationTops.push_back(std::move(top));
    }
}

void CExtOpenGl::ClearFormationTops()
{
    m_arrFormationTops.clear();
}
