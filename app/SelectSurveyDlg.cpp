#include "app/SelectSurveyDlg.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/ProfileKeys.h"
#include "app/PropertyPage.h"
#include "app/TolvaneApp.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"
#include "data/SurveyCoordsSet.h"
#include "data/WellSet.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "platform/profile/PrivateProfile.h"
#include "res/DialogsSurveys.h"
#include "res/Resource.h"

namespace {

constexpr const char* kSystemCondition =
    "(PROGNOSIS <> 'y' OR PROGNOSIS IS NULL) AND ID = 'SYSTEM'";

std::string LowerText(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string UwiCondition(const std::string& strUWI)
{
    return "UWI = " + SqlQuote(strUWI);
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The text of a whole field as a number; blanks around it are allowed.
// "nan", "inf" and numbers beyond a double's range read as not-a-number,
// which every range check refuses.
bool ParseDouble(const std::string& text, double& d)
{
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    const char* first = t.c_str();
    if (*first == '+')
        ++first;
    const char* last = t.c_str() + t.size();
    const auto r = std::from_chars(first, last, d);
    if (r.ptr != last)
        return false;
    if (r.ec == std::errc::result_out_of_range || (r.ec == std::errc() && !std::isfinite(d))) {
        d = std::nan("");
        return true;
    }
    return r.ec == std::errc();
}

bool ParseInt(const std::string& text, int& n)
{
    const std::string t = Trim(text);
    if (t.empty())
        return false;
    const char* first = t.c_str();
    if (*first == '+')
        ++first;
    const char* last = t.c_str() + t.size();
    const auto r = std::from_chars(first, last, n);
    return r.ec == std::errc() && r.ptr == last;
}

// A refused field ends the exchange.
struct ExchangeFailed {};

// Moves values between the dialog's controls and its members, with the
// range checks and messages users know from the dialogs of the platform.
class DataExchange {
public:
    DataExchange(CDialog& dlg, bool bSave) : m_dlg(dlg), m_bSave(bSave) {}

    bool Saving() const { return m_bSave; }

    void Text(int id, double& value)
    {
        m_nLast = id;
        wxTextCtrl* edit = Edit(id);
        if (!edit)
            return;
        if (!m_bSave) {
            edit->ChangeValue(FormatEditNumber(value));
            return;
        }
        double d = 0;
        if (!ParseDouble(edit->GetValue().ToStdString(), d))
            Fail("Enter a number.");
        value = d;
    }

    void Text(int id, int& value)
    {
        m_nLast = id;
        wxTextCtrl* edit = Edit(id);
        if (!edit)
            return;
        if (!m_bSave) {
            edit->ChangeValue(std::to_string(value));
            return;
        }
        int n = 0;
        if (!ParseInt(edit->GetValue().ToStdString(), n))
            Fail("Enter an integer.");
        value = n;
    }

    void Text(int id, std::string& value)
    {
        m_nLast = id;
        wxTextCtrl* edit = Edit(id);
        if (!edit)
            return;
        if (!m_bSave)
            edit->ChangeValue(wxString::FromUTF8(value));
        else
            value = std::string(edit->GetValue().utf8_str());
    }

    void Check(int id, int& value)
    {
        m_nLast = id;
        auto* box = dynamic_cast<wxCheckBox*>(m_dlg.GetDlgItem(id));
        if (!box)
            return;
        if (!m_bSave)
            box->SetValue(value != 0);
        else
            value = box->GetValue() ? 1 : 0;
    }

    void ComboText(int id, std::string& value)
    {
        m_nLast = id;
        auto* combo = dynamic_cast<wxComboBox*>(m_dlg.GetDlgItem(id));
        if (!combo)
            return;
        if (!m_bSave)
            combo->SetValue(wxString::FromUTF8(value));
        else
            value = std::string(combo->GetValue().utf8_str());
    }

    void MinMax(double value, double dMin, double dMax)
    {
        if (m_bSave && !(value >= dMin && value <= dMax))
            Fail("Enter a number between " + FormatEditNumber(dMin) + " and " +
                 FormatEditNumber(dMax) + ".");
    }

    // The check on the value in single precision; a value beyond single
    // precision is out of every range.
    void MinMaxFloat(double value, float fMin, float fMax)
    {
        const bool inRange =
            std::fabs(value) <= FLT_MAX && float(value) >= fMin && float(value) <= fMax;
        if (m_bSave && !inRange)
            Fail("Enter a number between " + FormatEditNumber(fMin) + " and " +
                 FormatEditNumber(fMax) + ".");
    }

    void MinMax(int value, int nMin, int nMax)
    {
        if (m_bSave && (value < nMin || value > nMax))
            Fail("Enter an integer between " + std::to_string(nMin) + " and " +
                 std::to_string(nMax) + ".");
    }

    void MaxChars(const std::string& value, std::size_t nChars)
    {
        if (m_bSave && wxString::FromUTF8(value).length() > nChars)
            Fail("Enter no more than " + std::to_string(nChars) + " characters.");
    }

    // Focus into the field and stop the exchange.
    [[noreturn]] void FailAt(int id)
    {
        m_nLast = id;
        FocusLast();
        throw ExchangeFailed{};
    }

private:
    wxTextCtrl* Edit(int id) const { return dynamic_cast<wxTextCtrl*>(m_dlg.GetDlgItem(id)); }

    [[noreturn]] void Fail(const std::string& message)
    {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        FocusLast();
        throw ExchangeFailed{};
    }

    void FocusLast()
    {
        if (wxWindow* w = m_dlg.GetDlgItem(m_nLast)) {
            w->SetFocus();
            if (auto* edit = dynamic_cast<wxTextCtrl*>(w))
                edit->SelectAll();
        }
    }

    CDialog& m_dlg;
    bool m_bSave;
    int m_nLast = 0;
};

// The exchange currently running (DoDataExchange is called through it).
thread_local DataExchange* g_pExchange = nullptr;

void EnableItem(CDialog& dlg, int id, bool bEnable)
{
    if (wxWindow* w = dlg.GetDlgItem(id))
        w->Enable(bEnable);
}

}  // namespace

// --- CSortListCtrl -----------------------------------------------------------

void CSortListCtrl::InsertColumn(int nCol, const std::string& strHeading, int nWidth)
{
    m_pCtrl->InsertColumn(nCol, wxString::FromUTF8(strHeading), wxLIST_FORMAT_LEFT, nWidth);
}

int CSortListCtrl::InsertItem(int nItem, const std::string& strName, const std::string& strUWI)
{
    const long row = m_pCtrl->InsertItem(nItem, wxString::FromUTF8(strName));
    m_pCtrl->SetItem(row, 1, wxString::FromUTF8(strUWI));
    return int(row);
}

int CSortListCtrl::GetItemCount() const
{
    return m_pCtrl ? m_pCtrl->GetItemCount() : 0;
}

std::string CSortListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return std::string(m_pCtrl->GetItemText(nItem, nSubItem).utf8_str());
}

void CSortListCtrl::DeleteItem(int nItem)
{
    m_pCtrl->DeleteItem(nItem);
}

int CSortListCtrl::GetSelectedItem() const
{
    if (!m_pCtrl)
        return -1;
    return int(m_pCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CSortListCtrl::SelectItem(int nItem, bool bSelect)
{
    m_pCtrl->SetItemState(nItem, bSelect ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

int CSortListCtrl::CompareListItems(const std::string& strFirst, const std::string& strSecond,
                                    bool bAscending)
{
    const std::string a = LowerText(strFirst.substr(0, 255));
    const std::string b = LowerText(strSecond.substr(0, 255));
    const int c = bAscending ? a.compare(b) : b.compare(a);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {
struct SortData {
    std::vector<std::string> texts;
    bool bAscending;
};

int wxCALLBACK CompareRows(wxIntPtr item1, wxIntPtr item2, wxIntPtr sortData)
{
    const auto* data = reinterpret_cast<const SortData*>(sortData);
    return CSortListCtrl::CompareListItems(data->texts[size_t(item1)], data->texts[size_t(item2)],
                                           data->bAscending);
}
}  // namespace

void CSortListCtrl::SortByColumn(int nColumn, bool bAscending)
{
    // The toolkit hands the comparison each row's data: number the rows
    // and keep their texts beside them.
    SortData data{{}, bAscending};
    const int n = GetItemCount();
    for (int i = 0; i < n; ++i) {
        data.texts.push_back(GetItemText(i, nColumn));
        m_pCtrl->SetItemData(i, i);
    }
    m_pCtrl->SortItems(CompareRows, reinterpret_cast<wxIntPtr>(&data));
}

// --- CSelectSurveyDlg --------------------------------------------------------

CSelectSurveyDlg::CSelectSurveyDlg(wxWindow* pParent) : CDialog(IDD_SELECT_SURVEY, pParent) {}

CSelectSurveyDlg::~CSelectSurveyDlg() = default;

CDatabase* CSelectSurveyDlg::Connection() const
{
    return m_pSurveySet ? m_pSurveySet->m_pDatabase : nullptr;
}

int CSelectSurveyDlg::DoModal()
{
    const int nResult = CDialog::DoModal();
    // The window is gone: the survey set goes back to closed; the caller
    // opens it anew.
    if (m_pSurveySet && m_pSurveySet->IsOpen())
        m_pSurveySet->Close();
    return nResult;
}

void CSelectSurveyDlg::ResetLocation()
{
    m_dblEast = 0;
    m_dblNorth = 0;
    m_bQuarterSection = 0;
    m_strBlock.clear();
    m_nUnit = 1;
    m_strQrtUnit.clear();
    m_dblRoad = double(20.12f);
    m_nTwn = 1;
    m_nSec = 1;
    m_nSeries = 100;
    m_strArea = "A";
    m_nSheet = 1;
    m_strCorner = "SE";
    m_dblNSCorner = 0;
    m_dblEWCorner = 0;
    m_nRange = 1;
    m_nMeridian = 1;
    m_dblDegN = 0;
    m_dblMinN = 0;
    m_dblSecN = 0;
    m_dblDegW = 0;
    m_dblMinW = 0;
    m_dblSecW = 0;
    m_bDLS = 0;
    m_bNTS = 0;
    m_bDMS = 1;
}

bool CSelectSurveyDlg::UpdateDataChecked(bool bSaveAndValidate)
{
    DataExchange dx(*this, bSaveAndValidate);
    DataExchange* previous = g_pExchange;
    g_pExchange = &dx;
    bool ok = true;
    try {
        UpdateData(bSaveAndValidate);
    } catch (const ExchangeFailed&) {
        ok = false;
    }
    g_pExchange = previous;
    return ok;
}

void CSelectSurveyDlg::DoDataExchange(bool bSaveAndValidate)
{
    DataExchange* pDX = g_pExchange;
    DataExchange plain(*this, bSaveAndValidate);
    if (!pDX)
        pDX = &plain;   // loading through the base class
    DataExchange& dx = *pDX;

    if (!m_listMRU.GetCtrl())
        m_listMRU.Attach(dynamic_cast<wxListCtrl*>(GetDlgItem(IDC_MRU_LIST)));
    if (!m_listWells.GetCtrl())
        m_listWells.Attach(dynamic_cast<wxListCtrl*>(GetDlgItem(IDC_WELL_LIST)));
    if (!m_comboCorner)
        m_comboCorner = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_CORNER));

    dx.Text(IDC_EAST, m_dblEast);
    dx.MinMax(m_dblEast, 0.0, 1609.344);
    dx.Text(IDC_NORTH, m_dblNorth);
    dx.MinMax(m_dblNorth, 0.0, 1609.344);
    dx.Check(IDC_QUARTER_SECTION, m_bQuarterSection);
    dx.Text(IDC_BLOCK, m_strBlock);
    dx.MaxChars(m_strBlock, 1);
    dx.Text(IDC_UNIT, m_nUnit);
    dx.MinMax(m_nUnit, 1, 100);
    dx.Text(IDC_QRT_UNIT, m_strQrtUnit);
    dx.MaxChars(m_strQrtUnit, 1);
    dx.Check(IDC_DLS_ENABLE, m_bDLS);
    dx.Check(IDC_NTS_ENABLE, m_bNTS);
    dx.Text(IDC_ROAD, m_dblRoad);
    dx.MinMaxFloat(m_dblRoad, 0.0f, 100.0f);
    dx.Text(IDC_TWN, m_nTwn);
    dx.MinMax(m_nTwn, 1, 126);
    dx.Text(IDC_SEC, m_nSec);
    dx.MinMax(m_nSec, 1, 36);
    dx.Text(IDC_SERIES, m_nSeries);
    dx.MinMax(m_nSeries, 92, 104);
    dx.Text(IDC_AREA, m_strArea);
    dx.MaxChars(m_strArea, 1);
    dx.Text(IDC_SHEET, m_nSheet);
    dx.MinMax(m_nSheet, 1, 16);
    dx.ComboText(IDC_CORNER, m_strCorner);
    dx.Text(IDC_NS_CORNER, m_dblNSCorner);
    dx.MinMaxFloat(m_dblNSCorner, -FLT_MAX, FLT_MAX);   // the scene takes them as floats
    dx.Text(IDC_EW_CORNER, m_dblEWCorner);
    dx.MinMaxFloat(m_dblEWCorner, -FLT_MAX, FLT_MAX);
    dx.Text(IDC_RANGE, m_nRange);
    dx.MinMax(m_nRange, 1, 30);
    dx.Text(IDC_MERIDIAN, m_nMeridian);
    dx.MinMax(m_nMeridian, 0, 8);
    dx.Text(IDC_DEG_N, m_dblDegN);
    dx.MinMaxFloat(m_dblDegN, 0.0f, 360.0f);
    dx.Text(IDC_MIN_N, m_dblMinN);
    dx.MinMaxFloat(m_dblMinN, 0.0f, 60.0f);
    dx.Text(IDC_SEC_N, m_dblSecN);
    dx.MinMaxFloat(m_dblSecN, 0.0f, 60.0f);
    dx.Check(IDC_DMS, m_bDMS);
    dx.Text(IDC_DEG_W, m_dblDegW);
    dx.MinMaxFloat(m_dblDegW, 0.0f, 360.0f);
    dx.Text(IDC_MIN_W, m_dblMinW);
    dx.MinMaxFloat(m_dblMinW, 0.0f, 60.0f);
    dx.Text(IDC_SEC_W, m_dblSecW);
    dx.MinMaxFloat(m_dblSecW, 0.0f, 60.0f);

    if (!dx.Saving() || !m_bNTS)
        return;
    struct LetterCheck {
        const std::string* value;
        const char* letters;
        const char* message;
        const char* caption;
        int id;
    };
    const LetterCheck checks[] = {
        {&m_strArea, "abcdefghijklmnop", "Area Letter must be between A and P", "Area Error",
         IDC_AREA},
        {&m_strBlock, "abcdefghijkl", "Block Letter must be between A and L", "Block Error",
         IDC_BLOCK},
        {&m_strQrtUnit, "abcd", "\xC2\xBC Unit Letter must be between A and D",
         "\xC2\xBC Unit Error", IDC_QRT_UNIT},
    };
    for (const LetterCheck& c : checks) {
        if (std::string(c.letters).find(LowerText(*c.value)) == std::string::npos) {
            MessageBoxA(nullptr, c.message, c.caption, MB_ICONERROR);
            dx.FailAt(c.id);
        }
    }
}

void CSelectSurveyDlg::BindHandlers()
{
    // A mouse click on a row (not a selection moved with the keys) picks it;
    // the toolkit selects on the button press, so the pick follows the
    // release. Header clicks sort instead.
    auto bindClicks = [this](CSortListCtrl& list, void (CSelectSurveyDlg::*click)(),
                             void (CSelectSurveyDlg::*dblClick)()) {
        wxListCtrl* ctrl = list.GetCtrl();
        if (!ctrl)
            return;
        for (wxWindow* child : ctrl->GetChildren()) {
            if (child->GetClassInfo() &&
                wxString(child->GetClassInfo()->GetClassName()).Contains("Header"))
                continue;
            child->Bind(wxEVT_LEFT_UP, [this, click](wxMouseEvent& ev) {
                ev.Skip();
                CallAfter([this, click] { (this->*click)(); });
            });
            child->Bind(wxEVT_LEFT_DCLICK, [this, dblClick](wxMouseEvent& ev) {
                ev.Skip();
                CallAfter([this, dblClick] { (this->*dblClick)(); });
            });
        }
    };
    bindClicks(m_listMRU, &CSelectSurveyDlg::OnClickMruList, &CSelectSurveyDlg::OnDblClickMruList);
    bindClicks(m_listWells, &CSelectSurveyDlg::OnClickWellList,
               &CSelectSurveyDlg::OnDblClickWellList);
    if (wxListCtrl* wells = m_listWells.GetCtrl())
        wells->Bind(wxEVT_LIST_COL_CLICK,
                    [this](wxListEvent& ev) { OnColumnClickWellList(ev.GetColumn()); });

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDlsEnable(); }, IDC_DLS_ENABLE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNtsEnable(); }, IDC_NTS_ENABLE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDmsFormat(); }, IDC_DMS);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnQuarterSection(); }, IDC_QUARTER_SECTION);
}

