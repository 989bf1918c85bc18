#include "app/PropPageGrid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>

#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/ProfileKeys.h"
#include "app/SettingsKeys.h"
#include "app/TolvaneApp.h"
#include "data/NumField.h"
#include "data/SurveyCoordsSet.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/profile/PrivateProfile.h"
#include "res/DialogsProperties.h"

namespace {

// The swatch frames and the colour each shows, in painting order.
constexpr int kSwatches[4] = {IDC_POINT_SWATCH, IDC_BACK_SWATCH, IDC_TEXT_SWATCH, IDC_HB_SWATCH};

// Controls of the two boundary forms.
constexpr int kMetresControls[] = {IDC_HB_NORTH, IDC_HB_EAST, IDC_HB_NORTH_LABEL,
                                   IDC_HB_EAST_LABEL, IDC_HB_METRES_LABEL};
constexpr int kLatLongControls[] = {IDC_HB_LAT_LABEL, IDC_HB_LONG_LABEL, IDC_HB_DEG_LABEL,
                                    IDC_HB_MIN_LABEL, IDC_HB_SEC_LABEL, IDC_HB_LAT_DEG,
                                    IDC_HB_LAT_SEC, IDC_HB_LAT_MIN, IDC_HB_LONG_DEG,
                                    IDC_HB_LONG_SEC, IDC_HB_LONG_MIN, IDC_HB_DMS};

// Check boxes whose click takes the page's fields.
constexpr int kUpdatingChecks[] = {
    IDC_SHOW_AZIMUTH, IDC_SHOW_WIREFRAME, IDC_SHOW_TOPS, IDC_NORTH_WALL, IDC_SOUTH_WALL,
    IDC_EAST_WALL, IDC_WEST_WALL, IDC_SHOW_PROGNOSIS, IDC_SHOW_TEXT_MARKERS, IDC_POINT_DISPLAY,
    IDC_SHOW_SCALE, IDC_GRID_NUMBERS, IDC_WALL_CORNERS, IDC_SHOW_HB, IDC_SHOW_ZONES};

// The ranges of the settings table, checked as the page takes its fields.
void DDV_Setting(CDataExchange* pDX, int value, const char* key)
{
    const SettingKey& k = SettingKeyOf(key);
    DDV_MinMaxInt(pDX, value, static_cast<int>(k.dMin), static_cast<int>(k.dMax));
}

void DDV_Setting(CDataExchange* pDX, unsigned value, const char* key)
{
    const SettingKey& k = SettingKeyOf(key);
    DDV_MinMaxUInt(pDX, value, static_cast<unsigned>(k.dMin), static_cast<unsigned>(k.dMax));
}

void DDV_Setting(CDataExchange* pDX, float value, const char* key)
{
    const SettingKey& k = SettingKeyOf(key);
    DDV_MinMaxFloat(pDX, value, static_cast<float>(k.dMin), static_cast<float>(k.dMax));
}

void DDV_Setting(CDataExchange* pDX, double value, const char* key)
{
    const SettingKey& k = SettingKeyOf(key);
    DDV_MinMaxDouble(pDX, value, k.dMin, k.dMax);
}

}  // namespace

CPropPageGrid::CPropPageGrid() : CPropertyPage(IDD_DISPLAY_SETTINGS) {}

CPropPageGrid::~CPropPageGrid() = default;

bool CPropPageGrid::Create(wxWindow* parent)
{
    if (!CPropertyPage::Create(parent))
        return false;
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPointColor(); }, IDC_POINT_COLOR);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBackColor(); }, IDC_BACK_COLOR);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLabelTextColor(); }, IDC_TEXT_COLOR);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHBColor(); }, IDC_HB_COLOR);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHBFormat(); }, IDC_HB_FORMAT);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDmsFormat(); }, IDC_HB_DMS);
    for (int id : kUpdatingChecks)
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUpdateData(); }, id);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    return true;
}

