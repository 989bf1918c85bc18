// The real program against well databases as users have them: a PostgreSQL
// server that goes away while a well is shown and comes back, a read-only
// copy of the demo, and a well name written by an old Windows client.
#include "EndToEndFixture.h"

#include <functional>
#include <map>
#include <utility>

#include "res/DialogsProperties.h"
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
        // The server's data source beside the demo's.
        std::ofstream(m_dir + "/demo/odbc.ini", std::ios::app)
            << "\n[QUARLEX PG]\nDriver=PostgreSQL ANSI\nServername=" << m_pg["HOST"]
            << "\nPort=" << m_pg["PORT"] << "\nDatabase=" << m_pg["DATABASE"]
            << "\nSSLmode=disable\n";
        return !HasFailure();
    }

    // A statement run by a colleague with psql: its rows, fields apart by
    // "|", one line each.
    std::string Psql(const std::string& sql)
    {
        return Output("PGPASSWORD=" + m_pg["PASSWORD"] + " psql -X -q -A -t -h " + m_pg["HOST"] +
                      " -p " + m_pg["PORT"] + " -U " + m_pg["USER"] + " -d " + m_pg["DATABASE"] +
                      " -c \"" + sql + "\" 2>&1");
    }

    // The Connect Database dialog: the server's entry (listed after the
    // demo's), its user and password, Connect.
    void ConnectToPostgres()
    {
        const std::string dlg = WaitWindow("Connect Database");
        ASSERT_FALSE(dlg.empty()) << "no Connect Database dialog";
        Xdo("windowfocus --sync " + dlg);
        Sleep(300);
        Keys("End Tab ctrl+a");
        Xdo("type " + m_pg["USER"]);
        Keys("Tab");
        Xdo("type " + m_pg["PASSWORD"]);
        Keys("Return");
        ASSERT_TRUE(WaitGone("Connect Database")) << Boxes();
    }

    // The pad well's two coordinate rows as a colleague's query shows them.
    static std::string PadRowsQuery()
    {
        return std::string("SELECT COORD_TYPE, NORTH, DEG_N, SEC_N FROM QX_SURVEY_COORDS WHERE "
                           "UWI = '") +
               kPad + "' ORDER BY COORD_TYPE";
    }

    // Edit > Properties: the sheet's window and its first layout.
    std::pair<std::string, Layout> OpenProperties(const std::string& main)
    {
        const size_t seen = Layouts("Properties").size();
        Menu(main, 'e', 0);
        const std::string sheet = WaitWindow("Properties");
        EXPECT_FALSE(sheet.empty()) << Boxes();
        return {sheet, WaitLayout("Properties", seen)};
    }

    // A colleague (sqlite3 or psql, through colleague) changes the pad
    // well's location and boundary after New Survey. Properties, turning
    // to the Surface Coordinates page and back, then OK or Cancel without
    // an edit, leaves the colleague's rows as they are. An edit made while
    // the colleague changes the row again asks first (answered Yes by the
    // environment), then writes the user's value.
    using Colleague = std::function<std::string(const std::string&)>;
    void ColleagueChangesThenProperties(const std::string& main, const Colleague& colleague)
    {
        const std::string pad = std::string("UWI = '") + kPad + "'";
        colleague("UPDATE QX_SURVEY_COORDS SET NORTH = 600.25, DEG_N = 54.5 WHERE " + pad +
                  " AND COORD_TYPE = 1");
        colleague("UPDATE QX_SURVEY_COORDS SET SEC_N = 58.5 WHERE " + pad + " AND COORD_TYPE = 2");
        const std::string theirs = colleague(PadRowsQuery());
        ASSERT_NE(theirs.find("600.25"), std::string::npos) << theirs;
        ASSERT_NE(theirs.find("58.5"), std::string::npos) << theirs;
        for (int button : {IDOK_RES, IDCANCEL_RES}) {
            SCOPED_TRACE(button == IDOK_RES ? "OK" : "Cancel");
            const auto [sheet, layout] = OpenProperties(main);
            ASSERT_FALSE(sheet.empty());
            const size_t seen = Layouts("Properties").size();
            Keys("ctrl+Page_Down");
            ASSERT_NE(WaitLayout("Properties", seen).Find(IDC_NORTH), nullptr);
            Keys("ctrl+Page_Up");
            ClickControl(sheet, layout, button);
            ASSERT_TRUE(WaitGone("Properties"));
            Sleep(500);
            EXPECT_EQ(colleague(PadRowsQuery()), theirs) << "the colleague's values stay";
        }
        EXPECT_EQ(Boxes(), "");

        const auto [sheet, layout] = OpenProperties(main);
        ASSERT_FALSE(sheet.empty());
        const size_t seen = Layouts("Properties").size();
        Keys("ctrl+Page_Down");
        const Layout coords = WaitLayout("Properties", seen);
        ClickControl(sheet, coords, IDC_NORTH);
        Keys("ctrl+a");
        Xdo("type 610.5");
        colleague("UPDATE QX_SURVEY_COORDS SET NORTH = 605.75 WHERE " + pad +
                  " AND COORD_TYPE = 1");
        Keys("ctrl+Page_Up");
        ClickControl(sheet, layout, IDOK_RES);
        ASSERT_TRUE(WaitGone("Properties"));
        const std::vector<std::string> boxes = Lines(WaitBoxes());
        ASSERT_EQ(boxes.size(), 1u) << Boxes();
        EXPECT_EQ(boxes[0].rfind("Changed by Another Program\t292\t", 0), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find("surface location of the well"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(kPad), std::string::npos) << boxes[0];
        EXPECT_NE(colleague(PadRowsQuery()).find("610.5"), std::string::npos)
            << colleague(PadRowsQuery());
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
        EXPECT_GT(Analyse(SteadyGrab(main)).path, 50) << "the well is drawn";
    }

    // A Select Survey dialog that came up is cancelled.
    void CancelSelectSurvey(const std::string& dlg)
    {
        Xdo("windowfocus --sync " + dlg);
        Keys("Escape");
        ASSERT_TRUE(WaitGone("Select Survey to Plot"));
    }

    // New Survey with the well's row of Select Survey clicked: the dialog's
    // window and its layout.
    std::pair<std::string, Layout> SelectSurveyOn(const std::string& main, const std::string& uwi)
    {
        FocusView(main);
        Keys("ctrl+o");
        const std::string dlg = WaitWindow("Select Survey to Plot");
        EXPECT_FALSE(dlg.empty()) << "no Select Survey dialog";
        if (dlg.empty())
            return {};
        ClickWellRow(dlg, uwi);
        return {dlg, WaitLayout("Select Survey to Plot")};
    }

    // Types text into an edit of a logged layout, over what it held.
    void TypeInto(const std::string& window, const Layout& layout, int id, const std::string& text)
    {
        ClickControl(window, layout, id);
        Keys("ctrl+a");
        Xdo("type " + text);
    }

    // The neighbour well has no location row (a colleague deleted it, or
    // it never had one): New Survey with nothing entered, twice, stores
    // none and draws the well alike both times, and otherwise than with its
    // row (the floor grid, not the DLS sections); a DLS location entered
    // then is stored as one row holding it.
    void WellWithoutALocationRow(const std::string& main, const Colleague& colleague)
    {
        const std::string rowQuery = std::string("SELECT COUNT(*) FROM QX_SURVEY_COORDS WHERE "
                                                 "UWI = '") + kNeighbour + "' AND COORD_TYPE = 1";
        ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kNeighbour);
        const Image withRow = SteadyGrab(main);
        colleague(std::string("DELETE FROM QX_SURVEY_COORDS WHERE UWI = '") + kNeighbour + "'");
        std::vector<Image> withoutRow;
        for (int opening = 0; opening < 2; ++opening) {
            ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kNeighbour);
            withoutRow.push_back(SteadyGrab(main));
            EXPECT_EQ(colleague(rowQuery), "0\n") << "opening " << opening << ": no row made";
        }
        EXPECT_GT(Differing(withRow, withoutRow[0]), 5000) << "the floor grid, not the sections";
        EXPECT_LT(Differing(withoutRow[0], withoutRow[1]), 500) << "drawn alike at each opening";
        EXPECT_EQ(Boxes(), "");

        const auto [dlg, layout] = SelectSurveyOn(main, kNeighbour);
        ASSERT_FALSE(dlg.empty());
        ClickControl(dlg, layout, IDC_DLS_ENABLE);
        const std::pair<int, const char*> typed[] = {{IDC_NORTH, "593.5"}, {IDC_EAST, "603.5"},
                                                     {IDC_SEC, "15"},      {IDC_TWN, "59"},
                                                     {IDC_RANGE, "10"},    {IDC_MERIDIAN, "5"}};
        for (const auto& [id, text] : typed)
            TypeInto(dlg, layout, id, text);
        ClickControl(dlg, layout, IDOK_RES);
        ASSERT_TRUE(WaitGone("Select Survey to Plot")) << Boxes();
        EXPECT_EQ(colleague(rowQuery), "1\n");
        const std::string stored = colleague(
            std::string("SELECT NORTH, EAST, SEC, TWN, RANGE, MERIDIAN FROM QX_SURVEY_COORDS "
                        "WHERE UWI = '") + kNeighbour + "'");
        std::vector<double> values;
        std::istringstream fields(stored);
        for (std::string field; std::getline(fields, field, '|');)
            values.push_back(std::atof(field.c_str()));
        EXPECT_EQ(values, (std::vector<double>{593.5, 603.5, 15, 59, 10, 5})) << stored;
        EXPECT_EQ(Boxes(), "");
    }

    // Pixels of two pictures whose colours differ beyond a text edge's
    // smoothing; every pixel when their sizes differ.
    static long Differing(const Image& a, const Image& b)
    {
        if (a.w != b.w || a.h != b.h)
            return long(a.w) * a.h + 1;
        long n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x) {
                const Rgb p = a.At(x, y), q = b.At(x, y);
                n += std::abs(p.r - q.r) > 40 || std::abs(p.g - q.g) > 40 ||
                     std::abs(p.b - q.b) > 40;
            }
        return n;
    }

    std::string m_pgDir;
    std::map<std::string, std::string> m_pg;
};

}  // namespace

