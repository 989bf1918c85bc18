#include "scene/GLSurveys.h"

CGL_Surveys::CGL_Surveys(std::unique_ptr<CDirSurveySet> pSurveySet,
                         std::unique_ptr<CDirSurveyPointSet> pPointSet)
    : m_pSurveySet(std::move(pSurveySet)),
      m_pPointSet(m_pSurveySet ? std::move(pPointSet) : nullptr)
{
    if (m_pSurveySet) {
        m_bScale = 1;
        m_bTops = 1;
    }
}

CGL_Surveys::~CGL_Surveys() = default;

void CGL_Surveys::SetDlsLocation(int nTwn, int nRange, int nMeridian, int nSec, float fRoad,
                                 float fEast, float fNorth)
{
    m_nTwn = nTwn;
    m_nRange = nRange;
    m_nMeridian = nMeridian;
    m_nSec = nSec;
    m_dblRoad = fRoad;
    m_dblEast = fEast;
    m_dblNorth = fNorth;
}

void CGL_Surveys::SetNtsLocation(int nSeries, const std::string& strArea, int nSheet,
                                 const std::string& strBlock, int nUnit,
                                 const std::string& strQrtUnit, const std::string& strCorner,
                                 float fNSCorner, float fEWCorner)
{
    m_nSeries = nSeries;
    m_strArea = strArea;
    m_nSheet = nSheet;
    m_strBlock = strBlock;
    m_nUnit = nUnit;
    m_strQrtUnit = strQrtUnit;
    m_strCorner = strCorner;
    m_dblNSCorner = fNSCorner;
    m_dblEWCorner = fEWCorner;
}

void CGL_Surveys::SetSurfaceLocation(const CSurfaceLocation& loc)
{
    SetDlsLocation(loc.m_nTwn, loc.m_nRange, loc.m_nMeridian, loc.m_nSec, float(loc.m_dblRoad),
                   float(loc.m_dblEast), float(loc.m_dblNorth));
    SetNtsLocation(loc.m_nSeries, loc.m_strArea, loc.m_nSheet, loc.m_strBlock, loc.m_nUnit,
                   loc.m_strQrtUnit, loc.m_strCorner, float(loc.m_dblNSCorner),
                   float(loc.m_dblEWCorner));
    m_dblDegN = loc.m_dblDegN;
    m_dblMinN = loc.m_dblMinN;
    m_dblSecN = loc.m_dblSecN;
    m_dblDegW = loc.m_dblDegW;
    m_dblMinW = loc.m_dblMinW;
    m_dblSecW = loc.m_dblSecW;
}
