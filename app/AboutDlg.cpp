/*
 * Builds the About box from dialog template IDD_ABOUTBOX, with no further setup.
 */
#include "app/AboutDlg.h"

#include "res/Resource.h"

CAboutDlg::CAboutDlg(wxWindow* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}
