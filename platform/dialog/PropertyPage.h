// One page of a property sheet, built from a dialog template on a panel;
// its fields go through the dialog data exchange.
#pragma once

#include <wx/panel.h>

#include <string>

#include "platform/dialog/DataExchange.h"

class CPropertySheet;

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
