// The real program against well databases as users have them: a PostgreSQL
// server that goes away while a well is shown and comes back, a read-only
// copy of the demo, and a well name written by an old Windows client.
#include "EndToEndFixture.h"

#include <map>

#include "res/DialogsSurveys.h"
#include "res/Resource.h"

using namespace e2etest;

namespace {

class DatabasesTest : public ProgramTest {
protected:
    // The pad well's path is drawn in a colour of its own.
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true));
    }

    void TearDown() override
    {
        if (!m_pgDir.empty()) {
            Cluster("stop");
            fs::remove_all(m_pgDir);
        }
        ProgramTest::TearDown();
    }

    // db/pg_cluster.sh on a throw-away cluster of this test's own (the
    // shared test server must stay up for the tests running beside this
    // one); "start" answers its export lines.
    std::string Cluster(const std::string& command)
    {
        return Output(std::string(TOLVANE_SOURCE_DIR) + "/db/pg_cluster.sh " + command + " '" +
                      m_pgDir + "' 2>>'" + m_dir + "/pg_cluster.log'");
    }

    // A PostgreSQL well database with the demo's wells behind the data
    // source "QUARLEX PG" of the program's odbc.ini; false when this machine
    // has no PostgreSQL.
    bool MakePostgresDemo()
    {
        if (std::system("command -v psql >/dev/null 2>&1") != 0 ||
            !fs::exists("/usr/lib/postgresql/15/bin/pg_ctl"))
            return false;
        char tmpl[] = "/tmp/tolvane-e2e-pg-XXXXXX";
        if (!mkdtemp(tmpl))
            return false;
        m_pgDir = tmpl;
        for (const std::string& line : Lines(Cluster("start"))) {
            const auto eq = line.find('=');
            if (line.rfind("export TOLVANE_PG_", 0) == 0 && eq != std::string::npos)
                m_pg[line.substr(18, eq - 18)] = line.substr(eq + 1);
        }
        EXPECT_FALSE(m_pg["PORT"].empty()) << ReadFile(m_dir + "/pg_cluster.log");
        const std::string load =
            "PGPASSWORD=" + m_pg["PASSWORD"] + " psql -X -q -v ON_ERROR_STOP=1 -h " + m_pg["HOST"] +
            " -p " + m_pg["PORT"] + " -U " + m_pg["USER"] + " -d " + m_pg["DATABASE"] + " -f '" +
            TOLVANE_SOURCE_DIR + "/db/schema.sql' -f '" + TOLVANE_SOURCE_DIR +
            "/db/demo_data.sql' >'" + m_dir + "/pg_load.log' 2>&1";
        EXPECT_EQ(std::system(load.c_str()), 0) << ReadFile(m_dir + "/pg_load.log");
        // A password a user could type: the dialog takes at most 20 characters.
        const std::string password = "quarlex-e2e";
        EXPECT_EQ(std::system(("PGPASSWORD=" + m_pg["PASSWORD"] + " psql -X -q -h " + m_pg["HOST"] +
                               " -p " + m_pg["PORT"] + " -U " + m_pg["USER"] + " -d " +
                               m_pg["DATABASE"] + " -c \"ALTER ROLE " + m_pg["USER"] +
                               " PASSWORD '" + password + "'\" >>'" + m_dir + "/pg_load.log' 2>&1")
                                  .c_str()),
                  0);
        m_pg["PASSWORD"] = password;
        std::ofstream(m_dir + "/demo/odbc.ini", std::ios::trunc)
            << "[QUARLEX PG]\nDriver=PostgreSQL ANSI\nServername=" << m_pg["HOST"]
            << "\nPort=" << m_pg["PORT"] << "\nDatabase=" << m_pg["DATABASE"]
            << "\nSSLmode=disable\n";
        return !HasFailure();
    }

    // The Connect Database dialog: its one data source, the server's user
    // and password, Connect.
    void ConnectToPostgres()
    {
        const std::string dlg = WaitWindow("Connect Database");
        ASSERT_FALSE(dlg.empty()) << "no Connect Database dialog";
        Xdo("windowfocus --sync " + dlg);
        Sleep(300);
        Keys("Tab ctrl+a");
        Xdo("type " + m_pg["USER"]);
        Keys("Tab");
        Xdo("type " + m_pg["PASSWORD"]);
        Keys("Return");
        ASSERT_TRUE(WaitGone("Connect Database")) << Boxes();
    }

    // Started by a launching program on the demo's data source; answers the
    // main window.
    std::string LaunchOnDemo()
    {
        Launch({"launcher pw|x"});
        return WaitWindow("No open well - Tolvane");
    }

    // New Survey of the pad well: its project's title and its path.
    void ShowPad(const std::string& main)
    {
        ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
        EXPECT_FALSE(WaitWindow(kPadTitle, 60).empty()) << Boxes();
        EXPECT_GT(Analyse(Grab(main)).path, 50) << "the well is drawn";
    }

    // A Select Survey dialog that came up is cancelled.
    void CancelSelectSurvey(const std::string& dlg)
    {
        Xdo("windowfocus --sync " + dlg);
        Keys("Escape");
        ASSERT_TRUE(WaitGone("Select Survey to Plot"));
    }

    std::string m_pgDir;
    std::map<std::string, std::string> m_pg;
};

}  // namespace