bool CSelectSurveyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_comboCorner) {
        // Sorted as the users' platform sorts: without regard to case.
        for (const char* corner : {"NE", "NW", "SE", "SW"})
            m_comboCorner->Append(corner);
        m_comboCorner->SetValue(wxString::FromUTF8(m_strCorner));
    }

    m_listMRU.InsertColumn(0, "Name", 250);
    m_listMRU.InsertColumn(1, "UWI", 250);
    LoadMRU();

    m_listWells.InsertColumn(0, "Name", 250);
    m_listWells.InsertColumn(1, "UWI", 250);
    CTolvaneApp* pApp = AfxGetApp();
    CWellSet wells;
    wells.m_pDatabase = pApp && pApp->m_pDatabase ? pApp->m_pDatabase.get() : Connection();
    wells.m_strSort = "WELL_NAME";
    try {
        if (wells.Open(CRecordset::snapshot, nullptr, CRecordset::none)) {
            while (!wells.IsEOF()) {
                const std::string uwi = wells.m_strUWI;
                const std::string name = wells.m_strWellName;
                if (HasSystemSurvey(uwi))
                    m_listWells.InsertItem(m_listWells.GetItemCount(), name, uwi);
                wells.MoveNext();
            }
        }
    } catch (const CDBException& e) {
        // The rows read so far stay listed.
        if (!m_listFailure)
            m_listFailure = e;
    }
    if (wells.IsOpen())
        wells.Close();
    // A lost or locked database must not pass for one without wells.
    if (m_listFailure)
        MessageBoxA(nullptr, m_listFailure->m_strError.c_str(),
                    m_listFailure->m_strStateNativeOrigin.c_str(), MB_ICONERROR);

    BindHandlers();
    EnableControls();
    return true;
}

