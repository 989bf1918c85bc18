#include "app/PropPageGrid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/ProfileKeys.h"
#include "app/SettingsKeys.h"
#include "app/TolvaneApp.h"
#include "data/HardBoundary.h"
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

// The boundary's edits in metres from the borehole: fields of the page's
// own, which hold no settings key.
const PageField kMetresEdits[] = {
    {&CPropPageGrid::m_dblHBNorth, PageControl::Edit, IDC_HB_NORTH},
    {&CPropPageGrid::m_dblHBEast, PageControl::Edit, IDC_HB_EAST},
};

// A key's range, checked in the type of the page's field as the page takes
// it.
void CheckRange(CDataExchange* pDX, int value, const SettingKey& k)
{
    DDV_MinMaxInt(pDX, value, static_cast<int>(k.dMin), static_cast<int>(k.dMax));
}

void CheckRange(CDataExchange* pDX, unsigned value, const SettingKey& k)
{
    DDV_MinMaxUInt(pDX, value, static_cast<unsigned>(k.dMin), static_cast<unsigned>(k.dMax));
}

void CheckRange(CDataExchange* pDX, float value, const SettingKey& k)
{
    DDV_MinMaxFloat(pDX, value, static_cast<float>(k.dMin), static_cast<float>(k.dMax));
}

void CheckRange(CDataExchange* pDX, double value, const SettingKey& k)
{
    DDV_MinMaxDouble(pDX, value, k.dMin, k.dMax);
}

// One field with its control; pKey, the key the field holds (null for a
// field of the page's own), gives the range.
void ExchangeField(CDataExchange* pDX, CPropPageGrid& page, const PageField& field,
                   const SettingKey* pKey)
{
    std::visit(
        [&](auto member) {
            auto& value = page.*member;
            using T = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                if (field.control == PageControl::Check) {
                    DDX_Check(pDX, field.nControlID, value);
                    return;
                }
            }
            DDX_Text(pDX, field.nControlID, value);
            if constexpr (!std::is_same_v<T, std::string>) {
                if (pKey && pKey->bRanged)
                    CheckRange(pDX, value, *pKey);
            }
        },
        field.member);
}

// Where the page keeps a field: its place among the page's members.
const void* FieldAddress(const CPropPageGrid& page, const PageField& field)
{
    return std::visit([&page](auto member) -> const void* { return &(page.*member); },
                      field.member);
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
    // A settings key's check box takes the page's fields when clicked; the
    // boundary's degrees-minutes-seconds box changes its form instead.
    for (const SettingKey& key : SettingKeys())
        if (key.page.control == PageControl::Check && key.page.nControlID != IDC_HB_DMS)
            Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUpdateData(); },
                 key.page.nControlID);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    return true;
}

void CPropPageGrid::DoDataExchange(CDataExchange* pDX)
{
    // Every field that has a control: the settings table's and the page's
    // own, in the order in which the page declares them (the first field
    // refused stops the exchange, so the order says which one speaks up).
    struct Exchanged {
        const PageField* pField;
        const SettingKey* pKey;
    };
    std::vector<Exchanged> fields;
    for (const SettingKey& key : SettingKeys())
        if (key.page.control != PageControl::None)
            fields.push_back({&key.page, &key});
    for (const PageField& edit : kMetresEdits)
        fields.push_back({&edit, nullptr});
    std::sort(fields.begin(), fields.end(), [this](const Exchanged& a, const Exchanged& b) {
        return std::less<const void*>()(FieldAddress(*this, *a.pField),
                                        FieldAddress(*this, *b.pField));
    });
    for (const Exchanged& f : fields)
        ExchangeField(pDX, *this, *f.pField, f.pKey);
}

SettingValue CPropPageGrid::Setting(std::string_view key) const
{
    return std::visit([this](auto member) { return SettingOf(this->*member); },
                      SettingKeyOf(key).page.member);
}

void CPropPageGrid::SetSetting(std::string_view key, const SettingValue& value)
{
    std::visit(
        [this, &value](auto member) {
            auto& field = this->*member;
            field = SettingAs<std::remove_reference_t<decltype(field)>>(value);
        },
        SettingKeyOf(key).page.member);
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
        m_dblHBLatMin = CHardBoundary::kMetresMark;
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