void CPropPageGrid::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_POINT_SIZE, m_flPointSize);
    DDV_Setting(pDX, m_flPointSize, "m_flPointSize");
    DDX_Text(pDX, IDC_LINE_SIZE_MINOR, m_nLineSizeMinor);
    DDV_Setting(pDX, m_nLineSizeMinor, "m_nLineSizeMinor");
    DDX_Text(pDX, IDC_LINE_SIZE_MAJOR, m_nLineSizeMajor);
    DDV_Setting(pDX, m_nLineSizeMajor, "m_nLineSizeMajor");
    DDX_Check(pDX, IDC_SHOW_AZIMUTH, m_bShowAzimuth);
    DDX_Check(pDX, IDC_SHOW_WIREFRAME, m_bShowWireFrame);
    DDX_Text(pDX, IDC_SCALE_INCREMENT, m_dblScale);
    DDV_Setting(pDX, m_dblScale, "m_dblScale");
    DDX_Text(pDX, IDC_SCALE_EW, m_flScaleEW);
    DDX_Text(pDX, IDC_SCALE_NS, m_flScaleNS);
    DDX_Text(pDX, IDC_COLUMN_SIZE, m_nColumnSize);
    DDV_Setting(pDX, m_nColumnSize, "m_nColumnSize");
    DDX_Text(pDX, IDC_LITH_EW, m_flLithEW);
    DDX_Text(pDX, IDC_LITH_NS, m_flLithNS);
    DDX_Check(pDX, IDC_NORTH_WALL, m_bNorthWall);
    DDX_Check(pDX, IDC_SOUTH_WALL, m_bSouthWall);
    DDX_Check(pDX, IDC_EAST_WALL, m_bEastWall);
    DDX_Check(pDX, IDC_WEST_WALL, m_bWestWall);
    DDX_Text(pDX, IDC_LITH_OPACITY, m_flOpacity);
    DDV_Setting(pDX, m_flOpacity, "m_flOpacity");
    DDX_Check(pDX, IDC_SHOW_PROGNOSIS, m_bShowPrognosis);
    DDX_Check(pDX, IDC_POINT_DISPLAY, m_bPointDisplay);
    DDX_Check(pDX, IDC_SHOW_TEXT_MARKERS, m_bShowTextMarkers);
    DDX_Text(pDX, IDC_NORTH_LABEL, m_strNorthLabel);
    DDX_Text(pDX, IDC_SOUTH_LABEL, m_strSouthLabel);
    DDX_Text(pDX, IDC_EAST_LABEL, m_strEastLabel);
    DDX_Text(pDX, IDC_WEST_LABEL, m_strWestLabel);
    DDX_Text(pDX, IDC_NX, m_Nx);
    DDX_Text(pDX, IDC_NY, m_Ny);
    DDX_Text(pDX, IDC_SX, m_Sx);
    DDX_Text(pDX, IDC_SY, m_Sy);
    DDX_Text(pDX, IDC_EX, m_Ex);
    DDX_Text(pDX, IDC_EY, m_Ey);
    DDX_Text(pDX, IDC_WX, m_Wx);
    DDX_Text(pDX, IDC_WY, m_Wy);
    DDX_Check(pDX, IDC_SHOW_SCALE, m_bScale);
    DDX_Check(pDX, IDC_WALL_CORNERS, m_bWallCorners);
    DDX_Check(pDX, IDC_SHOW_TOPS, m_bTops);
    DDX_Text(pDX, IDC_LOG_TOP_EW, m_dblLogTopEW);
    DDX_Text(pDX, IDC_LOG_TOP_NS, m_dblLogTopNS);
    DDX_Check(pDX, IDC_GRID_NUMBERS, m_bGridNumbers);
    DDX_Text(pDX, IDC_COL_EAST, m_nColEast);
    DDV_Setting(pDX, m_nColEast, "m_nColEast");
    DDX_Text(pDX, IDC_COL_WEST, m_nColWest);
    DDV_Setting(pDX, m_nColWest, "m_nColWest");
    DDX_Text(pDX, IDC_ROW_NORTH, m_nRowNorth);
    DDV_Setting(pDX, m_nRowNorth, "m_nRowNorth");
    DDX_Text(pDX, IDC_ROW_SOUTH, m_nRowSouth);
    DDV_Setting(pDX, m_nRowSouth, "m_nRowSouth");
    DDX_Text(pDX, IDC_HB_LAT_DEG, m_dblHBLatDeg);
    DDX_Text(pDX, IDC_HB_LAT_MIN, m_dblHBLatMin);
    DDX_Text(pDX, IDC_HB_LAT_SEC, m_dblHBLatSec);
    DDX_Text(pDX, IDC_HB_LONG_DEG, m_dblHBLongDeg);
    DDX_Text(pDX, IDC_HB_LONG_MIN, m_dblHBLongMin);
    DDX_Text(pDX, IDC_HB_LONG_SEC, m_dblHBLongSec);
    DDX_Check(pDX, IDC_HB_DMS, m_bDMS);
    DDX_Check(pDX, IDC_SHOW_HB, m_bShowHB);
    DDX_Text(pDX, IDC_HB_LINE_SIZE, m_nHBLineSize);
    DDX_Text(pDX, IDC_HB_NORTH, m_dblHBNorth);
    DDX_Text(pDX, IDC_HB_EAST, m_dblHBEast);
    DDX_Text(pDX, IDC_VSCALE, m_dblVscale);
    DDV_Setting(pDX, m_dblVscale, "m_dblVscale");
    DDX_Text(pDX, IDC_ZONE_OPACITY, m_dblZoneOpacity);
    DDV_Setting(pDX, m_dblZoneOpacity, "m_dblZoneOpacity");
    DDX_Check(pDX, IDC_SHOW_ZONES, m_bShowZones);
}

