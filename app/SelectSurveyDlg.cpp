#include "app/SelectSurveyDlg.h"

#include <algorithm>
#include <cctype>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>

#include "app/ChangedRowQuestion.h"
#include "app/ProfileKeys.h"
#include "app/SurfaceLocationForm.h"
#include "app/TolvaneApp.h"
#include "data/DatabaseErrorBox.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SurveyCoordsSet.h"
#include "data/WellListRows.h"
#include "data/WellRows.h"
#include "platform/dialog/OwnerDataListCtrl.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "platform/profile/PrivateProfile.h"
#include "res/DialogsSurveys.h"
#include "res/Resource.h"

namespace {

std::string LowerText(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// --- CSortListCtrl -----------------------------------------------------------

void CSortListCtrl::Attach(wxListCtrl* pCtrl)
{
    m_pCtrl = pCtrl;
    auto* ownerData = dynamic_cast<COwnerDataListCtrl*>(pCtrl);
    m_bOwnerData = ownerData != nullptr;
    if (ownerData)
        ownerData->SetCellText([this](long nItem, long nColumn) {
            return size_t(nItem) < m_rows.size() && (nColumn == 0 || nColumn == 1)
                       ? m_rows[size_t(nItem)][size_t(nColumn)]
                       : std::string();
        });
}

void CSortListCtrl::InsertColumn(int nCol, const std::string& strHeading, int nWidth)
{
    m_pCtrl->InsertColumn(nCol, wxString::FromUTF8(strHeading), wxLIST_FORMAT_LEFT, nWidth);
}

int CSortListCtrl::InsertItem(int nItem, const std::string& strName, const std::string& strUWI)
{
    wxCHECK_MSG(!m_bOwnerData, -1, "a list with owner data is filled by AppendItems");
    const long row = m_pCtrl->InsertItem(nItem, wxString::FromUTF8(strName));
    m_pCtrl->SetItem(row, 1, wxString::FromUTF8(strUWI));
    return int(row);
}

void CSortListCtrl::AppendItems(const std::vector<WellListRow>& rows)
{
    wxCHECK_RET(m_bOwnerData, "rows are appended to a list with owner data");
    // A province's wells run to tens of thousands: the control learns their
    // count and asks for the rows it paints.
    for (const WellListRow& r : rows)
        m_rows.push_back({r.strName, r.strUWI});
    m_pCtrl->SetItemCount(long(m_rows.size()));
    m_pCtrl->Refresh();
}

int CSortListCtrl::GetItemCount() const
{
    return m_pCtrl ? m_pCtrl->GetItemCount() : 0;
}

std::string CSortListCtrl::GetItemText(int nItem, int nSubItem) const
{
    if (m_bOwnerData)
        return m_rows.at(size_t(nItem)).at(size_t(nSubItem));
    return std::string(m_pCtrl->GetItemText(nItem, nSubItem).utf8_str());
}

void CSortListCtrl::DeleteItem(int nItem)
{
    wxCHECK_RET(!m_bOwnerData, "a list with owner data is filled by AppendItems");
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

void CSortListCtrl::SortByColumn(int nColumn, bool bAscending)
{
    wxCHECK_RET(m_bOwnerData, "a list with owner data sorts its rows");
    // As the toolkit sorts a list that holds its rows: the selection and the
    // focused row are given up, and std::sort orders the rows.
    m_pCtrl->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const size_t col = nColumn == 1 ? 1 : 0;
    std::sort(m_rows.begin(), m_rows.end(), [col, bAscending](const auto& a, const auto& b) {
        return CompareListItems(a[col], b[col], bAscending) < 0;
    });
    m_pCtrl->Refresh();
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
    // The wells are read first: a list that cannot be read (a lost server,
    // a database another program holds locked) is said so, and no empty
    // list is offered in its place.
    CTolvaneApp* pApp = AfxGetApp();
    CDatabase* pConnection = pApp && pApp->m_pDatabase ? pApp->m_pDatabase.get() : Connection();
    RowsRead<WellListRow> wells = ReadWellList(pConnection);
    if (wells.error) {
        DatabaseErrorBox(pConnection, *wells.error, MB_ICONERROR, nullptr,
                         "The list of wells could not be read, so no well can be chosen now.");
        return IDCANCEL_RES;
    }
    m_wellRows = std::move(wells.rows);
    const int nResult = CDialog::DoModal();
    // The window is gone: the survey set goes back to closed; the caller
    // opens it anew.
    if (m_pSurveySet && m_pSurveySet->IsOpen())
        m_pSurveySet->Close();
    return nResult;
}

void CSelectSurveyDlg::ResetLocation()
{
    m_location = CSurfaceLocation();
    m_bQuarterSection = 0;
}

void CSelectSurveyDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!m_listMRU.GetCtrl())
        m_listMRU.Attach(dynamic_cast<wxListCtrl*>(GetDlgItem(IDC_MRU_LIST)));
    if (!m_listWells.GetCtrl())
        m_listWells.Attach(dynamic_cast<wxListCtrl*>(GetDlgItem(IDC_WELL_LIST)));
    if (!m_comboCorner)
        m_comboCorner = dynamic_cast<wxComboBox*>(GetDlgItem(IDC_CORNER));

    DDX_Check(pDX, IDC_QUARTER_SECTION, m_bQuarterSection);
    ExchangeSurfaceLocation(pDX, m_location);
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
            child->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& ev) {
                ev.Skip();
                m_strPickedBySelection.clear();
            });
            child->Bind(wxEVT_LEFT_UP, [this, pList = &list, click](wxMouseEvent& ev) {
                ev.Skip();
                CallAfter([this, pList, click] {
                    // The press moved the selection, which picked the well.
                    const int row = pList->GetSelectedItem();
                    if (row >= 0 && !m_strPickedBySelection.empty() &&
                        pList->GetItemText(row, 1) == m_strPickedBySelection) {
                        m_strPickedBySelection.clear();
                        return;
                    }
                    (this->*click)();
                });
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
    // Whatever moved a list's selection, the fields follow it once the
    // toolkit is done with the key or the press.
    auto bindSelection = [this](CSortListCtrl& list, CSortListCtrl& other) {
        if (wxListCtrl* ctrl = list.GetCtrl())
            ctrl->Bind(wxEVT_LIST_ITEM_SELECTED,
                       [this, pList = &list, pOther = &other](wxListEvent& ev) {
                           ev.Skip();
                           CallAfter([this, pList, pOther] { OnSelectionMoved(*pList, *pOther); });
                       });
    };
    bindSelection(m_listMRU, m_listWells);
    bindSelection(m_listWells, m_listMRU);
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
        FillCornerList(this);
        m_comboCorner->SetValue(wxString::FromUTF8(m_location.m_strCorner));
    }

    m_listMRU.InsertColumn(0, "Name", 250);
    m_listMRU.InsertColumn(1, "UWI", 250);
    LoadMRU();

    m_listWells.InsertColumn(0, "Name", 250);
    m_listWells.InsertColumn(1, "UWI", 250);
    m_listWells.AppendItems(m_wellRows);
    m_wellRows.clear();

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

void CSelectSurveyDlg::LoadCoords()
{
    LoadCoordsChecked();
}

bool CSelectSurveyDlg::LoadCoordsChecked()
{
    ResetLocation();
    bool bRead = true;
    try {
        // The row as the database holds it now: the location is saved over
        // it at OK.
        m_location.Load(Connection(), m_strUWI, CRecordset::readDatabase, &m_loadedRow);
    } catch (const CDBException& e) {
        DatabaseErrorBox(Connection(), e, MB_ICONERROR, nullptr,
                         "The surface location of the well could not be read.");
        bRead = false;
    }
    // Only a location actually read may later be written back at OK.
    m_strLoadedUWI = bRead ? m_strUWI : std::string();
    m_loadedLocation = m_location;
    UpdateData(false);
    // A stored value outside its field's range is reported at once.
    bool ok = bRead;
    if (m_location.m_bDLS || m_location.m_bNTS) {
        ok = UpdateData(true);
        if (ok)
            UpdateData(false);
    }
    EnableControls();
    return ok;
}

void CSelectSurveyDlg::EnableControls()
{
    EnableSystemControls(this, m_location);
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

void CSelectSurveyDlg::OnSelectionMoved(CSortListCtrl& picked, CSortListCtrl& other)
{
    const int row = picked.GetSelectedItem();
    if (row < 0)
        return;
    const std::string uwi = picked.GetItemText(row, 1);
    m_strPickedBySelection = uwi;
    if (uwi == m_strUWI && uwi == m_strLoadedUWI) {
        // The fields show this well already (and what the user typed).
        const int otherRow = other.GetSelectedItem();
        if (otherRow >= 0)
            other.SelectItem(otherRow, false);
        return;
    }
    PickFromList(picked, other);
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
    UpdateData(true);
    if (m_location.m_bDLS)
        m_location.m_bNTS = 0;
    UpdateData(false);
    EnableControls();
}

void CSelectSurveyDlg::OnNtsEnable()
{
    UpdateData(true);
    if (m_location.m_bNTS)
        m_location.m_bDLS = 0;
    UpdateData(false);
    EnableControls();
}

void CSelectSurveyDlg::OnDmsFormat()
{
    if (UpdateData(true))
        EnableDmsControls(this, m_location);
}

void CSelectSurveyDlg::OnQuarterSection()
{
    UpdateData(true);
}

void CSelectSurveyDlg::OnOK()
{
    if (!UpdateData(true))
        return;

    std::string name, uwi;
    int row = m_listWells.GetSelectedItem();
    const bool bFromRecent = row < 0;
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
        // Whether the location is written: the wells the database holds now.
        // A well that cannot be read is taken to exist.
        const RowsRead<WellRow> wells = ReadWell(Connection(), uwi, CRecordset::readDatabase);
        if (wells.rows.empty() && wells.error) {
            DatabaseErrorBox(Connection(), *wells.error, MB_ICONERROR, "DB Error");
        } else if (wells.rows.empty() && wells.bOpened) {
            MessageBoxA(nullptr, "That UWI does not exist", "Old UWI - removed", MB_ICONERROR);
            return;
        }
    }

    m_strSurveyID = "SYSTEM";
    m_strUWI = uwi;
    m_listMRU.InsertItem(0, name, uwi);
    SaveMRU();
    // A well chosen from the recent list stays chosen in its new place, for
    // OK to be pressed again should the dialog stay open.
    if (bFromRecent)
        m_listMRU.SelectItem(0);

    if (m_strUWI.empty()) {
        MessageBoxA(nullptr, "Please select a well first", "Error", MB_ICONERROR);
        return;
    }

    // The fields follow the selection once the toolkit has moved it; a
    // selection not yet followed (OK at once after a key) loads the well's
    // stored location first rather than write another well's over it.
    if (m_strUWI != m_strLoadedUWI && !LoadCoordsChecked())
        return;

    if (!SaveAndOpenSurvey())
        return;
    if (UpdateData(true))
        EndDialog(IDOK_RES);
}

bool CSelectSurveyDlg::LocationEntered() const
{
    if (m_location.StoredAs() != m_loadedLocation.StoredAs())
        return true;
    const bool bChosen = m_location.m_bDLS || m_location.m_bNTS;
    return !m_loadedRow.Exists() && bChosen && !m_loadedLocation.m_bDLS &&
           !m_loadedLocation.m_bNTS;
}

bool CSelectSurveyDlg::SaveLocation()
{
    CDatabase* pDatabase = Connection();
    if (!LocationEntered()) {
        // Nothing entered: nothing is written, and a well without a row
        // keeps none. The well is placed where the database puts it now.
        CCoordRowState now;
        try {
            CSurfaceLocation().Load(pDatabase, m_strUWI, CRecordset::readDatabase, &now);
        } catch (const CDBException& e) {
            DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                             "The surface location of the well could not be read, so the well "
                             "was not opened.");
            return false;
        }
        return now == m_loadedRow || LoadCoordsChecked();
    }
    try {
        CSurfaceLocation stored;
        CCoordRowEdit edit = m_location.EditOver(m_loadedLocation, m_loadedRow, &stored);
        const bool bAllMine = SaveEditAsking(pDatabase, m_strUWI, CSurfaceLocation::kCoordType,
                                             "surface location", edit,
                                             &CSurfaceLocation::FieldCaption);
        m_loadedRow = edit.rowShown;
        TakeStoredLocation(m_loadedRow.Exists() ? &stored : nullptr);
        m_loadedLocation = m_location;
        // The user kept some of the database's values: the dialog shows them.
        return bAllMine;
    } catch (const CDBException& e) {
        DatabaseErrorBox(pDatabase, e, MB_ICONERROR, nullptr,
                         "The surface location was not saved, and the well was not opened. The "
                         "dialog keeps your values and saves them when you press OK again.");
        return false;
    }
}

