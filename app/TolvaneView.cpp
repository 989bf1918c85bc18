#include "app/TolvaneView.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/log.h>
#include <wx/print.h>

#include "app/TolvaneApp.h"
#include "platform/dialog/ResourceLoader.h"
#include "app/ViewPrintout.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"
#include "scene/InputEvents.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTolvaneView, wxView);

namespace {

// The mouse events the engine's navigation sees.
const std::vector<wxEventTypeTag<wxMouseEvent>>& MouseEventTypes()
{
    static const std::vector<wxEventTypeTag<wxMouseEvent>> types = {
        wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,   wxEVT_LEFT_DCLICK,   wxEVT_RIGHT_DOWN,
        wxEVT_RIGHT_UP,    wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
        wxEVT_MIDDLE_DCLICK, wxEVT_MOTION,  wxEVT_MOUSEWHEEL};
    return types;
}

// Frames drawn while it lives leave the captions out (the overlay is not
// written after them).
class CFramesWithoutCaptions {
public:
    CFramesWithoutCaptions(bool& bCaptionsInFrame, bool bWithout)
        : m_bFlag(bCaptionsInFrame), m_bOld(bCaptionsInFrame)
    {
        if (bWithout)
            m_bFlag = false;
    }
    ~CFramesWithoutCaptions() { m_bFlag = m_bOld; }
    CFramesWithoutCaptions(const CFramesWithoutCaptions&) = delete;
    CFramesWithoutCaptions& operator=(const CFramesWithoutCaptions&) = delete;

private:
    bool& m_bFlag;
    bool m_bOld;
};

}  // namespace

CTolvaneView::CTolvaneView() = default;

CTolvaneView::~CTolvaneView()
{
    // The camera positions outlive the run in the primary well's section.
    SaveCameraTable();
    if (m_pCanvas) {
        m_pCanvas->SetBeforeSwap(nullptr);
        m_pCanvas->Unbind(wxEVT_PAINT, &CTolvaneView::OnPaint, this);
        m_pCanvas->Unbind(wxEVT_DESTROY, &CTolvaneView::OnCanvasDestroy, this);
        m_pCanvas->Unbind(wxEVT_KEY_DOWN, &CTolvaneView::OnCanvasKey, this);
        m_pCanvas->Unbind(wxEVT_KEY_UP, &CTolvaneView::OnCanvasKey, this);
        for (const auto& t : MouseEventTypes())
            m_pCanvas->Unbind(t, &CTolvaneView::OnCanvasMouse, this);
        m_pCanvas->Unbind(wxEVT_KILL_FOCUS, &CTolvaneView::OnCanvasKillFocus, this);
        m_pCanvas->Unbind(wxEVT_SIZE, &CTolvaneView::OnCanvasSize, this);
        m_pCanvas->Unbind(wxEVT_IDLE, &CTolvaneView::OnCanvasIdle, this);
        if (Engine().m_pView == m_pCanvas)
            Engine().m_pView = nullptr;
    }
    Engine().m_fnInputFrame = nullptr;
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
    // The keys the engine navigates with (arrows, Tab) must reach the canvas.
    m_pCanvas = new CGLCanvasWindow(pFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxWANTS_CHARS);
    m_pInput = std::make_unique<CInputEventAdapter>(CInputEventAdapter::FromSystemSettings());
    m_pCanvas->Bind(wxEVT_PAINT, &CTolvaneView::OnPaint, this);
    m_pCanvas->Bind(wxEVT_DESTROY, &CTolvaneView::OnCanvasDestroy, this);
    m_pCanvas->Bind(wxEVT_KEY_DOWN, &CTolvaneView::OnCanvasKey, this);
    m_pCanvas->Bind(wxEVT_KEY_UP, &CTolvaneView::OnCanvasKey, this);
    for (const auto& t : MouseEventTypes())
        m_pCanvas->Bind(t, &CTolvaneView::OnCanvasMouse, this);
    m_pCanvas->Bind(wxEVT_KILL_FOCUS, &CTolvaneView::OnCanvasKillFocus, this);
    m_pCanvas->Bind(wxEVT_SIZE, &CTolvaneView::OnCanvasSize, this);
    m_pCanvas->Bind(wxEVT_IDLE, &CTolvaneView::OnCanvasIdle, this);
    m_pCanvas->SetBeforeSwap([this] { OnBeforeSwap(); });
    Engine().m_fnInputFrame = [this] { RequestInputFrame(); };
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
    CExtOpenGl& gl = Engine();
    if (!m_bInitialUpdateDone) {
        m_bInitialUpdateDone = true;
        gl.SetWindow(m_pCanvas);
        RegisterWaitingSurvey();
        LoadSettings(std::string(), true);
    } else {
        // Run again by the new-document command: the window keeps its one
        // context (made again only when it has none), the scene keeps its
        // surveys and settings, and the survey a reconnection made waiting
        // becomes survey 0.
        if (!gl.m_hRC && m_pCanvas)
            gl.SetWindow(m_pCanvas);
        RegisterWaitingSurvey();
    }
    UpdateTitle();
}