std::vector<CPropPageGrid::SettingMember> CPropPageGrid::SettingMembers()
{
    return {
        {"m_bScale", &m_bScale},
        {"m_bShowAzimuth", &m_bShowAzimuth},
        {"m_bShowWireFrame", &m_bShowWireFrame},
        {"m_bLithNorth", &m_bLithNorth},
        {"m_bLithEast", &m_bLithEast},
        {"m_bLithSouth", &m_bLithSouth},
        {"m_bLithWest", &m_bLithWest},
        {"m_nLineSizeMinor", &m_nLineSizeMinor},
        {"m_nLineSizeMajor", &m_nLineSizeMajor},
        {"m_nColor", &m_nColor},
        {"m_nBGColor", &m_nBGColor},
        {"m_nTextColor", &m_nTextColor},
        {"m_nColumnSize", &m_nColumnSize},
        {"m_flPointSize", &m_flPointSize},
        {"m_dblScale", &m_dblScale},
        {"m_flScaleEW", &m_flScaleEW},
        {"m_flScaleNS", &m_flScaleNS},
        {"m_flLithEW", &m_flLithEW},
        {"m_flLithNS", &m_flLithNS},
        {"m_bNorthWall", &m_bNorthWall},
        {"m_bSouthWall", &m_bSouthWall},
        {"m_bEastWall", &m_bEastWall},
        {"m_bWestWall", &m_bWestWall},
        {"m_bWallCorners", &m_bWallCorners},
        {"m_bShowPrognosis", &m_bShowPrognosis},
        {"m_bPointDisplay", &m_bPointDisplay},
        {"m_bShowTextMarkers", &m_bShowTextMarkers},
        {"m_flOpacity", &m_flOpacity},
        {"m_strNorthLabel", &m_strNorthLabel},
        {"m_strSouthLabel", &m_strSouthLabel},
        {"m_strEastLabel", &m_strEastLabel},
        {"m_strWestLabel", &m_strWestLabel},
        {"m_Nx", &m_Nx},
        {"m_Ny", &m_Ny},
        {"m_Sx", &m_Sx},
        {"m_Sy", &m_Sy},
        {"m_Ex", &m_Ex},
        {"m_Ey", &m_Ey},
        {"m_Wx", &m_Wx},
        {"m_Wy", &m_Wy},
        {"m_bTops", &m_bTops},
        {"m_dblLogTopEW", &m_dblLogTopEW},
        {"m_dblLogTopNS", &m_dblLogTopNS},
        {"m_bGridNumbers", &m_bGridNumbers},
        {"m_nColEast", &m_nColEast},
        {"m_nColWest", &m_nColWest},
        {"m_nRowNorth", &m_nRowNorth},
        {"m_nRowSouth", &m_nRowSouth},
        {"m_dblHBLatDeg", &m_dblHBLatDeg},
        {"m_dblHBLatMin", &m_dblHBLatMin},
        {"m_dblHBLatSec", &m_dblHBLatSec},
        {"m_dblHBLongDeg", &m_dblHBLongDeg},
        {"m_dblHBLongMin", &m_dblHBLongMin},
        {"m_dblHBLongSec", &m_dblHBLongSec},
        {"m_bDMS", &m_bDMS},
        {"m_bShowHB", &m_bShowHB},
        {"m_nHBLineSize", &m_nHBLineSize},
        {"m_nHBColor", &m_nHBColor},
        {"m_dblVscale", &m_dblVscale},
        {"m_dblZoneOpacity", &m_dblZoneOpacity},
        {"m_bShowZones", &m_bShowZones},
    };
}

CPropPageGrid::SettingMember CPropPageGrid::MemberOf(std::string_view key)
{
    for (const SettingMember& m : SettingMembers())
        if (key == m.pszKey)
            return m;
    throw std::logic_error("the page holds no field for " + std::string(key));
}

SettingValue CPropPageGrid::Setting(std::string_view key) const
{
    // The members' table serves reading and writing; here it is only read.
    const SettingMember m = const_cast<CPropPageGrid*>(this)->MemberOf(key);
    return std::visit([](const auto* p) { return SettingOf(*p); }, m.member);
}

void CPropPageGrid::SetSetting(std::string_view key, const SettingValue& value)
{
    std::visit(
        [&value](auto* p) { *p = SettingAs<std::remove_pointer_t<decltype(p)>>(value); },
        MemberOf(key).member);
}