void CSelectSurveyDlg::LoadMRU()
{
    CWinAppProfile& profile = AfxGetProfile();
    MruEntry entry;
    for (int n = 1; n <= kMruCount; ++n) {
        const std::string value = profile.GetProfileString(kSectionSurveyMru, MruKey(n), "");
        if (ParseMruValue(value, entry))
            m_listMRU.InsertItem(m_listMRU.GetItemCount(), entry.strName, entry.strUWI);
    }
    const std::string last = profile.GetProfileString(kSectionSurveyMru, kKeyLastMru, "");
    if (ParseMruValue(last, entry))
        m_listMRU.InsertItem(0, entry.strName, entry.strUWI);
}

void CSelectSurveyDlg::SaveMRU()
{
    CWinAppProfile& profile = AfxGetProfile();
    bool bWritten = true;
    const int n = std::min(m_listMRU.GetItemCount(), kMruCount);
    for (int k = 0; k < n; ++k) {
        const MruEntry entry{m_listMRU.GetItemText(k, 0), m_listMRU.GetItemText(k, 1)};
        bWritten &= profile.WriteProfileString(kSectionSurveyMru, MruKey(k + 1),
                                               FormatMruValue(entry));
    }
    const int sel = m_listMRU.GetSelectedItem();
    if (sel >= 0) {
        const MruEntry entry{m_listMRU.GetItemText(sel, 0), m_listMRU.GetItemText(sel, 1)};
        bWritten &= profile.WriteProfileString(kSectionSurveyMru, kKeyLastMru,
                                               FormatMruValue(entry));
    }
    if (!bWritten)
        MessageBoxA(nullptr,
                    ("The list of recent wells could not be saved in the settings file " +
                     profile.m_pszProfileName + ".")
                        .c_str(),
                    "Select Survey", MB_ICONEXCLAMATION);
}

