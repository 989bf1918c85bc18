// The Properties command and the hard-boundary rows of the primary well.
#include "app/TolvaneView.h"

#include <wx/dcclient.h>

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/PropSheetExt.h"
#include "app/PropertiesTransfer.h"
#include "app/SurveyListDlog.h"
#include "app/TolvaneApp.h"
#include "data/DatabaseErrorBox.h"
#include "data/SurveyCoordsSet.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"

namespace {

void ShowDbError(const CDBException& e)
{
    CTolvaneApp* pApp = AfxGetApp();
    DatabaseErrorBox(pApp ? pApp->m_pDatabase.get() : nullptr, e, MB_ICONERROR);
}

}  // namespace

void CTolvaneView::LoadHardBoundary()
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    // The boundary is the primary well's own: without its row there is none,
    // whatever well was shown before.
    gl.ClearHardBoundary();
    m_boundaryRow = BoundaryRow::Unread;
    CSurveyCoordsSet set;
    set.m_pDatabase = pApp->m_pDatabase.get();
    // Disconnected: there is no row to read, and nothing to report.
    if (!set.m_pDatabase || !set.m_pDatabase->IsOpen())
        return;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(pApp->m_strUWI, 2);
    try {
        if (set.Open(CRecordset::snapshot, nullptr, CRecordset::none)) {
            m_boundaryRow = BoundaryRow::Absent;
            if (!set.IsBOF() && !set.IsEOF()) {
                gl.m_dblHBLatDeg = set.m_numDegN.GetValue(0);
                gl.m_dblHBLatMin = set.m_numMinN.GetValue(0);
                gl.m_dblHBLatSec = set.m_numSecN.GetValue(0);
                gl.m_dblHBLongDeg = set.m_numDegW.GetValue(0);
                gl.m_dblHBLongMin = set.m_numMinW.GetValue(0);
                gl.m_dblHBLongSec = set.m_numSecW.GetValue(0);
                m_boundaryRow = BoundaryRow::Present;
            }
        }
    } catch (const CDBException& e) {
        // Shown without a boundary rather than with half a row.
        gl.ClearHardBoundary();
        m_boundaryRow = BoundaryRow::Unread;
        ShowDbError(e);
    }
    if (set.IsOpen())
        set.Close();
}

void CTolvaneView::SaveHardBoundary()
{
    CTolvaneApp* pApp = AfxGetApp();
    const CExtOpenGl& gl = Engine();
    // No boundary: nothing to store for a well without a row, and a row
    // that could not be read is not overwritten with "none".
    if (!gl.HasHardBoundary() && m_boundaryRow != BoundaryRow::Present)
        return;
    try {
        const bool bWritten = CSurveyCoordsSet::WriteRow(
            pApp->m_pDatabase.get(), pApp->m_strUWI, 2, [&gl](CSurveyCoordsSet& set) {
                set.m_numDegN.SetValue(gl.m_dblHBLatDeg);
                set.m_numMinN.SetValue(gl.m_dblHBLatMin);
                set.m_numSecN.SetValue(gl.m_dblHBLatSec);
                set.m_numDegW.SetValue(gl.m_dblHBLongDeg);
                set.m_numMinW.SetValue(gl.m_dblHBLongMin);
                set.m_numSecW.SetValue(gl.m_dblHBLongSec);
            });
        if (bWritten)
            m_boundaryRow = BoundaryRow::Present;
    } catch (const CDBException& e) {
        ShowDbError(e);
    }
}

void CTolvaneView::OnProperties(wxCommandEvent&)
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    CDirSurveySet* pSet = pApp->GetSurveySet(0);
    if (!pSet || !pSet->IsOpen()) {
        MessageBoxA(nullptr, "Properties not available until a survey is displayed.",
                    "System Message", MB_ICONINFORMATION);
        return;
    }

    // The survey to edit: picked by its UWI when the scene holds several.
    CGL_Surveys* pSurvey = nullptr;
    int nIndex = 0;
    if (gl.GetSurvey(1) != nullptr) {
        CSurveyListDlog dlg(GetFrame());
        if (dlg.DoModal() != IDOK_RES)
            return;
        pSurvey = pApp->FindSurvey(dlg.m_strSurvey, &nIndex);
    } else {
        pSurvey = gl.GetSurvey(0);
        nIndex = 0;
    }
    if (!pSurvey)
        return;

    CPropPageGrid pageGrid;
    CPropPageCoords pageCoords;
    const std::string strUWI = pSurvey->m_pSurveySet ? pSurvey->m_pSurveySet->m_strUWI : "";
    pageGrid.m_strUWI = strUWI;
    pageCoords.m_strUWI = strUWI;
    PagesFromScene(gl, *pSurvey, pageGrid, pageCoords);

    {
        // Made after the pages so that it goes first and hands them back.
        CPropSheetExt sheet("Properties", nullptr, 0);
        sheet.AddPage(&pageGrid);
        sheet.AddPage(&pageCoords);
        if (sheet.DoModal() != IDOK_RES)
            return;
    }

    const bool bVscaleChanged = SceneFromPages(pageGrid, pageCoords, nIndex == 0, gl, *pSurvey);
    SaveHardBoundary();
    if (bVscaleChanged)
        gl.LoadSegments();

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}
