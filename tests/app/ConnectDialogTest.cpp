// The Connect Database dialog, run modally and driven as a user would: pick
// an entry, type user and password, press Connect or Cancel.
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "AppFixture.h"
#include "data/ConnectDatabaseDlg.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/profile/PrivateProfile.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "support/TestDatabase.h"

using apptest::AppTest;

namespace {

// Fixture for the Connect Database dialog: each test starts with a fresh test odbc.ini and an
// empty SQLite file, adds data sources on that file, and drives the real dialog through the
// helpers below instead of real input.
class ConnectDialogTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because m_dir, used for the database file just below,
        // belongs to it.
        AppTest::SetUp();
        // The test odbc.ini must be in place before any AddTestDsn call, or the added sources
        // would go into a file the dialog does not read.
        tvtest::TestOdbcIni();
        // An empty SQLite database: the program opens only files that exist.
        m_dbFile = m_dir + "/wells.sqlite";
        // The temporary stream creates a zero-length file and closes it when it is destroyed at
        // the end of the statement, so the file exists before any Connect.
        std::ofstream(m_dbFile).flush();
    }

    // A data source on a SQLite file (the driver ignores user and password).
    void AddSqliteDsn(const std::string& name)
    {
        // Entries made here show in the dialog's list as "name (SQLite3)", which is the text the
        // tests select and compare.
        tvtest::AddTestDsn(name, {{"Driver", "SQLite3"}, {"Database", m_dbFile}});
    }

    std::string Profile(const std::string& key)
    {
        // The "<missing>" default lets a test tell a key that was never written apart from one
        // written with an empty value.
        return GetPrivateProfileString("General", key, "<missing>", app().m_pszProfileName);
    }

    // Runs the dialog; steps runs once it is up, then the dialog is
    // cancelled if it is still open.
    int Run(CConnectDatabaseDlg& dlg, std::function<void()> steps)
    {
        // CallAfter queues the lambda, so it runs inside the modal loop once DoModal has shown the
        // dialog; steps is copied, and dlg is captured by reference because it outlives DoModal.
        wxTheApp->CallAfter([&dlg, steps] {
            steps();
            // Without this Cancel, steps that leave the dialog open, such as a refused Connect,
            // would block DoModal and the test would never finish.
            if (dlg.IsModal())
                Click(dlg, IDCANCEL_RES);
        });
        // The result is the id that closed the dialog: IDC_CONNECT after a successful connection,
        // IDCANCEL_RES when the fallback above closed it.
        return dlg.DoModal();
    }

    static void Click(CConnectDatabaseDlg& dlg, int id)
    {
        wxWindow* button = dlg.GetDlgItem(id);
        // ASSERT inside a void helper returns from Click only; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(button, nullptr);
        wxCommandEvent ev(wxEVT_BUTTON, id);
        ev.SetEventObject(button);
        // The button event goes through the button's own handlers, as a real press would, so the
        // dialog's Connect and Cancel code runs unchanged.
        button->ProcessWindowEvent(ev);
    }

    static void Type(CConnectDatabaseDlg& dlg, int id, const std::string& text)
    {
        // dynamic_cast gives null when the id names a control that is not a text box, which the
        // next assertion reports.
        auto* edit = dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        // SetValue replaces the whole text, so Type(dlg, IDC_USERID, "") clears the user name the
        // dialog filled in.
        edit->SetValue(wxString::FromUTF8(text));
    }

    static std::vector<std::string> Entries(CConnectDatabaseDlg& dlg)
    {
        std::vector<std::string> out;
        // The entries are read in list order, so the tests check the dialog's sorting as well as
        // its contents.
        for (unsigned i = 0; i < dlg.m_listDatabases->GetCount(); ++i)
            out.push_back(std::string(dlg.m_listDatabases->GetString(i).utf8_str()));
        return out;
    }

    static std::string Selected(CConnectDatabaseDlg& dlg)
    {
        const int sel = dlg.m_listDatabases->GetSelection();
        // An empty string stands for no selection.
        return sel == wxNOT_FOUND ? std::string()
                                  : std::string(dlg.m_listDatabases->GetString(sel).utf8_str());
    }

    std::string m_dbFile;
};

}  // namespace

