#include "app/TolvaneView.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/print.h>

#include "app/TolvaneApp.h"
#include "app/ResourceLoader.h"
#include "data/ProjectSet.h"
#include "data/SqlQuote.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "scene/ExtOpenGl.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTolvaneView, wxView);

CTolvaneView::CTolvaneView() = default;

CTolvaneView::~CTolvaneView()
{
    // The camera positions outlive the run in the primary well's section.
    SaveCameraTable();
    if (m_pCanvas) {
        m_pCanvas->Unbind(wxEVT_PAINT, &CTolvaneView::OnPaint, this);
        if (Engine().m_pView == m_pCanvas)
            Engine().m_pView = nullptr;
    }
}

CExtOpenGl& CTolvaneView::Engine() const
{
    return AfxGetApp()->m_openGL;
}

bool CTolvaneView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    auto* pFrame = wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame);
    if (!pFrame)
        return false;
    SetFrame(pFrame);
    m_pCanvas = new CGLCanvasWindow(pFrame, wxID_ANY);
    m_pCanvas->Bind(wxEVT_PAINT, &CTolvaneView::OnPaint, this);
    pFrame->SendSizeEvent();

    Bind(wxEVT_MENU, &CTolvaneView::OnViewMode, this, WxId(ID_PLAN_VIEW), WxId(ID_MULTI_VIEWS));
    Bind(wxEVT_MENU, &CTolvaneView::OnViewMode, this, WxId(ID_FLY_VIEW));
    Bind(wxEVT_UPDATE_UI, &CTolvaneView::OnUpdateViewMode, this, WxId(ID_PLAN_VIEW), WxId(ID_MULTI_VIEWS));
    Bind(wxEVT_UPDATE_UI, &CTolvaneView::OnUpdateViewMode, this, WxId(ID_FLY_VIEW));
    Bind(wxEVT_MENU, &CTolvaneView::OnFileOpen, this, WxId(ID_FILE_OPEN));
    Bind(wxEVT_UPDATE_UI, &CTolvaneView::OnUpdateFileOpen, this, WxId(ID_FILE_OPEN));
    Bind(wxEVT_MENU, &CTolvaneView::OnNewSurvey, this, WxId(ID_NEW_SURVEY));
    Bind(wxEVT_MENU, &CTolvaneView::OnAddSurvey, this, WxId(ID_ADD_SURVEY));
    Bind(wxEVT_UPDATE_UI, &CTolvaneView::OnUpdateAddSurvey, this, WxId(ID_ADD_SURVEY));
    Bind(wxEVT_MENU, &CTolvaneView::OnRemoveSurvey, this, WxId(ID_REMOVE_SURVEY));
    Bind(wxEVT_UPDATE_UI, &CTolvaneView::OnUpdateRemoveSurvey, this, WxId(ID_REMOVE_SURVEY));
    Bind(wxEVT_MENU, &CTolvaneView::OnProperties, this, WxId(ID_EDIT_PROPERTIES));
    Bind(wxEVT_MENU, &CTolvaneView::OnProperties, this, WxId(ID_PROPERTIES));
    Bind(wxEVT_MENU, &CTolvaneView::OnScreenshot, this, WxId(ID_SCREENSHOT));
    Bind(wxEVT_MENU, &CTolvaneView::OnFileSave, this, WxId(ID_FILE_SAVE));
    Bind(wxEVT_MENU, &CTolvaneView::OnFilePrint, this, WxId(ID_FILE_PRINT));
    // Commands reach the view before the document, the frame and the app.
    Activate(true);
    return true;
}

bool CTolvaneView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    return true;
}

void CTolvaneView::OnInitialUpdate()
{
    CTolvaneApp* pApp = AfxGetApp();
    CExtOpenGl& gl = Engine();
    if (!m_bInitialUpdateDone) {
        m_bInitialUpdateDone = true;
        gl.SetWindow(m_pCanvas);
        gl.AddSurvey(pApp->GetSurveySet(0), pApp->GetPointSet(0));
        LoadSettings(std::string(), true);
    } else if (gl.GetSurvey(0) == nullptr && pApp->GetSurveySet(0)) {
        // Run again (new-document command) after a reconnection: the pair the
        // connection made becomes survey 0, so the lists stay index-parallel.
        // The window's context is kept as it is.
        gl.AddSurvey(pApp->GetSurveySet(0), pApp->GetPointSet(0));
    }
    UpdateTitle();
}

