// The window shows what its screenshot saves, and a well's first frame is
// the picture the next repaint gives: in each grid mode (the NTS mode also
// on a location without NTS fields), with the stations as lines and as
// spheres, with the zones shown (the scene lit) and not, the screenshot's
// pixels are the window's, and the grid, walls, their numbers and labels
// and the depth scale keep their colours whatever the station display.
#include "PathsFixture.h"

#include "data/SurfaceLocation.h"
#include "scene/Screenshot.h"
#include "tests/support/WellShapes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kUwi = "100061505910W500";
const char* const kAdded = "100161505910W500";
constexpr int kSide = 120;
constexpr int kLines = 2;
constexpr int kSpheres = 1;

struct GridMode {
    const char* name;
    int bDls, bLocal;
    bool bNtsFields;   // the location names its NTS block
};
const GridMode kGridModes[] = {{"DLS", 1, 0, true},
                               {"NTS", 0, 0, true},
                               {"NTS without NTS fields", 0, 0, false},
                               {"local", 0, 1, true}};

using Picture = std::vector<unsigned char>;

// Blue, green and red of every pixel, rows from the bottom.
Picture WindowPixels(const COffscreenGLWindow& wnd)
{
    Picture out;
    const unsigned char* p = wnd.GetBits();
    for (int i = 0; i < wnd.GetWidth() * wnd.GetHeight(); ++i)
        out.insert(out.end(), p + 4 * i, p + 4 * i + 3);
    return out;
}

// The same of a 32-bit screenshot file (its pixels at byte 58).
Picture FilePixels(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    Picture out;
    for (std::size_t i = 58; i + 3 < bytes.size(); i += 4)
        out.insert(out.end(), bytes.begin() + static_cast<long>(i),
                   bytes.begin() + static_cast<long>(i) + 3);
    return out;
}

int DifferingPixels(const Picture& a, const Picture& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

// The pixels of the frame of reference: the grid's and walls' grey (0.5 of
// full), and the blue its numbers, labels and depth scale are given here.
struct FrameOfReference {
    std::vector<bool> grey, blue;

    explicit FrameOfReference(const Picture& p)
    {
        for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
            grey.push_back(p[i] == p[i + 1] && p[i] == p[i + 2] && (p[i] == 127 || p[i] == 128));
            blue.push_back(p[i] == 255 && p[i + 1] == 0 && p[i + 2] == 0);
        }
    }
};

// How many of the pixels set in base are set in mask, and how many base has.
std::pair<int, int> Kept(const std::vector<bool>& base, const std::vector<bool>& mask)
{
    int nKept = 0, nBase = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        nBase += base[i];
        nKept += base[i] && mask[i];
    }
    return {nKept, nBase};
}

class WindowAndScreenshot : public ::testing::Test {
protected:
    WindowAndScreenshot() : scene(kSide, kSide) {}

    void SetUp() override
    {
        if (!scene.bWindow || !scene.conn)
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        appDir = fs::path(::testing::TempDir()) / ("shots_" + std::to_string(::getpid()));
        fs::create_directories(appDir);
        scene.db->InsertWellWithSurvey(kUwi, "A", tvtest::JWell(60, 30.0, 60.0));
        scene.db->InsertWellWithSurvey(kAdded, "B", tvtest::JWell(40, 30.0, 200.0));
        CExtOpenGl& gl = *scene.engine;
        gl.m_strAppDir = appDir.string() + "/";
        gl.m_fBGColor[0] = gl.m_fBGColor[1] = gl.m_fBGColor[2] = 1.0f;
        gl.m_fTextColor[0] = gl.m_fTextColor[1] = 0.0f;
        gl.m_fTextColor[2] = 1.0f;
        gl.m_strNorthLabel = "N";
        gl.m_strEastLabel = "E";
        gl.m_bNorthWall = gl.m_bEastWall = gl.m_bSouthWall = gl.m_bWestWall = 1;
        gl.m_bWallCorners = 1;
        gl.m_bGridNumbers = 1;
        gl.m_bShowTextMarkers = 1;
        // The plan shows the grid's labels beside it, the sections the well.
        gl.m_spins[0][2] = 150000.0f;
        for (int row : {2, 3})
            gl.m_spins[row][2] = 30000.0f;
        gl.m_spins[1][0] = -30.0f;
        gl.m_spins[1][1] = 25.0f;
    }
    void TearDown() override { fs::remove_all(appDir); }

    // The well as New Survey shows it, in a grid mode.
    void OpenWell(const GridMode& m, int nPointDisplay, int bShowZones)
    {
        CExtOpenGl& gl = *scene.engine;
        gl.ClearWellData();
        gl.RemoveAllSurveys();
        gl.m_bDlsMode = m.bDls;
        gl.m_bLocalMode = m.bLocal;
        gl.m_bShowZones = bShowZones;
        for (double& d : gl.m_dblGridExtend)
            d = 0.0;
        gl.m_fMinZ = gl.m_fMaxZ = gl.m_fMinX = gl.m_fMaxX = 0.0f;
        gl.m_fMaxTVD = 1500.0f;
        CGL_Surveys* p = scene.AddWell(kUwi);
        p->m_dblVertSectionPlane = 60.0;
        p->m_nPointDisplay = nPointDisplay;
        p->m_flPointSize = 20.0;
        p->m_dblScale = 250.0;
        p->m_bScale = p->m_bShowAzimuth = 1;
        p->SetDlsLocation(59, 10, 5, 15, 20.0f, 300.0f, 300.0f);
        if (m.bNtsFields)
            p->SetNtsLocation(94, "A", 16, "H", 96, "D", "SE", 100.0f, 100.0f);
    }