// With no source named QUARLEX the list stays empty, so Connect with a password still gives the
// missing-input message, the dialog stays open, and the fallback Cancel gives IDCANCEL_RES.
TEST_F(ConnectDialogTest, WithoutQuarlexSourceTheListIsEmptyAndConnectAsksForAll)
{
    AddSqliteDsn("Wells");  // neither name nor description holds QUARLEX
    MessageBoxRecorder boxes;
    CConnectDatabaseDlg dlg(nullptr);
    std::vector<std::string> listed;
    std::string user;
    const int rc = Run(dlg, [&] {
        listed = Entries(dlg);
        user = std::string(
            dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(IDC_USERID))->GetValue().utf8_str());
        Type(dlg, IDC_PASSWORD, "secret");
        Click(dlg, IDC_CONNECT);
        EXPECT_TRUE(dlg.IsModal()) << "the dialog stays open";
    });
    EXPECT_EQ(rc, IDCANCEL_RES);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(user, "quarlex");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, LoadStringRes(IDS_CONNECT_MISSING));
    EXPECT_EQ(boxes.Calls()[0].caption, "Tolvane");
    EXPECT_EQ(dlg.m_pDatabase, nullptr);
    EXPECT_EQ(Profile("Database Name"), "<missing>");
}

// Each refused Connect shows exactly one box: the first has the prefilled user but no password,
// the second a password but an empty user.
TEST_F(ConnectDialogTest, MissingUserOrPasswordGivesOneMessage)
{
    AddSqliteDsn("QUARLEX Wells");
    MessageBoxRecorder boxes;
    CConnectDatabaseDlg dlg(nullptr);
    Run(dlg, [&] {
        Click(dlg, IDC_CONNECT);  // no password
        Type(dlg, IDC_USERID, "");
        Type(dlg, IDC_PASSWORD, "pw");
        Click(dlg, IDC_CONNECT);  // no user
    });
    ASSERT_EQ(boxes.Calls().size(), 2u);
    for (const auto& call : boxes.Calls())
        EXPECT_EQ(call.text, LoadStringRes(IDS_CONNECT_MISSING));
    EXPECT_EQ(Profile("Database Name"), "<missing>");
}

// The list is sorted as Alpha, beta one, Beta Two, Zeta. "QUARLEX BETA" matches the first entry
// that starts with it, ignoring case (beta one). "quarlex beta T" reaches Beta Two. A remembered
// name that matches nothing falls back to the first entry.
TEST_F(ConnectDialogTest, RemembersTheEntryBySortedPrefixOrTakesTheFirst)
{
    for (const char* name : {"QUARLEX Zeta", "QUARLEX Beta Two", "quarlex beta one", "QUARLEX Alpha"})
        AddSqliteDsn(name);
    struct Case {
        const char* remembered;
        const char* selected;
    };
    const Case cases[] = {
        // The list sorts without regard to case, as Windows list boxes do.
        {"QUARLEX BETA", "quarlex beta one (SQLite3)"},
        {"quarlex beta T", "QUARLEX Beta Two (SQLite3)"},
        {"QUARLEX Gone", "QUARLEX Alpha (SQLite3)"},
        {"", "QUARLEX Alpha (SQLite3)"},
    };
    for (const Case& c : cases) {
        // A new dialog is made for each case, so every case rereads the remembered name that was
        // just written.
        SCOPED_TRACE(c.remembered);
        WritePrivateProfileString("General", "Database Name", c.remembered,
                                  app().m_pszProfileName);
        CConnectDatabaseDlg dlg(nullptr);
        std::string selected;
        std::vector<std::string> listed;
        Run(dlg, [&] {
            selected = Selected(dlg);
            listed = Entries(dlg);
        });
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(listed, std::vector<std::string>({"QUARLEX Alpha (SQLite3)",
                                                    "quarlex beta one (SQLite3)",
                                                    "QUARLEX Beta Two (SQLite3)",
                                                    "QUARLEX Zeta (SQLite3)"}));
    }
}

