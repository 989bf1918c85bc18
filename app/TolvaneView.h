// The single view: hands its GL canvas to the scene engine, draws the scene
// in the current view mode, carries the view's commands, and moves a well's
// settings section into the engine.
#pragma once

#include <wx/docview.h>

#include <string>

class CGLCanvasWindow;
class CExtOpenGl;
class wxDC;

class CTolvaneView : public wxView {
public:
    CTolvaneView();
    ~CTolvaneView() override;

    bool OnCreate(wxDocument* doc, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC* pDC) override;
    void OnChangeFilename() override;
    wxPrintout* OnCreatePrintout() override;

    // The first update of the view, and the one the new-document command
    // runs again.
    virtual void OnInitialUpdate();
    virtual void WinHelp(std::uintptr_t dwData, unsigned nCmd);

    // Loads section "Tolvane-" + strUWI: with bGlobal the scene-wide keys and
    // the camera table too, then the keys of the survey with that UWI.
    void LoadSettings(const std::string& strUWI, bool bGlobal);
    // Writes the camera table to the primary well's section.
    void SaveCameraTable();
    // The scene's hard boundary of the primary well.
    void LoadHardBoundary();
    void SaveHardBoundary();
    // Window and document title from the primary well's project.
    void UpdateTitle();
    // Captions over the picture; nullptr means the view's own window.
    void DrawOverlay(wxDC* pDC);

    CGLCanvasWindow* GetCanvas() const { return m_pCanvas; }

    int m_nViewType = 5;

private:
    // Commands and their update rules.
    void OnViewMode(wxCommandEvent& event);
    void OnUpdateViewMode(wxUpdateUIEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnUpdateFileOpen(wxUpdateUIEvent& event);
    void OnNewSurvey(wxCommandEvent& event);
    void OnAddSurvey(wxCommandEvent& event);
    void OnUpdateAddSurvey(wxUpdateUIEvent& event);
    void OnRemoveSurvey(wxCommandEvent& event);
    void OnUpdateRemoveSurvey(wxUpdateUIEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnScreenshot(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFilePrint(wxCommandEvent& event);

    void OnPaint(wxPaintEvent& event);

    CExtOpenGl& Engine() const;

    CGLCanvasWindow* m_pCanvas = nullptr;
    bool m_bInitialUpdateDone = false;

    wxDECLARE_DYNAMIC_CLASS(CTolvaneView);
};