    Picture Frame(int nView)
    {
        scene.engine->Redraw(nView);
        return WindowPixels(*scene.wnd);
    }

    Picture Screenshot(int nView)
    {
        scene.engine->m_nViewType = nView;
        scene.engine->SaveScreen(scene.wnd.get());
        return FilePixels(appDir / "Tolvanes" / kUwi / (std::string(kUwi) + ScreenshotSuffix(nView)));
    }

    pathtest::PathScene scene;
    fs::path appDir;
};

TEST_F(WindowAndScreenshot, TheScreenshotSavesTheWindowsPictureFromTheFirstFrameOn)
{
    for (const GridMode& m : kGridModes) {
        // The frame of reference of the unlit scene with its stations as
        // lines, in the multi view and the plan: every display, lit or not,
        // leaves its pixels in their colours but for the few its spheres
        // cover.
        std::map<int, FrameOfReference> unlit;
        for (const int bZones : {0, 1}) {
            for (const int nDisplay : {kLines, kSpheres}) {
                SCOPED_TRACE(std::string(m.name) + (bZones ? ", lit by the zones" : "") +
                             (nDisplay == kLines ? ", lines" : ", spheres"));
                for (const int v : {ViewType::Multi, ViewType::Plan, ViewType::Fly}) {
                    OpenWell(m, nDisplay, bZones);
                    const Picture first = Frame(v);
                    const Picture second = Frame(v);
                    EXPECT_EQ(0, DifferingPixels(first, second)) << "view " << v << ": first frame";
                    EXPECT_EQ(0, DifferingPixels(second, Screenshot(v))) << "view " << v;
                    EXPECT_EQ(0, DifferingPixels(second, Frame(v))) << "view " << v << " after it";
                    if (v == ViewType::Fly)
                        continue;
                    const FrameOfReference here(second);
                    const FrameOfReference& base = unlit.emplace(v, here).first->second;
                    EXPECT_GT(std::count(base.grey.begin(), base.grey.end(), true), 200);
                    for (const auto& [mask, name] : {std::pair{&FrameOfReference::grey, "grey"},
                                                     std::pair{&FrameOfReference::blue, "blue"}}) {
                        const auto [nKept, nBase] = Kept(base.*mask, here.*mask);
                        EXPECT_GE(nKept, nBase * 95 / 100) << "view " << v << ", " << name;
                    }
                }
            }
        }
    }
}

// A well opened in one grid mode and switched to another as the Properties
// sheet switches it for the primary well (the mode, the primary well placed
// again, the grid outline cleared): the first frame in the new mode is the
// picture the next repaint gives, also with another well added beside it
// (into the DLS and local modes: in the NTS mode an added well starts where
// the NTS grid last placed it). A location without NTS fields opens in the
// local mode, and may be switched to NTS.
TEST_F(WindowAndScreenshot, TheFirstFrameOfAnotherGridModeEqualsTheSecond)
{
    for (const GridMode& from : kGridModes) {
        for (const GridMode& to : kGridModes) {
            if (&from == &to)
                continue;
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            OpenWell(from, kLines, 0);
            CExtOpenGl& gl = *scene.engine;
            if (to.bDls || to.bLocal) {
                CGL_Surveys* pAdded = scene.AddWell(kAdded);
                pAdded->m_nPointDisplay = kLines;
                pAdded->SetDlsLocation(59, 10, 5, 16, 20.0f, 300.0f, 300.0f);
                pAdded->m_location.m_dblDegN = 0.01;   // 1.1 km north of the primary well
            }
            Frame(ViewType::Multi);
            gl.m_bDlsMode = to.bDls;
            gl.m_bLocalMode = to.bLocal;
            CGL_Surveys* p = gl.m_arrSurveys[0].get();
            CSurfaceLocation location = p->m_location;
            if (!to.bNtsFields) {
                location.m_nSeries = location.m_nSheet = location.m_nUnit = 0;
                location.m_strArea = location.m_strBlock = location.m_strQrtUnit =
                    location.m_strCorner = "";
            }
            p->SetSurfaceLocation(location);
            gl.m_fMinZ = gl.m_fMaxZ = gl.m_fMinX = gl.m_fMaxX = 0.0f;
            for (const int v : {ViewType::Plan, ViewType::Multi}) {
                const Picture first = Frame(v);
                EXPECT_EQ(0, DifferingPixels(first, Frame(v))) << "view " << v;
            }
        }
    }
}

}  // namespace
