// Formation tops of the primary well: read once per New Survey into labels
// that the path drawers write beside the path at their depths.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/FormationSet.h"
#include "data/SqlQuote.h"

#include <memory>

namespace {

bool Present(const CNumField& field)
{
    return !field.m_strText.empty();
}

float Value(const CNumField& field)
{
    return static_cast<float>(field.GetValue(0.0));
}

// The sample depths: "<MD>MD / <TVD>TVD".
void UseSampleDepths(const CFormationSet& set, FormationTop& top)
{
    top.m_strLabel += set.m_numSampleTopMD.m_strText + "MD / " +
                      set.m_numSampleTopTVD.m_strText + "TVD";
    top.m_fMD = Value(set.m_numSampleTopMD);
    top.m_fTVD = Value(set.m_numSampleTopTVD);
}

} // namespace

void CExtOpenGl::LoadFormationTops()
{
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    ClearFormationTops();

    const CDirSurveyPointSet* pPoints = m_arrSurveys[0]->m_pPointSet;
    CFormationSet set;
    set.m_pDatabase = m_pDatabase;
    set.m_strFilter = "UWI = " + SqlQuote(pPoints ? pPoints->m_strUWI : std::string());
    try {
        if (!set.Open(CRecordset::snapshot, nullptr, CRecordset::none))
            return;
        while (!set.IsEOF()) {
            auto top = std::make_unique<FormationTop>();
            top->m_strUWI = set.m_strUWI;
            top->m_fMD = -10.0f;
            top->m_fTVD = -10.0f;
            top->m_strLabel = set.m_strFormation + " ";
            if (!set.m_strMember.empty())
                top->m_strLabel += "(" + set.m_strMember + ") ";

            switch (static_cast<int>(set.m_numDisplayType.GetValue(0.0))) {
            case 0:   // prognosis
                if (Present(set.m_numPrognosisTopTVD)) {
                    top->m_strLabel += set.m_numPrognosisTopTVD.m_strText + "TVD";
                    top->m_fMD = top->m_fTVD = Value(set.m_numPrognosisTopTVD);
                } else if (Present(set.m_numSampleTopMD)) {
                    UseSampleDepths(set, *top);
                } else {
                    top->m_strLabel += " Depths Missing";
                }
                break;
            case 1:   // sample
                if (Present(set.m_numSampleTopMD))
                    UseSampleDepths(set, *top);
                else
                    top->m_strLabel += " Depths Missing";
                break;
            case 2:   // log
                if (Present(set.m_numLogTopMD)) {
                    top->m_strLabel += set.m_numLogTopMD.m_strText + "MD / " +
                                       set.m_numLogTopTVD.m_strText + "TVD";
                    top->m_fMD = Value(set.m_numLogTopMD);
                    top->m_fTVD = Value(set.m_numLogTopTVD);
                } else if (Present(set.m_numSampleTopMD)) {
                    UseSampleDepths(set, *top);
                } else {
                    top->m_strLabel += " Depths Missing";
                }
                break;
            default:
                break;
            }
            m_arrFormationTops.push_back(std::move(top));
            set.MoveNext();
        }
    } catch (const CDBException&) {
        // The tops read so far stay; the set closes itself.
    }
}

void CExtOpenGl::ClearFormationTops()
{
    m_arrFormationTops.clear();
}
