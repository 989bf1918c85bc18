// The view's survey commands: New Survey, Add Survey and Remove Survey,
// with their enable rules. A displayed survey owns its record sets
// (CGL_Surveys): the scene's list is the one list of them, and taking a
// survey out of it takes its record sets too.
#include "app/TolvaneView.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/event.h>
#include <wx/utils.h>

#include "app/RemoveSurveyDlg.h"
#include "app/SceneLocation.h"
#include "app/SelectSurveyDlg.h"
#include "app/TolvaneApp.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"
#include "scene/StationPlacement.h"

namespace {

// Opens the survey's stations anew and returns the deepest true vertical
// depth among them (a station without one counts as 0; one the scene cannot
// place, without a measured depth, beyond dReach or with a number that
// could not be read, counts as none).
float RequeryPoints(CDirSurveyPointSet* pSet, const std::string& strUWI, const std::string& strID,
                    double dReach)
{
    pSet->OpenSurvey(strUWI, strID);
    return DeepestStation(*pSet, dReach);
}

// The first displayed survey after the primary well with this UWI (letter
// case ignored), or -1. The primary well is never removed, not even when
// the same well was added beside it.
int FindAddedSurvey(CExtOpenGl& gl, const std::string& strUWI)
{
    for (int i = 1;; ++i) {
        CGL_Surveys* pSurvey = gl.GetSurvey(i);
        if (!pSurvey)
            return -1;
        if (pSurvey->m_pSurveySet &&
            wxString::FromUTF8(pSurvey->m_pSurveySet->m_strUWI)
                    .IsSameAs(wxString::FromUTF8(strUWI), false))
            return i;
    }
}

// New Survey and Add Survey show the database as it is now (other users'
// changes included): rows kept from earlier reads are not used.
void ReadDatabaseAgain(CTolvaneApp* pApp)
{
    if (pApp->m_pDatabase)
        pApp->m_pDatabase->ForgetSnapshots();
}

}  // namespace

void CTolvaneView::OnNewSurvey(wxCommandEvent&)
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    ReadDatabaseAgain(pApp);

    std::unique_ptr<CGL_Surveys> pNew = pApp->NewUnopenedSurvey();
    CSelectSurveyDlg dlg(nullptr);
    dlg.m_pSurveySet = pNew->m_pSurveySet.get();
    dlg.m_pPointSet = pNew->m_pPointSet.get();
    if (dlg.DoModal() != IDOK_RES)
        return;   // the new survey goes with its record sets; the display stays

    pApp->DeleteAllSets();
    CGL_Surveys* pSurvey = gl.AddSurvey(std::move(pNew));
    pApp->m_strUWI = dlg.m_strUWI;
    LoadSettings(dlg.m_strUWI, true);

    // Extents are worked out afresh for the new well.
    pSurvey->m_bExtentsDone = 0;
    for (double& d : gl.m_dblGridExtend)
        d = 0.0;
    pSurvey->m_dblStationX = 0.0;
    pSurvey->m_dblOriginX = 0.0;
    gl.m_fMinZ = gl.m_fMaxZ = gl.m_fMinX = gl.m_fMaxX = 0.0f;

    PlaceSurvey(*pSurvey, dlg.m_location);

    wxBusyCursor wait;
    gl.m_bQuarterSection = dlg.m_bQuarterSection;
    SetCoordinateMode(gl, dlg.m_location);

    try {
        CDirSurveySet* pHeader = pSurvey->m_pSurveySet.get();
        if (pHeader->OpenSurvey(dlg.m_strUWI, dlg.m_strSurveyID)) {
            pSurvey->m_dblVertSectionPlane = pHeader->m_numVertSectionPlane.GetValue(0);
            pSurvey->m_fDeepestTVD = RequeryPoints(pSurvey->m_pPointSet.get(), dlg.m_strUWI,
                                                   dlg.m_strSurveyID, StationReach(gl.m_bMetric));
            // The datum follows the new well, up or down (the lithology
            // column is cut at it).
            gl.SetDepthDatum();
            gl.LoadLithology(m_pCanvas);
            gl.LoadFormationTops();
        }
    } catch (const CDBException&) {
        // The well is shown with what could be read.
    }
    gl.LoadSegments();

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
    UpdateTitle();
}

void CTolvaneView::OnAddSurvey(wxCommandEvent&)
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    ReadDatabaseAgain(pApp);

    std::unique_ptr<CGL_Surveys> pNew = pApp->NewUnopenedSurvey();
    CSelectSurveyDlg dlg(nullptr);
    dlg.m_pSurveySet = pNew->m_pSurveySet.get();
    dlg.m_pPointSet = pNew->m_pPointSet.get();
    if (dlg.DoModal() != IDOK_RES)
        return;   // the new survey goes with its record sets

    const int n = int(gl.m_arrSurveys.size());
    CGL_Surveys* pSurvey = gl.AddSurvey(std::move(pNew));
    PlaceSurvey(*pSurvey, dlg.m_location);

    if (!gl.CheckSurveySpacing(n)) {
        MessageBoxA(nullptr, "Surveys are too far apart to display", "Survey Error",
                    MB_ICONERROR);
        gl.RemoveSurvey(n);
        return;
    }

    try {
        CDirSurveySet* pHeader = pSurvey->m_pSurveySet.get();
        if (pHeader->OpenSurvey(dlg.m_strUWI, dlg.m_strSurveyID))
            pSurvey->m_dblVertSectionPlane = pHeader->m_numVertSectionPlane.GetValue(0);
        pSurvey->m_fDeepestTVD = RequeryPoints(pSurvey->m_pPointSet.get(), dlg.m_strUWI,
                                               dlg.m_strSurveyID,
                                               StationReach(gl.m_bMetric));
        // An added well only ever deepens the datum (the lithology column
        // is placed again at it in the frame that follows).
        gl.SetDepthDatum();
    } catch (const CDBException&) {
        // Shown with what could be read.
    }

    // Into the survey just added: the same well may be shown twice.
    LoadSettings(dlg.m_strUWI, false, n);

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}

void CTolvaneView::OnUpdateAddSurvey(wxUpdateUIEvent& event)
{
    CDirSurveySet* pSet = AfxGetApp()->GetSurveySet(0);
    event.Enable(pSet && pSet->IsOpen());
}

void CTolvaneView::OnRemoveSurvey(wxCommandEvent&)
{
    CExtOpenGl& gl = Engine();

    CRemoveSurveyDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK_RES)
        return;
    bool bRemoved = false;
    for (const std::string& strUWI : dlg.m_arrSelected) {
        const int i = FindAddedSurvey(gl, strUWI);
        if (i < 0)
            continue;   // no longer displayed
        gl.RemoveSurvey(i);
        bRemoved = true;
    }
    if (bRemoved) {
        // Nothing of the wells gone stays: the datum is that of the wells
        // left (the lithology column is placed again at it in the frame
        // that follows), and the scene-wide keys that every well's section
        // sets come again from the last well shown, as if the others had
        // never been added.
        gl.SetDepthDatum();
        const int nLast = int(gl.m_arrSurveys.size()) - 1;
        const CGL_Surveys* pLast = gl.GetSurvey(nLast);
        if (pLast && pLast->m_pSurveySet)
            LoadSettings(pLast->m_pSurveySet->m_strUWI, false, nLast);
    }

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}

void CTolvaneView::OnUpdateRemoveSurvey(wxUpdateUIEvent& event)
{
    CDirSurveySet* pSet = AfxGetApp()->GetSurveySet(0);
    event.Enable(pSet && pSet->IsOpen() && Engine().GetSurvey(1) != nullptr);
}