void CSelectSurveyDlg::TakeStoredLocation(const CSurfaceLocation* pStored)
{
    // Without a row: a new location's values, neither system chosen.
    CSurfaceLocation shown = pStored ? *pStored : CSurfaceLocation();
    if (shown.StoredAs() == m_location.StoredAs())
        return;
    if (pStored) {
        shown.m_bDLS = m_location.m_bDLS;
        shown.m_bNTS = m_location.m_bNTS;
    }
    shown.m_bDMS = m_location.m_bDMS;
    m_location = shown;
    UpdateData(false);
    EnableControls();
}

bool CSelectSurveyDlg::SaveAndOpenSurvey()
{
    if (!SaveLocation())
        return false;
    try {
        if (!m_pSurveySet->OpenSystemSurvey(m_strUWI)) {
            if (m_pSurveySet->IsOpen())
                m_pSurveySet->Close();
            MessageBoxA(nullptr, "Cannot open survey", "", MB_OK);
            return false;
        }

        if (!m_pPointSet->OpenSurvey(m_strUWI, "SYSTEM") || m_pPointSet->IsEOF()) {
            if (m_pPointSet->IsOpen())
                m_pPointSet->Close();
            MessageBoxA(nullptr, "Cannot open survey points", "", MB_OK);
            return false;
        }
    } catch (const CDBException& e) {
        DatabaseErrorBox(Connection(), e, MB_ICONERROR);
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