bool CSelectSurveyDlg::HasSystemSurvey(const std::string& strUWI)
{
    if (!m_pSurveySet)
        return false;
    try {
        if (m_pSurveySet->IsOpen())
            m_pSurveySet->Close();
        m_pSurveySet->m_strFilter = UwiCondition(strUWI) + " AND " + kSystemCondition;
        if (!m_pSurveySet->Open(CRecordset::snapshot, nullptr, CRecordset::none))
            return false;
        return !m_pSurveySet->IsEOF();
    } catch (const CDBException& e) {
        if (!m_listFailure)
            m_listFailure = e;   // reported once the list is filled
        return false;
    }
}

void CSelectSurveyDlg::LoadCoords()
{
    LoadCoordsChecked();
}

bool CSelectSurveyDlg::LoadCoordsChecked()
{
    CSurveyCoordsSet coords;
    coords.m_pDatabase = Connection();
    coords.m_strFilter = CSurveyCoordsSet::MakeFilter(m_strUWI, 1);
    ResetLocation();
    bool bRead = true;
    try {
        if (coords.Open(CRecordset::snapshot, nullptr, CRecordset::none) && !coords.IsEOF()) {
            m_dblEast = coords.m_numEast.GetValue(0);
            m_dblNorth = coords.m_numNorth.GetValue(0);
            m_strBlock = coords.m_strBlock;
            m_nUnit = int(coords.m_numUnit.GetValue(0));
            m_strQrtUnit = coords.m_strQrtUnit;
            m_dblRoad = coords.m_numRoad.GetValue(0);
            m_nTwn = int(coords.m_numTwn.GetValue(0));
            m_nSec = int(coords.m_numSec.GetValue(0));
            m_nSeries = int(coords.m_numSeries.GetValue(0));
            m_strArea = coords.m_strArea;
            m_nSheet = int(coords.m_numSheet.GetValue(0));
            m_strCorner = coords.m_strCorner;
            m_dblNSCorner = coords.m_numNSCorner.GetValue(0);
            m_dblEWCorner = coords.m_numEWCorner.GetValue(0);
            m_nRange = int(coords.m_numRange.GetValue(0));
            m_nMeridian = int(coords.m_numMeridian.GetValue(0));
            m_dblDegN = coords.m_numDegN.GetValue(0);
            m_dblMinN = coords.m_numMinN.GetValue(0);
            m_dblSecN = coords.m_numSecN.GetValue(0);
            m_dblDegW = coords.m_numDegW.GetValue(0);
            m_dblMinW = coords.m_numMinW.GetValue(0);
            m_dblSecW = coords.m_numSecW.GetValue(0);
            if (!m_strBlock.empty())
                m_bNTS = 1;
            else
                m_bDLS = 1;
        }
    } catch (const CDBException& e) {
        MessageBoxA(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_ICONERROR);
        bRead = false;
    }
    if (coords.IsOpen())
        coords.Close();
    // Only a location actually read may later be written back at OK.
    m_strLoadedUWI = bRead ? m_strUWI : std::string();
    UpdateDataChecked(false);
    // A stored value outside its field's range is reported at once.
    bool ok = bRead;
    if (m_bDLS || m_bNTS) {
        ok = UpdateDataChecked(true);
        if (ok)
            UpdateDataChecked(false);
    }
    EnableControls();
    return ok;
}

