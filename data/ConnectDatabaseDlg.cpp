/*
 * Runs a modal dialog that offers the ODBC data sources whose entry contains QUARLEX, takes a user
 * ID and password, and opens a CDynaDatabase on the chosen source. DoModal builds the window,
 * binds the buttons and fills the list through OnInitDialog. OnConnect reads the fields back
 * through UpdateData(true), which runs DoDataExchange, and ends the dialog with IDC_CONNECT once
 * Open succeeds. The opened connection stays in m_pDatabase for the caller, while a failed attempt
 * deletes it and reports through ReportFailure. The profile's General section supplies the
 * remembered entry and the Dynaset and CursorLib choices, and a successful connect writes the
 * entry back.
 */
#include "data/ConnectDatabaseDlg.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "platform/profile/PrivateProfile.h"
#include "res/Resource.h"

namespace {

// Upper-cases byte by byte through unsigned char, so bytes above 127 never reach toupper as
// negative values; every case-blind comparison of list entries goes through it.
std::string ToUpper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Length cap passed to LimitEditChars for both edit boxes; DoDataExchange also cuts the values it
// reads back to this length.
constexpr int kMaxField = 20;

}  // namespace

// The user ID set here is only the starting value; OnInitDialog replaces it with m_strLastUserID
// when the last data source is found in the list.
CConnectDatabaseDlg::CConnectDatabaseDlg(wxWindow* pParent, const std::string& strHelpFilePath)
    : CDialog(IDD_CONNECT_DATABASE, pParent),
      m_strUserID("quarlex"),
      m_strHelpFilePath(strHelpFilePath)
{
}

CConnectDatabaseDlg::~CConnectDatabaseDlg()
{
    // A connection that was never handed over is not leaked.
    delete m_pDatabase;
}

// Returns -1 when the window can't be built from its template or initialisation fails; otherwise
// it returns ShowModal's result, which is IDC_CONNECT after OnConnect's EndDialog.
int CConnectDatabaseDlg::DoModal()
{
    if (!CreateFromTemplate())
        return -1;
    // The list pointer must be set here, before OnInitDialog fills it and before any
    // DoDataExchange reads it.
    m_listDatabases = dynamic_cast<wxListBox*>(GetDlgItem(IDC_DATABASES));
    LimitEditChars(dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_USERID)), kMaxField);
    LimitEditChars(dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_PASSWORD)), kMaxField);
    // Both buttons go to one handler, which tells them apart by event ID.
    Bind(wxEVT_BUTTON, &CConnectDatabaseDlg::OnCommandButton, this, IDC_CONNECT);
    Bind(wxEVT_BUTTON, &CConnectDatabaseDlg::OnCommandButton, this, IDC_CHANGE_PASSWORD);
    if (!OnInitDialog())
        return -1;
    return ShowModal();
}

void CConnectDatabaseDlg::OnCommandButton(wxCommandEvent& event)
{
    if (event.GetId() == IDC_CONNECT)
        OnConnect();
    // The hidden "Change Password..." button does nothing.
}

bool CConnectDatabaseDlg::OnInitDialog()
{
    CenterOnScreen();

    // Clearing first keeps a repeated initialisation from listing the same entries twice.
    m_listDatabases->Clear();
    std::string entry;
    for (bool more = m_dataSource.GetFirstDataSource(entry); more;
         more = m_dataSource.GetNextDataSource(entry)) {
        if (ToUpper(entry).find("QUARLEX") != std::string::npos)
            m_listDatabases->Append(wxString::FromUTF8(entry));
    }
    // Each opening starts with quick load off; OnConnect writes this flag to the profile on
    // success.
    m_bQuickDictionaryLoad = false;

    // The data source the program was last connected to (lost or closed)
    // first, then the entry remembered in the profile, else the first.
    const std::string last = ToUpper(m_strLastDSN) + " (";
    const bool bLast = !m_strLastDSN.empty() && SelectEntry([&last](const std::string& item) {
        return item.compare(0, last.size(), last) == 0;
    });
    // The profile holds a full entry as written by OnConnect; it is compared upper-cased as a
    // prefix, so a difference in case still matches.
    const std::string remembered =
        ToUpper(AfxGetProfile().GetProfileString("General", "Database Name", ""));
    if (!bLast && !remembered.empty())
        SelectEntry([&remembered](const std::string& item) {
            return item.compare(0, remembered.size(), remembered) == 0;
        });
    if (m_listDatabases->GetSelection() == wxNOT_FOUND && m_listDatabases->GetCount() > 0)
        m_listDatabases->SetSelection(0);
    // The last user ID is taken only when the last data source was found, so it never pairs with
    // an unrelated entry.
    if (bLast && !m_strLastUserID.empty())
        m_strUserID = m_strLastUserID;

    // Pushes the members into the controls through DoDataExchange; m_strDatabase is empty here, so
    // the selection made above stays.
    UpdateData(false);
    return true;
}

bool CConnectDatabaseDlg::SelectEntry(const std::function<bool(const std::string&)>& matches)
{
    // The first entry that passes wins, and later matches are ignored.
    for (unsigned i = 0; i < m_listDatabases->GetCount(); ++i) {
        if (matches(ToUpper(std::string(m_listDatabases->GetString(i).utf8_str())))) {
            m_listDatabases->SetSelection(int(i));
            return true;
        }
    }
    return false;
}

void CConnectDatabaseDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool bSave = pDX->m_bSaveAndValidate;
    auto* user = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_USERID));
    auto* password = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_PASSWORD));
    if (bSave) {
        // No selection yields an empty m_strDatabase, which OnConnect rejects with
        // IDS_CONNECT_MISSING.
        const int sel = m_listDatabases->GetSelection();
        m_strDatabase =
            sel == wxNOT_FOUND ? std::string()
                               : std::string(m_listDatabases->GetString(unsigned(sel)).utf8_str());
        m_strPassword = std::string(password->GetValue().utf8_str()).substr(0, kMaxField);
        m_strUserID = std::string(user->GetValue().utf8_str()).substr(0, kMaxField);
    } else {
        // An empty entry leaves the list's selection as it is.
        if (!m_strDatabase.empty()) {
            const int found = m_listDatabases->FindString(wxString::FromUTF8(m_strDatabase));
            if (found != wxNOT_FOUND)
                m_listDatabases->SetSelection(found);
        }
        password->ChangeValue(wxString::FromUTF8(m_strPassword));
        user->ChangeValue(wxString::FromUTF8(m_strUserID));
    }
}

void CConnectDatabaseDlg::OnConnect()
{
    UpdateData(true);
    // All three are required, so an empty password is refused before any connection is tried.
    if (m_strDatabase.empty() || m_strUserID.empty() || m_strPassword.empty()) {
        AfxMessageBox(IDS_CONNECT_MISSING, MB_OK);
        return;
    }
    // Entries built by GetDataSource always contain " (", so the name ends just before it.
    const auto paren = m_strDatabase.find('(');
    if (paren == std::string::npos)
        return;
    // The entry is "name (description)": the blank before "(" is not the name's.
    m_strDSN = m_strDatabase.substr(0, paren);
    if (!m_strDSN.empty())
        m_strDSN.pop_back();

    // The server type is guessed from the entry's text, name or description alike; it only sets
    // the Dynaset and CursorLib defaults below.
    const std::string upper = ToUpper(m_strDatabase);
    if (upper.find("SYBASE") != std::string::npos)
        m_strServerType = "SYBASE";
    else if (upper.find("ORACLE") != std::string::npos)
        m_strServerType = "ORACLE";
    else
        m_strServerType = "MICROSOFT JET";

    const std::string connect = "ODBC;UID=" + m_strUserID + ";PWD=" + m_strPassword;

    CWinAppProfile& profile = AfxGetProfile();
    // A connection left from an earlier failed or repeated attempt is freed before a new one is
    // made.
    delete m_pDatabase;
    m_pDatabase = new CDynaDatabase;
    // Profile values override the defaults: dynaset is on by default only for MICROSOFT JET, and
    // the cursor library only for ORACLE, so a SYBASE entry gets neither.
    m_pDatabase->m_bDynaset =
        profile.GetProfileString("General", "Dynaset",
                                 m_strServerType == "MICROSOFT JET" ? "y" : "n") == "y";
    m_bUseCursorLib =
        profile.GetProfileString("General", "CursorLib",
                                 m_strServerType == "ORACLE" ? "y" : "n") == "y";
    m_pDatabase->SetLoginTimeout(30);

    bool bOpened = false;
    try {
        bOpened = m_pDatabase->Open(m_strDSN.c_str(), false, false, connect.c_str(), m_bUseCursorLib);
        if (bOpened) {
            // The entry is stored in its original case, which OnInitDialog matches case-blind;
            // only afterwards is m_strDatabase upper-cased for the caller.
            profile.WriteProfileString("General", "Database Name", m_strDatabase);
            m_strDatabase = ToUpper(m_strDatabase);
            profile.WriteProfileString("General", "Quick Dictionary Load",
                                       m_bQuickDictionaryLoad ? "y" : "n");
        }
    } catch (const std::exception&) {
        // The connection is discarded, so after any failure the caller finds m_pDatabase null.
        delete m_pDatabase;
        m_pDatabase = nullptr;
        ReportFailure(IDS_CONNECT_ERROR);
        return;
    }
    if (!bOpened) {
        delete m_pDatabase;
        m_pDatabase = nullptr;
        ReportFailure(IDS_CONNECT_NOT_OPENED);
        return;
    }
    // This makes ShowModal, and so DoModal, return IDC_CONNECT.
    EndDialog(IDC_CONNECT);
}

void CConnectDatabaseDlg::ReportFailure(unsigned nMessageID)
{
    // The data source's driver is the entry's description.
    if (ToUpper(m_strDatabase).find("(SQLITE") != std::string::npos) {
        // An empty name, meaning no Database key, falls through to the generic message.
        const std::string file = CDataSource::GetSQLiteFile(m_strDSN);
        std::error_code error;
        // The error_code overload doesn't throw; when the check itself fails, exists returns false
        // and the not-found text is shown.
        if (!file.empty() && !std::filesystem::exists(file, error)) {
            AfxMessageBox("The database file of the data source " + m_strDSN +
                              " was not found:\n" + file +
                              "\n\nCheck the file name given as its Database in the odbc.ini "
                              "file, or choose another data source.",
                          MB_OK | MB_ICONERROR);
            return;
        }
    }
    AfxMessageBox(nMessageID, MB_OK);
}

void CConnectDatabaseDlg::OnHelpKey()
{
    const std::string topic =
        m_strHelpFilePath + "::/Chapter One-File Menu.htm#a>Ostrivo Help";
    // The "file::/topic" form lets HTML Help open a topic inside the compiled help file named by
    // m_strHelpFilePath.
    HtmlHelpA(this, topic.c_str(), HH_DISPLAY_TOPIC, 0);
}
