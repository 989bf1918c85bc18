#include "app/PropPageCoords.h"

#include <wx/checkbox.h>

#include "app/SurfaceLocationForm.h"
#include "app/TolvaneApp.h"
#include "data/DatabaseErrorBox.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/DialogsProperties.h"

CPropPageCoords::CPropPageCoords() : CPropertyPage(IDD_SURFACE_COORDS)
{
    // The page's own starting values where they differ from a new
    // location's (the view sets every field before the sheet opens).
    m_location.m_nSeries = 93;
    m_location.m_nRange = 0;
    m_location.m_nMeridian = 0;
}

CPropPageCoords::~CPropPageCoords() = default;

bool CPropPageCoords::Create(wxWindow* parent)
{
    if (!CPropertyPage::Create(parent))
        return false;
    FillCornerList(this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDmsFormat(); }, IDC_DMS);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDlsEnable(); }, IDC_DLS_ENABLE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNtsEnable(); }, IDC_NTS_ENABLE);
    return true;
}

void CPropPageCoords::DoDataExchange(CDataExchange* pDX)
{
    ExchangeSurfaceLocation(pDX, m_location);
}

void CPropPageCoords::EnableCoordControls()
{
    EnableSystemControls(this, m_location);
}

void CPropPageCoords::EnableDmsControls()
{
    ::EnableDmsControls(this, m_location);
}

void CPropPageCoords::OnDlsEnable()
{
    UpdateData(true);
    if (m_location.m_bDLS)
        m_location.m_bNTS = 0;
    UpdateData(false);
    EnableCoordControls();
}

void CPropPageCoords::OnNtsEnable()
{
    UpdateData(true);
    if (m_location.m_bNTS)
        m_location.m_bDLS = 0;
    UpdateData(false);
    EnableCoordControls();
    EnableDmsControls();
}

void CPropPageCoords::OnDmsFormat()
{
    if (UpdateData(true))
        EnableDmsControls();
}

bool CPropPageCoords::OnSetActive()
{
    EnableCoordControls();
    EnableDmsControls();
    return CPropertyPage::OnSetActive();
}

bool CPropPageCoords::OnKillActive()
{
    if (!UpdateData(true))
        return false;
    SaveSurfaceLocation();
    return CPropertyPage::OnKillActive();
}

void CPropPageCoords::SaveSurfaceLocation()
{
    CTolvaneApp* pApp = AfxGetApp();
    CDatabase* pDatabase = pApp ? pApp->m_pDatabase.get() : nullptr;
    try {
        m_location.Save(pDatabase, m_strUWI);
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR);
    }
}
