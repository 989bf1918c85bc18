#include "app/RemoveSurveyDlg.h"

#include <wx/listbox.h>

#include "app/TolvaneApp.h"
#include "data/DirSurveySet.h"
#include "res/DialogsSurveys.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"

CRemoveSurveyDlg::CRemoveSurveyDlg(wxWindow* pParent) : CDialog(IDD_REMOVE_SURVEY, pParent) {}

void CRemoveSurveyDlg::DoDataExchange(CDataExchange*)
{
    if (!m_listSurveys)
        m_listSurveys = dynamic_cast<wxListBox*>(GetDlgItem(IDC_SURVEY_LISTBOX));
}

void CRemoveSurveyDlg::ToggleEntry(int nItem)
{
    if (!m_listSurveys || nItem < 0 || nItem >= int(m_listSurveys->GetCount()))
        return;
    if (m_listSurveys->IsSelected(nItem))
        m_listSurveys->Deselect(nItem);
    else
        m_listSurveys->SetSelection(nItem);
}

bool CRemoveSurveyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_listSurveys)
        return false;
    // The first survey is the primary well and is never offered.
    CExtOpenGl& gl = AfxGetApp()->m_openGL;
    for (int i = 1; CGL_Surveys* pSurvey = gl.GetSurvey(i); ++i)
        m_listSurveys->Append(wxString::FromUTF8(
            pSurvey->m_pSurveySet ? pSurvey->m_pSurveySet->m_strUWI : std::string()));

    // Each click toggles its entry, leaving the others as they are (the
    // toolkit's own multiple selection would drop them on a plain click).
    m_listSurveys->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& ev) {
        const int item = m_listSurveys->HitTest(ev.GetPosition());
        if (item == wxNOT_FOUND) {
            ev.Skip();
            return;
        }
        m_listSurveys->SetFocus();
        ToggleEntry(item);
    });
    // A double click arrives as two presses and a double-click event: the
    // presses have toggled the entry twice already.
    m_listSurveys->Bind(wxEVT_LEFT_DCLICK, [](wxMouseEvent&) {});
    return true;
}

void CRemoveSurveyDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    for (unsigned i = 0; i < m_listSurveys->GetCount(); ++i) {
        if (m_listSurveys->IsSelected(int(i)))
            m_arrSelected.push_back(std::string(m_listSurveys->GetString(i).utf8_str()));
    }
    EndDialog(IDOK_RES);
}
