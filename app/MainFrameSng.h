// The main frame: menu 128, the flat toolbar 128, the status bar with the
// message pane and the three key-state panes.
#pragma once

#include <wx/docview.h>

class wxStatusBar;
class wxToolBar;

class CMainFrameSng : public wxDocParentFrame {
public:
    CMainFrameSng();
    ~CMainFrameSng() override;

    // Creates the window and runs OnCreate; false when either fails.
    bool Create(wxDocManager* pManager, const wxString& title);

    wxStatusBar* m_wndStatusBar = nullptr;
    wxToolBar* m_wndToolBar = nullptr;

    // Refreshes the key-state panes from the keyboard.
    void UpdateKeyIndicators();

    // The keyboard to the view, as a document window's frame hands it on:
    // the frame's accelerators (Ctrl+O, F1) and the view's keys then work
    // without a click into the picture. Done whenever the frame becomes
    // active (shown, and again after every dialog or message box).
    void FocusView();

protected:
    // The window's creation steps: bars, panes, docking. 0, or -1 on failure.
    virtual int OnCreate();

private:
    void OnViewBar(wxCommandEvent& event);
    void OnUpdateViewBar(wxUpdateUIEvent& event);
    void OnUpdateWindowMenu(wxUpdateUIEvent& event);
    void OnRepeatedTool(wxCommandEvent& event);
    void OnUpdateRepeatedTool(wxUpdateUIEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CMainFrameSng);
};
