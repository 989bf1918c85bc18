// A repaint after another program wrote while a well is shown (the rig's
// survey feed appending stations, a colleague editing them or moving the
// surface location) draws what a New Survey of the same well would: depth
// datum, depth scale and walls, the lithology column, the tops, the land
// grid, the sections' framing and the cameras' centre. The real view in its
// window, in each coordinate mode; the other program is a connection of its
// own that commits; each well is chosen through Select Survey.
#include "SurveysFixture.h"
#include "ViewFixture.h"
#include "support/CurrentFolder.h"
#include "support/WellShapes.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using viewtest::Picture;

namespace {

namespace fs = std::filesystem;

const std::string kDls = "100010100101W500";     // a DLS location row
const std::string kNts = "200D096H094A1600";     // an NTS location row
const std::string kLocal = "100030100101W500";   // no location row: the floor grid

constexpr int kStations = 200;   // 10 m apart along the hole
constexpr int kFed = 60;         // what the feed appends: 600 m more

class RepaintAfterFeedTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The profile is the settings file, as after start-up.
        app().m_pszProfileName = m_dir + "/SurveySettings.tvs";
        std::string settings;
        for (const std::string& uwi : {kDls, kNts, kLocal}) {
            m_db->InsertWell(uwi, "Feed " + uwi);
            m_db->InsertSurvey(uwi, "SYSTEM", std::nullopt, std::string("45"));
            m_db->InsertSurveyPoints(uwi, "SYSTEM", Stations(0, kStations));
            Lithology(uwi);
            Top(uwi, "Early", 1000.0);
            Top(uwi, "Late", 2300.0);   // below the well until the feed reaches it
            // Lines, walls, and cameras that see the whole well.
            settings += "[Tolvane-" + uwi + "]\nm_bPointDisplay=0\nm_flPointSize=2\n"
                        "m_bNorthWall=1\nm_bEastWall=1\nm_dblScale=200\nm_flOpacity=1\n"
                        "m_nColumnSize=150\n";
            for (int r = 0; r < 4; ++r)
                settings += "m_spins[" + std::to_string(r) + "][2]=60000\n";
        }
        apptest::WriteFile(app().m_pszProfileName, settings);
        surveystest::InsertLocation(*m_db, kDls, 54.0, 115.0);
        surveystest::InsertLocation(*m_db, kNts, 54.0, 115.0);
        m_db->Exec("UPDATE QX_SURVEY_COORDS SET BLOCK = 'H', SERIES = 94, AREA = 'A', "
                   "SHEET = 16, UNIT = 96, CORNER = 'SE', NS_CORNER = 100, EW_CORNER = 200 "
                   "WHERE UWI = ?",
                   {kNts});
        for (const char* file : {"sandstone.wmf", "shale.wmf"}) {
            m_db->InsertRow("QX_SYMBOL", {{"SHORT_FORM", std::string(file, 2)},
                                          {"CATEGORY", std::string("rock")},
                                          {"FILENAME", std::string(file)}});
            fs::create_directories(m_dir + "/symbol");
            fs::copy_file(std::string(TOLVANE_SYMBOL_DIR) + "/" + file,
                          m_dir + "/symbol/" + file);
        }
    }

    // Stations nFirst up to nEnd of a well building to 60 degrees along
    // azimuth 45 below a kick-off at 300 m.
    static std::vector<tvtest::Station> Stations(int nFirst, int nEnd)
    {
        std::vector<tvtest::Station> all = tvtest::JWell(nEnd, 10.0, 45.0);
        return {all.begin() + nFirst, all.end()};
    }

    // Lithology to 2,550 m along the hole: the last rows lie beyond the
    // well's end until the feed reaches them.
    void Lithology(const std::string& uwi)
    {
        const struct {
            double top, base;
            const char* rock;
        } rows[] = {{300, 800, "sh"}, {800, 1500, "sa"}, {1500, 2300, "sh"}, {2300, 2550, "sa"}};
        for (const auto& r : rows)
            m_db->InsertRow("QX_LITH_MAJOR_ROCK_TYPE",
                            {{"UWI", uwi},
                             {"TOP_DEPTH", CNumField::FormatNumber(r.top, 1)},
                             {"BASE_DEPTH", CNumField::FormatNumber(r.base, 1)},
                             {"MAJOR_ROCK_TYPE", std::string(r.rock)}});
    }

    void Top(const std::string& uwi, const std::string& name, double md)
    {
        // The well's true vertical depth there, from the whole well.
        const std::vector<tvtest::Station> all = Stations(0, kStations + kFed);
        const double tvd = all[static_cast<std::size_t>(md / 10.0)].tvd;
        m_db->InsertRow("QX_FORMATION", {{"UWI", uwi},
                                         {"FORMATION", name},
                                         {"DISPLAY_TYPE", std::string("1")},
                                         {"SAMPLE_TOP_MD", CNumField::FormatNumber(md, 1)},
                                         {"SAMPLE_TOP_TVD", CNumField::FormatNumber(tvd, 2)}});
    }

    // A feed's commits, one station at a time: stations appended below the
    // well, a stretch of it surveyed again (edited), stations taken out,
    // and stations inserted between others after the appended ones, so that
    // the table holds them out of depth order.
    std::function<void()> MixedFeed(const std::string& uwi)
    {
        return [this, uwi] {
            const int nEnd = CountStations(uwi);
            const std::vector<tvtest::Station> all = Stations(0, nEnd + 40);
            m_db->InsertSurveyPoints(uwi, "SYSTEM", {all.begin() + nEnd, all.end()});
            m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET DEVIATION_E = DEVIATION_E + 35, "
                       "TV_DEPTH = TV_DEPTH - 20 WHERE UWI = ? AND MEASURED_DEPTH BETWEEN 600 AND "
                       "1300",
                       {uwi});
            for (const char* md : {"1500", "1510", "1520", "1530"})
                m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = ? AND "
                           "MEASURED_DEPTH = " + std::string(md),
                           {uwi});
            std::vector<tvtest::Station> between;
            for (const int n : {151, 152, 170, 20}) {
                tvtest::Station s = all[static_cast<std::size_t>(n)];
                const tvtest::Station& next = all[static_cast<std::size_t>(n) + 1];
                s.md = (s.md + next.md) / 2;
                s.tvd = (s.tvd + next.tvd) / 2;
                s.north = (s.north + next.north) / 2;
                s.east = (s.east + next.east) / 2;
                s.verticalSection = (s.verticalSection + next.verticalSection) / 2;
                between.push_back(s);
            }
            m_db->InsertSurveyPoints(uwi, "SYSTEM", between);
        };
    }

    int CountStations(const std::string& uwi)
    {
        const auto rows = m_db->Query(
            "SELECT COUNT(*) FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = ?", {uwi});
        return std::stoi(*rows.at(0).at(0));
    }

    void NewSurvey(const std::string& uwi)
    {
        ASSERT_TRUE(surveystest::RunSelectDialog(
            [this] { Command(ID_NEW_SURVEY); },
            [uwi](CSelectSurveyDlg& dlg) { surveystest::ChooseWell(dlg, uwi); }));
        ASSERT_EQ(app().m_strUWI, uwi);
    }

    // The picture of a repaint, as a paint of the window draws it.
    Picture Repaint()
    {
        m_view->RepaintNow();
        return ReadWindow();
    }

    // The repaint once the connection's follower has read what another
    // program committed before now, as the view repaints when rows come in.
    Picture RepaintWhenFollowed()
    {
        EXPECT_TRUE(app().m_pDatabase->WaitForFollower(std::chrono::seconds(30)));
        return Repaint();
    }
};