bool CSelectSurveyDlg::HasStoredLocation(const std::string& strUWI, bool& bFailed)
{
    bFailed = false;
    CSurveyCoordsSet coords;
    coords.m_pDatabase = Connection();
    coords.m_strFilter = CSurveyCoordsSet::MakeFilter(strUWI, 1);
    bool bFound = false;
    try {
        bFound = coords.Open(CRecordset::snapshot, nullptr, CRecordset::none) && !coords.IsEOF();
    } catch (const CDBException& e) {
        MessageBoxA(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_ICONERROR);
        bFailed = true;
    }
    if (coords.IsOpen())
        coords.Close();
    return bFound || bFailed;
}

void CSelectSurveyDlg::EnableControls()
{
    for (int id : {IDC_BLOCK, IDC_UNIT, IDC_QRT_UNIT, IDC_SERIES, IDC_AREA, IDC_SHEET, IDC_CORNER,
                   IDC_NS_CORNER, IDC_EW_CORNER})
        EnableItem(*this, id, m_bNTS != 0);
    for (int id : {IDC_NORTH, IDC_EAST, IDC_ROAD, IDC_TWN, IDC_SEC, IDC_RANGE, IDC_MERIDIAN})
        EnableItem(*this, id, m_bDLS != 0);
}

void CSelectSurveyDlg::OnClickMruList()
{
    PickFromList(m_listMRU, m_listWells);
}

