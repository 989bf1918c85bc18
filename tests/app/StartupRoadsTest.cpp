// Drives the built program through each road of its start-up: a throw-away
// program folder holding a copy of the executable and its QUARLEX32.INI,
// a test-local odbc.ini, message boxes logged and answered through the
// environment, the dialogs and menus worked with xdotool. Each run gets an
// X server of its own, so that tests running side by side cannot take each
// other's keys or windows.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramProcess.h"
#include "platform/profile/PrivateProfile.h"
#include "support/TestDatabase.h"

namespace fs = std::filesystem;

namespace {

using e2etest::ReadFile;

class StartupRoadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0 ||
            std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool and xvfb-run are needed";
        char tmpl[] = "/tmp/tolvane-run-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_bin = m_dir + "/bin";
        fs::create_directories(m_bin);
        m_exe = m_bin + "/Tolvane";
        fs::copy_file(TOLVANE_EXE, m_exe);
        m_ini = m_bin + "/QUARLEX32.INI";
        m_log = m_dir + "/boxes.log";
        tvtest::TestOdbcIni();
        // A well database with its tables: the program reads the primary
        // well's hard boundary as soon as its view opens.
        const std::string wells = m_dir + "/wells.sqlite";
        ASSERT_EQ(std::system(("sqlite3 '" + wells + "' < '" TOLVANE_SCHEMA_SQL "'").c_str()), 0);
        tvtest::AddTestDsn("QUARLEX Demo", {{"Driver", "SQLite3"}, {"Database", wells}});
    }

    void TearDown() override
    {
        e2etest::StopProgram(m_pid);
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }

    void Ini(const std::string& section, const std::string& key, const std::string& value)
    {
        WritePrivateProfileString(section, key, value, m_ini);
    }

    void Launch(const std::vector<std::string>& args)
    {
        e2etest::ProgramStart start;
        start.exe = m_exe;
        start.args = args;
        start.screen = "1024x768x24";
        start.workDir = m_dir;
        start.env = {{"TOLVANE_MSGBOX_LOG", m_log}, {"TOLVANE_MSGBOX_ANSWER", "IDOK"}};
        m_pid = e2etest::StartOnOwnXServer(start, m_display);
        ASSERT_GE(m_pid, 0);
        ASSERT_FALSE(m_display.empty()) << "the program's X server did not start";
    }

    bool Xdo(const std::string& args) { return e2etest::XdoOn(m_display, args); }

    // The exit code, or -1 when the program is still running after the wait.
    int WaitExit(int seconds = 30) { return e2etest::WaitProgramExit(m_pid, seconds); }

    // Id of the visible window with exactly this title, waiting for it.
    std::string WaitWindow(const std::string& title)
    {
        return e2etest::WaitVisibleWindow(m_display, title, 30);
    }

    void Focus(const std::string& window)
    {
        ASSERT_TRUE(Xdo("windowfocus --sync " + window));
        e2etest::Sleep(300);
    }

    // Closes the main window through File, Exit.
    void ExitThroughMenu(const std::string& window)
    {
        Focus(window);
        ASSERT_TRUE(Xdo("key --clearmodifiers alt+f"));
        e2etest::Sleep(400);
        ASSERT_TRUE(Xdo("key x"));
    }

    std::string Boxes() { return ReadFile(m_log); }
    std::string SettingsFile() { return m_bin + "/SurveySettings/SurveySettings.tvs"; }

    std::string m_dir, m_bin, m_exe, m_ini, m_log;
    std::string m_display;
    pid_t m_pid = -1;
    tvtest::TestDsnScope m_dsns;
};

}  // namespace

TEST_F(StartupRoadsTest, NoCommandLineAndCancelEndsSilently)
{
    Launch({});
    const std::string dlg = WaitWindow("Connect Database");
    ASSERT_FALSE(dlg.empty());
    Focus(dlg);
    ASSERT_TRUE(Xdo("key Escape"));
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(Boxes(), "");
    EXPECT_FALSE(fs::exists(m_bin + "/SurveySettings"));
    EXPECT_FALSE(fs::exists(m_ini)) << "nothing is remembered without a connection";
}

TEST_F(StartupRoadsTest, NoCommandLineAndConnectOpensTheMainWindow)
{
    Launch({});
    const std::string dlg = WaitWindow("Connect Database");
    ASSERT_FALSE(dlg.empty());
    Focus(dlg);
    // List, user ID (preset "quarlex"), password, then Connect by Enter.
    ASSERT_TRUE(Xdo("key Tab Tab"));
    ASSERT_TRUE(Xdo("type pw"));
    ASSERT_TRUE(Xdo("key Return"));
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(GetPrivateProfileString("General", "Database Name", "", m_ini),
              "QUARLEX Demo (SQLite3)");
    EXPECT_EQ(GetPrivateProfileString("General", "Quick Dictionary Load", "", m_ini), "n");

    ExitThroughMenu(main);
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(Boxes(), "");
    // The camera table went to the bare section of the settings file.
    EXPECT_EQ(GetPrivateProfileString("Tolvane-", "m_spins[1][3]", "", SettingsFile()),
              "500.00000");
}

