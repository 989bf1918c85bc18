// A displayed survey over a well of a test database, its record sets opened
// as the view opens them once the well is chosen; the scene test programs
// that draw real wells and the benchmarks' scene share it.
#pragma once

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"
#include "scene/GLSurveys.h"

#include <memory>
#include <string>

// The survey over the well's SYSTEM survey: its header row and its points
// in the order strSort gives (as stored when empty).
inline std::unique_ptr<CGL_Surveys> OpenedSurvey(CDatabase* pDatabase, const std::string& strUWI,
                                                 const std::string& strSort = std::string())
{
    auto survey = std::make_unique<CDirSurveySet>();
    auto points = std::make_unique<CDirSurveyPointSet>();
    survey->m_pDatabase = pDatabase;
    points->m_pDatabase = pDatabase;
    survey->m_strFilter = "UWI = " + SqlQuote(strUWI) + " AND ID = 'SYSTEM'";
    points->m_strFilter = "UWI = " + SqlQuote(strUWI) + " AND DIR_SURVEY_ID = 'SYSTEM'";
    points->m_strSort = strSort;
    survey->Open(CRecordset::snapshot, nullptr, CRecordset::none);
    points->Open(CRecordset::snapshot, nullptr, CRecordset::none);
    return std::make_unique<CGL_Surveys>(std::move(survey), std::move(points));
}
