/*
 * A tabbed modal dialog that holds pages owned by the caller. Pages are added before CreateSheet,
 * which shrinks the font for the largest page, builds the notebook and buttons, and activates the
 * start page. Before any tab switch, by the user or by SetActivePage, the old page is asked to
 * save with OnKillActive; a refusal keeps it shown. m_bSwitching marks selection changes made by
 * the sheet itself, so the notebook handlers skip them. OK and Apply save the shown page and call
 * OnOK on every initialised page, while Cancel calls OnCancel on every initialised page.
 */
#include "platform/dialog/PropertySheet.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/dialog/DialogTemplate.h"
#include "platform/dialog/PropertyPage.h"
#include "platform/dialog/WindowLayoutLog.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

namespace {

// Button ids of a sheet, as the system numbers them.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int IDHELP_RES = 9;
// Pixels between the sheet's edge, its tabs and its buttons.
constexpr int kSheetMargin = 7;

}  // namespace

CPropertySheet::CPropertySheet(const std::string& strCaption, wxWindow* pParentWnd,
                               unsigned iSelectPage, void*, void*, void*)
    : m_strCaption(strCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
    // The Help button is made unless this flag is cleared before CreateSheet runs.
    m_psh.dwFlags = PSH_HASHELP;
}

CPropertySheet::~CPropertySheet()
{
    // The pages belong to the caller; they leave the window tree before it
    // is destroyed so that neither side deletes them twice.
    while (!m_pages.empty())
        RemovePage(m_pages.back());
}

// A null page is ignored. Only CreateSheet puts pages into the notebook, so pages added after it
// get no tab.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

// A page that is not in the list is ignored. m_bSwitching is set so that any page-change event
// raised by the removal is not treated as a user's switch.
void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] != pPage)
            continue;
        if (m_pTabs) {
            const int index = m_pTabs->FindPage(pPage);
            if (index != wxNOT_FOUND) {
                m_bSwitching = true;
                m_pTabs->RemovePage(size_t(index));
                m_bSwitching = false;
            }
            m_pTabs->RemoveChild(pPage);
        }
        pPage->m_pSheet = nullptr;
        m_pages.erase(m_pages.begin() + long(i));
        return;
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    // An index out of range, including -1, gives null, which the callers test for.
    return nPage >= 0 && nPage < int(m_pages.size()) ? m_pages[nPage] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the notebook exists, this is the start page, or 0 when that is out of range: a start
    // page of 5 with 3 pages gives 0.
    if (!m_pTabs)
        return int(m_nStartPage) < GetPageCount() ? int(m_nStartPage) : 0;
    return m_pTabs->GetSelection();
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

bool CPropertySheet::CreateSheet()
{
    if (m_bSheetCreated)
        return true;
    if (!wxDialog::Create(m_pParentWnd, wxID_ANY, wxString::FromUTF8(m_strCaption),
                          wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX))
        return false;
    m_bSheetCreated = true;

    // The largest page with the tabs above it and the buttons below must
    // fit the screen: two lines of text with their frames, the margins and
    // the notebook's border.
    wxSize largest(0, 0);
    // A page whose template does not load adds nothing to the size.
    for (CPropertyPage* pPage : m_pages)
        if (const DialogRes* res = LoadDialogRes(pPage->GetTemplateId()))
            largest.IncTo(wxSize(res->cx, res->cy));
    // Each line is the text height plus 12 pixels for a tab's or a button's frame. With a text
    // height of 16, the extra room is 22 pixels wide and 2*28+3*7+8 = 85 pixels high.
    const int nLine = GetCharHeight() + 12;
    const int nBorder = 8;
    PrepareTemplateWindow(this, largest,
                          wxSize(2 * kSheetMargin + nBorder,
                                 2 * nLine + 3 * kSheetMargin + nBorder));

    m_pTabs = new wxNotebook(this, wxID_ANY);
    for (CPropertyPage* pPage : m_pages) {
        pPage->Create(m_pTabs);
        // The minimum size lets the sizer fit the notebook around the largest page.
        pPage->SetMinSize(pPage->GetTemplateSize());
        m_pTabs->AddPage(pPage, wxString::FromUTF8(pPage->GetCaption()), false);
    }

    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->AddStretchSpacer();
    auto* pOK = new wxButton(this, IDOK_RES, "OK");
    pOK->SetDefault();
    pButtons->Add(pOK, 0, wxLEFT, 6);
    pButtons->Add(new wxButton(this, IDCANCEL_RES, "Cancel"), 0, wxLEFT, 6);
    auto* pApply = new wxButton(this, ID_APPLY_NOW, "&Apply");
    // Apply stays disabled until SetModified(true) is called.
    pApply->Enable(false);
    pButtons->Add(pApply, 0, wxLEFT, 6);
    if (m_psh.dwFlags & PSH_HASHELP)
        pButtons->Add(new wxButton(this, IDHELP_RES, "Help"), 0, wxLEFT, 6);

    auto* pTop = new wxBoxSizer(wxVERTICAL);
    pTop->Add(m_pTabs, 1, wxEXPAND | wxALL, kSheetMargin);
    pTop->Add(pButtons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kSheetMargin);
    SetSizerAndFit(pTop);
    // With wxID_NONE, Escape is not turned into a button click; OnCharHook handles it as
    // PressCancel.
    SetEscapeId(wxID_NONE);

    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CPropertySheet::OnPageChanging, this);
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPropertySheet::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &CPropertySheet::OnButton, this);
    Bind(wxEVT_CHAR_HOOK, &CPropertySheet::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CPropertySheet::OnClose, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown())
            LogWindowLayoutSoon(this);
        event.Skip();
    });

    // The first page shown is told so before the sheet appears.
    if (!m_pages.empty()) {
        // A start page past the end falls back to the first page. Activate runs OnInitDialog the
        // first time, then OnSetActive.
        const int first = int(m_nStartPage) < GetPageCount() ? int(m_nStartPage) : 0;
        m_bSwitching = true;
        m_pTabs->ChangeSelection(size_t(first));
        m_bSwitching = false;
        m_pages[first]->Activate();
    }
    return true;
}

