#include "app/PropPageCoords.h"

#include <algorithm>
#include <cctype>

#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "app/TolvaneApp.h"
#include "data/SurveyCoordsSet.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "res/DialogsProperties.h"

namespace {

constexpr int kNtsControls[] = {IDC_SC_BLOCK, IDC_SC_UNIT,  IDC_SC_QRT_UNIT,
                                IDC_SC_SERIES, IDC_SC_AREA, IDC_SC_SHEET,
                                IDC_SC_NS_CORNER, IDC_SC_EW_CORNER, IDC_SC_CORNER};
constexpr int kDlsControls[] = {IDC_SC_NORTH, IDC_SC_EAST, IDC_SC_ROAD, IDC_SC_TWN,
                                IDC_SC_SEC,   IDC_SC_RANGE, IDC_SC_MERIDIAN};
constexpr int kDmsControls[] = {IDC_SC_LAT_MIN, IDC_SC_LAT_SEC, IDC_SC_LONG_MIN,
                                IDC_SC_LONG_SEC};

// A letter field passes when it is empty or its lower-cased text occurs in
// the letters allowed.
bool LetterAllowed(const std::string& text, const char* allowed)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::string(allowed).find(lower) != std::string::npos;
}

void CheckLetter(CDataExchange* pDX, int nIDC, const std::string& text, const char* allowed,
                 const char* message, const char* caption)
{
    if (LetterAllowed(text, allowed))
        return;
    MessageBoxA(nullptr, message, caption, MB_ICONERROR);
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}

}  // namespace

CPropPageCoords::CPropPageCoords() : CPropertyPage(IDD_SURFACE_COORDS) {}

CPropPageCoords::~CPropPageCoords() = default;

bool CPropPageCoords::Create(wxWindow* parent)
{
    if (!CPropertyPage::Create(parent))
        return false;
    if (auto* pCorner = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_SC_CORNER))) {
        for (const char* corner : {"SE", "SW", "NW", "NE"})
            pCorner->Append(corner);
    }
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDmsFormat(); }, IDC_SC_DMS);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDlsEnable(); }, IDC_SC_DLS_ENABLE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNtsEnable(); }, IDC_SC_NTS_ENABLE);
    return true;
}