TEST_F(ConnectDialogTest, ServerKindChoosesDynasetAndCursorLibrary)
{
    struct Case {
        const char* dsn;
        const char* dynaset;    // profile value, nullptr: missing
        const char* cursorLib;  // profile value, nullptr: missing
        const char* serverType;
        bool bDynaset;
        bool bCursorLib;
    };
    // The defaults follow the server type: Jet turns on dynaset only, Oracle the cursor library
    // only, Sybase neither. A value in the profile overrides the default, and only lowercase "y"
    // counts as on, so "Y" turns both off on Jet.
    const Case cases[] = {
        {"QUARLEX Jet", nullptr, nullptr, "MICROSOFT JET", true, false},
        {"QUARLEX Oracle", nullptr, nullptr, "ORACLE", false, true},
        {"QUARLEX on oracle", "y", "n", "ORACLE", true, false},
        {"QUARLEX Sybase", nullptr, nullptr, "SYBASE", false, false},
        {"QUARLEX Jet", "Y", "Y", "MICROSOFT JET", false, false},  // only "y" counts
        {"QUARLEX Sybase", "y", "y", "SYBASE", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dsn) + " " + (c.dynaset ? c.dynaset : "-") + " " +
                     (c.cursorLib ? c.cursorLib : "-"));
        // The profile is removed so that Dynaset and CursorLib written by an earlier case do not
        // carry into this one.
        std::filesystem::remove(app().m_pszProfileName);
        if (c.dynaset)
            WritePrivateProfileString("General", "Dynaset", c.dynaset, app().m_pszProfileName);
        if (c.cursorLib)
            WritePrivateProfileString("General", "CursorLib", c.cursorLib,
                                      app().m_pszProfileName);
        AddSqliteDsn(c.dsn);
        WritePrivateProfileString("General", "Database Name", c.dsn, app().m_pszProfileName);
        MessageBoxRecorder boxes;
        CConnectDatabaseDlg dlg(nullptr);
        const int rc = Run(dlg, [&] {
            Type(dlg, IDC_PASSWORD, "pw");
            Click(dlg, IDC_CONNECT);
        });
        EXPECT_EQ(boxes.Calls().size(), 0u);
        ASSERT_EQ(rc, IDC_CONNECT);
        ASSERT_NE(dlg.m_pDatabase, nullptr);
        EXPECT_TRUE(dlg.m_pDatabase->IsOpen());
        EXPECT_EQ(dlg.m_strDSN, c.dsn);
        EXPECT_EQ(dlg.m_strServerType, c.serverType);
        EXPECT_EQ(dlg.m_pDatabase->m_bDynaset, c.bDynaset);
        EXPECT_EQ(dlg.m_bUseCursorLib, c.bCursorLib);
        // The login timeout is 30 for every server type, so it is checked in each case.
        EXPECT_EQ(dlg.m_pDatabase->GetLoginTimeout(), 30u);
    }
}

// A first Connect on a source whose driver is missing fails and leaves the profile untouched; a
// second Connect on a working source, in the same dialog, succeeds and only then writes the
// profile.
TEST_F(ConnectDialogTest, ProfileIsWrittenOnlyAfterASuccessfulConnection)
{
    // A source whose driver is missing: the attempt throws.
    tvtest::AddTestDsn("QUARLEX Broken", {{"Driver", "NoSuchDriver"}, {"Database", m_dbFile}});
    AddSqliteDsn("Quarlex Wells");
    MessageBoxRecorder boxes;
    CConnectDatabaseDlg dlg(nullptr);
    std::string afterFailure;
    const int rc = Run(dlg, [&] {
        // SetStringSelection needs the exact listed text, name plus the driver in parentheses.
        dlg.m_listDatabases->SetStringSelection("QUARLEX Broken (NoSuchDriver)");
        Type(dlg, IDC_PASSWORD, "pw");
        Click(dlg, IDC_CONNECT);
        EXPECT_TRUE(dlg.IsModal());
        EXPECT_EQ(dlg.m_pDatabase, nullptr);
        afterFailure = Profile("Database Name");
        // The user tries again with the other entry.
        dlg.m_listDatabases->SetStringSelection("Quarlex Wells (SQLite3)");
        Click(dlg, IDC_CONNECT);
    });
    EXPECT_EQ(afterFailure, "<missing>");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, LoadStringRes(IDS_CONNECT_ERROR));
    ASSERT_EQ(rc, IDC_CONNECT);
    // The dialog stores the chosen entry in upper case, while the profile keeps it as it was
    // listed.
    EXPECT_EQ(dlg.m_strDatabase, "QUARLEX WELLS (SQLITE3)");
    EXPECT_EQ(dlg.m_strDSN, "Quarlex Wells");
    EXPECT_EQ(Profile("Database Name"), "Quarlex Wells (SQLite3)");
    EXPECT_EQ(Profile("Quick Dictionary Load"), "n");
}