TEST_F(DatabasesTest, ALostServerIsExplainedAtEveryCommandAndConnectOffersItAgain)
{
    if (!MakePostgresDemo()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "PostgreSQL 15 is needed";
    }
    // The server's project has a name of its own: the title tells which
    // database a well was opened from.
    Psql(std::string("UPDATE QX_PROJECT SET ID = 'Server Pad' WHERE PRIMARY_UWI = '") + kPad + "'");
    // The boxes are shown, on a small screen, and closed by the test.
    m_strBoxAnswer.clear();
    Launch({}, "1024x768x24");
    ConnectToPostgres();
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
    ASSERT_FALSE(WaitWindow("Server Pad - Tolvane", 60).empty()) << Boxes();
    EXPECT_GT(Analyse(SteadyGrab(main)).path, 50) << "the well is drawn";
    EXPECT_EQ(Boxes(), "");

    // The server goes away. Once the rows read are older than the check's
    // age, a repaint (the window made larger) still draws the well, and
    // says nothing.
    Cluster("stop");
    Sleep(1500);
    ASSERT_TRUE(Xdo("windowsize " + main + " 1000 700"));
    const Scene kept = Analyse(SteadyGrab(main));
    EXPECT_GT(kept.background, 10000) << "the scene is drawn";
    EXPECT_GT(kept.path, 50) << "the well is still drawn";
    EXPECT_EQ(Boxes(), "");

    // Every command that meets the lost connection says what failed and
    // what restores it, in a box that fits the screen: New Survey (no
    // empty well list instead), Properties (which opens all the same on
    // the values in force, the location marked as not saved yet), New
    // Survey again.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"The list of wells could not be read", [&] { FocusView(main); Keys("ctrl+o"); }},
        {"hard boundary could not be read. Properties shows the values in force",
         [&] { Menu(main, 'e', 0); }},
        {"The list of wells could not be read", [&] { FocusView(main); Keys("ctrl+o"); }},
    };
    size_t nBoxes = 0;
    for (const auto& [what, command] : commands) {
        SCOPED_TRACE(what);
        const bool bProperties = std::string(what).find("Properties") != std::string::npos;
        const size_t nSheets = Layouts("Properties").size();
        command();
        const std::string box = WaitWindow("Database Connection Lost");
        ASSERT_FALSE(box.empty()) << Boxes();
        int x = -1, y = -1, w = 0, h = 0;
        for (const std::string& line : Lines(Output("DISPLAY=" + m_display +
                                                    " xdotool getwindowgeometry --shell " + box))) {
            const auto eq = line.find('=');
            const int value = eq == std::string::npos ? 0 : std::atoi(line.c_str() + eq + 1);
            x = line.rfind("X=", 0) == 0 ? value : x;
            y = line.rfind("Y=", 0) == 0 ? value : y;
            w = line.rfind("WIDTH=", 0) == 0 ? value : w;
            h = line.rfind("HEIGHT=", 0) == 0 ? value : h;
        }
        EXPECT_GT(w, 200);
        EXPECT_LE(w, 800) << "wrapped, not one line cut off at the screen's edge";
        EXPECT_TRUE(x >= 0 && x + w <= 1024 && y >= 0 && y + h <= 768)
            << x << "," << y << " " << w << "x" << h;
        Xdo("windowfocus --sync " + box);
        Keys("Return");
        ASSERT_TRUE(WaitGone("Database Connection Lost"));
        const std::vector<std::string> boxes = Lines(Boxes());
        ASSERT_EQ(boxes.size(), ++nBoxes) << Boxes();
        const std::string& logged = boxes.back();
        EXPECT_EQ(logged.rfind("Database Connection Lost\t16\t", 0), 0u) << logged;
        const size_t nWhat = logged.find(what);
        const size_t nRestore = logged.find("File > Disconnect from Database, then File > Connect "
                                            "to Database");
        const size_t nDriver = logged.find("The database driver said: ");
        EXPECT_NE(nWhat, std::string::npos) << logged;
        EXPECT_TRUE(nRestore != std::string::npos && nRestore > nWhat) << logged;
        EXPECT_TRUE(nDriver != std::string::npos && nDriver > nRestore) << logged;
        EXPECT_TRUE(VisibleWindowsTitled(m_display, "Select Survey to Plot").empty());
        if (bProperties) {
            const std::string sheet = WaitWindow("Properties");
            ASSERT_FALSE(sheet.empty()) << "Properties opens on the values in force";
            WaitLayout("Properties", nSheets);
            const size_t seen = Layouts("Properties").size();
            Xdo("windowfocus --sync " + sheet);
            Keys("ctrl+Page_Down");
            EXPECT_NE(WaitLayout("Properties", seen).Find(IDC_COORDS_NOT_SAVED), nullptr)
                << "the location marked as not saved yet";
            Keys("Escape");
            ASSERT_TRUE(WaitGone("Properties"));
        }
        EXPECT_TRUE(VisibleWindowsTitled(m_display, "Properties").empty());
    }

    // It is back: File > Disconnect, File > Connect, which offers the
    // server's data source and user again: the password alone connects.
    ASSERT_NE(Cluster("start").find(m_pg["PORT"]), std::string::npos) << "the same port again";
    Menu(main, 'f', 2);   // Save Screen, New Survey, Disconnect (Connect is off)
    Menu(main, 'f', 1);   // Save Screen, Connect (New Survey is off)
    const std::string dlg = WaitWindow("Connect Database");
    ASSERT_FALSE(dlg.empty());
    Xdo("windowfocus --sync " + dlg);
    Sleep(300);
    Keys("Tab Tab");
    Xdo("type " + m_pg["PASSWORD"]);
    Keys("Return");
    ASSERT_TRUE(WaitGone("Connect Database")) << Boxes();
    ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
    EXPECT_FALSE(WaitWindow("Server Pad - Tolvane", 60).empty()) << "the server's well again";
    EXPECT_EQ(Lines(Boxes()).size(), nBoxes) << Boxes();
}