void CTolvaneView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_pCanvas);
    OnDraw(&dc);
}

void CTolvaneView::OnDraw(wxDC* pDC)
{
    CExtOpenGl& gl = Engine();
    gl.m_pView = m_pCanvas;
    gl.Redraw(m_nViewType);
    DrawOverlay(pDC);
}

void CTolvaneView::DrawOverlay(wxDC*)
{
    // The captions are drawn by the overlay code; nothing to add here yet.
}

void CTolvaneView::UpdateTitle()
{
    std::string title = "No open well";
    CExtOpenGl& gl = Engine();
    CGL_Surveys* pSurvey = gl.GetSurvey(0);
    if (!pSurvey)
        return;
    if (pSurvey->m_pPointSet && pSurvey->m_pPointSet->m_pDatabase) {
        CProjectSet projects;
        projects.m_pDatabase = pSurvey->m_pPointSet->m_pDatabase;
        projects.m_strFilter = "PRIMARY_UWI = " + SqlQuote(pSurvey->m_pPointSet->m_strUWI);
        try {
            if (projects.Open(CRecordset::snapshot, nullptr, CRecordset::none) &&
                !projects.IsEOF())
                title = projects.m_strID;
        } catch (const CDBException&) {
            title = "No open well";
        }
        if (projects.IsOpen())
            projects.Close();
    }
    if (wxDocument* doc = GetDocument())
        doc->SetTitle(wxString::FromUTF8(title));
    OnChangeFilename();
}

void CTolvaneView::OnChangeFilename()
{
    // The caption is the document title followed by the application title.
    wxDocument* doc = GetDocument();
    wxWindow* pFrame = GetFrame();
    if (!doc || !pFrame)
        return;
    pFrame->SetLabel(doc->GetUserReadableName() + " - " +
                     wxString::FromUTF8(LoadStringRes(AFX_IDS_APP_TITLE)));
}

wxPrintout* CTolvaneView::OnCreatePrintout()
{
    return wxView::OnCreatePrintout();
}

void CTolvaneView::WinHelp(std::uintptr_t, unsigned)
{
    AfxGetApp()->WinHelp(0, HELP_CONTEXT);
}

// --- commands ----------------------------------------------------------------

namespace {
int ModeOfCommand(int id)
{
    switch (id) {
    case ID_PLAN_VIEW:
        return 1;
    case ID_USER_DEFINED:
        return 2;
    case ID_VERTICAL_SECTION:
        return 3;
    case ID_CROSS_SECTION:
        return 4;
    case ID_MULTI_VIEWS:
        return 5;
    case ID_FLY_VIEW:
        return 6;
    default:
        return 0;
    }
}
}  // namespace

void CTolvaneView::OnViewMode(wxCommandEvent& event)
{
    m_nViewType = ModeOfCommand(CommandFromWxId(event.GetId()));
    Engine().Redraw(m_nViewType);
    DrawOverlay(nullptr);
}

void CTolvaneView::OnUpdateViewMode(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_nViewType == ModeOfCommand(CommandFromWxId(event.GetId())));
}

void CTolvaneView::OnFileOpen(wxCommandEvent& event)
{
    OnNewSurvey(event);
}

void CTolvaneView::OnUpdateFileOpen(wxUpdateUIEvent& event)
{
    event.Enable(AfxGetApp()->m_pDatabase != nullptr);
}

void CTolvaneView::OnScreenshot(wxCommandEvent&)
{
    Engine().SaveScreen(m_pCanvas);
}

void CTolvaneView::OnFileSave(wxCommandEvent&)
{
    if (wxDocument* doc = GetDocument())
        doc->Save();
}

void CTolvaneView::OnFilePrint(wxCommandEvent&)
{
    wxPrinter printer;
    std::unique_ptr<wxPrintout> printout(OnCreatePrintout());
    if (printout)
        printer.Print(GetFrame(), printout.get(), true);
}