int CPropertySheet::DoModal()
{
    // A sheet that cannot be created counts as cancelled.
    if (!CreateSheet())
        return IDCANCEL_RES;
    return ShowModal();
}

bool CPropertySheet::SetActivePage(int nPage)
{
    if (!m_pTabs || nPage < 0 || nPage >= GetPageCount())
        return false;
    const int current = m_pTabs->GetSelection();
    // Choosing the page already shown returns true without asking it to save.
    if (nPage == current)
        return true;
    // When the shown page refuses to save, it stays shown and the call returns false.
    if (CPropertyPage* pOld = GetPage(current))
        if (!pOld->OnKillActive())
            return false;
    m_bSwitching = true;
    m_pTabs->ChangeSelection(size_t(nPage));
    m_bSwitching = false;
    m_pages[nPage]->Activate();
    return true;
}

void CPropertySheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // Skips changes made by the sheet itself, and events from any other notebook that reach this
    // handler.
    if (m_bSwitching || event.GetEventObject() != m_pTabs) {
        event.Skip();
        return;
    }
    const int old = event.GetOldSelection();
    CPropertyPage* pOld = GetPage(old);
    if (pOld && !pOld->OnKillActive()) {
        event.Veto();
        // GTK may switch all the same, and the click puts the focus on the
        // tab after the page's check put it into the refused field: the
        // refusing page is brought back and the field gets the focus again
        // with its text selected, as after a refused OK.
        wxWindow* pFocus = wxWindow::FindFocus();
        // This runs after the toolkit has finished handling the click.
        CallAfter([this, old, pFocus] {
            if (!m_pTabs)
                return;
            if (m_pTabs->GetSelection() != old) {
                m_bSwitching = true;
                m_pTabs->ChangeSelection(size_t(old));
                m_bSwitching = false;
            }
            // The focus returns only to a control directly on the refusing page.
            if (pFocus && pFocus->GetParent() == GetPage(old)) {
                pFocus->SetFocus();
                if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pFocus))
                    pEdit->SelectAll();
            }
            LogWindowLayoutSoon(this);
        });
        return;
    }
    event.Skip();
}

void CPropertySheet::OnPageChanged(wxBookCtrlEvent& event)
{
    if (!m_bSwitching && event.GetEventObject() == m_pTabs)
        if (CPropertyPage* pNew = GetPage(event.GetSelection()))
            pNew->Activate();
    LogWindowLayoutSoon(this);
    event.Skip();
}

// Only the shown page saves here, since the other pages saved when they were left. Pages never
// shown get no OnOK.
bool CPropertySheet::CommitPages()
{
    CPropertyPage* pActive = GetActivePage();
    if (pActive && !pActive->OnKillActive())
        return false;
    for (CPropertyPage* pPage : m_pages)
        if (pPage->m_bInitDone)
            pPage->OnOK();
    return true;
}

void CPropertySheet::PressOK()
{
    // m_fnOnOK, when set, has the last word after the pages have committed; false keeps the sheet
    // open.
    if (CommitPages() && (!m_fnOnOK || m_fnOnOK()))
        EndSheet(IDOK_RES);
}

void CPropertySheet::PressCancel()
{
    // Cancel is never refused, and only initialised pages are told.
    for (CPropertyPage* pPage : m_pages)
        if (pPage->m_bInitDone)
            pPage->OnCancel();
    EndSheet(IDCANCEL_RES);
}

void CPropertySheet::PressApply()
{
    if (!CommitPages())
        return;
    // After a successful commit, Apply is disabled until the next change.
    SetModified(false);
    CPropertyPage* pActive = GetActivePage();
    // The shown page stays the shown one.
    if (pActive)
        pActive->OnSetActive();
}

void CPropertySheet::SetModified(bool bChanged)
{
    if (wxWindow* pApply = FindWindow(ID_APPLY_NOW))
        pApply->Enable(bChanged);
}

void CPropertySheet::EndSheet(int nResult)
{
    if (IsModal())
        EndModal(nResult);
    else
        SetReturnCode(nResult);
}

void CPropertySheet::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IDOK_RES:
        PressOK();
        break;
    case IDCANCEL_RES:
        PressCancel();
        break;
    case ID_APPLY_NOW:
        PressApply();
        break;
    case IDHELP_RES:
        // The Help button ignores whether the page showed anything.
        if (CPropertyPage* pActive = GetActivePage())
            pActive->OnHelpInfo();
        break;
    default:
        event.Skip();
        break;
    }
}

void CPropertySheet::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        PressCancel();
        return;
    }
    if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers()) {
        // When the page shows no help, F1 is skipped on to the other handlers.
        if (CPropertyPage* pActive = GetActivePage())
            if (pActive->OnHelpInfo())
                return;
    }
    event.Skip();
}

void CPropertySheet::OnClose(wxCloseEvent&)
{
    // Closing the window always cancels the sheet.
    PressCancel();
}
