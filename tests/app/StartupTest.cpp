// Start-up's connection from a launching program's command line, the units
// rule, and the record sets the application reaches through the surveys.
#include <wx/textctrl.h>

#include "AppFixture.h"
#include "app/AboutDlg.h"
#include "res/Resource.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/profile/PrivateProfile.h"
#include "support/TestDatabase.h"

#include <fstream>

using apptest::AppTest;

namespace {

// Each test starts from a fresh ODBC setup with two data sources over one empty SQLite file. Their
// names differ only in whether "IMPERIAL" appears, so the units result of a connection depends on
// the name alone.
class StartupTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        tvtest::TestOdbcIni();
        // An empty SQLite database: the program opens only files that exist.
        std::ofstream(m_dir + "/wells.sqlite").flush();
        // Both data sources point at the same file, so a connection to either opens the same empty
        // database. Only the chosen name can change what start-up reports as units.
        tvtest::AddTestDsn("QUARLEX Demo",
                           {{"Driver", "SQLite3"}, {"Database", m_dir + "/wells.sqlite"}});
        tvtest::AddTestDsn("Quarlex IMPERIAL Wells",
                           {{"Driver", "SQLite3"}, {"Database", m_dir + "/wells.sqlite"}});
    }

    // Writes into whatever file app().m_pszProfileName names at the moment of the call. Tests that
    // delete that file first start each case from an empty profile.
    void Ini(const std::string& section, const std::string& key, const std::string& value)
    {
        WritePrivateProfileString(section, key, value, app().m_pszProfileName);
    }

    // Sets the command line the application reads, then runs the start-up connection. unitText is
    // filled by the call and, once connected, is handed to ApplyUnits.
    CTolvaneApp::StartupConnection Start(const std::string& cmdLine, std::string& unitText)
    {
        app().m_lpCmdLine = cmdLine;
        return app().OpenStartupConnection(unitText);
    }
};

}  // namespace

// The table shows the rule: the password ends at the first "|" and starts after the first blank,
// or at the start when no blank comes before the bar. For example "a b|c d|e" gives "b". With no
// bar, or nothing between blank and bar, the password is empty.
TEST(CommandLine, PasswordIsBeforeTheBarAfterTheFirstBlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {"launcher secret|rest", "secret"},
        {"secret|rest", "secret"},
        {"a b c|x", "b c"},
        {"a b|c d|e", "b"},
        {"|secret", ""},
        {"no bar at all", ""},
        {"a |x", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTolvaneApp::PasswordFromCommandLine(c.first), c.second) << c.first;
}

// Only the whole word "imperial" in the text gives 0. For example "imperia" and the empty text
// both give 1.
TEST(Units, ImperialInTheLowerCasedTextMeansZero)
{
    EXPECT_EQ(CTolvaneApp::UnitsFromText("quarlex imperial (sqlite3)"), 0);
    EXPECT_EQ(CTolvaneApp::UnitsFromText("quarlex (imperial driver)"), 0);
    EXPECT_EQ(CTolvaneApp::UnitsFromText("quarlex demo (sqlite3)"), 1);
    EXPECT_EQ(CTolvaneApp::UnitsFromText("imperia"), 1);
    EXPECT_EQ(CTolvaneApp::UnitsFromText(""), 1);
}

