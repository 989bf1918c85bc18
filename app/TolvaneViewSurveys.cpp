// The view's survey commands: New Survey, Add Survey and Remove Survey,
// with their enable rules.
#include "app/TolvaneView.h"

#include <wx/event.h>

#include "app/TolvaneApp.h"
#include "scene/ExtOpenGl.h"

void CTolvaneView::OnNewSurvey(wxCommandEvent&)
{
    // Choosing the primary well comes with the Select Survey dialog.
}

void CTolvaneView::OnAddSurvey(wxCommandEvent&)
{
    // Adding a well comes with the Select Survey dialog.
}

void CTolvaneView::OnUpdateAddSurvey(wxUpdateUIEvent& event)
{
    CDirSurveySet* pSet = AfxGetApp()->GetSurveySet(0);
    event.Enable(pSet && pSet->IsOpen());
}

void CTolvaneView::OnRemoveSurvey(wxCommandEvent&)
{
    // Removing wells comes with the Remove Survey dialog.
}

void CTolvaneView::OnUpdateRemoveSurvey(wxUpdateUIEvent& event)
{
    CDirSurveySet* pSet = AfxGetApp()->GetSurveySet(0);
    event.Enable(pSet && pSet->IsOpen() && Engine().GetSurvey(1) != nullptr);
}
