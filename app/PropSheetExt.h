// The application's property sheet: the toolkit's sheet without a Help
// button.
#pragma once

#include "platform/dialog/PropertySheet.h"

class CPropSheetExt : public CPropertySheet {
public:
    CPropSheetExt(const std::string& strCaption, wxWindow* pParentWnd = nullptr,
                  unsigned iSelectPage = 0, void* hbmWatermark = nullptr,
                  void* hpalWatermark = nullptr, void* hbmHeader = nullptr);
};