// Pixels of the two pictures whose colours differ beyond a text edge's
// smoothing.
long Differing(const Picture& a, const Picture& b)
{
    if (a.w != b.w || a.h != b.h)
        return -1;
    long n = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const COLORREF p = a.At(x, y), q = b.At(x, y);
            auto far = [](unsigned u, unsigned v) { return (u > v ? u - v : v - u) > 40; };
            n += far(GetRValue(p), GetRValue(q)) || far(GetGValue(p), GetGValue(q)) ||
                 far(GetBValue(p), GetBValue(q));
        }
    }
    return n;
}

}  // namespace

TEST_F(RepaintAfterFeedTest, ARepaintDrawsWhatANewSurveyOfTheSameWellWould)
{
    tvtest::CurrentFolder inDir(m_dir);   // where the symbol bitmaps go
    ASSERT_TRUE(inDir.Ok());
    CDatabase& conn = *app().m_pDatabase;
    auto append = [this](const std::string& uwi, int nFrom, int nTo) {
        return [this, uwi, nFrom, nTo] {
            m_db->InsertSurveyPoints(uwi, "SYSTEM", Stations(nFrom, nTo));
        };
    };
    const int nFed = kStations + kFed;
    const struct {
        const char* what;
        std::string uwi;
        std::function<void()> write;
        int nDlsMode, nLocalMode;
    } cases[] = {
        {"DLS, stations appended", kDls, append(kDls, kStations, nFed), 1, 0},
        {"NTS, stations appended", kNts, append(kNts, kStations, nFed), 0, 0},
        {"local, stations appended", kLocal, append(kLocal, kStations, nFed), 0, 1},
        {"DLS, a 9 km extension", kDls, append(kDls, nFed, nFed + 950), 1, 0},
        {"local, stations above the deepest edited",
         kLocal,
         [this] {
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET TV_DEPTH = TV_DEPTH - 120 "
                        "WHERE UWI = ? AND MEASURED_DEPTH BETWEEN 700 AND 1600",
                        {kLocal});
         },
         0, 1},
        {"NTS, stations edited",
         kNts,
         [this] {
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET DEVIATION_E = DEVIATION_E + "
                        "400, TV_DEPTH = TV_DEPTH + 150 WHERE UWI = ? AND MEASURED_DEPTH > 1000",
                        {kNts});
         },
         0, 0},
        {"DLS, a feed that appends, edits, deletes and inserts out of order", kDls, MixedFeed(kDls),
         1, 0},
        {"local, a feed that appends, edits, deletes and inserts out of order", kLocal,
         MixedFeed(kLocal), 0, 1},
        {"NTS, a feed that appends, edits, deletes and inserts out of order", kNts,
         MixedFeed(kNts), 0, 0},
        {"DLS, surface location moved",
         kDls,
         [this] {
             m_db->Exec("UPDATE QX_SURVEY_COORDS SET NORTH = 900, EAST = 1200 WHERE UWI = ?",
                        {kDls});
         },
         1, 0},
        {"NTS, surface location moved",
         kNts,
         [this] {
             m_db->Exec("UPDATE QX_SURVEY_COORDS SET UNIT = 52, CORNER = 'NW' WHERE UWI = ?",
                        {kNts});
         },
         0, 0},
        // Deleted: New Survey draws a well without a row on the floor grid.
        {"DLS, surface location deleted",
         kDls,
         [this] { m_db->Exec("DELETE FROM QX_SURVEY_COORDS WHERE UWI = ?", {kDls}); },
         1, 0},
        {"no row, the location put back",
         kDls,
         [this] { surveystest::InsertLocation(*m_db, kDls, 54.0, 115.0); },
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewSurvey(c.uwi);
        ASSERT_EQ(gl().m_bDlsMode, c.nDlsMode);
        ASSERT_EQ(gl().m_bLocalMode, c.nLocalMode);
        const Picture before = Repaint();
        ASSERT_GT(before.w, 0);

        // The other program commits; repaints show it once the connection's
        // follower has read it.
        c.write();
        const Picture repainted = RepaintWhenFollowed();
        // Later repaints draw from memory, unchanged.
        const unsigned long nStatements = conn.GetStatementCount();
        const Picture again = Repaint();
        EXPECT_EQ(nStatements, conn.GetStatementCount()) << "no statement ran";
        EXPECT_EQ(Differing(repainted, again), 0);

        const int nDlsMode = gl().m_bDlsMode, nLocalMode = gl().m_bLocalMode;
        NewSurvey(c.uwi);
        EXPECT_EQ(nDlsMode, gl().m_bDlsMode) << "the mode New Survey takes from the row";
        EXPECT_EQ(nLocalMode, gl().m_bLocalMode);
        const Picture fresh = Repaint();
        EXPECT_GT(Differing(before, fresh), 100) << "the change shows";
        EXPECT_LE(Differing(repainted, fresh), 8);
    }
    EXPECT_TRUE(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS WHERE UWI = ?", {kLocal}).empty())
        << "Select Survey's OK with nothing entered made no row";
}