TEST_F(StartupTest, MissingParameterEndsWithTheMessage)
{
    struct Case {
        const char* dsn;
        const char* user;
        const char* cmdLine;
    };
    // Each case lacks one parameter: the password (no "|" on the command line), the UserID, or the
    // DSN.
    const Case cases[] = {
        {"QUARLEX Demo", "quarlex", "launcher"},   // no "|": empty password
        {"QUARLEX Demo", nullptr, "x pw|"},
        {nullptr, "quarlex", "x pw|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdLine);
        // Removing the profile keeps keys written by the previous case from filling in the missing
        // one.
        std::filesystem::remove(app().m_pszProfileName);
        if (c.dsn)
            Ini("Data Transfer Parameters", "DSN", c.dsn);
        if (c.user)
            Ini("Data Transfer Parameters", "UserID", c.user);
        MessageBoxRecorder boxes;
        std::string units;
        EXPECT_EQ(Start(c.cmdLine, units), CTolvaneApp::StartupConnection::Quit);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Missing one or more database connection parameters.");
        EXPECT_EQ(boxes.Calls()[0].caption, "Tolvane");
        EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
        // The connection object is made before the check fails. It stays allocated but is never
        // opened.
        ASSERT_NE(app().m_pDatabase, nullptr);
        EXPECT_FALSE(app().m_pDatabase->IsOpen());
    }
}

TEST_F(StartupTest, RefusedConnectionEndsWithTheMessage)
{
    // The name matches neither data source added in SetUp, so the driver refuses the connection.
    Ini("Data Transfer Parameters", "DSN", "QUARLEX Nowhere");  // not a data source
    Ini("Data Transfer Parameters", "UserID", "quarlex");
    MessageBoxRecorder boxes;
    std::string units;
    EXPECT_EQ(Start("x pw|", units), CTolvaneApp::StartupConnection::Quit);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Failed to connect to database.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Tolvane");
    EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
    // The unopened connection stays until the application goes.
    ASSERT_NE(app().m_pDatabase, nullptr);
    EXPECT_FALSE(app().m_pDatabase->IsOpen());
}

TEST_F(StartupTest, GoodCommandLineConnectsWithTheProfileFlags)
{
    struct Case {
        const char* dsn;
        const char* dynaset;  // nullptr: missing
        bool bDynaset;
        int metric;
    };
    // The table shows the Dynaset rule. A missing key or "y" gives true, while "Y" and "n" give
    // false. Only the name holding "IMPERIAL" gives metric 0.
    const Case cases[] = {
        {"QUARLEX Demo", nullptr, true, 1},
        {"QUARLEX Demo", "Y", false, 1},
        {"QUARLEX Demo", "n", false, 1},
        {"Quarlex IMPERIAL Wells", "y", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dsn) + " " + (c.dynaset ? c.dynaset : "-"));
        std::filesystem::remove(app().m_pszProfileName);
        Ini("Data Transfer Parameters", "DSN", c.dsn);
        Ini("Data Transfer Parameters", "UserID", "quarlex");
        if (c.dynaset)
            Ini("General", "Dynaset", c.dynaset);
        MessageBoxRecorder boxes;
        std::string units;
        ASSERT_EQ(Start("launcher pw|more", units), CTolvaneApp::StartupConnection::Connected);
        EXPECT_TRUE(boxes.Calls().empty());
        ASSERT_NE(app().m_pDatabase, nullptr);
        EXPECT_TRUE(app().m_pDatabase->IsOpen());
        EXPECT_EQ(app().m_pDatabase->m_bDynaset, c.bDynaset);
        // Units are applied separately from connecting, using the text the start-up call handed
        // back. The same value reaches both the application and the scene.
        app().ApplyUnits(units);
        EXPECT_EQ(app().m_bMetric, c.metric);
        EXPECT_EQ(app().m_openGL.m_bMetric, c.metric);
        EXPECT_EQ(app().m_openGL.m_pDatabase, app().m_pDatabase.get());
        // The password is handed to the driver and kept nowhere in the profile.
        EXPECT_EQ(apptest::ReadFile(app().m_pszProfileName).find("pw|"), std::string::npos);
        // Dropping the connection lets the next case start with none open.
        app().m_pDatabase.reset();
    }
}

TEST_F(StartupTest, SurveysOwnTheirRecordSetsAndBadIndexesFindNone)
{
    CExtOpenGl& gl = app().m_openGL;
    auto s0 = std::make_unique<CDirSurveySet>();
    auto s1 = std::make_unique<CDirSurveySet>();
    s0->m_strUWI = "100ABC";
    s1->m_strUWI = "200DEF";
    CDirSurveySet* p1 = s1.get();
    gl.AddSurvey(std::move(s0), std::make_unique<CDirSurveyPointSet>());
    gl.AddSurvey(std::move(s1), std::make_unique<CDirSurveyPointSet>());

    EXPECT_EQ(app().GetSurveyCount(), 2);
    EXPECT_EQ(app().GetSurveySet(1), p1);
    EXPECT_EQ(app().GetSurveySet(2), nullptr);
    EXPECT_EQ(app().GetSurveySet(-1), nullptr);
    EXPECT_EQ(app().GetPointSet(2), nullptr);
    EXPECT_NE(app().GetPointSet(1), nullptr);

    // Starting from -5 makes any value that FindSurvey stores visible.
    int index = -5;
    // The UWI is given in lower case and still matches "200DEF", so the lookup ignores case.
    EXPECT_EQ(app().FindSurvey("200def", &index), gl.GetSurvey(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(app().FindSurvey("300XYZ", &index), nullptr);
    EXPECT_EQ(index, 2) << "not found stores the survey count";

    // Both indexes are out of range for two surveys, and the count shows they are ignored.
    gl.RemoveSurvey(-1);
    gl.RemoveSurvey(2);
    EXPECT_EQ(app().GetSurveyCount(), 2);

    // The survey goes with its record sets; the later one moves down.
    gl.RemoveSurvey(0);
    EXPECT_EQ(app().GetSurveySet(0), p1);
    EXPECT_EQ(app().GetSurveyCount(), 1);

    // Adds a waiting survey pair, so DeleteAllSets is seen clearing m_pWaitingSurvey as well as
    // the scene's surveys.
    app().AddUnopenedSurveyPair();
    app().DeleteAllSets();
    EXPECT_EQ(app().GetSurveyCount(), 0);
    EXPECT_EQ(app().m_pWaitingSurvey, nullptr);
    EXPECT_EQ(app().GetSurveySet(0), nullptr);
    EXPECT_EQ(gl.GetSurvey(0), nullptr);
}

TEST_F(StartupTest, SettingsFileBecomesTheProfileAndItsFolderIsMade)
{
    // The settings path is built under the test folder as SurveySettings/SurveySettings.tvs.
    app().BuildSettingsPath();
    EXPECT_EQ(app().m_strSettingsFile, m_dir + "/SurveySettings/SurveySettings.tvs");
    EXPECT_TRUE(app().UseSettingsFile());
    EXPECT_EQ(app().m_pszProfileName, app().m_strSettingsFile);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir + "/SurveySettings"));
    // A second switch with the folder present is fine too.
    EXPECT_TRUE(app().UseSettingsFile());
    // With no settings path, the switch to a settings file is refused.
    app().m_strSettingsFile.clear();
    EXPECT_FALSE(app().UseSettingsFile());
}