// A colleague changes the location and the boundary after New Survey, on
// the demo's SQLite file.
TEST_F(DatabasesTest, PropertiesWithoutAnEditKeepsAColleaguesChangesOnSQLite)
{
    m_strBoxAnswer = "IDYES";
    const std::string main = LaunchOnDemo();
    ASSERT_FALSE(main.empty());
    ShowPad(main);
    ColleagueChangesThenProperties(main, [&](const std::string& sql) { return Sql(sql); });
}

// The same on a PostgreSQL server.
TEST_F(DatabasesTest, PropertiesWithoutAnEditKeepsAColleaguesChangesOnPostgreSQL)
{
    if (!MakePostgresDemo()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "PostgreSQL 15 is needed";
    }
    m_strBoxAnswer = "IDYES";
    Launch({});
    ConnectToPostgres();
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    ShowPad(main);
    ColleagueChangesThenProperties(main, [&](const std::string& sql) { return Psql(sql); });
}

// A well without a location row on the demo's SQLite file.
TEST_F(DatabasesTest, AWellWithoutALocationRowGetsNoneUntilOneIsEnteredOnSQLite)
{
    const std::string main = LaunchOnDemo();
    ASSERT_FALSE(main.empty());
    WellWithoutALocationRow(main, [&](const std::string& sql) { return Sql(sql); });
}

