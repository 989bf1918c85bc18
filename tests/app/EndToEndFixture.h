// Runs the built program as a user would: a throw-away program folder with
// the demo well database made by db/make_demo_db.sh, an X server of its own,
// dialogs and menus worked with xdotool, pictures grabbed with ImageMagick's
// import, message boxes logged and answered through the environment. What a
// test checks is what a user sees or what the program stores.
#pragma once

#include <gtest/gtest.h>

#include "ProgramProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2etest {

namespace fs = std::filesystem;

struct ScreenPoint {
    int x = 0, y = 0;
};

struct Rgb {
    int r, g, b;
};

// A window's picture, 8 bits per channel.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;

    bool Empty() const { return w <= 0 || h <= 0; }
    Rgb At(int x, int y) const
    {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Parses a binary PPM (P6), 8 or 16 bits per sample.
inline Image ParsePpm(const std::string& data)
{
    Image img;
    size_t pos = 0;
    auto token = [&]() {
        std::string t;
        while (pos < data.size()) {
            const char c = data[pos];
            if (c == '#') {
                while (pos < data.size() && data[pos] != '\n')
                    ++pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                if (!t.empty())
                    break;
                ++pos;
            } else {
                t += c;
                ++pos;
            }
        }
        return t;
    };
    if (token() != "P6")
        return img;
    const int w = std::atoi(token().c_str());
    const int h = std::atoi(token().c_str());
    const int maxval = std::atoi(token().c_str());
    ++pos;   // the single blank after the header
    const size_t bytes = maxval > 255 ? 2 : 1;
    if (w <= 0 || h <= 0 || data.size() < pos + size_t(w) * size_t(h) * 3 * bytes)
        return img;
    img.w = w;
    img.h = h;
    img.rgb.resize(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < img.rgb.size(); ++i)
        img.rgb[i] = static_cast<unsigned char>(data[pos + i * bytes]);
    return img;
}

// A colour as the settings file stores it: red in the low byte.
constexpr long ColorRef(int r, int g, int b)
{
    return long(r) | (long(g) << 8) | (long(b) << 16);
}

// A lit path keeps its hue: the dominant channels stay alike and the others
// stay well below them.
inline bool IsMagenta(Rgb c)
{
    const int lo = std::min(c.r, c.b), hi = std::max(c.r, c.b);
    return lo >= 70 && c.g * 3 < lo && (hi - lo) * 3 < hi;
}

inline bool IsCyan(Rgb c)
{
    const int lo = std::min(c.g, c.b), hi = std::max(c.g, c.b);
    return lo >= 70 && c.r * 3 < lo && (hi - lo) * 3 < hi;
}

inline bool Near(Rgb c, Rgb want, int tolerance = 3)
{
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Bands of lines holding dark (text) pixels within a rectangle, top down, as
// [first, last] line pairs.
inline std::vector<std::pair<int, int>> TextBands(const Image& img, int x0, int x1, int y0, int y1)
{
    std::vector<std::pair<int, int>> bands;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.w - 1);
    y1 = std::min(y1, img.h - 1);
    int gap = 99;
    for (int y = y0; y <= y1; ++y) {
        bool ink = false;
        for (int x = x0; x <= x1 && !ink; ++x) {
            const Rgb c = img.At(x, y);
            ink = (c.r * 3 + c.g * 6 + c.b) / 10 < 110;
        }
        if (ink) {
            if (gap > 2 || bands.empty())
                bands.push_back({y, y});
            else
                bands.back().second = y;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return bands;
}

// Wells of the demo database.
constexpr const char* kPad = "100061505910W500";         // project "Carson Cardium Pad 6-15"
constexpr const char* kNeighbour = "102061505910W500";   // 15 m east on the pad
constexpr const char* kFar = "100102206112W500";         // about 27 km away
constexpr const char* kPadTitle = "Carson Cardium Pad 6-15 - Tolvane";

// Colours the wells' sections give, as a user who set them in Properties
// would have left them: paths drawn as plain lines so that their colour
// shows undiluted by station spheres.
const Rgb kBackground{220, 235, 250};

inline std::string WellSettings(const std::string& uwi, long color, bool withBackground)
{
    std::string s = "[Tolvane-" + uwi + "]\n";
    s += "m_nColor=" + std::to_string(color) + "\n";
    s += "m_bPointDisplay=0\nm_flPointSize=4.00\n";
    if (withBackground)
        s += "m_nBGColor=" +
             std::to_string(ColorRef(kBackground.r, kBackground.g, kBackground.b)) + "\n";
    return s;
}

// What a picture of the main window shows inside the scene: the scene is
// where the background colour is.
struct Scene {
    int left = 0, top = 0, right = -1, bottom = -1;
    long background = 0, path = 0, neighbour = 0;

    long Area() const { return long(right - left + 1) * long(bottom - top + 1); }
};

inline Scene Analyse(const Image& img)
{
    Scene s;
    s.left = img.w;
    s.top = img.h;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (Near(img.At(x, y), kBackground)) {
                ++s.background;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
    for (int y = s.top; y <= s.bottom; ++y)
        for (int x = s.left; x <= s.right; ++x) {
            const Rgb c = img.At(x, y);
            s.path += IsMagenta(c) ? 1 : 0;
            s.neighbour += IsCyan(c) ? 1 : 0;
        }
    return s;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"xdotool", "xvfb-run", "import", "sqlite3"}) {
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
                GTEST_SKIP() << tool << " is needed";
        }
        char tmpl[] = "/tmp/tolvane-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_bin = m_dir + "/bin";
        // The demo exactly as a user makes it: database, odbc.ini, symbols
        // and QUARLEX32.INI in the program folder.
        const std::string make = std::string(TOLVANE_SOURCE_DIR) + "/db/make_demo_db.sh '" +
                                 m_dir + "' >'" + m_dir + "/make_demo.log' 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0) << ReadFile(m_dir + "/make_demo.log");
        m_db = m_dir + "/demo/quarlex_demo.sqlite";
        m_exe = m_bin + "/Tolvane";
        fs::copy_file(TOLVANE_EXE, m_exe);
        m_log = m_dir + "/boxes.log";
    }

    void TearDown() override
    {
        StopProgram(m_pid);
        if (!m_dir.empty() && !HasFailure())
            fs::remove_all(m_dir);
        else if (!m_dir.empty())
            std::fprintf(stderr, "program folder kept for a look: %s\n", m_dir.c_str());
    }

    std::string SettingsFile() const { return m_bin + "/SurveySettings/SurveySettings.tvs"; }

    // Appends text to the settings file before the program starts, as
    // earlier runs would have left it.
    void PresetSettings(const std::string& text)
    {
        fs::create_directories(m_bin + "/SurveySettings");
        std::ofstream(SettingsFile(), std::ios::app) << text;
    }

    // Rows of a query on the demo database, one line each.
    std::string Sql(const std::string& query)
    {
        return Output("sqlite3 '" + m_db + "' \"" + query + "\"");
    }

    // Starts the program on an X server of its own with a screen of the
    // given size (width x height x depth).
    void Launch(const std::vector<std::string>& args, const std::string& screen = "1280x1024x24")
    {
        Start(m_exe, args, screen, false);
    }

    // Starts a shell command line in the folder that holds bin/ and demo/
    // (the build folder of the README), under a window manager.
    void LaunchUnderWindowManager(const std::string& commandLine)
    {
        if (std::system("command -v openbox >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "openbox is needed (scripts/install-deps.sh)";
        Start("/bin/sh", {"-c", commandLine}, "1280x1024x24", true);
    }

    void Start(const std::string& exe, const std::vector<std::string>& args,
               const std::string& screen, bool bWindowManager)
    {
        m_screen = screen;
        ProgramStart start;
        start.exe = exe;
        start.args = args;
        start.bWindowManager = bWindowManager;
        start.screen = screen;
        start.workDir = m_dir;
        start.bRunInWorkDir = true;
        start.env = {{"ODBCINI", m_dir + "/demo/odbc.ini"},
                     {"TOLVANE_MSGBOX_LOG", m_log},
                     {"TOLVANE_LAYOUT_LOG", m_dir + "/layout.log"}};
        if (!m_strBoxAnswer.empty())
            start.env.push_back({"TOLVANE_MSGBOX_ANSWER", m_strBoxAnswer});
        m_pid = StartOnOwnXServer(start, m_display);
        ASSERT_GE(m_pid, 0);
        ASSERT_FALSE(m_display.empty()) << "the program's X server did not start";
    }

    bool Xdo(const std::string& args) { return XdoOn(m_display, args); }

    // The exit code, or -1 when the program still runs after the wait.
    int WaitExit(int seconds = 30) { return WaitProgramExit(m_pid, seconds); }

    // Id of the visible window with exactly this title, waiting for it.
    std::string WaitWindow(const std::string& title, int seconds = 30)
    {
        return WaitVisibleWindow(m_display, title, seconds);
    }

    // True once no visible window has this title.
    bool WaitGone(const std::string& title, int seconds = 30)
    {
        return WaitNoVisibleWindow(m_display, title, seconds);
    }

    Image Grab(const std::string& window)
    {
        return ParsePpm(Output("DISPLAY=" + m_display + " import -window " + window +
                               " ppm:- 2>/dev/null"));
    }

    // The window's picture once it has stopped changing: a loaded machine
    // may still be drawing the frame asked for.
    Image SteadyGrab(const std::string& window)
    {
        Image last = Grab(window);
        WaitUntil([&] {
            Sleep(300);
            Image now = Grab(window);
            const bool same = !now.Empty() && now.w == last.w && now.h == last.h &&
                              now.rgb == last.rgb;
            last = std::move(now);
            return same;
        }, 30);
        return last;
    }

    void Click(const std::string& window, int x, int y)
    {
        ASSERT_TRUE(Xdo("mousemove --window " + window + " " + std::to_string(x) + " " +
                        std::to_string(y) + " click 1"));
        Sleep(400);
    }

    // Keys go to the main window: a click into the view gives it the
    // keyboard, as a user's would.
    void FocusView(const std::string& main)
    {
        const Image img = Grab(main);
        ASSERT_FALSE(img.Empty());
        Click(main, img.w / 2, img.h / 2);
    }

    void Keys(const std::string& keys)
    {
        ASSERT_TRUE(Xdo("key --clearmodifiers " + keys));
        Sleep(500);
    }

    // A menu entry by the keyboard: Alt and the menu's letter, then Down
    // nDown times from the first entry, then Return.
    void Menu(const std::string& main, char letter, int nDown)
    {
        FocusView(main);
        Keys(std::string("alt+") + letter);
        std::string keys;
        for (int i = 0; i < nDown; ++i)
            keys += "Down ";
        Keys(keys + "Return");
        Sleep(1000);
    }

    // The Connect Database dialog at start-up: the demo source is the one
    // listed; the user ID comes preset; a password, then Connect.
    std::string ConnectThroughDialog()
    {
        const std::string dlg = WaitWindow("Connect Database");
        if (dlg.empty())
            return std::string();
        Xdo("windowfocus --sync " + dlg);
        Sleep(300);
        Xdo("key Tab Tab");
        Xdo("type pw");
        Xdo("key Return");
        return WaitWindow("No open well - Tolvane");
    }

    // The wells of the Select Survey dialog's well list, in its order (by
    // name, those with a SYSTEM survey that is no prognosis).
    std::vector<std::string> WellListOrder()
    {
        return Lines(Sql("SELECT W.UWI FROM QX_WELL W WHERE EXISTS (SELECT 1 FROM "
                         "QX_DIRECTIONAL_SURVEY S WHERE S.UWI = W.UWI AND S.ID = 'SYSTEM' AND "
                         "(S.PROGNOSIS <> 'y' OR S.PROGNOSIS IS NULL)) ORDER BY W.WELL_NAME"));
    }

    // True once done() holds, asking again until the time is up: a loaded
    // machine may take a while over what the program does.
    static bool WaitUntil(const std::function<bool()>& done, int seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            Sleep(200);
        }
        return true;
    }

    // The bands of text in the Select Survey dialog's well list once it
    // shows its header and every well (an empty list when it never does).
    std::vector<std::pair<int, int>> WellListRows(const std::string& dlg, size_t nWells)
    {
        const Layout layout = WaitLayout("Select Survey to Plot");
        const Placed* list = layout.Find(1081);
        if (!list)
            return {};
        std::vector<std::pair<int, int>> bands;
        WaitUntil([&] {
            const Image img = Grab(dlg);
            if (img.Empty())
                return false;
            bands = TextBands(img, list->x + 3, list->x + list->w / 4, list->y + 2,
                              list->y + list->h - 3);
            return bands.size() == nWells + 1;
        });
        return bands.size() == nWells + 1 ? bands : std::vector<std::pair<int, int>>();
    }

    // Clicks the well's row of the Select Survey dialog's well list; every
    // well of the list must show a name there. The list is where the
    // program's layout log says; the rows are found by their text.
    void ClickWellRow(const std::string& dlg, const std::string& uwi)
    {
        const std::vector<std::string> order = WellListOrder();
        const auto it = std::find(order.begin(), order.end(), uwi);
        ASSERT_NE(it, order.end()) << uwi << " has no SYSTEM survey";
        const auto bands = WellListRows(dlg, order.size());
        // The header, then one band per well.
        ASSERT_EQ(bands.size(), order.size() + 1) << "rows of the well list";
        const auto& band = bands[size_t(it - order.begin()) + 1];
        const Layout layout = WaitLayout("Select Survey to Plot");
        const Placed* list = layout.Find(1081);
        ASSERT_NE(list, nullptr);
        Click(dlg, list->x + 40, (band.first + band.second) / 2);
        Sleep(600);
    }

    // In the Select Survey dialog: clicks the well's row, then OK.
    void PickWell(const std::string& dlg, const std::string& uwi)
    {
        ClickWellRow(dlg, uwi);
        if (HasFatalFailure())
            return;
        ClickControl(dlg, WaitLayout("Select Survey to Plot"), 1);
    }

    // The OK button of a dialog template (x, y of the button, template size).
    void ClickOk(const std::string& dlg, const Image& img, int x, int y, int cx, int cy)
    {
        Click(dlg, img.w * (x + 25) / cx, img.h * (y + 7) / cy);
    }

    // Picks a well through a command that opens Select Survey; waits until
    // the dialog has gone.
    void ChooseThrough(const std::function<void()>& command, const std::string& uwi)
    {
        command();
        const std::string dlg = WaitWindow("Select Survey to Plot");
        ASSERT_FALSE(dlg.empty()) << "no Select Survey dialog";
        PickWell(dlg, uwi);
        ASSERT_TRUE(WaitGone("Select Survey to Plot")) << "the dialog stayed open";
        Sleep(1500);   // the repaint
    }

    std::string Boxes() { return ReadFile(m_log); }

    // The message boxes once at least one has been shown.
    std::string WaitBoxes(int seconds = 60)
    {
        WaitUntil([&] { return !Boxes().empty(); }, seconds);
        return Boxes();
    }

    // A dialog as the program laid it out (TOLVANE_LAYOUT_LOG): its client
    // size and each shown control's place in its client area.
    struct Placed {
        std::string kind;
        int id = 0, x = 0, y = 0, w = 0, h = 0;
    };
    struct Layout {
        int w = 0, h = 0, charHeight = 0, focus = 0;
        std::vector<Placed> controls;

        const Placed* Find(int id) const
        {
            for (const Placed& p : controls)
                if (p.id == id)
                    return &p;
            return nullptr;
        }
    };

    // The layouts logged for the window with this caption, oldest first.
    std::vector<Layout> Layouts(const std::string& caption)
    {
        std::vector<Layout> out;
        bool in = false;
        for (const std::string& line : Lines(ReadFile(m_dir + "/layout.log"))) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string x; std::getline(fields, x, '\t');)
                f.push_back(x);
            if (f.size() == 6 && f[0] == "window") {
                in = f[1] == caption;
                if (in)
                    out.push_back({std::atoi(f[2].c_str()), std::atoi(f[3].c_str()),
                                   std::atoi(f[4].c_str()), std::atoi(f[5].c_str()), {}});
            } else if (in && f.size() == 8 && f[0] == "control") {
                out.back().controls.push_back({f[2], std::atoi(f[3].c_str()),
                                               std::atoi(f[4].c_str()), std::atoi(f[5].c_str()),
                                               std::atoi(f[6].c_str()), std::atoi(f[7].c_str())});
            }
        }
        return out;
    }

    // The next layout of the window after the first nSeen, waiting for it.
    Layout WaitLayout(const std::string& caption, size_t nSeen = 0, int seconds = 60)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const std::vector<Layout> all = Layouts(caption);
            if (all.size() > nSeen)
                return all.back();
            Sleep(200);
        }
        return Layout();
    }

    // Where a window's client area lies on the screen.
    ScreenPoint WindowOrigin(const std::string& window)
    {
        ScreenPoint p;
        for (const std::string& line : Lines(Output("DISPLAY=" + m_display +
                                                    " xdotool getwindowgeometry --shell " +
                                                    window + " 2>/dev/null"))) {
            if (line.rfind("X=", 0) == 0)
                p.x = std::atoi(line.c_str() + 2);
            else if (line.rfind("Y=", 0) == 0)
                p.y = std::atoi(line.c_str() + 2);
        }
        return p;
    }

    // Clicks the middle of a control of a logged layout.
    void ClickControl(const std::string& window, const Layout& layout, int id)
    {
        const Placed* p = layout.Find(id);
        ASSERT_NE(p, nullptr) << "control " << id << " is not shown";
        Click(window, p->x + p->w / 2, p->y + p->h / 2);
    }

    std::string m_dir, m_bin, m_exe, m_log, m_db, m_screen;
    // How the program's message boxes are answered, unseen (logged all the
    // same); empty: they are shown, for the test to see and close.
    std::string m_strBoxAnswer = "IDOK";
    std::string m_display;
    pid_t m_pid = -1;
};

}  // namespace e2etest