TEST_F(ConnectDialogTest, MessagesOfTheDialogAreWorded)
{
    for (int id : {IDS_CONNECT_MISSING, IDS_CONNECT_NOT_OPENED, IDS_CONNECT_ERROR})
        EXPECT_GT(LoadStringRes(id).size(), 20u) << id;
}

// The data source and user of the program's last connection (lost, or
// closed with Disconnect) come first, before the remembered entry; without
// one listed, the remembered entry as before.
TEST_F(ConnectDialogTest, TheLastConnectionsSourceAndUserAreChosenFirst)
{
    // A last data source matches a listed source ignoring case. An empty last user falls back to
    // the default "quarlex". A last source that is not listed falls back to the remembered Alpha
    // and the default user.
    for (const char* name : {"QUARLEX Alpha", "QUARLEX Field", "QUARLEX Field West"})
        AddSqliteDsn(name);
    WritePrivateProfileString("General", "Database Name", "QUARLEX Alpha", app().m_pszProfileName);
    struct Case {
        const char* lastDsn;
        const char* lastUser;
        const char* selected;
        const char* user;
    };
    const Case cases[] = {
        {"QUARLEX Field", "geologist", "QUARLEX Field (SQLite3)", "geologist"},
        {"quarlex field west", "", "QUARLEX Field West (SQLite3)", "quarlex"},
        {"QUARLEX Gone", "geologist", "QUARLEX Alpha (SQLite3)", "quarlex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDsn);
        CConnectDatabaseDlg dlg(nullptr);
        // Both fields are set before Run, so the dialog already has them when it fills the list
        // and the user box.
        dlg.m_strLastDSN = c.lastDsn;
        dlg.m_strLastUserID = c.lastUser;
        std::string selected, user;
        Run(dlg, [&] {
            selected = Selected(dlg);
            user = dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(IDC_USERID))->GetValue().utf8_string();
        });
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(user, c.user);
    }
}

// A data source whose SQLite file is not there is named as not found, with
// the file; a refusal of another kind keeps the dialog's own message.
TEST_F(ConnectDialogTest, AMissingSQLiteFileIsNamedAsNotFound)
{
    // The directory is never created, so the file cannot exist, and the space in the path tests
    // that the message quotes the full path.
    const std::string missing = m_dir + "/moved away/field.sqlite";
    tvtest::AddTestDsn("QUARLEX Moved", {{"Driver", "SQLite3"}, {"Database", missing}});
    // The same missing file written as a read-only URI, with a query suffix, must still be
    // reported by its path.
    tvtest::AddTestDsn("QUARLEX Moved Uri",
                       {{"Driver", "SQLite3"}, {"Database", "file:" + missing + "?mode=ro"}});
    tvtest::AddTestDsn("QUARLEX Nodriver", {{"Driver", "NoSuchDriver"}, {"Database", m_dbFile}});
    struct Case {
        const char* entry;
        bool bNotFound;
    };
    for (const Case& c : {Case{"QUARLEX Moved (SQLite3)", true},
                          Case{"QUARLEX Moved Uri (SQLite3)", true},
                          Case{"QUARLEX Nodriver (NoSuchDriver)", false}}) {
        SCOPED_TRACE(c.entry);
        MessageBoxRecorder boxes;
        CConnectDatabaseDlg dlg(nullptr);
        Run(dlg, [&] {
            dlg.m_listDatabases->SetStringSelection(c.entry);
            Type(dlg, IDC_PASSWORD, "pw");
            Click(dlg, IDC_CONNECT);
            EXPECT_TRUE(dlg.IsModal());
        });
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const std::string& text = boxes.Calls()[0].text;
        if (c.bNotFound) {
            EXPECT_NE(text.find("was not found"), std::string::npos) << text;
            EXPECT_NE(text.find(missing), std::string::npos) << text;
            EXPECT_EQ(text.find("password"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, LoadStringRes(IDS_CONNECT_ERROR));
        }
        // Checks that a failed connection attempt does not create the missing database file.
        EXPECT_FALSE(std::filesystem::exists(missing)) << "no file is made";
    }
}
