/*
 * Main frame of a single-document wx application. Create makes the window, then OnCreate loads the
 * menu, accelerators, icon and toolbar from IDR_MAINFRAME and builds a four-pane status bar on it.
 * Menu command ids pass through WxId and come back through CommandFromWxId. Toolbar buttons in the
 * repeat range forward to the menu command they stand for, and take their enabled and checked
 * state from that command's update handler. Idle time keeps the key-state panes current, and
 * activation moves the keyboard focus to the view's canvas.
 */
#include "app/MainFrameSng.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/TolvaneView.h"
#include "platform/dialog/ResourceLoader.h"
#include "platform/gl/CanvasWindow.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMainFrameSng, wxDocParentFrame);


CMainFrameSng::CMainFrameSng() = default;

CMainFrameSng::~CMainFrameSng() = default;

bool CMainFrameSng::Create(wxDocManager* pManager, const wxString& title)
{
    // The frame starts at 900 by 700 pixels. A failure in OnCreate also makes Create return false.
    if (!wxDocParentFrame::Create(pManager, nullptr, wxID_ANY, title, wxDefaultPosition,
                                  wxSize(900, 700)))
        return false;
    return OnCreate() == 0;
}

int CMainFrameSng::OnCreate()
{
    wxMenuBar* menu = LoadMenuBar(IDR_MAINFRAME);
    if (!menu)
        return -1;
    SetMenuBar(menu);
    SetAcceleratorTable(LoadAccelTable(IDR_MAINFRAME));
    SetIcon(LoadAppIcon(IDR_MAINFRAME));

    // A toolbar that is missing, or whose resource fails to load, stops creation with -1.
    m_wndToolBar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TOP);
    if (!m_wndToolBar || !LoadToolBar(m_wndToolBar, IDR_MAINFRAME))
        return -1;

    // Message pane, then CAP, NUM and SCRL sized to their strings.
    m_wndStatusBar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
    if (!m_wndStatusBar)
        return -1;
    // Width -1 lets the message pane take all the space left over. Each key pane is its indicator
    // string's pixel width plus 12.
    int widths[4] = {-1, 0, 0, 0};
    const int panes[3] = {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    for (int i = 0; i < 3; ++i)
        widths[i + 1] =
            m_wndStatusBar->GetTextExtent(wxString::FromUTF8(LoadStringRes(panes[i]))).x + 12;
    m_wndStatusBar->SetStatusWidths(4, widths);
    // Menu help goes to pane 0, which starts with the idle message that OnMenuClose puts back.
    SetStatusBarPane(0);
    SetStatusText(wxString::FromUTF8(LoadStringRes(AFX_IDS_IDLEMESSAGE)), 0);

    // Both bar toggles share one handler, which tells them apart by the command the event id maps
    // back to.
    Bind(wxEVT_MENU, &CMainFrameSng::OnViewBar, this, WxId(ID_VIEW_TOOLBAR));
    Bind(wxEVT_MENU, &CMainFrameSng::OnViewBar, this, WxId(ID_VIEW_STATUS_BAR));
    Bind(wxEVT_UPDATE_UI, &CMainFrameSng::OnUpdateViewBar, this, WxId(ID_VIEW_TOOLBAR));
    Bind(wxEVT_UPDATE_UI, &CMainFrameSng::OnUpdateViewBar, this, WxId(ID_VIEW_STATUS_BAR));
    // The binding covers every wx id from the first command to the second, whatever commands lie
    // between them.
    Bind(wxEVT_UPDATE_UI, &CMainFrameSng::OnUpdateWindowMenu, this, WxId(ID_WINDOW_NEW),
         WxId(ID_WINDOW_TILE_HORZ));
    // The repeated tools have their own id range, from kFirstRepeatToolId to kLastRepeatToolId.
    Bind(wxEVT_TOOL, &CMainFrameSng::OnRepeatedTool, this, kFirstRepeatToolId, kLastRepeatToolId);
    Bind(wxEVT_UPDATE_UI, &CMainFrameSng::OnUpdateRepeatedTool, this, kFirstRepeatToolId,
         kLastRepeatToolId);
    Bind(wxEVT_IDLE, &CMainFrameSng::OnIdle, this);
    Bind(wxEVT_MENU_CLOSE, &CMainFrameSng::OnMenuClose, this);
    Bind(wxEVT_ACTIVATE, &CMainFrameSng::OnActivate, this);
    return 0;
}