// The same on a PostgreSQL server.
TEST_F(DatabasesTest, AWellWithoutALocationRowGetsNoneUntilOneIsEnteredOnPostgreSQL)
{
    if (!MakePostgresDemo()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "PostgreSQL 15 is needed";
    }
    Launch({});
    ConnectToPostgres();
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    WellWithoutALocationRow(main, [&](const std::string& sql) { return Psql(sql); });
}

// A colleague's program holds the SQLite file's write lock (an edit left
// open) while the user saves a location in Properties, on a small screen:
// the save waits a few seconds, says it did not happen and why, and the
// sheet stays open with the value typed; once the lock is let go, OK saves
// it.
TEST_F(DatabasesTest, ASaveRefusedWhileAColleagueHoldsTheLockKeepsTheSheetUntilOkSavesIt)
{
    Launch({"launcher pw|x"}, "1024x768x24");
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    ShowPad(main);
    // The colleague's editor: the write lock held until the flag goes.
    const std::string flag = m_dir + "/colleague.holds";
    std::ofstream(m_dir + "/hold.py")
        << "import os, sqlite3, sys, time\n"
           "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
           "c.execute('BEGIN IMMEDIATE')\n"
           "open(sys.argv[2] + '.held', 'w').close()\n"
           "while os.path.exists(sys.argv[2]):\n"
           "    time.sleep(0.1)\n"
           "c.execute('ROLLBACK')\n";
    std::ofstream(flag).put('1');
    ASSERT_EQ(std::system(("python3 '" + m_dir + "/hold.py' '" + m_db + "' '" + flag + "' &").c_str()),
              0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(flag + ".held"); }, 30));

    const auto [sheet, layout] = OpenProperties(main);
    ASSERT_FALSE(sheet.empty());
    const size_t seen = Layouts("Properties").size();
    Keys("ctrl+Page_Down");
    const Layout coords = WaitLayout("Properties", seen);
    TypeInto(sheet, coords, IDC_NORTH, "610.5");
    ClickControl(sheet, coords, IDOK_RES);
    const std::vector<std::string> boxes = Lines(WaitBoxes());
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_EQ(boxes[0].rfind("Database Busy\t16\tThe surface location was not saved.", 0), 0u)
        << boxes[0];
    Sleep(1000);
    EXPECT_FALSE(VisibleWindowsTitled(m_display, "Properties").empty()) << "the sheet stays";
    EXPECT_EQ(Sql(PadRowsQuery()).find("610.5"), std::string::npos) << "nothing saved";

    fs::remove(flag);
    ASSERT_TRUE(WaitUntil([&] { return Sql("SELECT 1") == "1\n"; }, 30));
    ClickControl(sheet, coords, IDOK_RES);
    ASSERT_TRUE(WaitGone("Properties")) << Boxes();
    EXPECT_NE(Sql(PadRowsQuery()).find("610.5"), std::string::npos) << Sql(PadRowsQuery());
    EXPECT_EQ(Lines(Boxes()).size(), 1u) << Boxes();
}

