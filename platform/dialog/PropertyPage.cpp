#include "platform/dialog/PropertyPage.h"

#include <wx/checkbox.h>

#include "platform/dialog/DialogTemplate.h"
#include "platform/dialog/PropertySheet.h"
#include "res/ResourceTables.h"

CPropertyPage::CPropertyPage(int nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CPropertyPage::~CPropertyPage()
{
    if (m_pSheet)
        m_pSheet->RemovePage(this);
}

bool CPropertyPage::Create(wxWindow* parent)
{
    if (m_bCreated)
        return true;
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    if (!res || !wxPanel::Create(parent, wxID_ANY))
        return false;
    m_bCreated = true;
    m_sizeTemplate = CreateTemplateControls(this, *res);
    // GTK cannot draw a check box narrower than its box and text; such a
    // one grows to the width it needs.
    for (wxWindow* pChild : GetChildren()) {
        if (!dynamic_cast<wxCheckBox*>(pChild))
            continue;
        const int need = pChild->GetBestSize().x;
        if (pChild->GetSize().x < need)
            pChild->SetSize(need, -1);
    }
    SetClientSize(m_sizeTemplate);
    return true;
}

std::string CPropertyPage::GetCaption() const
{
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    return res && res->caption ? res->caption : std::string();
}

wxWindow* CPropertyPage::GetDlgItem(int nIDC) const
{
    return FindWindow(nIDC);
}

bool CPropertyPage::UpdateData(bool bSaveAndValidate)
{
    return RunDataExchange(this, bSaveAndValidate,
                           [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CPropertyPage::Activate()
{
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    return OnSetActive();
}

bool CPropertyPage::OnSetActive()
{
    // The first showing follows the initialisation, which loaded the
    // controls already; later ones load them again.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}