void CSelectSurveyDlg::OnClickWellList()
{
    PickFromList(m_listWells, m_listMRU);
}

// A click in one list picks its row's well and clears the other list's choice.
void CSelectSurveyDlg::PickFromList(CSortListCtrl& picked, CSortListCtrl& other)
{
    const int row = picked.GetSelectedItem();
    if (row >= 0) {
        m_strSurveyID = "SYSTEM";
        m_strUWI = picked.GetItemText(row, 1);
        LoadCoords();
    }
    const int otherRow = other.GetSelectedItem();
    if (otherRow >= 0)
        other.SelectItem(otherRow, false);
}

void CSelectSurveyDlg::OnDblClickMruList()
{
    OnClickMruList();
    OnOK();
}

void CSelectSurveyDlg::OnDblClickWellList()
{
    OnClickWellList();
    OnOK();
}

void CSelectSurveyDlg::OnColumnClickWellList(int nColumn)
{
    m_listWells.m_bAscending = !m_listWells.m_bAscending;
    m_listWells.SortByColumn(nColumn, m_listWells.m_bAscending != 0);
}

void CSelectSurveyDlg::OnDlsEnable()
{
    UpdateDataChecked(true);
    if (m_bDLS)
        m_bNTS = 0;
    UpdateDataChecked(false);
    EnableControls();
}

