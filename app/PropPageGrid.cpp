#include "app/PropPageGrid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>

#include "app/ProfileKeys.h"
#include "app/TolvaneApp.h"
#include "data/NumField.h"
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

// One well's section of the current profile, read and written with the
// value forms of the settings file.
class Section {
public:
    explicit Section(const std::string& strUWI)
        : m_profile(AfxGetProfile()), m_name(WellSection(strUWI))
    {
    }

    int Int(const char* key, int def) const { return m_profile.GetProfileInt(m_name, key, def); }

    double Num(const char* key, const char* defText) const
    {
        CNumField field;
        field.SetText(defText);   // what a value that is no number ("nan") leaves
        field.SetText(m_profile.GetProfileString(m_name, key, defText));
        return field.GetValue(0);
    }

    std::string Text(const char* key, const char* def) const
    {
        return m_profile.GetProfileString(m_name, key, def);
    }

    void WriteInt(const char* key, long long value)
    {
        m_bOk = m_profile.WriteProfileInt(m_name, key, int(value)) && m_bOk;
    }

    void WriteNum(const char* key, double value, int nDecimals = 2)
    {
        m_bOk = m_profile.WriteProfileString(m_name, key, CNumField(value, nDecimals).m_strText) &&
                m_bOk;
    }

    void WriteText(const char* key, const std::string& value)
    {
        m_bOk = m_profile.WriteProfileString(m_name, key, value) && m_bOk;
    }

    bool AllWritten() const { return m_bOk; }

private:
    CWinAppProfile& m_profile;
    std::string m_name;
    bool m_bOk = true;
};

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
    DDV_MinMaxFloat(pDX, m_flPointSize, 1.f, 35.f);
    DDX_Text(pDX, IDC_LINE_SIZE_MINOR, m_nLineSizeMinor);
    DDV_MinMaxInt(pDX, m_nLineSizeMinor, 1, 100);
    DDX_Text(pDX, IDC_LINE_SIZE_MAJOR, m_nLineSizeMajor);
    DDV_MinMaxInt(pDX, m_nLineSizeMajor, 1, 100);
    DDX_Check(pDX, IDC_SHOW_AZIMUTH, m_bShowAzimuth);
    DDX_Check(pDX, IDC_SHOW_WIREFRAME, m_bShowWireFrame);
    DDX_Text(pDX, IDC_SCALE_INCREMENT, m_dblScale);
    DDV_MinMaxDouble(pDX, m_dblScale, 1., 1000.);
    DDX_Text(pDX, IDC_SCALE_EW, m_flScaleEW);
    DDX_Text(pDX, IDC_SCALE_NS, m_flScaleNS);
    DDX_Text(pDX, IDC_COLUMN_SIZE, m_nColumnSize);
    DDV_MinMaxUInt(pDX, m_nColumnSize, 1, 1000);
    DDX_Text(pDX, IDC_LITH_EW, m_flLithEW);
    DDX_Text(pDX, IDC_LITH_NS, m_flLithNS);
    DDX_Check(pDX, IDC_NORTH_WALL, m_bNorthWall);
    DDX_Check(pDX, IDC_SOUTH_WALL, m_bSouthWall);
    DDX_Check(pDX, IDC_EAST_WALL, m_bEastWall);
    DDX_Check(pDX, IDC_WEST_WALL, m_bWestWall);
    DDX_Text(pDX, IDC_LITH_OPACITY, m_flOpacity);
    DDV_MinMaxFloat(pDX, m_flOpacity, 0.f, 1.f);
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
    DDV_MinMaxInt(pDX, m_nColEast, 0, 3);
    DDX_Text(pDX, IDC_COL_WEST, m_nColWest);
    DDV_MinMaxInt(pDX, m_nColWest, 0, 3);
    DDX_Text(pDX, IDC_ROW_NORTH, m_nRowNorth);
    DDV_MinMaxInt(pDX, m_nRowNorth, 0, 3);
    DDX_Text(pDX, IDC_ROW_SOUTH, m_nRowSouth);
    DDV_MinMaxInt(pDX, m_nRowSouth, 0, 3);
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
    DDV_MinMaxDouble(pDX, m_dblVscale, 1., 1000.);
    DDX_Text(pDX, IDC_ZONE_OPACITY, m_dblZoneOpacity);
    DDV_MinMaxDouble(pDX, m_dblZoneOpacity, 0., 1.);
    DDX_Check(pDX, IDC_SHOW_ZONES, m_bShowZones);
}