void CPropPageGrid::ReadSection()
{
    const SettingsSection s(m_strUWI, SettingsReader::Page);
    // The hard boundary, the vertical scale and the zone settings come from
    // the view, not from the file.
    for (const SettingKey& key : SettingKeys())
        if (key.pszPageDefault)
            SetSetting(key.pszKey, s.Read(key));
}

bool CPropPageGrid::WriteSection()
{
    SettingsSection s(m_strUWI, SettingsReader::Page);
    // Every key of the table, in its order.
    for (const SettingKey& key : SettingKeys())
        s.Write(key, Setting(key.pszKey));
    return s.AllWritten();
}

bool CPropPageGrid::OnSetActive()
{
    // After a failed write the file holds older values than the page; the
    // page keeps its own so that nothing typed is lost.
    if (!m_bUnsaved)
        ReadSection();
    ShowHBControls(m_nHBMode);
    UpdateData(false);
    OnDmsFormat();
    return CPropertyPage::OnSetActive();
}

bool CPropPageGrid::OnKillActive()
{
    if (!UpdateData(true))
        return false;
    m_bUnsaved = !WriteSection();
    if (m_bUnsaved)
        MessageBoxA(nullptr,
                    ("The display settings could not be saved in the settings file " +
                     AfxGetProfile().m_pszProfileName +
                     ". They are used until the program ends.")
                        .c_str(),
                    "Display Settings", MB_ICONEXCLAMATION);
    const bool bResult = CPropertyPage::OnKillActive();
    // The view takes this mark for a boundary given in metres; the key above
    // keeps the value the hidden edit showed.
    if (m_nHBMode == 1)
        m_dblHBLatMin = kBoundaryInMetres;
    return bResult;
}

void CPropPageGrid::ShowHBControls(int nMode)
{
    for (int id : kMetresControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Show(nMode == 1);
    for (int id : kLatLongControls)
        if (wxWindow* w = GetDlgItem(id))
            w->Show(nMode != 1);
}

void CPropPageGrid::OnHBFormat()
{
    m_nHBMode = 1 - m_nHBMode;
    ShowHBControls(m_nHBMode);
}

void CPropPageGrid::OnDmsFormat()
{
    if (!UpdateData(true))
        return;
    for (int id : {IDC_HB_LAT_MIN, IDC_HB_LAT_SEC, IDC_HB_LONG_MIN, IDC_HB_LONG_SEC})
        if (wxWindow* w = GetDlgItem(id))
            w->Enable(m_bDMS != 0);
}

void CPropPageGrid::OnUpdateData()
{
    UpdateData(true);
}

bool CPropPageGrid::ChooseColor(COLORREF& clr)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(GetRValue(clr), GetGValue(clr), GetBValue(clr)));
    wxColourDialog dlg(this, &data);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    const wxColour c = dlg.GetColourData().GetColour();
    clr = RGB(c.Red(), c.Green(), c.Blue());
    return true;
}

void CPropPageGrid::PickColor(COLORREF& clr)
{
    COLORREF chosen = clr;
    if (!ChooseColor(chosen))
        return;
    clr = chosen;
    Refresh();
    Update();
}

void CPropPageGrid::OnPointColor()
{
    PickColor(m_nColor);
}

void CPropPageGrid::OnBackColor()
{
    PickColor(m_nBGColor);
}

void CPropPageGrid::OnLabelTextColor()
{
    PickColor(m_nTextColor);
}

void CPropPageGrid::OnHBColor()
{
    PickColor(m_nHBColor);
}

void CPropPageGrid::OnPaint()
{
    wxPaintDC dc(this);
    const COLORREF colours[4] = {m_nColor, m_nBGColor, m_nTextColor, m_nHBColor};
    for (int i = 0; i < 4; ++i) {
        wxWindow* pSwatch = GetDlgItem(kSwatches[i]);
        if (!pSwatch)
            return;
        const COLORREF c = colours[i];
        const wxColour colour(GetRValue(c), GetGValue(c), GetBValue(c));
        // The swatch is a frame: its border stays visible whatever colour
        // fills it (white on the page's white, for one).
        dc.SetPen(wxPen(*wxBLACK));
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(pSwatch->GetRect());
    }
}

bool CPropPageGrid::OnHelpInfo()
{
    const std::string request = AfxGetApp()->m_pszHelpFilePath +
                                "::/Chapter Nineteen - Tolvane.htm#e>Ostrivo Help";
    HtmlHelp(nullptr, request.c_str(), HH_DISPLAY_TOPIC, 0);
    return true;
}
