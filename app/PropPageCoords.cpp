#include "app/PropPageCoords.h"

#include <wx/checkbox.h>

#include "app/ChangedRowQuestion.h"
#include "app/SurfaceLocationForm.h"
#include "app/TolvaneApp.h"
#include "data/DatabaseErrorBox.h"
#include "data/SurveyCoordsSet.h"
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
    m_shownLocation = m_location;
}

void CPropPageCoords::Fill(const CSurfaceLocation& location, const CCoordRowState& row)
{
    m_location = location;
    m_shownLocation = location;
    m_shownRow = row;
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
    // A page left without an edit writes nothing: the database keeps
    // whatever it holds, another program's change too.
    if (m_location.StoredAs() == m_shownLocation.StoredAs())
        return;
    CTolvaneApp* pApp = AfxGetApp();
    CDatabase* pDatabase = pApp ? pApp->m_pDatabase.get() : nullptr;
    try {
        const auto saveOver = [&](const CCoordRowState& over) {
            return m_location.SaveOver(pDatabase, m_strUWI, over);
        };
        const bool bMine =
            SaveOverRowShown(pDatabase, m_strUWI, "surface location", m_shownRow, saveOver);
        if (!bMine)
            ShowStoredLocation(pDatabase);
        m_shownLocation = m_location;
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                         "The surface location could not be saved.");
    }
}

void CPropPageCoords::ShowStoredLocation(CDatabase* pDatabase)
{
    CSurfaceLocation stored = m_location;
    // Without a row the page goes back to what it showed when filled.
    if (!stored.Load(pDatabase, m_strUWI, CRecordset::readDatabase, &m_shownRow))
        stored = m_shownLocation;
    stored.m_bDLS = m_location.m_bDLS;
    stored.m_bNTS = m_location.m_bNTS;
    stored.m_bDMS = m_location.m_bDMS;
    m_location = stored;
    UpdateData(false);
}
