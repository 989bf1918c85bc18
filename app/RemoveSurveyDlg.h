// The Remove Survey dialog: picks the added wells (never the primary one)
// that leave the display. Each click on an entry toggles it.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/Dialog.h"

class wxListBox;

class CRemoveSurveyDlg : public CDialog {
public:
    explicit CRemoveSurveyDlg(wxWindow* pParent = nullptr);

    // The UWIs chosen, in list order (read after OK).
    std::vector<std::string> m_arrSelected;
    wxListBox* m_listSurveys = nullptr;

    // A click on entry nItem: chosen entries are given up, others chosen.
    void ToggleEntry(int nItem);
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
