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

    wxDECLARE_DYNAMIC_CLASS(CMainFrameSng);
};