void CPropPageCoords::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SC_LAT_DEG, m_dblLatDeg);
    DDV_MinMaxDouble(pDX, m_dblLatDeg, 0., 360.);
    DDX_Text(pDX, IDC_SC_LAT_MIN, m_dblLatMin);
    DDV_MinMaxDouble(pDX, m_dblLatMin, 0., 60.);
    DDX_Text(pDX, IDC_SC_LAT_SEC, m_dblLatSec);
    DDV_MinMaxDouble(pDX, m_dblLatSec, 0., 60.);
    DDX_Text(pDX, IDC_SC_LONG_DEG, m_dblLongDeg);
    DDV_MinMaxDouble(pDX, m_dblLongDeg, 0., 360.);
    DDX_Text(pDX, IDC_SC_LONG_MIN, m_dblLongMin);
    DDV_MinMaxDouble(pDX, m_dblLongMin, 0., 60.);
    DDX_Text(pDX, IDC_SC_LONG_SEC, m_dblLongSec);
    DDV_MinMaxDouble(pDX, m_dblLongSec, 0., 60.);
    DDX_Check(pDX, IDC_SC_DMS, m_bDMS);
    DDX_Check(pDX, IDC_SC_DLS_ENABLE, m_bDLS);
    DDX_Check(pDX, IDC_SC_NTS_ENABLE, m_bNTS);
    DDX_Text(pDX, IDC_SC_BLOCK, m_strBlock);
    DDV_MaxChars(pDX, m_strBlock, 1);
    DDX_Text(pDX, IDC_SC_UNIT, m_nUnit);
    DDV_MinMaxInt(pDX, m_nUnit, 1, 100);
    DDX_Text(pDX, IDC_SC_QRT_UNIT, m_strQrtUnit);
    DDV_MaxChars(pDX, m_strQrtUnit, 1);
    DDX_Text(pDX, IDC_SC_EAST, m_dblEast);
    DDV_MinMaxDouble(pDX, m_dblEast, 0., 1609.344);
    DDX_Text(pDX, IDC_SC_NORTH, m_dblNorth);
    DDV_MinMaxDouble(pDX, m_dblNorth, 0., 1609.344);
    DDX_Text(pDX, IDC_SC_ROAD, m_fRoad);
    DDV_MinMaxFloat(pDX, m_fRoad, 0.f, 100.f);
    DDX_Text(pDX, IDC_SC_TWN, m_nTwn);
    DDV_MinMaxInt(pDX, m_nTwn, 1, 126);
    DDX_Text(pDX, IDC_SC_SEC, m_nSec);
    DDV_MinMaxInt(pDX, m_nSec, 1, 36);
    DDX_Text(pDX, IDC_SC_SERIES, m_nSeries);
    DDV_MinMaxInt(pDX, m_nSeries, 92, 104);
    DDX_Text(pDX, IDC_SC_AREA, m_strArea);
    DDV_MaxChars(pDX, m_strArea, 1);
    DDX_Text(pDX, IDC_SC_SHEET, m_nSheet);
    DDV_MinMaxInt(pDX, m_nSheet, 1, 16);
    DDX_CBString(pDX, IDC_SC_CORNER, m_strCorner);
    DDX_Text(pDX, IDC_SC_NS_CORNER, m_fNSCorner);
    DDX_Text(pDX, IDC_SC_EW_CORNER, m_fEWCorner);
    DDX_Text(pDX, IDC_SC_RANGE, m_nRange);
    DDV_MinMaxInt(pDX, m_nRange, 1, 30);
    DDX_Text(pDX, IDC_SC_MERIDIAN, m_nMeridian);
    DDV_MinMaxInt(pDX, m_nMeridian, 0, 8);

    if (pDX->m_bSaveAndValidate && m_bNTS) {
        CheckLetter(pDX, IDC_SC_AREA, m_strArea, "abcdefghijklmnop",
                    "Area Letter must be between A and P", "Area Error");
        CheckLetter(pDX, IDC_SC_BLOCK, m_strBlock, "abcdefghijkl",
                    "Block Letter must be between A and L", "Block Error");
        CheckLetter(pDX, IDC_SC_QRT_UNIT, m_strQrtUnit, "abcd",
                    "\xC2\xBC Unit Letter must be between A and D", "\xC2\xBC Unit Error");
    }
}

void CPropPageCoords::EnableCoordControls()
{
    for (int id : kNtsControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Enable(m_bNTS != 0);
    for (int id : kDlsControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Enable(m_bDLS != 0);
}

void CPropPageCoords::EnableDmsControls()
{
    for (int id : kDmsControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Enable(m_bDMS != 0);
}

void CPropPageCoords::OnDlsEnable()
{
    UpdateData(true);
    if (m_bDLS)
        m_bNTS = 0;
    UpdateData(false);
    EnableCoordControls();
}

void CPropPageCoords::OnNtsEnable()
{
    UpdateData(true);
    if (m_bNTS)
        m_bDLS = 0;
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
        CSurveyCoordsSet::WriteRow(pDatabase, m_strUWI, 1, [this](CSurveyCoordsSet& set) {
            set.m_numEast.SetValue(m_dblEast);
            set.m_numNorth.SetValue(m_dblNorth);
            set.m_numUnit.SetValue(m_nUnit);
            set.m_strCorner = m_strCorner;
            set.m_strBlock = m_strBlock;
            set.m_strQrtUnit = m_strQrtUnit;
            set.m_numRoad.SetValue(m_fRoad);
            set.m_numTwn.SetValue(m_nTwn);
            set.m_numSec.SetValue(m_nSec);
            set.m_numSeries.SetValue(m_nSeries);
            set.m_numSheet.SetValue(m_nSheet);
            set.m_numNSCorner.SetValue(m_fNSCorner);
            set.m_numEWCorner.SetValue(m_fEWCorner);
            set.m_strArea = m_strArea;
            set.m_numDegN.SetValue(m_dblLatDeg);
            set.m_numMinN.SetValue(m_dblLatMin);
            set.m_numSecN.SetValue(m_dblLatSec);
            set.m_numDegW.SetValue(m_dblLongDeg);
            set.m_numMinW.SetValue(m_dblLongMin);
            set.m_numSecW.SetValue(m_dblLongSec);
            set.m_numRange.SetValue(m_nRange);
            set.m_numMeridian.SetValue(m_nMeridian);
        });
    } catch (const CDBException& e) {
        MessageBoxA(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(),
                    MB_ICONERROR);
    }
}