void CSelectSurveyDlg::OnNtsEnable()
{
    UpdateDataChecked(true);
    if (m_bNTS)
        m_bDLS = 0;
    UpdateDataChecked(false);
    EnableControls();
}

void CSelectSurveyDlg::OnDmsFormat()
{
    if (!UpdateDataChecked(true))
        return;
    for (int id : {IDC_MIN_N, IDC_SEC_N, IDC_MIN_W, IDC_SEC_W})
        EnableItem(*this, id, m_bDMS != 0);
}

void CSelectSurveyDlg::OnQuarterSection()
{
    UpdateDataChecked(true);
}

void CSelectSurveyDlg::OnOK()
{
    if (!UpdateDataChecked(true))
        return;

    std::string name, uwi;
    int row = m_listWells.GetSelectedItem();
    if (row >= 0) {
        name = m_listWells.GetItemText(row, 0);
        uwi = m_listWells.GetItemText(row, 1);
    } else if ((row = m_listMRU.GetSelectedItem()) >= 0) {
        name = m_listMRU.GetItemText(row, 0);
        uwi = m_listMRU.GetItemText(row, 1);
    }

    // The chosen well leaves the recent list wherever it stands; it comes
    // back at the top once it is taken.
    for (int i = m_listMRU.GetItemCount() - 1; i >= 0; --i) {
        if (LowerText(m_listMRU.GetItemText(i, 0)) == LowerText(name) &&
            LowerText(m_listMRU.GetItemText(i, 1)) == LowerText(uwi))
            m_listMRU.DeleteItem(i);
    }

    if (name.empty()) {
        MessageBoxA(nullptr, "Please select a Well", "Open Well Error", MB_ICONERROR);
        return;
    }

    {
        CWellSet well;
        well.m_pDatabase = Connection();
        well.m_strFilter = UwiCondition(uwi);
        try {
            if (well.Open(CRecordset::snapshot, nullptr, CRecordset::none) && well.IsEOF()) {
                well.Close();
                MessageBoxA(nullptr, "That UWI does not exist", "Old UWI - removed", MB_ICONERROR);
                return;
            }
        } catch (const CDBException& e) {
            MessageBoxA(nullptr, e.m_strError.c_str(), "DB Error", MB_ICONERROR);
        }
        if (well.IsOpen())
            well.Close();
    }

    m_strSurveyID = "SYSTEM";
    m_strUWI = uwi;
    m_listMRU.InsertItem(0, name, uwi);
    SaveMRU();

    if (m_strUWI.empty()) {
        MessageBoxA(nullptr, "Please select a well first", "Error", MB_ICONERROR);
        return;
    }

    // A row picked with the keys never had its stored location loaded: the
    // fields still show another well's location or the defaults. The stored
    // row is loaded first rather than overwritten with what the user never
    // saw; a well without one takes the fields as they stand.
    if (m_strUWI != m_strLoadedUWI) {
        bool bFailed = false;
        if (HasStoredLocation(m_strUWI, bFailed)) {
            if (bFailed || !LoadCoordsChecked())
                return;
        }
    }

    if (!SaveAndOpenSurvey())
        return;
    if (UpdateDataChecked(true))
        EndDialog(IDOK_RES);
}

