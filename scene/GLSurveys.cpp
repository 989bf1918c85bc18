/*
 * Builds one displayed survey and gives it a land location. The constructor keeps the point set
 * only beside a header set, and then turns on the depth scale and tops. SetSurfaceLocation copies
 * a whole location, rewrites its DLS and NTS fields through the two setters so the distances pass
 * through float, and clears m_placedIn so the next frame measures the survey again.
 */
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

CSurfaceLocation CGL_Surveys::UnplacedLocation()
{
    CSurfaceLocation loc;
    loc.m_nUnit = 0;
    loc.m_dblRoad = 0.0;
    loc.m_nTwn = 58;
    loc.m_nSec = 33;
    loc.m_nSeries = 0;
    loc.m_strArea.clear();
    loc.m_nSheet = 0;
    loc.m_strCorner.clear();
    loc.m_nRange = 10;
    loc.m_nMeridian = 5;
    return loc;
}

void CGL_Surveys::SetDlsLocation(int nTwn, int nRange, int nMeridian, int nSec, float fRoad,
                                 float fEast, float fNorth)
{
    m_location.m_nTwn = nTwn;
    m_location.m_nRange = nRange;
    m_location.m_nMeridian = nMeridian;
    m_location.m_nSec = nSec;
    m_location.m_dblRoad = fRoad;
    m_location.m_dblEast = fEast;
    m_location.m_dblNorth = fNorth;
}

void CGL_Surveys::SetNtsLocation(int nSeries, const std::string& strArea, int nSheet,
                                 const std::string& strBlock, int nUnit,
                                 const std::string& strQrtUnit, const std::string& strCorner,
                                 float fNSCorner, float fEWCorner)
{
    m_location.m_nSeries = nSeries;
    m_location.m_strArea = strArea;
    m_location.m_nSheet = nSheet;
    m_location.m_strBlock = strBlock;
    m_location.m_nUnit = nUnit;
    m_location.m_strQrtUnit = strQrtUnit;
    m_location.m_strCorner = strCorner;
    m_location.m_dblNSCorner = fNSCorner;
    m_location.m_dblEWCorner = fEWCorner;
}

void CGL_Surveys::SetSurfaceLocation(const CSurfaceLocation& loc)
{
    // The scene keeps its distances in single precision.
    m_location = loc;
    // The copy above is overwritten with float-rounded distances, so a road distance keeps only
    // about seven significant digits.
    SetDlsLocation(loc.m_nTwn, loc.m_nRange, loc.m_nMeridian, loc.m_nSec, float(loc.m_dblRoad),
                   float(loc.m_dblEast), float(loc.m_dblNorth));
    SetNtsLocation(loc.m_nSeries, loc.m_strArea, loc.m_nSheet, loc.m_strBlock, loc.m_nUnit,
                   loc.m_strQrtUnit, loc.m_strCorner, float(loc.m_dblNSCorner),
                   float(loc.m_dblEWCorner));
    // Cleared last, after every location field is written.
    m_placedIn.reset();
}
