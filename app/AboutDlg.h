// The About box (dialog 100).
#pragma once

#include "platform/dialog/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(wxWindow* pParent = nullptr);
};
