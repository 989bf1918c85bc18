/*
 * Manages the scene engine's lifetime, its list of displayed surveys and the depth datum that the
 * drawers' height mapping reads. Construction sets up the cameras. Destruction frees the surveys,
 * formation tops, rendering context and lithology. Surveys are owned through unique pointers:
 * adding appends one, and removing erases it so later indices move down. SetDepthDatum sets
 * m_fMaxTVD from the surveys' deepest stations, and DepthHeight then turns depths into scene
 * heights against it.
 */
#include "scene/ExtOpenGl.h"

#include "data/DirSurveySet.h"
#include "scene/LithInterval.h"
#include "scene/SceneUnits.h"
#include "scene/StationColumns.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

CExtOpenGl::CExtOpenGl()
{
    SetDefaultCameras();
}

CExtOpenGl::~CExtOpenGl()
{
    RemoveAllSurveys();
    ClearFormationTops();
    if (m_hRC) {
        // The context is released from the thread only when it is the current one, and before it
        // is destroyed.
        if (GLGetCurrentContext() == m_hRC.get())
            GLMakeNoneCurrent();
        m_hRC.reset();
        m_hDC = nullptr;
    }
    ClearLithology();
}

void CExtOpenGl::OnPrint(wxDC*, wxPrintout*, CGLWindow*)
{
}

void CExtOpenGl::ClearWellData()
{
    ClearLithology();
    m_mapSymbolFiles.clear();
    ClearFormationTops();
    m_nZonePairs = 0;
    ClearHardBoundary();
    m_fMaxTVD = kStartDatum;
}

void CExtOpenGl::SetDepthDatum()
{
    const CGL_Surveys* pFirst = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    // For example, a primary well deepest at 1200 gives 1200; one at 0 gives 500 (kStartDatum). An
    // added well at 1500 then raises it to 1500, while a shallower one leaves it, and null entries
    // are skipped.
    float fDatum = pFirst && pFirst->m_fDeepestTVD > 0.0f ? pFirst->m_fDeepestTVD : kStartDatum;
    for (std::size_t i = 1; i < m_arrSurveys.size(); ++i)
        if (m_arrSurveys[i])
            fDatum = std::max(fDatum, m_arrSurveys[i]->m_fDeepestTVD);
    m_fMaxTVD = fDatum;
}

CGL_Surveys* CExtOpenGl::AddSurvey(std::unique_ptr<CDirSurveySet> pSurveySet,
                                   std::unique_ptr<CDirSurveyPointSet> pPointSet)
{
    return AddSurvey(std::make_unique<CGL_Surveys>(std::move(pSurveySet), std::move(pPointSet)));
}

CGL_Surveys* CExtOpenGl::AddSurvey(std::unique_ptr<CGL_Surveys> pSurvey)
{
    m_arrSurveys.push_back(std::move(pSurvey));
    return m_arrSurveys.back().get();
}

void CExtOpenGl::RemoveSurvey(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrSurveys.size()))
        return;
    m_arrSurveys.erase(m_arrSurveys.begin() + nIndex);
}

void CExtOpenGl::RemoveAllSurveys()
{
    for (auto& p : m_arrSurveys)
        p.reset();
    m_arrSurveys.clear();
}

CGL_Surveys* CExtOpenGl::FindSurvey(const std::string& strUWI, int* pIndex)
{
    int nDummy = -1;
    // A null pIndex is allowed: the -1 and the found index then go to a local.
    int* pOut = pIndex ? pIndex : &nDummy;
    *pOut = -1;
    for (size_t i = 0; i < m_arrSurveys.size(); ++i) {
        CGL_Surveys* pSurvey = m_arrSurveys[i].get();
        if (!pSurvey || !pSurvey->m_pSurveySet)
            continue;
        // The UWI match ignores case, and the earliest survey in the list wins; surveys without a
        // survey set never match.
        if (strcasecmp(pSurvey->m_pSurveySet->m_strUWI.c_str(), strUWI.c_str()) == 0) {
            *pOut = static_cast<int>(i);
            return pSurvey;
        }
    }
    return nullptr;
}

CGL_Surveys* CExtOpenGl::GetSurvey(int nIndex)
{
    if (nIndex < 0)
        throw std::invalid_argument("survey index is negative");
    // Unlike a negative index, one past the end is not an error and gives null.
    if (nIndex >= static_cast<int>(m_arrSurveys.size()))
        return nullptr;
    return m_arrSurveys[nIndex].get();
}

COLORREF CExtOpenGl::GetColorRef(bool bText) const
{
    return ColourOfComponents(bText ? m_fTextColor : m_fBGColor);
}

double CExtOpenGl::DepthHeight(double dDepth) const
{
    return SceneHeight(m_fMaxTVD, dDepth, m_dblVscale);
}
