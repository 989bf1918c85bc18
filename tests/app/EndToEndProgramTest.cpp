// The real program end to end on the demo database: choosing, adding,
// refusing and removing wells, the first picture in every view mode, the pad
// wells side by side, and wells that open whatever their settings or depths.
#include "EndToEndFixture.h"

#include "res/Resource.h"

#include <map>

using namespace e2etest;

namespace {

class ProgramRoadsTest : public ProgramTest {
protected:
    void PresetWells()
    {
        PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true) +
                       WellSettings(kNeighbour, ColorRef(0, 255, 255), false));
    }

    // Started by a launching program (the connection from the INI file and
    // the command line), New Survey of the pad well: the main window, or
    // empty when the well's title did not come within a minute (a
    // hang, not a busy machine).
    std::string OpenPadWell()
    {
        Launch({"launcher pw|x"});
        const std::string main = WaitWindow("No open well - Tolvane");
        if (main.empty())
            return main;
        ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
        return WaitWindow(kPadTitle, 60).empty() ? std::string() : main;
    }

    Scene Look(const std::string& main)
    {
        const Image img = SteadyGrab(main);
        EXPECT_FALSE(img.Empty());
        return Analyse(img);
    }

    // Centres of the toolbar's buttons, left to right, found by their
    // pictures in the strip above the scene.
    std::vector<int> ToolbarButtons(const Image& img, int sceneTop)
    {
        std::vector<std::pair<int, int>> runs;
        const int y0 = std::max(0, sceneTop - 36), y1 = std::max(0, sceneTop - 8);
        for (int x = 0; x < img.w; ++x) {
            bool ink = false;
            for (int y = y0; y <= y1 && !ink; ++y) {
                const Rgb c = img.At(x, y);
                ink = (c.r * 3 + c.g * 6 + c.b) / 10 < 170 ||
                      std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
            }
            if (!ink)
                continue;
            if (!runs.empty() && x - runs.back().second <= 4)
                runs.back().second = x;
            else
                runs.push_back({x, x});
        }
        std::vector<int> centres;
        for (const auto& r : runs)
            if (r.second - r.first >= 5)   // separators are thin lines
                centres.push_back((r.first + r.second) / 2);
        return centres;
    }
};

}  // namespace