// Toggles the toolbar or status bar, then sends a size event so the frame lays out its client area
// again. Does nothing if the bar was never made.
void CMainFrameSng::OnViewBar(wxCommandEvent& event)
{
    wxWindow* bar = CommandFromWxId(event.GetId()) == ID_VIEW_TOOLBAR ? static_cast<wxWindow*>(m_wndToolBar)
                                                     : static_cast<wxWindow*>(m_wndStatusBar);
    if (!bar)
        return;
    bar->Show(!bar->IsShown());
    SendSizeEvent();
}

void CMainFrameSng::OnUpdateViewBar(wxUpdateUIEvent& event)
{
    wxWindow* bar = CommandFromWxId(event.GetId()) == ID_VIEW_TOOLBAR ? static_cast<wxWindow*>(m_wndToolBar)
                                                     : static_cast<wxWindow*>(m_wndStatusBar);
    event.Check(bar && bar->IsShown());
}

void CMainFrameSng::OnUpdateWindowMenu(wxUpdateUIEvent& event)
{
    // A single-document frame has no windows to arrange.
    event.Enable(false);
}

// Sends the click again as a menu event carrying the repeated command's wx id, so that command's
// ordinary handler runs through this frame's handler chain.
void CMainFrameSng::OnRepeatedTool(wxCommandEvent& event)
{
    wxCommandEvent cmd(wxEVT_MENU, WxId(ToolCommandFromId(event.GetId())));
    cmd.SetEventObject(this);
    ProcessWindowEvent(cmd);
}

void CMainFrameSng::OnUpdateRepeatedTool(wxUpdateUIEvent& event)
{
    // The button follows the update rule of the command it repeats.
    wxUpdateUIEvent upd(WxId(ToolCommandFromId(event.GetId())));
    upd.SetEventObject(this);
    // The button copies only what a handler actually set. A command nobody answered leaves the
    // button as it is.
    if (ProcessWindowEvent(upd)) {
        if (upd.GetSetEnabled())
            event.Enable(upd.GetEnabled());
        if (upd.GetSetChecked())
            event.Check(upd.GetChecked());
    }
}

// Each indicator pane shows its string while its lock key is on and is empty otherwise. Pane i+1
// matches panes[i], so this order must follow the creation order in OnCreate. Text is set only
// when it changes, to avoid redrawing at every idle event.
void CMainFrameSng::UpdateKeyIndicators()
{
    if (!m_wndStatusBar)
        return;
    const struct {
        wxKeyCode key;
        int id;
    } panes[3] = {{WXK_CAPITAL, ID_INDICATOR_CAPS},
                  {WXK_NUMLOCK, ID_INDICATOR_NUM},
                  {WXK_SCROLL, ID_INDICATOR_SCRL}};
    for (int i = 0; i < 3; ++i) {
        const wxString text =
            wxGetKeyState(panes[i].key) ? wxString::FromUTF8(LoadStringRes(panes[i].id))
                                        : wxString();
        if (m_wndStatusBar->GetStatusText(i + 1) != text)
            m_wndStatusBar->SetStatusText(text, i + 1);
    }
}

// Skip lets other idle handlers run as well.
void CMainFrameSng::OnIdle(wxIdleEvent& event)
{
    UpdateKeyIndicators();
    event.Skip();
}

// Puts the idle message back after menu help text has replaced it.
void CMainFrameSng::OnMenuClose(wxMenuEvent& event)
{
    SetStatusText(wxString::FromUTF8(LoadStringRes(AFX_IDS_IDLEMESSAGE)), 0);
    event.Skip();
}

// Focus moves only when the current view is a CTolvaneView whose canvas is on screen and not
// already focused. A missing manager, view or canvas leaves focus where it is.
void CMainFrameSng::FocusView()
{
    wxDocManager* pManager = GetDocumentManager();
    auto* pView = pManager ? dynamic_cast<CTolvaneView*>(pManager->GetCurrentView()) : nullptr;
    if (wxWindow* pCanvas = pView ? pView->GetCanvas() : nullptr)
        if (pCanvas->IsShownOnScreen() && wxWindow::FindFocus() != pCanvas)
            pCanvas->SetFocus();
}

void CMainFrameSng::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive())
        FocusView();
    // Skip lets the base frame handle activation too.
    event.Skip();
}