// A location typed in Select Survey over a colleague's change of the same
// field: the question names the field with both values; No keeps the
// colleague's, which the dialog shows, and OK then opens the well chosen.
TEST_F(DatabasesTest, NoInSelectSurveyKeepsTheColleaguesValueAndOkOpensTheWell)
{
    m_strBoxAnswer = "IDNO";
    Launch({"launcher pw|x"}, "1024x768x24");
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    const auto [dlg, layout] = SelectSurveyOn(main, kPad);
    ASSERT_FALSE(dlg.empty());
    TypeInto(dlg, layout, IDC_NORTH, "250.5");
    Sql(std::string("UPDATE QX_SURVEY_COORDS SET NORTH = 300 WHERE UWI = '") + kPad +
        "' AND COORD_TYPE = 1");
    ClickControl(dlg, layout, IDOK_RES);
    const std::vector<std::string> boxes = Lines(WaitBoxes());
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_EQ(boxes[0].rfind("Changed by Another Program\t292\t", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("Meters North of South Boundary: yours 250.5, the database's 300"),
              std::string::npos)
        << boxes[0];
    Sleep(1000);
    EXPECT_FALSE(VisibleWindowsTitled(m_display, "Select Survey to Plot").empty());
    ClickControl(dlg, layout, IDOK_RES);
    ASSERT_TRUE(WaitGone("Select Survey to Plot")) << Boxes();
    EXPECT_FALSE(WaitWindow(kPadTitle, 60).empty()) << Boxes();
    EXPECT_EQ(Lines(Boxes()).size(), 1u) << "no \"Please select a Well\": " << Boxes();
    EXPECT_NE(Sql(PadRowsQuery()).find("|300"), std::string::npos) << Sql(PadRowsQuery());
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

    // A changed location cannot be written: said in words, the driver's
    // error after, and the dialog stays for the user to undo the change or
    // cancel.
    const auto [dlg, layout] = SelectSurveyOn(main, kPad);
    ASSERT_FALSE(dlg.empty());
    TypeInto(dlg, layout, IDC_NORTH, "250.5");
    ClickControl(dlg, layout, IDOK_RES);
    Sleep(1000);
    const std::vector<std::string> boxes = Lines(Boxes());
    ASSERT_EQ(boxes.size(), 1u) << Boxes();
    EXPECT_NE(boxes[0].find("attempt to write a readonly database"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].rfind("Not Allowed by the Database\t16\tThe surface location was not "
                             "saved",
                             0),
              0u)
        << boxes[0];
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