TEST_F(ProgramRoadsTest, ChooseAddRefuseAndRemoveWellsOnTheDemo)
{
    PresetWells();
    const std::string locations =
        Sql("SELECT * FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 1 ORDER BY UWI");
    ASSERT_FALSE(locations.empty());

    Launch({});
    const std::string main = ConnectThroughDialog();
    ASSERT_FALSE(main.empty()) << "no main window after connecting";

    // New Survey (Ctrl+O): the pad well.
    ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
    ASSERT_FALSE(WaitWindow(kPadTitle, 60).empty()) << "the title names the well's project";
    Scene s = Look(main);
    EXPECT_GT(s.background, s.Area() / 4) << "the scene shows the well's background colour";
    EXPECT_GT(s.path, 50) << "the pad well's path in its colour";
    EXPECT_EQ(s.neighbour, 0);

    // Edit, Add Survey: the neighbour on the pad is drawn beside it.
    ChooseThrough([&] { Menu(main, 'e', 1); }, kNeighbour);
    s = Look(main);
    EXPECT_GT(s.path, 50);
    EXPECT_GT(s.neighbour, 50) << "the neighbour's path in its own colour";
    EXPECT_EQ(Boxes(), "");

    // Add Survey of the far well: refused, nothing more is drawn.
    ChooseThrough([&] { Menu(main, 'e', 1); }, kFar);
    EXPECT_EQ(Boxes(), "Survey Error\t16\tSurveys are too far apart to display\n");
    EXPECT_FALSE(WaitWindow(kPadTitle, 5).empty()) << "Add Survey leaves the title";

    // Edit, Remove Survey: only the neighbour is offered; it goes.
    Menu(main, 'e', 2);
    const std::string remove = WaitWindow("Select Survey to Remove");
    ASSERT_FALSE(remove.empty());
    const Image dlg = Grab(remove);
    const int left = dlg.w * 7 / 238, top = dlg.h * 7 / 70, bottom = dlg.h * 47 / 70;
    const auto rows = TextBands(dlg, left + 2, dlg.w * 160 / 238 - 2, top + 2, bottom - 2);
    ASSERT_EQ(rows.size(), 1u) << "the far well was never added";
    Click(remove, left + 30, (rows[0].first + rows[0].second) / 2);
    ClickOk(remove, dlg, 181, 7, 238, 70);
    ASSERT_TRUE(WaitGone("Select Survey to Remove"));
    Sleep(1500);
    s = Look(main);
    EXPECT_GT(s.path, 50);
    EXPECT_EQ(s.neighbour, 0) << "the neighbour's path is gone";

    // File, Exit.
    FocusView(main);
    Keys("alt+f");
    Keys("x");
    EXPECT_EQ(WaitExit(), 0);

    // The recent list holds each well once, the last chosen on top.
    const std::map<std::string, std::string> mru = [&] {
        std::map<std::string, std::string> m;
        bool inSection = false;
        for (const std::string& line : Lines(ReadFile(SettingsFile()))) {
            if (!line.empty() && line[0] == '[')
                inSection = line == "[Survey MRU]";
            else if (inSection && line.find('=') != std::string::npos)
                m[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
        return m;
    }();
    EXPECT_EQ(mru.count("MRU1") ? mru.at("MRU1") : "", std::string("QUARLEX WHITECOURT 10-22-61-12$") + kFar);
    EXPECT_EQ(mru.count("MRU2") ? mru.at("MRU2") : "",
              std::string("QUARLEX 102 HZ CARSON 6-15-59-10$") + kNeighbour);
    EXPECT_EQ(mru.count("MRU3") ? mru.at("MRU3") : "",
              std::string("QUARLEX HZ CARSON 6-15-59-10$") + kPad);
    EXPECT_EQ(mru.count("MRU4"), 0u);
    // Confirming the shown locations wrote back what was stored.
    EXPECT_EQ(Sql("SELECT * FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 1 ORDER BY UWI"), locations);
}

TEST_F(ProgramRoadsTest, FirstPictureShowsThePathInEveryViewMode)
{
    PresetWells();
    const std::string main = OpenPadWell();
    ASSERT_FALSE(main.empty()) << "the pad well did not open";

    const Image first = SteadyGrab(main);
    const Scene multi = Analyse(first);
    const std::vector<int> buttons = ToolbarButtons(first, multi.top);
    ASSERT_EQ(buttons.size(), 13u) << "toolbar buttons found";
    const int toolbarY = std::max(0, multi.top - 22);

    struct Mode {
        const char* name;
        std::function<void()> select;
    };
    // View menu: Plan View, Toolbar, Status Bar, User Defined, Vertical
    // Section, Cross Section, Multi Views; the fly view is a button only
    // (the twelfth).
    const std::vector<Mode> modes = {
        {"plan view", [&] { Menu(main, 'v', 0); }},
        {"user defined", [&] { Menu(main, 'v', 3); }},
        {"vertical section", [&] { Menu(main, 'v', 4); }},
        {"cross section", [&] { Menu(main, 'v', 5); }},
        {"fly view", [&] { Click(main, buttons[11], toolbarY); Sleep(1000); }},
        {"multi views", [&] { Menu(main, 'v', 6); }},
    };
    std::vector<std::vector<unsigned char>> pictures;
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        m.select();
        const Image img = SteadyGrab(main);
        ASSERT_FALSE(img.Empty());
        const Scene s = Analyse(img);
        EXPECT_GT(s.background, s.Area() / 4) << "the background colour fills the scene";
        EXPECT_GT(s.path, 30) << "the well path in its colour";
        for (const auto& earlier : pictures)
            EXPECT_NE(img.rgb, earlier) << "the view mode changed the picture";
        pictures.push_back(img.rgb);
    }
    EXPECT_EQ(pictures.back(), first.rgb) << "back in the multi view, the first picture again";
    EXPECT_EQ(Boxes(), "");
}

namespace {

// Where a well's colour lies in a picture: its extreme rows and the mean
// column of its pixels near them.
struct Trace {
    int top = -1, bottom = -1;   // image rows (downwards)
    double topX = 0, bottomX = 0;
};

Trace TraceOf(const Image& img, const std::function<bool(Rgb)>& is)
{
    Trace t;
    std::vector<std::pair<int, int>> pts;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (is(img.At(x, y)))
                pts.push_back({x, y});
    if (pts.empty())
        return t;
    t.top = pts.front().second;
    t.bottom = pts.back().second;
    int nTop = 0, nBottom = 0;
    for (const auto& [x, y] : pts) {
        if (y <= t.top + 2) {
            t.topX += x;
            ++nTop;
        }
        if (y >= t.bottom - 2) {
            t.bottomX += x;
            ++nBottom;
        }
    }
    t.topX /= nTop;
    t.bottomX /= nBottom;
    return t;
}

}  // namespace

TEST_F(ProgramRoadsTest, PadWellsSideBySideInThePlanView)
{
    // The plan camera of the pad well shows 4 km: the laterals run 1.7 km
    // north (the pad well) and south (its neighbour, 15 m east of it).
    PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true) + "m_spins[0][2]=40000.00\n" +
                   WellSettings(kNeighbour, ColorRef(0, 255, 255), false));
    const std::string main = OpenPadWell();
    ASSERT_FALSE(main.empty()) << "the pad well did not open";
    Menu(main, 'v', 0);   // View, Plan View
    ChooseThrough([&] { Menu(main, 'e', 1); }, kNeighbour);

    const Image img = Grab(main);
    ASSERT_FALSE(img.Empty());
    const Trace pad = TraceOf(img, IsMagenta), neighbour = TraceOf(img, IsCyan);
    ASSERT_GE(pad.top, 0) << "the pad well in its colour";
    ASSERT_GE(neighbour.top, 0) << "the neighbour in its colour";
    // The pad well's lateral ends in the north, the neighbour's in the
    // south; both start at the pad, about 3 pixels apart (15 m at about 6 m
    // a pixel), not 685 m apart.
    EXPECT_LT(pad.top, neighbour.top);
    EXPECT_GT(neighbour.bottom, pad.bottom);
    EXPECT_NEAR(pad.bottom, neighbour.top, 8.0);
    EXPECT_NEAR(pad.bottomX, neighbour.topX, 8.0);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramRoadsTest, TinyDepthStepInTheSettingsFileStillOpensTheWell)
{
    // A damaged settings file: a depth step of 1e-9 m with the walls on.
    PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true) +
                   "m_dblScale=1e-9\nm_bNorthWall=1\nm_bEastWall=1\n");
    const std::string main = OpenPadWell();
    ASSERT_FALSE(main.empty()) << "New Survey did not return";
    const Scene s = Look(main);
    EXPECT_GT(s.background, s.Area() / 4);
    EXPECT_GT(s.path, 30) << "the well path in its colour";
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramRoadsTest, StationAtAnAbsurdDepthStillOpensTheWell)
{
    // One station of the pad well damaged to 1e12 m true vertical depth.
    Sql(std::string("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET TV_DEPTH = 1e12 WHERE UWI = '") + kPad +
        "' AND DIR_SURVEY_ID = 'SYSTEM' AND MEASURED_DEPTH = (SELECT MAX(MEASURED_DEPTH) FROM "
        "QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = '" + kPad + "' AND DIR_SURVEY_ID = 'SYSTEM')");
    ASSERT_EQ(Sql(std::string("SELECT COUNT(*) FROM QX_DIRECTIONAL_SURVEY_POINT WHERE TV_DEPTH "
                              "> 1e11 AND UWI = '") + kPad + "'"),
              "1\n");
    PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true));
    const std::string main = OpenPadWell();
    ASSERT_FALSE(main.empty()) << "New Survey did not return";
    const Image img = Grab(main);
    ASSERT_FALSE(img.Empty());
    const Scene s = Analyse(img);
    EXPECT_GT(s.background, s.Area() / 4) << "the scene is drawn";
    // The land grid is drawn over the background.
    long grid = 0;
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) {
            const Rgb c = img.At(x, y);
            grid += std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r < 200;
        }
    EXPECT_GT(grid, 200);
    EXPECT_EQ(Boxes(), "");
}