TEST_F(DatabasesTest, ALostServerIsReportedAndDisconnectConnectBringsTheWellsBack)
{
    if (!MakePostgresDemo()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "PostgreSQL 15 is needed";
    }
    Launch({});
    ConnectToPostgres();
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    ShowPad(main);
    EXPECT_EQ(Boxes(), "");

    // The server goes away. Once the rows read are older than the check's
    // age, a repaint (the window made larger) still draws the well, and
    // says nothing.
    Cluster("stop");
    Sleep(1500);
    ASSERT_TRUE(Xdo("windowsize " + main + " 1000 800"));
    const Scene kept = Analyse(SteadyGrab(main));
    EXPECT_GT(kept.background, 10000) << "the scene is drawn";
    EXPECT_GT(kept.path, 50) << "the well is still drawn";
    EXPECT_EQ(Boxes(), "");

    // New Survey says so once, with the driver's words and what restores
    // the connection.
    FocusView(main);
    Keys("ctrl+o");
    const std::string dlg = WaitWindow("Select Survey to Plot");
    ASSERT_FALSE(dlg.empty());
    const std::vector<std::string> boxes = Lines(Boxes());
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_EQ(boxes[0].find("State:"), 0u) << "the state is the caption: " << boxes[0];
    EXPECT_NE(boxes[0].find("\t16\t"), std::string::npos) << "an error box: " << boxes[0];
    const std::string text = boxes[0].substr(boxes[0].rfind('\t') + 1);
    EXPECT_GT(text.find("\\n\\n"), 10u) << "the driver's text first: " << text;
    EXPECT_NE(text.find("File > Disconnect from Database, then File > Connect to Database"),
              std::string::npos)
        << text;
    CancelSelectSurvey(dlg);

    // It is back: File > Disconnect, File > Connect, and the wells are there.
    ASSERT_NE(Cluster("start").find(m_pg["PORT"]), std::string::npos) << "the same port again";
    Menu(main, 'f', 2);   // Save Screen, New Survey, Disconnect (Connect is off)
    Menu(main, 'f', 1);   // Save Screen, Connect (New Survey is off)
    ConnectToPostgres();
    // The well list is back: every well has its row again.
    ShowPad(main);
    EXPECT_EQ(Lines(Boxes()).size(), 1u) << Boxes();
}

TEST_F(DatabasesTest, AReadOnlyCopyOfTheDemoOpensAndDrawsAndRefusesAChangedLocation)
{
    const std::string copy = m_dir + "/demo/readonly.sqlite";
    fs::copy_file(m_db, copy);
    fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Opened read-only also when the test runs as root, whom no file mode stops.
    std::ofstream(m_dir + "/demo/odbc.ini", std::ios::trunc)
        << "[QUARLEX Demo]\nDriver=SQLite3\nDatabase=file:" << copy << "?mode=ro\nTimeout=2000\n";
    const std::string stored = Sql("SELECT * FROM QX_SURVEY_COORDS ORDER BY UWI, COORD_TYPE");
    const std::string main = LaunchOnDemo();
    ASSERT_FALSE(main.empty());

    // The stored location is confirmed unchanged: nothing to write.
    ShowPad(main);
    EXPECT_EQ(Boxes(), "");

    // A changed location cannot be written: the driver's error, and the
    // dialog stays for the user to undo the change or cancel.
    FocusView(main);
    Keys("ctrl+o");
    const std::string dlg = WaitWindow("Select Survey to Plot");
    ASSERT_FALSE(dlg.empty());
    ClickWellRow(dlg, kPad);
    const Layout layout = WaitLayout("Select Survey to Plot");
    ClickControl(dlg, layout, IDC_NORTH);
    Keys("ctrl+a");
    Xdo("type 250.5");
    ClickControl(dlg, layout, IDOK_RES);
    Sleep(1000);
    const std::vector<std::string> boxes = Lines(Boxes());
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_NE(boxes[0].find("attempt to write a readonly database"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("State:"), 0u) << boxes[0];
    EXPECT_FALSE(WaitWindow("Select Survey to Plot", 5).empty()) << "the dialog stays open";
    CancelSelectSurvey(dlg);
    EXPECT_EQ(Output("sqlite3 '" + copy + "' \"SELECT * FROM QX_SURVEY_COORDS ORDER BY UWI, "
                     "COORD_TYPE\""),
              stored);
}

TEST_F(DatabasesTest, AWindows1252WellNameShowsInTheListAndOpens)
{
    // "QUARLEX ÉTANG 6-15" as an old Windows client stored it: É is 0xC9.
    Sql("UPDATE QX_WELL SET WELL_NAME = CAST(X'515541524C455820C954414E4720362D3135' AS TEXT) "
        "WHERE UWI = '" + std::string(kPad) + "'");
    const std::string main = LaunchOnDemo();
    ASSERT_FALSE(main.empty());
    ShowPad(main);   // every row of the list shows a name, this one too
    EXPECT_EQ(Boxes(), "") << "no \"Please select a Well\"";
    FocusView(main);
    Keys("alt+f");
    Keys("x");
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_NE(ReadFile(SettingsFile()).find("MRU1=QUARLEX \xC3\x89TANG 6-15$" + std::string(kPad)),
              std::string::npos)
        << "the recent list keeps the name in UTF-8";
}
