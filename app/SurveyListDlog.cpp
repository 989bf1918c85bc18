/*
 * Fills the survey combo box with the UWI of each survey the scene engine lists, kept in
 * case-insensitive order, and preselects the primary well's UWI. DoDataExchange finds the combo
 * box, and OnInitDialog returns false when none was found.
 */
#include "app/SurveyListDlog.h"

#include <strings.h>

#include <wx/combobox.h>

#include "app/TolvaneApp.h"
#include "data/DirSurveySet.h"
#include "res/DialogsSurveys.h"
#include "scene/ExtOpenGl.h"

CSurveyListDlog::CSurveyListDlog(wxWindow* pParent) : CDialog(IDD_SURVEY_LIST, pParent) {}

void CSurveyListDlog::AddSorted(wxComboBox* pCombo, const std::string& strText)
{
    // The scan moves past every entry that compares less or equal, so equal texts keep the order
    // they were added: with "a-1", "B-2" listed, "b-2" lands at position 2.
    unsigned pos = 0;
    while (pos < pCombo->GetCount() &&
           strcasecmp(pCombo->GetString(pos).utf8_str(), strText.c_str()) <= 0)
        ++pos;
    pCombo->Insert(wxString::FromUTF8(strText), pos);
}

void CSurveyListDlog::DoDataExchange(CDataExchange* pDX)
{
    if (!m_comboSurvey)
        m_comboSurvey = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_SURVEY_COMBO));
    if (m_comboSurvey)
        DDX_CBString(pDX, IDC_SURVEY_COMBO, m_strSurvey);
}

bool CSurveyListDlog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_comboSurvey)
        return false;
    CExtOpenGl& gl = AfxGetApp()->m_openGL;
    for (int i = 0;; ++i) {
        CGL_Surveys* pSurvey = gl.GetSurvey(i);
        if (!pSurvey)
            break;
        AddSorted(m_comboSurvey, UwiOf(pSurvey));
    }
    // The primary well stands chosen, so that Enter edits it at once.
    if (CGL_Surveys* pPrimary = gl.GetSurvey(0)) {
        const int n = m_comboSurvey->FindString(wxString::FromUTF8(UwiOf(pPrimary)), true);
        if (n != wxNOT_FOUND) {
            m_comboSurvey->SetSelection(n);
            m_comboSurvey->SetFocus();
            m_comboSurvey->SelectAll();
        }
    }
    return true;
}

std::string CSurveyListDlog::UwiOf(const CGL_Surveys* pSurvey)
{
    // A survey without a survey set gives an empty entry.
    return pSurvey->m_pSurveySet ? pSurvey->m_pSurveySet->m_strUWI : std::string();
}
