// The Properties command and the hard-boundary rows of the primary well.
#include "app/TolvaneView.h"

#include "app/TolvaneApp.h"
#include "platform/msgbox/MessageBox.h"
#include "scene/ExtOpenGl.h"

void CTolvaneView::LoadHardBoundary()
{
    // The boundary rows are read by the surface-coordinates code; until a
    // well is chosen there is none to load.
}

void CTolvaneView::OnProperties(wxCommandEvent&)
{
    CDirSurveySet* pSet = AfxGetApp()->GetSurveySet(0);
    if (!pSet || !pSet->IsOpen()) {
        MessageBoxA(nullptr, "Properties not available until a survey is displayed.",
                    "System Message", MB_ICONINFORMATION);
        return;
    }
    // The Properties sheet comes with the display-settings pages.
}