TEST_F(StartupTest, ConnectAfterDisconnectLeavesOneUnopenedPairAndNoSurvey)
{
    // Connected start-up state with the scene's survey 0 over the first pair.
    app().m_pDatabase = std::make_unique<CDynaDatabase>();
    // The scene's survey 0 is built over an unopened pair, as start-up leaves it.
    app().m_openGL.AddSurvey(app().NewUnopenedSurvey());
    // After start-up the profile is the settings file.
    app().m_pszProfileName = m_dir + "/SurveySettings.tvs";

    // Disconnecting drops the connection and every survey, including the scene's survey 0.
    app().OnDisconnectDatabase();
    EXPECT_EQ(app().m_pDatabase, nullptr);
    EXPECT_EQ(app().GetSurveyCount(), 0);
    EXPECT_EQ(app().m_openGL.GetSurvey(0), nullptr);

    // Queued before OnConnectDatabase, so it runs inside the connect dialog's modal loop. It finds
    // the dialog as the one shown top-level CDialog.
    wxTheApp->CallAfter([] {
        // The dialog the command shows is the one shown top-level window.
        CDialog* connect = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown() && dynamic_cast<CDialog*>(w))
                connect = dynamic_cast<CDialog*>(w);
        ASSERT_NE(connect, nullptr);
        // Types the password, then sends the Connect button's click through the button's own event
        // handling.
        dynamic_cast<wxTextCtrl*>(connect->GetDlgItem(IDC_PASSWORD))->SetValue("pw");
        wxWindow* button = connect->GetDlgItem(IDC_CONNECT);
        wxCommandEvent ev(wxEVT_BUTTON, IDC_CONNECT);
        ev.SetEventObject(button);
        button->ProcessWindowEvent(ev);
        // A refused connection fails the test; it never waits.
        if (connect->IsModal())
            connect->EndDialog(IDCANCEL_RES);
    });
    // Blocks in the dialog's modal loop until the queued callback has clicked Connect or ended the
    // dialog.
    app().OnConnectDatabase();
    ASSERT_NE(app().m_pDatabase, nullptr);
    EXPECT_TRUE(app().m_pDatabase->IsOpen());
    ASSERT_EQ(app().GetSurveyCount(), 1);
    ASSERT_NE(app().m_pWaitingSurvey, nullptr);
    ASSERT_NE(app().GetPointSet(0), nullptr);
    EXPECT_FALSE(app().GetSurveySet(0)->IsOpen());
    EXPECT_EQ(app().GetSurveySet(0)->m_pDatabase, app().m_pDatabase.get());
    EXPECT_EQ(app().m_openGL.GetSurvey(0), nullptr);
    EXPECT_EQ(app().m_openGL.m_pDatabase, app().m_pDatabase.get());
    EXPECT_EQ(app().m_bMetric, 1);
    // The dialog remembered its entry in the profile then in force.
    EXPECT_EQ(GetPrivateProfileString("General", "Database Name", "", app().m_pszProfileName),
              "QUARLEX Demo (SQLite3)");
    // The dialog's entry went to the settings-file profile, and no QUARLEX32.INI file was made in
    // the test folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/QUARLEX32.INI"));
}

TEST_F(StartupTest, AboutBoxShowsAndClosesWithOk)
{
    // The dialog has no parent window.
    CAboutDlg dlg(nullptr);
    wxString caption;
    wxTheApp->CallAfter([&dlg, &caption] {
        caption = dlg.GetTitle();
        if (wxWindow* ok = dlg.GetDlgItem(IDOK_RES)) {
            wxCommandEvent ev(wxEVT_BUTTON, IDOK_RES);
            ev.SetEventObject(ok);
            ok->ProcessWindowEvent(ev);
        }
        if (dlg.IsModal())
            dlg.EndDialog(IDCANCEL_RES);
    });
    // IDOK_RES comes back only if the OK button's handler ended the dialog. Otherwise the fallback
    // in the callback ends it with IDCANCEL_RES.
    EXPECT_EQ(dlg.DoModal(), IDOK_RES);
    EXPECT_EQ(caption, "About Tolvane");
}
