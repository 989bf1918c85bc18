// One page of a property sheet, built from a dialog template on a panel,
// with the dialog data exchange its fields go through: members loaded into
// the controls, or taken from them with the ranges checked. A refused field
// shows the standard message, gets the focus and stops the exchange.
#pragma once

#include <wx/panel.h>

#include <string>

class CPropertySheet;

// Thrown by CDataExchange::Fail; ends one UpdateData run.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(wxWindow* pDlgWnd, bool bSaveAndValidate);

    // The control that the next check refers to; null when there is none.
    wxWindow* PrepareCtrl(int nIDC);
    wxWindow* PrepareEditCtrl(int nIDC);
    // Focus (and, for an edit, the whole text selected) to the control
    // prepared last, then CUserException.
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;
    wxWindow* m_pDlgWnd;
    wxWindow* m_pLastCtrl = nullptr;
    bool m_bEditLastControl = false;
};

// Field exchange. When saving, text that is not a number of the member's
// kind is refused with the standard message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The text of a combo box (its edit field).
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);

// Checks of the value just exchanged; they act only while saving.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// Limits an edit to nChars characters, and refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

// A number as an edit shows it: as typed or stored, the shortest text that
// reads back as the same value, never following the user's locale.
std::string FormatEditNumber(double value);
std::string FormatEditNumber(float value);

class CPropertyPage : public wxPanel {
public:
    explicit CPropertyPage(int nIDTemplate);
    ~CPropertyPage() override;

    // Builds the page's controls on parent (the sheet's page area).
    virtual bool Create(wxWindow* parent);

    // The page becomes the shown one / is about to be left; false from
    // OnKillActive keeps it shown.
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    // The sheet was closed with OK / Cancel.
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // F1 on the page; false when nothing was shown.
    virtual bool OnHelpInfo() { return false; }

    // Loads the controls (false) or takes the members from them (true);
    // false when a field was refused.
    bool UpdateData(bool bSaveAndValidate = true);

    wxWindow* GetDlgItem(int nIDC) const;
    int GetTemplateId() const { return m_nIDTemplate; }
    // The tab text: the template's caption.
    std::string GetCaption() const;
    // The page's own client size (from its template).
    wxSize GetTemplateSize() const { return m_sizeTemplate; }

    CPropertySheet* m_pSheet = nullptr;

protected:
    // Runs once, when the page is first shown: loads the controls.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}

    int m_nIDTemplate;

private:
    friend class CPropertySheet;
    // The sheet shows the page: its first showing initialises it.
    bool Activate();

    wxSize m_sizeTemplate;
    bool m_bCreated = false;
    bool m_bInitDone = false;
    bool m_bFirstSetActive = true;
};