// A hard boundary is its own well's: the pad well's is drawn over the pad;
// New Survey of the J well 14-10, which has none, draws none, and the
// Properties sheet confirmed there stores none; back on the pad well its own
// boundary is drawn again.
TEST_F(ProgramRoadsTest, EachWellShowsAndStoresOnlyItsOwnHardBoundary)
{
    const std::string kJWell = "100141005910W500";   // no boundary row
    // Both wells show a boundary (orange, 4 pixels) in a plan view 6 km
    // across: the pad's lines lie 2 km north and 250 m west of it.
    const std::string boundary = "m_bShowHB=1\nm_nHBColor=" +
                                 std::to_string(ColorRef(255, 140, 0)) +
                                 "\nm_nHBLineSize=4\nm_spins[0][2]=60000.00\n";
    PresetSettings(WellSettings(kPad, ColorRef(255, 0, 255), true) + boundary +
                   WellSettings(kJWell, ColorRef(255, 0, 255), true) + boundary);
    const std::string rows = Sql("SELECT * FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 2 ORDER BY UWI");
    ASSERT_NE(rows.find(kPad), std::string::npos) << "the demo pad well has a boundary";
    ASSERT_EQ(rows.find(kJWell), std::string::npos);

    const std::string main = OpenPadWell();
    ASSERT_FALSE(main.empty()) << "the pad well did not open";
    Menu(main, 'v', 0);   // View, Plan View
    auto boundaryPixels = [&] {
        const Image img = SteadyGrab(main);
        long n = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const Rgb c = img.At(x, y);
                n += c.r > 200 && c.g > 100 && c.g < 180 && c.b < 60;
            }
        return n;
    };
    EXPECT_GT(boundaryPixels(), 400) << "the pad well's boundary";

    ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kJWell);
    ASSERT_FALSE(WaitWindow("No open well - Tolvane", 60).empty()) << "14-10 has no project";
    EXPECT_EQ(boundaryPixels(), 0) << "14-10 has no boundary";

    // Edit, Properties; OK without touching anything.
    const size_t seen = Layouts("Properties").size();
    Menu(main, 'e', 0);
    const std::string sheet = WaitWindow("Properties");
    ASSERT_FALSE(sheet.empty());
    ClickControl(sheet, WaitLayout("Properties", seen), IDOK_RES);
    ASSERT_TRUE(WaitGone("Properties"));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 2 AND UWI = '" +
                  kJWell + "'"),
              "0\n");
    EXPECT_EQ(boundaryPixels(), 0);

    ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
    ASSERT_FALSE(WaitWindow(kPadTitle, 60).empty());
    EXPECT_GT(boundaryPixels(), 400) << "the pad well's own boundary again";
    EXPECT_EQ(Sql("SELECT * FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 2 ORDER BY UWI"), rows)
        << "no boundary row changed";
    EXPECT_EQ(Boxes(), "");
}
