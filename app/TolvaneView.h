// The single view: hands its GL canvas to the scene engine, draws the scene
// in the current view mode, carries the view's commands, and moves a well's
// settings section into the engine.
#pragma once

#include <wx/docview.h>

#include "data/CoordRowState.h"
#include "data/HardBoundary.h"
#include "scene/ViewModes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CGLCanvasWindow;
class CExtOpenGl;
class CInputEventAdapter;
struct CaptionSource;
class wxDC;
class wxFont;
class wxIdleEvent;
class wxPrintDialogData;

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
    // the camera table too, then the keys of the survey at nSurvey (by
    // default the first survey with that UWI; a well shown twice has two).
    void LoadSettings(const std::string& strUWI, bool bGlobal, int nSurvey = -1);
    // Writes the camera table to the primary well's section.
    void SaveCameraTable();
    // The scene's hard boundary: the primary well's row, or none when it
    // has none. False, with the error shown and no boundary in the scene,
    // when the row cannot be read. dwOptions: the record set's open options
    // (CRecordset::readDatabase where a save will be made over the row).
    bool LoadHardBoundary(unsigned long dwOptions = 0);
    // Saves the hard boundary the Properties sheet holds (edited) as the
    // primary well's row where the user changed it from shown (the
    // boundary the sheet showed): the fields the user changed go over the
    // row as the database holds it then (m_boundaryRow: the row the sheet
    // was filled from, or not read), asking where another program changed
    // one of them too. stored receives the boundary the database holds
    // after the save where it differs from edited (another program's
    // fields, or the database's kept at the user's word; no boundary where
    // the user kept a deletion). False, with the reason shown, when it
    // could not be saved.
    bool SaveHardBoundary(const CHardBoundary& edited, const CHardBoundary& shown,
                          std::optional<CHardBoundary>& stored);
    // The scene's hard boundary as its row would store it.
    CCoordRowState HardBoundaryStoredAs() const;
    // Window and document title from the primary well's project.
    void UpdateTitle();
    // Captions over the picture; nullptr means the view's own window.
    void DrawOverlay(wxDC* pDC);
    // The single views' caption; called by DrawOverlay.
    void DrawCaption(wxDC* pDC);
    // Bold sans-serif font with lines nHeight pixels high.
    static bool CreateLabelFont(wxFont* pFont, int nHeight);
    // A UWI as shown: upper case, a DLS UWI with its separators.
    static std::string FormatUWI(const std::string& strUWI);
    // Draws the view into its window at once.
    void RepaintNow();
    // A frame for rows another program committed, which the connection's
    // follower read: drawn as an input frame is, once the input waiting has
    // been handled and no modal dialog is up.
    void RequestFrameForRowsRead();

    // Printing: the page range for the print dialog, then each page.
    virtual bool OnPreparePrinting(wxPrintDialogData& info);
    bool DoPreparePrinting(wxPrintDialogData& info);
    virtual void OnPrint(wxDC* pDC, wxPrintout* pInfo);

    CGLCanvasWindow* GetCanvas() const { return m_pCanvas; }

    int m_nViewType = ViewType::Multi;   // the view type shown

private:
    // Reads the primary well's boundary row into the scene; where it cannot
    // be read, the scene keeps its boundary, the row is not read and the
    // error is shown after pszWhatFailed.
    bool ReadHardBoundary(unsigned long dwOptions, const char* pszWhatFailed);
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

    // Input on the canvas, forwarded to the engine's navigation.
    void OnCanvasKey(wxKeyEvent& event);
    void OnCanvasMouse(wxMouseEvent& event);
    void OnCanvasKillFocus(wxFocusEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnCanvasDestroy(wxWindowDestroyEvent& event);
    // Input frames are drawn once the input waiting has been handled: a
    // burst of wheel notches or key presses gives one frame, of the latest
    // camera. None is drawn while a modal dialog is up, so the dialog stays
    // responsive to the clicks meant for it; the frame follows when it ends.
    void OnCanvasIdle(wxIdleEvent& event);
    void RequestInputFrame();
    void ShowPopupMenu();

    // The survey waiting in the application (start-up's, a connection's)
    // goes into the scene.
    void RegisterWaitingSurvey();

    // The overlay in the window: composited into each frame just before the
    // swap, unless an input handler draws a frame without it.
    void OnBeforeSwap();
    CaptionSource OverlaySource() const;
    void PutCaptions(wxDC* pDC);

    CExtOpenGl& Engine() const;

    CGLCanvasWindow* m_pCanvas = nullptr;
    bool m_bInitialUpdateDone = false;
    // The primary well's boundary row as last read or written (none when
    // it has none; CCoordRowState::NotRead when it could not be read).
    CCoordRowState m_boundaryRow = CCoordRowState::NotRead();
    std::unique_ptr<CInputEventAdapter> m_pInput;
    bool m_bCaptionsInFrame = true;   // the next frames carry the captions
    bool m_bCaptionsShown = false;    // the window's picture carries them
    bool m_bInputFramePending = false;   // an input frame waits to be drawn
    bool m_bInputFrameCaptions = true;   // ... and carries the captions

    wxDECLARE_DYNAMIC_CLASS(CTolvaneView);
};
