/*
 * Turns a well's formation rows into FormationTopRow values: ReadFormationTops filters
 * CFormationSet on the UWI and passes it with TopOf to ReadRows. TopOf labels each top with its
 * formation, member and depths. It chooses the depth columns by DISPLAY_TYPE and falls back to the
 * sample depths when the chosen column is empty.
 */
#include "data/FormationTopRows.h"

#include "data/FormationSet.h"
#include "data/SqlQuote.h"

#include <cmath>
#include <limits>

namespace {

bool Present(const CNumField& field)
{
    // An empty text is taken as a NULL column.
    return !field.m_strText.empty();
}

// NULL reads as 0; a text that is no number as NaN.
float Value(const CNumField& field)
{
    return static_cast<float>(field.GetNumber(0.0));
}

// A depth as the database displays it.
std::string Text(const CNumField& field)
{
    return CNumField::DisplayText(field.m_strText);
}

// The sample depths: "<MD>MD / <TVD>TVD".
void UseSampleDepths(const CFormationSet& set, FormationTopRow& top)
{
    top.strLabel += Text(set.m_numSampleTopMD) + "MD / " + Text(set.m_numSampleTopTVD) + "TVD";
    // Only SAMPLE_TOP_MD was tested, so an empty SAMPLE_TOP_TVD beside it reads as 0 here, not
    // NaN.
    top.fMD = Value(set.m_numSampleTopMD);
    top.fTVD = Value(set.m_numSampleTopTVD);
}

FormationTopRow TopOf(const CFormationSet& set)
{
    FormationTopRow top;
    top.strUWI = set.m_strUWI;
    top.strLabel = set.m_strFormation + " ";
    if (!set.m_strMember.empty())
        top.strLabel += "(" + set.m_strMember + ") ";

    // The cast truncates, so 1.5 counts as 1. A type outside 0 to 2 leaves the label as name and
    // member, with the depths FormationTopRow starts with.
    switch (static_cast<int>(set.m_numDisplayType.GetValue(0.0))) {
    case 0:   // prognosis
        if (Present(set.m_numPrognosisTopTVD)) {
            top.strLabel += Text(set.m_numPrognosisTopTVD) + "TVD";
            // A prognosis top has only a TVD, which serves as both depths.
            top.fMD = top.fTVD = Value(set.m_numPrognosisTopTVD);
        } else if (Present(set.m_numSampleTopMD)) {
            UseSampleDepths(set, top);
        } else {
            // The label already ends in a space, so it reads, for a formation "A", as "A  Depths
            // Missing".
            top.strLabel += " Depths Missing";
        }
        break;
    case 1:   // sample
        if (Present(set.m_numSampleTopMD))
            UseSampleDepths(set, top);
        else
            top.strLabel += " Depths Missing";
        break;
    case 2:   // log
        if (Present(set.m_numLogTopMD)) {
            top.strLabel += Text(set.m_numLogTopMD) + "MD / " + Text(set.m_numLogTopTVD) + "TVD";
            top.fMD = Value(set.m_numLogTopMD);
            top.fTVD = Value(set.m_numLogTopTVD);
        } else if (Present(set.m_numSampleTopMD)) {
            UseSampleDepths(set, top);
        } else {
            top.strLabel += " Depths Missing";
        }
        break;
    default:
        break;
    }
    // A depth that cannot be read leaves the top with none to be drawn at.
    if (std::isnan(top.fMD) || std::isnan(top.fTVD))
        top.fMD = top.fTVD = std::numeric_limits<float>::quiet_NaN();
    return top;
}

} // namespace

RowsRead<FormationTopRow> ReadFormationTops(CDatabase* pDatabase, const std::string& strUWI)
{
    CFormationSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = "UWI = " + SqlQuote(strUWI);
    return ReadRows<FormationTopRow>(set, TopOf);
}
