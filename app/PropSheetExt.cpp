/*
 * Passes every argument on to the toolkit's sheet unchanged, then clears the help flag from the
 * sheet's header.
 */
#include "app/PropSheetExt.h"

CPropSheetExt::CPropSheetExt(const std::string& strCaption, wxWindow* pParentWnd,
                             unsigned iSelectPage, void* hbmWatermark, void* hpalWatermark,
                             void* hbmHeader)
    : CPropertySheet(strCaption, pParentWnd, iSelectPage, hbmWatermark, hpalWatermark,
                     hbmHeader)
{
    m_psh.dwFlags &= ~PSH_HASHELP;
}
