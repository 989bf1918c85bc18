/*
 * Two lookups over a well's directional surveys. FindPrognosisSurvey opens the surveys of a UWI
 * that are flagged PROGNOSIS = 'y' and takes the ID of the first row. OpenSurveyStations sets the
 * filter and optional depth sort on a station set the caller owns, then opens it.
 */
#include "data/PrognosisSurvey.h"

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"

std::optional<std::string> FindPrognosisSurvey(CDatabase* pDatabase, const std::string& strUWI)
{
    CDirSurveySet surveys;
    surveys.m_pDatabase = pDatabase;
    surveys.m_strFilter = "UWI = " + SqlQuote(strUWI) + " AND PROGNOSIS = 'y'";
    // A failed open and an empty result both give nullopt.
    if (!surveys.Open(CRecordset::snapshot, nullptr, CRecordset::none) || surveys.IsEOF())
        return std::nullopt;
    return surveys.m_strID;
}

bool OpenSurveyStations(CDirSurveyPointSet& points, const std::string& strUWI,
                        const std::string& strSurveyID, bool bByDepth)
{
    points.m_strFilter = CDirSurveyPointSet::SurveyFilter(strUWI, strSurveyID);
    // When bByDepth is false, m_strSort is left as the caller set it.
    if (bByDepth)
        points.m_strSort = CDirSurveyPointSet::kByDepth;
    return points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
}
