/*
 * Prints the view as one page: only page 1 is reported and printed, with the page mapped to screen
 * size before the device context goes to the view's OnPrint.
 */
#include "app/ViewPrintout.h"

#include "app/TolvaneView.h"

CViewPrintout::CViewPrintout(CTolvaneView* pView, const wxString& title)
    : wxPrintout(title), m_pView(pView)
{
}

bool CViewPrintout::OnPrintPage(int nPage)
{
    wxDC* pDC = GetDC();
    if (!pDC || !m_pView || nPage != 1)
        return false;
    MapScreenSizeToPage();
    m_pView->OnPrint(pDC, this);
    return true;
}

bool CViewPrintout::HasPage(int nPage)
{
    return nPage == 1;
}

void CViewPrintout::GetPageInfo(int* pMinPage, int* pMaxPage, int* pFromPage, int* pToPage)
{
    *pMinPage = *pMaxPage = *pFromPage = *pToPage = 1;
}
