// The Survey List dialog: picks the displayed survey whose properties are
// edited, by its UWI (typed or chosen from the sorted list). It opens with
// the primary well chosen.
#pragma once

#include <string>

#include "platform/dialog/Dialog.h"

class CGL_Surveys;
class wxComboBox;

class CSurveyListDlog : public CDialog {
public:
    explicit CSurveyListDlog(wxWindow* pParent = nullptr);

    wxComboBox* m_comboSurvey = nullptr;
    // The combo box's text when the dialog ended with OK.
    std::string m_strSurvey;

    // Adds a text to the combo box's list, sorted without regard to case.
    static void AddSorted(wxComboBox* pCombo, const std::string& strText);

protected:
    bool OnInitDialog() override;
    static std::string UwiOf(const CGL_Surveys* pSurvey);
    void DoDataExchange(CDataExchange* pDX) override;
};