bool CSelectSurveyDlg::SaveAndOpenSurvey()
{
    try {
        CSurveyCoordsSet::WriteRow(Connection(), m_strUWI, 1, [this](CSurveyCoordsSet& set) {
            set.m_numEast.SetValue(m_dblEast);
            set.m_numNorth.SetValue(m_dblNorth);
            set.m_strBlock = m_strBlock;
            set.m_numUnit.SetValue(m_nUnit);
            set.m_strQrtUnit = m_strQrtUnit;
            set.m_numRoad.SetValue(m_dblRoad);
            set.m_numTwn.SetValue(m_nTwn);
            set.m_numSec.SetValue(m_nSec);
            set.m_numSeries.SetValue(m_nSeries);
            set.m_strArea = m_strArea;
            set.m_numSheet.SetValue(m_nSheet);
            set.m_strCorner = m_strCorner;
            set.m_numNSCorner.SetValue(m_dblNSCorner);
            set.m_numEWCorner.SetValue(m_dblEWCorner);
            set.m_numRange.SetValue(m_nRange);
            set.m_numMeridian.SetValue(m_nMeridian);
            set.m_numDegN.SetValue(m_dblDegN);
            set.m_numMinN.SetValue(m_dblMinN);
            set.m_numSecN.SetValue(m_dblSecN);
            set.m_numDegW.SetValue(m_dblDegW);
            set.m_numMinW.SetValue(m_dblMinW);
            set.m_numSecW.SetValue(m_dblSecW);
        });

        if (m_pSurveySet->IsOpen())
            m_pSurveySet->Close();
        m_pSurveySet->m_strFilter = std::string(kSystemCondition) + " AND " + UwiCondition(m_strUWI);
        m_pSurveySet->Open(CRecordset::snapshot, nullptr, CRecordset::none);
        if (!m_pSurveySet->IsOpen() || m_pSurveySet->IsEOF()) {
            if (m_pSurveySet->IsOpen())
                m_pSurveySet->Close();
            MessageBoxA(nullptr, "Cannot open survey", "", MB_OK);
            return false;
        }

        if (m_pPointSet->IsOpen())
            m_pPointSet->Close();
        m_pPointSet->m_strFilter = UwiCondition(m_strUWI) + " AND DIR_SURVEY_ID = 'SYSTEM'";
        m_pPointSet->Open(CRecordset::snapshot, nullptr, CRecordset::none);
        if (!m_pPointSet->IsOpen() || m_pPointSet->IsEOF()) {
            if (m_pPointSet->IsOpen())
                m_pPointSet->Close();
            MessageBoxA(nullptr, "Cannot open survey points", "", MB_OK);
            return false;
        }
    } catch (const CDBException& e) {
        MessageBoxA(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_ICONERROR);
        // The well is not open: the dialog stays, so that the wells on
        // display are not given up for it.
        if (m_pSurveySet->IsOpen())
            m_pSurveySet->Close();
        if (m_pPointSet->IsOpen())
            m_pPointSet->Close();
        return false;
    }
    return true;
}

void CSelectSurveyDlg::OnHelpKey()
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && focus != this && IsDescendant(focus)) {
        CTolvaneApp* pApp = AfxGetApp();
        const std::string topic =
            (pApp ? pApp->m_pszHelpFilePath : std::string()) +
            "::/Chapter Nineteen - Tolvane.htm#d>Ostrivo Help";
        HtmlHelp(nullptr, topic.c_str(), HH_DISPLAY_TOPIC, 0);
        return;
    }
    if (CTolvaneApp* pApp = AfxGetApp())
        pApp->WinHelp(0, HELP_CONTEXT);
}