void CTolvaneView::RegisterWaitingSurvey()
{
    CTolvaneApp* pApp = AfxGetApp();
    if (pApp->m_pWaitingSurvey)
        Engine().AddSurvey(std::move(pApp->m_pWaitingSurvey));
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

void CTolvaneView::RepaintNow()
{
    if (!m_pCanvas)
        return;
    wxClientDC dc(m_pCanvas);
    OnDraw(&dc);
}

wxPrintout* CTolvaneView::OnCreatePrintout()
{
    wxString title;
    if (wxDocument* doc = GetDocument())
        title = doc->GetUserReadableName();
    return new CViewPrintout(this, title);
}

bool CTolvaneView::OnPreparePrinting(wxPrintDialogData& info)
{
    return DoPreparePrinting(info);
}

bool CTolvaneView::DoPreparePrinting(wxPrintDialogData& info)
{
    // The print dialog itself is the toolkit's: on GTK the printer shows it
    // as it prints (a dialog shown before that never hands its choice on).
    info.SetMinPage(1);
    info.SetMaxPage(1);
    info.SetFromPage(1);
    info.SetToPage(1);
    return true;
}

void CTolvaneView::OnPrint(wxDC* pDC, wxPrintout* pInfo)
{
    // The engine prints nothing of the scene; the page gets the captions.
    Engine().OnPrint(pDC, pInfo, m_pCanvas);
    OnDraw(pDC);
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
        return ViewType::Plan;
    case ID_USER_DEFINED:
        return ViewType::UserDefined;
    case ID_VERTICAL_SECTION:
        return ViewType::VerticalSection;
    case ID_CROSS_SECTION:
        return ViewType::CrossSection;
    case ID_MULTI_VIEWS:
        return ViewType::Multi;
    case ID_FLY_VIEW:
        return ViewType::Fly;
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
    wxPrintDialogData info;
    if (!OnPreparePrinting(info))
        return;
    wxPrinter printer(&info);
    std::unique_ptr<wxPrintout> printout(OnCreatePrintout());
    bool bPrinted = false;
    {
        // A failure is told by the program's own message, not by a box of
        // the toolkit's (whose text GTK leaves empty).
        wxLogNull quiet;
        bPrinted = printer.Print(GetFrame(), printout.get(), true);
    }
    // The user's Cancel in the print dialog is no failure.
    if (!bPrinted && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        MessageBoxA(nullptr, "The view could not be printed.", "Print", MB_ICONEXCLAMATION);
}

// --- input -------------------------------------------------------------------

void CTolvaneView::OnCanvasKey(wxKeyEvent& event)
{
    const NavKeyArgs a = m_pInput->TranslateKey(event);
    CExtOpenGl& gl = Engine();
    if (a.message == NavMessage::KeyDown) {
        CFramesWithoutCaptions noCaptions(m_bCaptionsInFrame, true);
        gl.OnKeyDown(a.nChar, a.nRepCnt, a.nFlags);
    } else if (a.message == NavMessage::KeyUp) {
        gl.OnKeyUp(a.nChar, a.nRepCnt, a.nFlags);
        DrawOverlay(nullptr);
        if (a.nChar == VK_F1)
            WinHelp(0, 0);
    }
    event.Skip();
}

void CTolvaneView::OnCanvasMouse(wxMouseEvent& event)
{
    POINT ptOrigin;
    const wxPoint origin = m_pCanvas->ClientToScreen(wxPoint(0, 0));
    ptOrigin.x = origin.x;
    ptOrigin.y = origin.y;
    const NavMouseArgs a = m_pInput->TranslateMouse(event, ptOrigin);
    CExtOpenGl& gl = Engine();

    switch (a.message) {
    case NavMessage::LButtonDown:
        m_pCanvas->SetFocus();
        gl.OnLButtonDown(a.nFlags, a.point);
        break;
    case NavMessage::MouseMove: {
        // Only a drag with the left button alone rewrites the overlay.
        const bool bOverlay = a.nFlags == MK_LBUTTON;
        {
            CFramesWithoutCaptions noCaptions(m_bCaptionsInFrame, !bOverlay);
            gl.OnMouseMove(a.nFlags, a.point);
        }
        if (bOverlay)
            DrawOverlay(nullptr);
        break;
    }
    case NavMessage::MouseWheel:
        gl.OnMouseWheel(a.nFlags, a.zDelta, a.point);
        DrawOverlay(nullptr);
        break;
    case NavMessage::RButtonDown:
        m_pCanvas->SetFocus();
        gl.OnRButtonDown(a.nFlags, a.point);
        ShowPopupMenu();
        break;
    case NavMessage::LButtonDblClk:
        m_pCanvas->SetFocus();
        if (MessageBoxA(nullptr, "Are you sure you want to reset you display settings to default?",
                        "Reset Display", MB_YESNO | MB_TASKMODAL) != IDYES)
            return;
        gl.OnLButtonDblClk(a.nFlags, a.point);
        DrawOverlay(nullptr);
        break;
    case NavMessage::MButtonDown:
    case NavMessage::RButtonDblClk:
    case NavMessage::MButtonDblClk:
        m_pCanvas->SetFocus();
        break;
    default:
        break;
    }
    event.Skip();
}

void CTolvaneView::ShowPopupMenu()
{
    std::unique_ptr<wxMenu> menu(LoadPopupMenu(IDR_POPUP_EDIT, 0));
    if (!menu || !m_pCanvas)
        return;
    // At the pointer; its command comes back to the view through the frame.
    m_pCanvas->PopupMenu(menu.get());
}

void CTolvaneView::OnCanvasKillFocus(wxFocusEvent& event)
{
    // Releases may go elsewhere now: forget held keys and the last press.
    if (m_pInput)
        m_pInput->Reset();
    event.Skip();
}

void CTolvaneView::OnCanvasSize(wxSizeEvent& event)
{
    // The scene is laid out on the whole client area: draw it anew.
    if (m_pCanvas)
        m_pCanvas->Refresh(false);
    event.Skip();
}

void CTolvaneView::RequestFrameForRowsRead()
{
    RequestInputFrame();
    wxWakeUpIdle();
}

void CTolvaneView::RequestInputFrame()
{
    // The captions follow the latest input: a frame asked for without them
    // (Shift held, a Shift drag) stays without until input asks again.
    m_bInputFramePending = true;
    m_bInputFrameCaptions = m_bCaptionsInFrame;
}

void CTolvaneView::OnCanvasIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_bInputFramePending || !m_pCanvas)
        return;
    // A modal dialog runs an event loop of its own for as long as it is up.
    if (const wxEventLoopBase* pLoop = wxEventLoopBase::GetActive(); pLoop && !pLoop->IsMain())
        return;
    m_bInputFramePending = false;
    CFramesWithoutCaptions noCaptions(m_bCaptionsInFrame, !m_bInputFrameCaptions);
    CExtOpenGl& gl = Engine();
    gl.m_pView = m_pCanvas;
    gl.Redraw(gl.m_nViewType);
}

void CTolvaneView::OnCanvasDestroy(wxWindowDestroyEvent& event)
{
    if (m_pCanvas && event.GetEventObject() == m_pCanvas) {
        Engine().m_fnInputFrame = nullptr;
        m_bInputFramePending = false;
        m_pCanvas->SetBeforeSwap(nullptr);
        if (Engine().m_pView == m_pCanvas)
            Engine().m_pView = nullptr;
        m_pCanvas = nullptr;
    }
    event.Skip();
}
