// A modal dialog built from a dialog template of the resource tables: the
// controls keep their ids, kinds, texts, tab order and relative layout.
// Derived dialogs override OnInitDialog, DoDataExchange, OnOK and OnCancel
// the way the rest of the program expects of a dialog.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "platform/dialog/DataExchange.h"

class CDialog : public wxDialog {
public:
    CDialog(int nIDTemplate, wxWindow* pParentWnd);
    ~CDialog() override;

    // Creates the window, runs OnInitDialog, shows it modally and returns
    // the code passed to EndDialog.
    virtual int DoModal();
    // Ends a modal run with the given result.
    void EndDialog(int nResult);

    // Creates the window without showing it (DoModal does this first).
    bool CreateFromTemplate();

    wxWindow* GetDlgItem(int nID) const;
    int GetTemplateId() const { return m_nIDTemplate; }

    // Runs DoDataExchange: loading the controls (false) or saving them
    // into the members (true). Returns false when a field was refused (its
    // message has been shown and it has the focus).
    bool UpdateData(bool bSaveAndValidate = true);

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
    virtual void OnOK();
    virtual void OnCancel();
    // F1 inside the dialog; nothing by default.
    virtual void OnHelpKey() {}

    // Binds a button or other command to a member.
    void OnButton(wxCommandEvent& event);

    int m_nIDTemplate;
    wxWindow* m_pParentWnd;

    // Enter: the default button, as a click on it; false when the focused
    // control takes Enter itself or there is no default button to press.
    bool PressDefaultButton();

private:
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    bool m_bCreated = false;
};
