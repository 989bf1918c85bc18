// The property sheet: a modal dialog with one tab per page and the buttons
// OK, Cancel and Apply (and Help when the sheet asks for it). A page is
// told when it becomes the shown one and when it is left; a page that
// refuses to be left keeps the sheet on it, also when OK is pressed.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class CPropertyPage;
class wxNotebook;
class wxBookCtrlEvent;

// Header flags of a sheet.
constexpr unsigned PSH_HASHELP = 0x00000200u;

struct PROPSHEETHEADER {
    unsigned dwFlags = 0;
};

class CPropertySheet : public wxDialog {
public:
    // The bitmaps and palette of a wizard-style sheet are accepted for the
    // caller's sake and not used.
    CPropertySheet(const std::string& strCaption, wxWindow* pParentWnd = nullptr,
                   unsigned iSelectPage = 0, void* hbmWatermark = nullptr,
                   void* hpalWatermark = nullptr, void* hbmHeader = nullptr);
    ~CPropertySheet() override;

    // Pages are owned by the caller and must outlive the sheet's run.
    void AddPage(CPropertyPage* pPage);
    // Takes a page out of the sheet (a page going away does this itself).
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Switches to a page as a click on its tab does: the shown page must
    // agree to be left. False when it refused.
    bool SetActivePage(int nPage);

    // Builds the window, shows it modally and returns IDOK_RES or
    // IDCANCEL_RES.
    virtual int DoModal();
    // Builds the window without showing it (DoModal does this first).
    bool CreateSheet();

    // The buttons, as clicks: OK ends the run only when the shown page
    // agrees to be left; Apply is enabled once a page reports a change.
    void PressOK();
    void PressCancel();
    void PressApply();
    void SetModified(bool bChanged = true);

    wxWindow* GetDlgItem(int nID) const { return FindWindow(nID); }
    wxNotebook* GetTabControl() const { return m_pTabs; }

    PROPSHEETHEADER m_psh;
    // Runs when OK is pressed, once the pages took their values, before the
    // sheet ends: false keeps it open (what the caller saves there was not
    // saved, and the user may press OK again).
    std::function<bool()> m_fnOnOK;

protected:
    std::string m_strCaption;
    wxWindow* m_pParentWnd;
    unsigned m_nStartPage;

private:
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void EndSheet(int nResult);
    // The shown page checks its values, then every page that has been shown
    // takes them; false when the shown page refuses.
    bool CommitPages();

    std::vector<CPropertyPage*> m_pages;
    wxNotebook* m_pTabs = nullptr;
    bool m_bSheetCreated = false;
    // Page changes made by the sheet itself pass without asking the page.
    bool m_bSwitching = false;
};
