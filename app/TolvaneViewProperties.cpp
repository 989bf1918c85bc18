// The Properties command and the hard-boundary rows of the primary well.
#include "app/TolvaneView.h"

#include <wx/dcclient.h>

#include "app/ChangedRowQuestion.h"
#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/PropSheetExt.h"
#include "app/PropertiesTransfer.h"
#include "app/SceneLocation.h"
#include "app/SurveyListDlog.h"
#include "app/TolvaneApp.h"
#include "data/DatabaseErrorBox.h"
#include "data/SurfaceLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"

namespace {

constexpr int kBoundaryRow = 2;

CDatabase* Connection()
{
    CTolvaneApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pDatabase.get() : nullptr;
}

// The six columns of a boundary row from the scene's copy.
void BoundaryToRow(const CExtOpenGl& gl, CSurveyCoordsSet& set)
{
    set.m_numDegN.SetValue(gl.m_dblHBLatDeg);
    set.m_numMinN.SetValue(gl.m_dblHBLatMin);
    set.m_numSecN.SetValue(gl.m_dblHBLatSec);
    set.m_numDegW.SetValue(gl.m_dblHBLongDeg);
    set.m_numMinW.SetValue(gl.m_dblHBLongMin);
    set.m_numSecW.SetValue(gl.m_dblHBLongSec);
}

}  // namespace

bool CTolvaneView::LoadHardBoundary(unsigned long dwOptions)
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    // The boundary is the primary well's own: without its row there is none,
    // whatever well was shown before.
    gl.ClearHardBoundary();
    m_boundaryRow.reset();
    CSurveyCoordsSet set;
    set.m_pDatabase = pApp->m_pDatabase.get();
    // Disconnected: there is no row to read, and nothing to report.
    if (!set.m_pDatabase || !set.m_pDatabase->IsOpen())
        return true;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(pApp->m_strUWI, kBoundaryRow);
    bool bRead = true;
    try {
        if (set.Open(CRecordset::snapshot, nullptr, dwOptions)) {
            m_boundaryRow = set.RowState();
            if (!set.IsBOF() && !set.IsEOF()) {
                gl.m_dblHBLatDeg = set.m_numDegN.GetValue(0);
                gl.m_dblHBLatMin = set.m_numMinN.GetValue(0);
                gl.m_dblHBLatSec = set.m_numSecN.GetValue(0);
                gl.m_dblHBLongDeg = set.m_numDegW.GetValue(0);
                gl.m_dblHBLongMin = set.m_numMinW.GetValue(0);
                gl.m_dblHBLongSec = set.m_numSecW.GetValue(0);
            }
        }
    } catch (const CDBException& e) {
        // Shown without a boundary rather than with half a row.
        gl.ClearHardBoundary();
        m_boundaryRow.reset();
        bRead = false;
        DatabaseErrorBox(set.m_pDatabase, e, MB_ICONERROR, nullptr,
                         "The hard boundary of the well could not be read.");
    }
    if (set.IsOpen())
        set.Close();
    return bRead;
}

CCoordRowState CTolvaneView::HardBoundaryStoredAs() const
{
    CSurveyCoordsSet set;
    BoundaryToRow(Engine(), set);
    return set.RowState(true);
}

void CTolvaneView::SaveHardBoundary(const CCoordRowState& shown)
{
    // Unchanged by the user: the database keeps what it holds, whatever
    // another program wrote; a row that could not be read is left alone.
    if (HardBoundaryStoredAs() == shown || !m_boundaryRow)
        return;
    CTolvaneApp* pApp = AfxGetApp();
    CDatabase* pDatabase = Connection();
    const CExtOpenGl& gl = Engine();
    try {
        const bool bMine = SaveOverRowShown(
            pDatabase, pApp->m_strUWI, "hard boundary", *m_boundaryRow,
            [&](const CCoordRowState& over) {
                return CSurveyCoordsSet::WriteRowOver(
                    pDatabase, pApp->m_strUWI, kBoundaryRow,
                    [&gl](CSurveyCoordsSet& set) { BoundaryToRow(gl, set); }, &over);
            });
        // The user kept the database's boundary: the scene shows it.
        if (!bMine)
            LoadHardBoundary(CRecordset::readDatabase);
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                         "The hard boundary could not be saved.");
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

    // The pages show the location and boundary rows as the database holds
    // them now (another program may have changed them since the wells were
    // opened); what is saved later is saved over these rows.
    CSurfaceLocation stored;
    CCoordRowState storedRow;
    bool bStored = false;
    try {
        bStored = stored.Load(Connection(), strUWI, CRecordset::readDatabase, &storedRow);
    } catch (const CDBException& e) {
        DatabaseErrorBox(Connection(), e, MB_ICONERROR, nullptr,
                         "The well's surface location could not be read, so its Properties "
                         "cannot be shown.");
        return;
    }
    if (!LoadHardBoundary(CRecordset::readDatabase))
        return;
    PagesFromScene(gl, *pSurvey, pageGrid, pageCoords);
    // A well without a stored location shows the one it is drawn at.
    pageCoords.Fill(bStored ? LocationForPage(stored, gl) : pageCoords.m_location, storedRow);
    const CCoordRowState boundaryShown = HardBoundaryStoredAs();

    {
        // Made after the pages so that it goes first and hands them back.
        CPropSheetExt sheet("Properties", nullptr, 0);
        sheet.AddPage(&pageGrid);
        sheet.AddPage(&pageCoords);
        if (sheet.DoModal() != IDOK_RES)
            return;
    }

    const bool bVscaleChanged = SceneFromPages(pageGrid, pageCoords, nIndex == 0, gl, *pSurvey);
    SaveHardBoundary(boundaryShown);
    if (bVscaleChanged)
        gl.LoadSegments();

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}