void CPropPageGrid::ReadSection()
{
    const Section s(m_strUWI);
    m_bScale = s.Int("m_bScale", 1);
    m_bShowAzimuth = s.Int("m_bShowAzimuth", 1);
    m_bShowWireFrame = s.Int("m_bShowWireFrame", 0);
    m_bLithNorth = s.Int("m_bLithNorth", 1);
    m_bLithEast = s.Int("m_bLithEast", 1);
    m_bLithSouth = s.Int("m_bLithSouth", 0);
    m_bLithWest = s.Int("m_bLithWest", 0);
    m_nLineSizeMinor = s.Int("m_nLineSizeMinor", 2);
    m_nLineSizeMajor = s.Int("m_nLineSizeMajor", 3);
    m_nColor = COLORREF(s.Int("m_nColor", 0));
    m_nBGColor = COLORREF(s.Int("m_nBGColor", 16777215));
    m_nTextColor = COLORREF(s.Int("m_nTextColor", 0));
    m_nColumnSize = unsigned(s.Int("m_nColumnSize", 20));
    m_flPointSize = float(s.Num("m_flPointSize", "5"));
    m_dblScale = s.Num("m_dblScale", "200");
    m_flScaleEW = float(s.Num("m_flScaleEW", "10"));
    m_flScaleNS = float(s.Num("m_flScaleNS", "10"));
    m_flLithEW = float(s.Num("m_flLithEW", "10"));
    m_flLithNS = float(s.Num("m_flLithNS", "10"));
    m_bNorthWall = s.Int("m_bNorthWall", 0);
    m_bSouthWall = s.Int("m_bSouthWall", 0);
    m_bEastWall = s.Int("m_bEastWall", 0);
    m_bWestWall = s.Int("m_bWestWall", 0);
    m_bWallCorners = s.Int("m_bWallCorners", 0);
    m_bShowPrognosis = s.Int("m_bShowPrognosis", 0);
    m_bPointDisplay = s.Int("m_bPointDisplay", 1);
    m_bShowTextMarkers = s.Int("m_bShowTextMarkers", 0);
    m_flOpacity = float(s.Num("m_flOpacity", "0.5"));
    m_strNorthLabel = s.Text("m_strNorthLabel", "N");
    m_strSouthLabel = s.Text("m_strSouthLabel", "S");
    m_strEastLabel = s.Text("m_strEastLabel", "E");
    m_strWestLabel = s.Text("m_strWestLabel", "W");
    m_Nx = float(s.Num("m_Nx", "0"));
    m_Ny = float(s.Num("m_Ny", "100"));
    m_Sx = float(s.Num("m_Sx", "0"));
    m_Sy = float(s.Num("m_Sy", "-150"));
    m_Ex = float(s.Num("m_Ex", "100"));
    m_Ey = float(s.Num("m_Ey", "0"));
    m_Wx = float(s.Num("m_Wx", "-200"));
    m_Wy = float(s.Num("m_Wy", "0"));
    m_bTops = s.Int("m_bTops", 1);
    m_dblLogTopEW = s.Num("m_dblLogTopEW", "10");
    m_dblLogTopNS = s.Num("m_dblLogTopNS", "10");
    m_bGridNumbers = s.Int("m_bGridNumbers", 1);
    m_nColEast = s.Int("m_nColEast", 1);
    m_nColWest = s.Int("m_nColWest", 1);
    m_nRowNorth = s.Int("m_nRowNorth", 1);
    m_nRowSouth = s.Int("m_nRowSouth", 1);
    m_bDMS = s.Int("m_bDMS", 0);
    m_bShowHB = s.Int("m_bShowHB", 0);
    m_nHBLineSize = unsigned(s.Int("m_nHBLineSize", 2));
    m_nHBColor = COLORREF(s.Int("m_nHBColor", 0));
}

