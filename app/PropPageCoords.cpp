/*
 * Property page that edits the well's surface location and saves it when the page is left. Fill
 * records both the location shown and the database row it came from, and m_shownLocation and
 * m_shownRow then stand for what the database was last known to hold. OnKillActive saves only when
 * the edited location's stored form differs from m_shownLocation: it passes the change through
 * SaveEditAsking and then shows what was stored. The checkboxes keep the DLS and NTS choices
 * exclusive and enable the matching controls.
 */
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

// m_shownLocation equals m_location from the start, so a page left before any Fill writes nothing.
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
    ShowNotSavedMark();
}

// DMS is checked and both systems are off.
CSurfaceLocation CPropPageCoords::NoStoredLocation()
{
    CSurfaceLocation none;
    none.m_bDLS = 0;
    none.m_bNTS = 0;
    none.m_bDMS = 1;
    return none;
}

// The mark shows while the row shown was not read from the database. Before the controls exist
// this does nothing.
void CPropPageCoords::ShowNotSavedMark()
{
    if (wxWindow* pMark = GetDlgItem(IDC_COORDS_NOT_SAVED))
        pMark->Show(!m_shownRow.IsRead());
}

CPropPageCoords::~CPropPageCoords() = default;

// Bindings come after the base page has made its controls. The mark is set again because Fill may
// have run before the controls existed.
bool CPropPageCoords::Create(wxWindow* parent)
{
    if (!CPropertyPage::Create(parent))
        return false;
    FillCornerList(this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDmsFormat(); }, IDC_DMS);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDlsEnable(); }, IDC_DLS_ENABLE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNtsEnable(); }, IDC_NTS_ENABLE);
    ShowNotSavedMark();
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

// Reads the controls first so the new check is in m_location. Choosing DLS clears NTS, and the
// controls are refilled before they are enabled again.
void CPropPageCoords::OnDlsEnable()
{
    UpdateData(true);
    if (m_location.m_bDLS)
        m_location.m_bNTS = 0;
    UpdateData(false);
    EnableCoordControls();
}

// Mirrors OnDlsEnable: choosing NTS clears DLS, and the DMS controls are enabled again as well.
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

// A false return keeps the page active.
bool CPropPageCoords::OnKillActive()
{
    if (!UpdateData(true))
        return false;
    // Not saved: the page stays with the user's values.
    if (!SaveSurfaceLocation())
        return false;
    return CPropertyPage::OnKillActive();
}

bool CPropPageCoords::SaveSurfaceLocation()
{
    // A page left without an edit writes nothing: the database keeps
    // whatever it holds, another program's change too.
    if (m_location.StoredAs() == m_shownLocation.StoredAs())
        return true;
    CTolvaneApp* pApp = AfxGetApp();
    CDatabase* pDatabase = pApp ? pApp->m_pDatabase.get() : nullptr;
    try {
        CSurfaceLocation stored;
        // EditOver fills stored, which is shown afterwards when the row exists.
        CCoordRowEdit edit = m_location.EditOver(m_shownLocation, m_shownRow, &stored);
        // The return value goes unused, because the page then shows whatever ended up stored
        // either way.
        SaveEditAsking(pDatabase, m_strUWI, CSurfaceLocation::kCoordType, "surface location",
                       edit, &CSurfaceLocation::FieldCaption);
        m_shownRow = edit.rowShown;
        ShowStoredLocation(m_shownRow.Exists() ? &stored : nullptr);
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                         "The surface location was not saved. The page keeps your values and "
                         "saves them when you press OK again; Cancel drops them.");
        return false;
    }
    // The shown state now follows m_location, which ShowStoredLocation may have replaced with the
    // stored row.
    m_shownLocation = m_location;
    ShowNotSavedMark();
    return true;
}

void CPropPageCoords::ShowStoredLocation(const CSurfaceLocation* pStored)
{
    CSurfaceLocation shown = pStored ? *pStored : NoStoredLocation();
    // Nothing to show when the stored form already matches the user's values.
    if (shown.StoredAs() == m_location.StoredAs())
        return;
    // As the view fills the page: a unit of at least 1.
    if (shown.m_nUnit < 1)
        shown.m_nUnit = 1;
    // With a stored row the system choice stays the user's; without one, NoStoredLocation's
    // cleared choices apply. The DMS check is kept in both cases.
    if (pStored) {
        shown.m_bDLS = m_location.m_bDLS;
        shown.m_bNTS = m_location.m_bNTS;
    }
    shown.m_bDMS = m_location.m_bDMS;
    m_location = shown;
    // Refills the controls from the replaced location.
    UpdateData(false);
    EnableCoordControls();
}
