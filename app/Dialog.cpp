/*
 * Gives a wx dialog a modal life cycle driven by a resource template. DoModal builds the window
 * and its controls from the template once, runs OnInitDialog, then shows the dialog modally.
 * CreateFromTemplate places each control at its converted dialog-unit position, grows every
 * vertical measure by one shared factor, and binds buttons, keys and closing to OnOK and OnCancel.
 * OnInitDialog and OnOK move data between the controls and the members through UpdateData and
 * DoDataExchange. EndDialog ends the modal loop, or only stores the result code when the dialog is
 * not modal.
 */
#include "app/Dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "res/Resource.h"
#include "res/ResourceTables.h"

CDialog::CDialog(int nIDTemplate, wxWindow* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

namespace {

// Turns one template control into its wx window, with the text read as UTF-8 and a null text taken
// as empty. A kind the switch does not handle gives null, and the caller skips it.
wxWindow* MakeControl(wxWindow* parent, const ControlRes& c, const wxPoint& pos,
                      const wxSize& size)
{
    const wxString text = wxString::FromUTF8(c.text ? c.text : "");
    // Static texts share the id -1; wx wants them to take a fresh id.
    const wxWindowID id = c.id == IDC_STATIC ? wxID_ANY : c.id;
    switch (c.kind) {
    case CtlKind::Static:
        return new wxStaticText(parent, id, text, pos, size,
                                (c.style & CS_RIGHT) ? wxALIGN_RIGHT | wxST_NO_AUTORESIZE
                                                     : wxST_NO_AUTORESIZE);
    // Icons keep the bitmap's own size, not the template's. An id with no XPM gives an empty
    // bitmap.
    case CtlKind::Icon: {
        const char* const* xpm = LoadIconXpm(c.id);
        wxBitmap bmp = xpm ? wxBitmap(xpm) : wxBitmap();
        return new wxStaticBitmap(parent, wxID_ANY, bmp, pos, wxDefaultSize);
    }
    case CtlKind::ListBox:
        return new wxListBox(parent, id, pos, size, 0, nullptr,
                             wxLB_SINGLE | ((c.style & CS_SORT) ? wxLB_SORT : 0));
    case CtlKind::Edit:
        return new wxTextCtrl(parent, id, wxString(), pos, size,
                              (c.style & CS_PASSWORD) ? wxTE_PASSWORD : 0);
    case CtlKind::Button:
    case CtlKind::DefButton: {
        auto* b = new wxButton(parent, id, text, pos, size);
        if (c.kind == CtlKind::DefButton)
            b->SetDefault();
        return b;
    }
    case CtlKind::CheckBox:
        return new wxCheckBox(parent, id, text, pos, size);
    }
    return nullptr;
}

}  // namespace

// A second call would make a second set of controls, so a dialog that is already created returns
// true at once. False when the template is missing or the window cannot be made; m_bCreated is set
// only after the window exists.
bool CDialog::CreateFromTemplate()
{
    if (m_bCreated)
        return true;
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    if (!res)
        return false;
    if (!wxDialog::Create(m_pParentWnd, wxID_ANY, wxString::FromUTF8(res->caption),
                          wxDefaultPosition, wxDefaultSize, wxCAPTION))
        return false;
    m_bCreated = true;

    // Dialog units follow the dialog's own font, so the template keeps its
    // proportions with the toolkit's default font. Where a control needs
    // more height than its template gives it (GTK entries and buttons are
    // taller than Windows ones), every vertical measure grows by the same
    // factor so that nothing overlaps.
    struct Made {
        wxWindow* wnd;
        const ControlRes* res;
    };
    // Controls are all made before any is measured, because GetBestSize needs the real window.
    std::vector<Made> made;
    for (const ControlRes& c : res->controls) {
        wxPoint pos = ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = ConvertDialogToPixels(wxSize(c.cx, c.cy));
        wxWindow* w = MakeControl(this, c, pos, size);
        if (w)
            made.push_back({w, &c});
    }
    // yScale is the largest want/have ratio among the visible controls, and never falls below 1.
    // Example: an edit whose 12 units convert to 20 pixels but which wants 26 gives 1.3, so a
    // control at y 40 pixels moves to 52.
    double yScale = 1.0;
    for (const Made& m : made) {
        if (m.res->style & CS_HIDDEN)
            continue;
        const int want = m.wnd->GetBestSize().y;
        const int have = ConvertDialogToPixels(wxSize(0, m.res->cy)).y;
        // List boxes and icons are left out because their template height is not one line of text.
        // The have > 0 test keeps a zero-height control from dividing by zero.
        if (m.res->kind != CtlKind::ListBox && m.res->kind != CtlKind::Icon &&
            have > 0 && want > have)
            yScale = std::max(yScale, double(want) / have);
    }
    // Places every made control, hidden ones too, at its scaled position. Icons keep their own
    // size, and hidden controls are hidden only after they are sized.
    for (const Made& m : made) {
        const ControlRes& c = *m.res;
        wxPoint pos = ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = ConvertDialogToPixels(wxSize(c.cx, c.cy));
        pos.y = int(pos.y * yScale + 0.5);
        if (c.kind != CtlKind::Icon)
            size.y = int(size.y * yScale + 0.5);
        m.wnd->SetSize(wxRect(pos, c.kind == CtlKind::Icon ? m.wnd->GetSize() : size));
        if (c.style & CS_HIDDEN)
            m.wnd->Hide();
    }
    // The client area grows by the same factor, so the lowest scaled controls still fit.
    wxSize client = ConvertDialogToPixels(wxSize(res->cx, res->cy));
    client.y = int(client.y * yScale + 0.5);
    SetClientSize(client);
    // Escape and the close box answer with the template's Cancel id.
    SetEscapeId(IDCANCEL_RES);
    // Ids 1 and 2 are the dialog answers OK and Cancel.
    SetAffirmativeId(IDOK_RES);

    Bind(wxEVT_BUTTON, &CDialog::OnButton, this);
    Bind(wxEVT_CHAR_HOOK, &CDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CDialog::OnClose, this);
    return true;
}

// Both the template's ids and wx's stock ids reach OnOK or OnCancel. Any other button is skipped,
// so handlers bound elsewhere still receive it.
void CDialog::OnButton(wxCommandEvent& event)
{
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

// F1 without modifiers goes to OnHelpKey and Escape goes to OnCancel, and neither key is passed
// on. Every other key continues as usual.
void CDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
        OnHelpKey();
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE) {
        OnCancel();
        return;
    }
    event.Skip();
}

void CDialog::OnClose(wxCloseEvent&)
{
    OnCancel();
}

// Returns -1 when the template cannot be built or OnInitDialog refuses; otherwise it returns
// ShowModal's result, which is the code given to EndDialog.
int CDialog::DoModal()
{
    if (!CreateFromTemplate())
        return -1;
    if (!OnInitDialog())
        return -1;
    return ShowModal();
}

// Outside a modal loop only the return code is stored, so a dialog that is not shown modally can
// still be ended.
void CDialog::EndDialog(int nResult)
{
    if (IsModal())
        EndModal(nResult);
    else
        SetReturnCode(nResult);
}

wxWindow* CDialog::GetDlgItem(int nID) const
{
    return FindWindow(nID);
}

// Reports success whatever DoDataExchange did, so OnOK here goes on to end the dialog.
bool CDialog::UpdateData(bool bSaveAndValidate)
{
    DoDataExchange(bSaveAndValidate);
    return true;
}

// Fills the controls from the members before the dialog shows. A false return makes DoModal return
// -1.
bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

// Reads the controls back into the members, then ends with the template's OK id.
void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK_RES);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL_RES);
}