TEST_F(StartupRoadsTest, CommandLineWithoutBarEndsWithMissingParameters)
{
    Ini("Data Transfer Parameters", "DSN", "QUARLEX Demo");
    Ini("Data Transfer Parameters", "UserID", "quarlex");
    Launch({"launcher", "secret"});
    // A launching program learns of the failed start from the exit code.
    EXPECT_EQ(WaitExit(), 1);
    EXPECT_EQ(Boxes(), "Tolvane\t16\tMissing one or more database connection parameters.\n");
    EXPECT_FALSE(fs::exists(m_bin + "/SurveySettings"));
}

TEST_F(StartupRoadsTest, ConnectionThatFailsEndsWithItsMessage)
{
    Ini("Data Transfer Parameters", "DSN", "QUARLEX Nowhere");
    Ini("Data Transfer Parameters", "UserID", "quarlex");
    Launch({"launcher secret|x"});
    EXPECT_EQ(WaitExit(), 1);
    EXPECT_EQ(Boxes(), "Tolvane\t16\tFailed to connect to database.\n");
}

TEST_F(StartupRoadsTest, ADataSourceOnAMissingSqliteFileFailsAndCreatesNothing)
{
    const std::string missing = m_dir + "/moved-away.sqlite";
    tvtest::AddTestDsn("QUARLEX Moved", {{"Driver", "SQLite3"}, {"Database", missing}});
    Ini("Data Transfer Parameters", "DSN", "QUARLEX Moved");
    Ini("Data Transfer Parameters", "UserID", "quarlex");
    Launch({"launcher secret|x"});
    EXPECT_EQ(WaitExit(), 1);
    EXPECT_EQ(Boxes(), "Tolvane\t16\tFailed to connect to database.\n");
    EXPECT_FALSE(fs::exists(missing)) << "no empty database is left behind";
}

TEST_F(StartupRoadsTest, WithoutADisplayOneLineSaysSoAndTheExitCodeIsNotZero)
{
    // The program's own X server is not started: no DISPLAY at all.
    const std::string out = e2etest::Output("cd '" + m_dir + "' && env -u DISPLAY '" + m_exe +
                                            "' 2>&1; echo \"exit $?\"");
    const std::vector<std::string> lines = e2etest::Lines(out);
    ASSERT_EQ(lines.size(), 2u) << out;
    EXPECT_EQ(lines[0].rfind("Tolvane: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1], "exit 0");
    EXPECT_FALSE(fs::exists(m_bin + "/SurveySettings"));
}

TEST_F(StartupRoadsTest, RefusedPasswordEndsWithFailedToConnect)
{
    std::string why;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::PostgreSQL, why);
    if (!db)
        GTEST_SKIP() << why;
    const std::string connect = db->ConnectString();  // "ODBC;UID=...;PWD=..."
    const auto uid = connect.find("UID=") + 4;
    const std::string user = connect.substr(uid, connect.find(';', uid) - uid);
    Ini("Data Transfer Parameters", "DSN", db->Dsn());
    Ini("Data Transfer Parameters", "UserID", user);
    Launch({"launcher wrong-password|x"});
    EXPECT_EQ(WaitExit(), 1);
    const std::string boxes = Boxes();
    EXPECT_EQ(boxes, "Tolvane\t16\tFailed to connect to database.\n");
    EXPECT_EQ(boxes.find("wrong-password"), std::string::npos);
}

TEST_F(StartupRoadsTest, GoodCommandLineOpensTheMainWindowAndKeepsThePasswordToItself)
{
    Ini("Data Transfer Parameters", "DSN", "QUARLEX Demo");
    Ini("Data Transfer Parameters", "UserID", "quarlex");
    Launch({"launcher", "s3cret-pw|x"});
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    ExitThroughMenu(main);
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(Boxes(), "");
    ASSERT_TRUE(fs::exists(SettingsFile()));
    for (const auto& entry : fs::recursive_directory_iterator(m_dir)) {
        if (entry.is_regular_file() && entry.path() != m_exe) {
            EXPECT_EQ(ReadFile(entry.path()).find("s3cret-pw"), std::string::npos)
                << entry.path();
        }
    }
}
