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
#include "data/HardBoundary.h"
#include "data/SurfaceLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"

namespace {

CDatabase* Connection()
{
    CTolvaneApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pDatabase.get() : nullptr;
}

}  // namespace

bool CTolvaneView::LoadHardBoundary(unsigned long dwOptions)
{
    // The boundary is the primary well's own: without its row there is none,
    // whatever well was shown before.
    Engine().ClearHardBoundary();
    m_boundaryRow = CCoordRowState();
    CDatabase* pDatabase = Connection();
    // Disconnected: there is no row to read, and nothing to report.
    if (!pDatabase || !pDatabase->IsOpen())
        return true;
    // Shown without a boundary rather than with half a row.
    return ReadHardBoundary(dwOptions, "The hard boundary of the well could not be read.");
}

bool CTolvaneView::ReadHardBoundary(unsigned long dwOptions, const char* pszWhatFailed)
{
    CDatabase* pDatabase = Connection();
    CHardBoundary stored;
    CCoordRowState row;
    try {
        stored.Load(pDatabase, AfxGetApp()->m_strUWI, dwOptions, &row);
    } catch (const CDBException& e) {
        m_boundaryRow = CCoordRowState::NotRead();
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr, pszWhatFailed);
        return false;
    }
    // Without a row, a value that gives no line.
    Engine().m_hardBoundary = stored;
    m_boundaryRow = row;
    return true;
}

CCoordRowState CTolvaneView::HardBoundaryStoredAs() const
{
    return Engine().m_hardBoundary.StoredAs();
}

bool CTolvaneView::SaveHardBoundary(const CHardBoundary& edited, const CHardBoundary& shown,
                                    std::optional<CHardBoundary>& stored)
{
    stored.reset();
    // Unchanged by the user: the database keeps what it holds, whatever
    // another program wrote.
    if (edited.StoredAs() == shown.StoredAs())
        return true;
    CDatabase* pDatabase = Connection();
    try {
        CHardBoundary after;
        CCoordRowEdit edit = edited.EditOver(shown, m_boundaryRow, &after);
        SaveEditAsking(pDatabase, AfxGetApp()->m_strUWI, CHardBoundary::kCoordType,
                       "hard boundary", edit, &CHardBoundary::FieldCaption);
        m_boundaryRow = edit.rowShown;
        if (!m_boundaryRow.Exists())
            stored = CHardBoundary();
        else if (after.StoredAs() != edited.StoredAs())
            stored = after;
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                         "The hard boundary was not saved. The sheet keeps your values and saves "
                         "them when you press OK again; Cancel drops them.");
        return false;
    }
    return true;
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
    // opened); what is saved later is saved over these rows. Where they
    // cannot be read (another program holds the database, the server is
    // gone) the pages show the values in force, the location marked as not
    // saved yet, and the display settings can be changed all the same.
    CSurfaceLocation stored;
    CCoordRowState storedRow;
    bool bStored = false;
    try {
        bStored = stored.Load(Connection(), strUWI, CRecordset::readDatabase, &storedRow);
    } catch (const CDBException& e) {
        storedRow = CCoordRowState::NotRead();
        DatabaseErrorBox(Connection(), e, MB_ICONERROR, nullptr,
                         "The well's surface location and hard boundary could not be read. "
                         "Properties shows the values in force; what you change there is "
                         "saved when you press OK.");
    }
    // One wait for the database is enough: the boundary is not asked for
    // where the location could not be read.
    if (!storedRow.IsRead())
        m_boundaryRow = CCoordRowState::NotRead();
    else
        ReadHardBoundary(CRecordset::readDatabase,
                         "The hard boundary of the well could not be read. Properties shows "
                         "the boundary in force; a change you make there is saved when you "
                         "press OK.");
    PagesFromScene(gl, *pSurvey, pageGrid, pageCoords);
    // A well without a stored location shows none; one whose row could not
    // be read, the location it is drawn at.
    pageCoords.Fill(bStored                ? LocationForPage(stored, gl)
                    : storedRow.IsRead() ? CPropPageCoords::NoStoredLocation()
                                         : pageCoords.m_location,
                    storedRow);
    const CHardBoundary boundaryShown = gl.m_hardBoundary;
    // The boundary as the database holds it after the save at OK, where
    // that is not what the sheet holds.
    std::optional<CHardBoundary> boundaryStored;

    {
        // Made after the pages so that it goes first and hands them back.
        CPropSheetExt sheet("Properties", nullptr, 0);
        sheet.AddPage(&pageGrid);
        sheet.AddPage(&pageCoords);
        // The boundary is saved before the sheet closes: refused, the sheet
        // stays open with the user's values.
        sheet.m_fnOnOK = [&] {
            return SaveHardBoundary(BoundaryOfPage(pageGrid, boundaryShown), boundaryShown,
                                    boundaryStored);
        };
        if (sheet.DoModal() != IDOK_RES)
            return;
    }

    const bool bVscaleChanged = SceneFromPages(pageGrid, pageCoords, nIndex == 0, gl, *pSurvey);
    if (boundaryStored)
        gl.m_hardBoundary = *boundaryStored;
    if (bVscaleChanged)
        gl.LoadSegments();

    if (m_pCanvas) {
        wxClientDC dc(m_pCanvas);
        OnDraw(&dc);
    }
}
