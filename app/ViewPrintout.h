// The view's printout: one page, printed by the view's OnPrint, with screen
// pixels mapped to the page so that the captions keep their size.
#pragma once

#include <wx/print.h>

class CTolvaneView;

class CViewPrintout : public wxPrintout {
public:
    CViewPrintout(CTolvaneView* pView, const wxString& title);

    bool OnPrintPage(int nPage) override;
    bool HasPage(int nPage) override;
    void GetPageInfo(int* pMinPage, int* pMaxPage, int* pFromPage, int* pToPage) override;

private:
    CTolvaneView* m_pView;
};