bool CPropPageGrid::WriteSection()
{
    Section s(m_strUWI);
    s.WriteInt("m_bScale", m_bScale);
    s.WriteInt("m_bShowAzimuth", m_bShowAzimuth);
    s.WriteInt("m_bShowWireFrame", m_bShowWireFrame);
    s.WriteInt("m_bLithNorth", m_bLithNorth);
    s.WriteInt("m_bLithEast", m_bLithEast);
    s.WriteInt("m_bLithSouth", m_bLithSouth);
    s.WriteInt("m_bLithWest", m_bLithWest);
    s.WriteInt("m_nLineSizeMinor", m_nLineSizeMinor);
    s.WriteInt("m_nLineSizeMajor", m_nLineSizeMajor);
    s.WriteInt("m_nColor", m_nColor);
    s.WriteInt("m_nBGColor", m_nBGColor);
    s.WriteInt("m_nTextColor", m_nTextColor);
    s.WriteInt("m_nColumnSize", m_nColumnSize);
    s.WriteNum("m_flPointSize", m_flPointSize);
    s.WriteNum("m_dblScale", m_dblScale);
    s.WriteNum("m_flScaleEW", m_flScaleEW);
    s.WriteNum("m_flScaleNS", m_flScaleNS);
    s.WriteNum("m_flLithEW", m_flLithEW);
    s.WriteNum("m_flLithNS", m_flLithNS);
    s.WriteInt("m_bNorthWall", m_bNorthWall);
    s.WriteInt("m_bSouthWall", m_bSouthWall);
    s.WriteInt("m_bEastWall", m_bEastWall);
    s.WriteInt("m_bWestWall", m_bWestWall);
    s.WriteInt("m_bWallCorners", m_bWallCorners);
    s.WriteInt("m_bShowPrognosis", m_bShowPrognosis);
    s.WriteInt("m_bPointDisplay", m_bPointDisplay);
    s.WriteInt("m_bShowTextMarkers", m_bShowTextMarkers);
    s.WriteNum("m_flOpacity", m_flOpacity);
    s.WriteText("m_strNorthLabel", m_strNorthLabel);
    s.WriteText("m_strSouthLabel", m_strSouthLabel);
    s.WriteText("m_strEastLabel", m_strEastLabel);
    s.WriteText("m_strWestLabel", m_strWestLabel);
    s.WriteNum("m_Nx", m_Nx);
    s.WriteNum("m_Ny", m_Ny);
    s.WriteNum("m_Sx", m_Sx);
    s.WriteNum("m_Sy", m_Sy);
    s.WriteNum("m_Ex", m_Ex);
    s.WriteNum("m_Ey", m_Ey);
    s.WriteNum("m_Wx", m_Wx);
    s.WriteNum("m_Wy", m_Wy);
    s.WriteInt("m_bTops", m_bTops);
    s.WriteNum("m_dblLogTopEW", m_dblLogTopEW);
    s.WriteNum("m_dblLogTopNS", m_dblLogTopNS);
    s.WriteInt("m_bGridNumbers", m_bGridNumbers);
    s.WriteInt("m_nColEast", m_nColEast);
    s.WriteInt("m_nColWest", m_nColWest);
    s.WriteInt("m_nRowNorth", m_nRowNorth);
    s.WriteInt("m_nRowSouth", m_nRowSouth);
    s.WriteNum("m_dblHBLatDeg", m_dblHBLatDeg);
    s.WriteNum("m_dblHBLatMin", m_dblHBLatMin);
    s.WriteNum("m_dblHBLatSec", m_dblHBLatSec, 6);
    s.WriteNum("m_dblHBLongDeg", m_dblHBLongDeg);
    s.WriteNum("m_dblHBLongMin", m_dblHBLongMin);
    s.WriteNum("m_dblHBLongSec", m_dblHBLongSec, 6);
    s.WriteInt("m_bDMS", m_bDMS);
    s.WriteInt("m_bShowHB", m_bShowHB);
    s.WriteInt("m_nHBLineSize", m_nHBLineSize);
    s.WriteInt("m_nHBColor", m_nHBColor);
    s.WriteNum("m_dblVscale", m_dblVscale);
    s.WriteNum("m_dblZoneOpacity", m_dblZoneOpacity);
    s.WriteInt("m_bShowZones", m_bShowZones);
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
        m_dblHBLatMin = -987;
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
