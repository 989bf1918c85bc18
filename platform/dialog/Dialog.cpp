/*
 * Builds a wxDialog from a dialog template on first use and routes its buttons, keys and closing
 * to overridable OK and Cancel handlers. DoModal creates the window, runs OnInitDialog (which
 * loads the controls with UpdateData(false)) and then shows it modally. OK saves the fields with
 * UpdateData(true) and ends the dialog only when no field was refused. Cancel, Escape and closing
 * the window end it with IDCANCEL_RES and save nothing.
 */
#include "platform/dialog/Dialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "platform/dialog/DialogTemplate.h"
#include "platform/dialog/WindowLayoutLog.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

CDialog::CDialog(int nIDTemplate, wxWindow* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

bool CDialog::CreateFromTemplate()
{
    // A second call returns true without building again, so DoModal can follow an earlier
    // CreateFromTemplate.
    if (m_bCreated)
        return true;
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    if (!res)
        return false;
    if (!wxDialog::Create(m_pParentWnd, wxID_ANY, wxString::FromUTF8(res->caption),
                          wxDefaultPosition, wxDefaultSize, wxCAPTION))
        return false;
    m_bCreated = true;

    // The font is shrunk before the controls are made, because dialog units follow the font. The
    // client size is the one CreateTemplateControls returns, which can be taller than the
    // template.
    PrepareTemplateWindow(this, wxSize(res->cx, res->cy));
    SetClientSize(CreateTemplateControls(this, *res));
    SetEscapeId(IDCANCEL_RES);
    // Ids 1 and 2 are the dialog answers OK and Cancel.
    SetAffirmativeId(IDOK_RES);

    Bind(wxEVT_BUTTON, &CDialog::OnButton, this);
    Bind(wxEVT_CHAR_HOOK, &CDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnClose, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            LogWindowLayoutSoon(this);
        event.Skip();
    });
    return true;
}

void CDialog::OnButton(wxCommandEvent& event)
{
    // Both the resource ids and the toolkit's standard ids lead to OK and Cancel. Other ids are
    // skipped so that other handlers still receive them.
    switch (event.GetId()) {
    case IDOK_RES:
    case wxID_OK:
        OnOK();
        break;
    case IDCANCEL_RES:
    case wxID_CANCEL:
        OnCancel();
        break;
    default:
        event.Skip();
        break;
    }
}

void CDialog::OnCharHook(wxKeyEvent& event)
{
    // F1 counts only without modifiers, while Escape cancels with any modifiers.
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
        OnHelpKey();
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE) {
        OnCancel();
        return;
    }
    const bool bEnter = event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    // When PressDefaultButton returns false, Enter is skipped on, so a focused button or a
    // multi-line text still receives it.
    if (bEnter && !event.HasAnyModifiers() && PressDefaultButton())
        return;
    event.Skip();
}

bool CDialog::PressDefaultButton()
{
    // A focused button takes Enter itself, and so does a text of several
    // lines; from any other control Enter presses the default button, as
    // it does in a list, where the toolkit would otherwise keep it.
    wxWindow* pFocus = wxWindow::FindFocus();
    if (dynamic_cast<wxButton*>(pFocus))
        return false;
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pFocus); pEdit && pEdit->IsMultiLine())
        return false;
    auto* pDefault = dynamic_cast<wxButton*>(GetDefaultItem());
    if (!pDefault || !pDefault->IsEnabled() || !pDefault->IsShown())
        return false;
    // The click is processed by the default button itself, so it rises to OnButton the same way a
    // real click does.
    wxCommandEvent click(wxEVT_BUTTON, pDefault->GetId());
    click.SetEventObject(pDefault);
    pDefault->ProcessWindowEvent(click);
    return true;
}

// Closing from the title bar is never vetoed here; it takes the same path as Cancel.
void CDialog::OnClose(wxCloseEvent&)
{
    OnCancel();
}

int CDialog::DoModal()
{
    // Returns -1 when the template is missing, creating the window fails, or OnInitDialog returns
    // false.
    if (!CreateFromTemplate())
        return -1;
    if (!OnInitDialog())
        return -1;
    return ShowModal();
}

void CDialog::EndDialog(int nResult)
{
    // Outside a modal run, only the return code is stored and the window stays open.
    if (IsModal())
        EndModal(nResult);
    else
        SetReturnCode(nResult);
}

wxWindow* CDialog::GetDlgItem(int nID) const
{
    return FindWindow(nID);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    return RunDataExchange(this, bSaveAndValidate,
                           [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

bool CDialog::OnInitDialog()
{
    // The result of the load is ignored; OnInitDialog always returns true.
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // A refused field keeps the dialog open, with the focus on that field.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK_RES);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL_RES);
}
