// A frame's pixels depend on the scene alone: each view in each grid mode
// draws the same after any other view, from the first frame of a station
// display on, after the zones were shown, and when its well is opened again
// after another well.
#include "LithologyFixture.h"
#include "SteeringFixture.h"
#include "tests/support/CurrentFolder.h"
#include "tests/support/WellShapes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using steertest::SteerScene;

namespace {

const char* const kWellA = "100061505910W500";
const char* const kWellB = "102061505910W500";

constexpr int kSpheres = 1;
constexpr int kLines = 2;

struct GridMode {
    const char* name;
    int bDls, bLocal;
};
const GridMode kGridModes[] = {{"DLS", 1, 0}, {"NTS", 0, 0}, {"local", 0, 1}};

using Picture = std::vector<unsigned char>;

// Pixels of two pictures that differ in any byte.
int DifferingPixels(const Picture& a, const Picture& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
    return n;
}

// The engine, telling the lighting in force where each viewport's scene
// starts.
class CLightingAtSceneStart : public CExtOpenGl {
public:
    std::array<float, 3> normal{};
    std::array<float, 4> light{};

    void DrawScene() override
    {
        glGetFloatv(GL_CURRENT_NORMAL, normal.data());
        glGetLightfv(GL_LIGHT0, GL_POSITION, light.data());
        CExtOpenGl::DrawScene();
    }
};

// Two wells with everything a frame can show: paths with depth texts, tops,
// the target azimuth, a prognosis well, lithology column and strip, zones,
// hard boundary, walls, labels and depth scales, over each grid mode.
class FrameState : public ::testing::Test {
protected:
    static constexpr int kSide = 96;

    FrameState() : scene(kSide, kSide, std::make_unique<CLightingAtSceneStart>()) {}

    void SetUp() override
    {
        if (!scene.Ready())
            GTEST_SKIP() << "no SQLite test database or off-screen context";
        tvtest::TestDatabase& db = *scene.db;
        db.InsertWell(kWellA, "A");
        db.InsertSurvey(kWellA, "SYSTEM", std::nullopt, std::string("60"));
        db.InsertSurveyPoints(kWellA, "SYSTEM", tvtest::JWell(60, 30.0, 60.0));
        db.InsertSurvey(kWellA, "PLAN", std::string("y"), std::string("60"));
        db.InsertSurveyPoints(kWellA, "PLAN", tvtest::JWell(40, 45.0, 70.0));
        db.InsertWellWithSurvey(kWellB, "B", tvtest::JWell(50, 30.0, 200.0));
        for (const auto& [md, tvd, name] :
             {std::tuple{900.0, 850.0, "Viking"}, std::tuple{1400.0, 1100.0, "Cardium"}}) {
            db.InsertRow("QX_FORMATION", {{"UWI", std::string(kWellA)},
                                          {"FORMATION", std::string(name)},
                                          {"DISPLAY_TYPE", std::string("1")},
                                          {"SAMPLE_TOP_MD", std::to_string(md)},
                                          {"SAMPLE_TOP_TVD", std::to_string(tvd)}});
        }
        for (const auto& [top, base, rock] :
             {std::tuple{100.0, 600.0, "ss"}, std::tuple{600.0, 1200.0, "sh"},
              std::tuple{1200.0, 1800.0, "ss"}}) {
            db.InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", std::string(kWellA)},
                                                     {"TOP_DEPTH", std::to_string(top)},
                                                     {"BASE_DEPTH", std::to_string(base)},
                                                     {"MAJOR_ROCK_TYPE", std::string(rock)}});
        }
        for (const auto& [rock, file] :
             {std::pair{"ss", "sandstone.wmf"}, std::pair{"sh", "shale.wmf"}}) {
            db.InsertRow("QX_SYMBOL", {{"SHORT_FORM", std::string(rock)},
                                       {"CATEGORY", std::string("rock")},
                                       {"FILENAME", std::string(file)}});
        }
        scene.InsertSegment(kWellA, 700, 1800, 90, 0);
        scene.InsertZone(kWellA, 1000, RGB(255, 0, 0), 1, 0);
        scene.InsertZone(kWellA, 1100, RGB(0, 0, 255), 0, 1);

        const std::string appDir = lithtest::ProgramFolder("frame_state",
                                                           {"sandstone.wmf", "shale.wmf"});
        m_cwd = std::make_unique<tvtest::CurrentFolder>(appDir + "/work");
        ASSERT_TRUE(m_cwd->Ok());

        CExtOpenGl& gl = *scene.engine;
        gl.m_strAppDir = appDir + "/";
        gl.m_pDatabase = scene.conn.get();
        gl.m_bShowTextMarkers = 1;
        gl.m_bNorthWall = gl.m_bEastWall = gl.m_bSouthWall = gl.m_bWestWall = 1;
        gl.m_bWallCorners = 1;
        gl.m_dblZoneOpacity = 0.5;
        gl.m_bGridNumbers = 1;
        gl.m_fBGColor[0] = gl.m_fBGColor[1] = gl.m_fBGColor[2] = 1.0f;
        gl.m_flLithEW = gl.m_flLithNS = 10.0f;
        gl.m_nColumnSize = 100;
        gl.m_flOpacity = 0.5f;
        gl.m_strNorthLabel = "N";
        gl.m_strEastLabel = "E";
        // The plan and section cameras show the whole well; the user-defined
        // and fly cameras look from different sides.
        for (int row : {0, 2, 3})
            gl.m_spins[row][2] = 30000.0f;
        gl.m_spins[1][0] = -30.0f;
        gl.m_spins[1][1] = 25.0f;
        gl.m_spins[4][0] = 45.0f;
    }

    // What New Survey does to the scene: the well's sets, its settings and
    // location, its datum, lithology, tops and zone profile.
    void OpenWell(const char* uwi, int nPointDisplay, int bShowZones)
    {
        CExtOpenGl& gl = *scene.engine;
        gl.ClearWellData();
        gl.RemoveAllSurveys();
        CGL_Surveys* p = gl.AddSurvey(OpenedSurvey(scene.conn.get(), uwi));
        p->m_dblVertSectionPlane = 60.0;
        p->m_nPointDisplay = nPointDisplay;
        p->m_flPointSize = 30.0;
        p->m_dblScale = 250.0;
        p->m_bShowAzimuth = 1;
        p->m_bShowPrognosis = 1;
        p->m_bShowHB = 1;
        p->m_bScale = p->m_bTops = 1;
        p->m_nSeries = 94;
        p->m_strArea = "A";
        p->m_nSheet = 16;
        p->m_strBlock = "H";
        p->m_nUnit = 96;
        p->m_strQrtUnit = "D";
        p->m_strCorner = "SE";
        p->m_dblNSCorner = p->m_dblEWCorner = 100.0;
        p->m_dblDegN = 56.0;
        p->m_dblDegW = 120.0;
        p->m_dblRoad = 20.0;
        gl.m_bShowZones = bShowZones;
        gl.m_fMaxTVD = 1500.0f;
        gl.m_dblHBLatDeg = 300.0;
        gl.m_dblHBLatMin = -987.0;
        gl.m_dblHBLongDeg = -200.0;
        gl.LoadLithology(scene.wnd.get());
        gl.LoadFormationTops();
        gl.LoadSegments();
    }

    // The grid mode as the Properties sheet sets it: the wells measured anew.
    void Mode(const GridMode& m)
    {
        CExtOpenGl& gl = *scene.engine;
        gl.m_bDlsMode = m.bDls;
        gl.m_bLocalMode = m.bLocal;
        for (double& d : gl.m_dblGridExtend)
            d = 0.0;
        gl.m_fMinZ = gl.m_fMaxZ = gl.m_fMinX = gl.m_fMaxX = 0.0f;
        for (auto& s : gl.m_arrSurveys)
            s->m_bExtentsDone = 0;
    }

    Picture Frame(int nView)
    {
        scene.engine->Redraw(nView);
        const unsigned char* p = scene.wnd->GetBits();
        return Picture(p, p + 4 * kSide * kSide);
    }

    // One frame of each view in each grid mode, in that order.
    std::vector<Picture> EveryFrame()
    {
        std::vector<Picture> frames;
        for (const GridMode& m : kGridModes) {
            Mode(m);
            for (int v = ViewType::Plan; v <= ViewType::Fly; ++v)
                frames.push_back(Frame(v));
        }
        return frames;
    }

    CLightingAtSceneStart& Engine() { return static_cast<CLightingAtSceneStart&>(*scene.engine); }

    SteerScene scene;
    std::unique_ptr<tvtest::CurrentFolder> m_cwd;
};

// The views in an order that has each view follow every other view once:
// a walk over the steps between two views that takes every step once.
std::vector<int> EveryViewAfterEveryOther()
{
    std::array<std::vector<int>, ViewType::Fly + 1> steps;
    for (int from = ViewType::Plan; from <= ViewType::Fly; ++from)
        for (int to = ViewType::Plan; to <= ViewType::Fly; ++to)
            if (to != from)
                steps[from].push_back(to);
    std::vector<int> path{ViewType::Plan}, walk;
    while (!path.empty()) {
        std::vector<int>& left = steps[path.back()];
        if (left.empty()) {
            walk.push_back(path.back());
            path.pop_back();
        } else {
            path.push_back(left.back());
            left.pop_back();
        }
    }
    return walk;
}

// Each view after every other view: the same pixels as the view drawn twice
// in a row.
TEST_F(FrameState, EveryViewDrawsTheSameAfterAnyOther)
{
    const std::vector<int> walk = EveryViewAfterEveryOther();
    ASSERT_EQ(31u, walk.size());
    OpenWell(kWellA, kLines, 1);
    for (const GridMode& m : kGridModes) {
        Mode(m);
        Frame(ViewType::Plan);   // the well measured in this mode
        std::array<Picture, ViewType::Fly + 1> twice;
        for (int v = ViewType::Plan; v <= ViewType::Fly; ++v) {
            Frame(v);
            twice[v] = Frame(v);
        }
        Frame(walk[0]);
        for (std::size_t i = 1; i < walk.size(); ++i)
            EXPECT_EQ(0, DifferingPixels(twice[walk[i]], Frame(walk[i])))
                << m.name << " view " << walk[i] << " after view " << walk[i - 1];
    }
}

// Stations as lines, as wire-frame spheres, as filled spheres and as lines
// again: each first frame as the next, and the lines again as before the
// spheres.
TEST_F(FrameState, StationDisplayDrawsTheSameFromItsFirstFrame)
{
    OpenWell(kWellA, kLines, 1);
    CExtOpenGl& gl = *scene.engine;
    const struct {
        const char* name;
        int nPointDisplay, bWireFrame;
    } displays[] = {{"lines", kLines, 1},
                    {"wire-frame spheres", kSpheres, 1},
                    {"filled spheres", kSpheres, 0},
                    {"lines after spheres", kLines, 0}};
    for (const GridMode& m : kGridModes) {
        Mode(m);
        for (int v = ViewType::Plan; v <= ViewType::Fly; ++v) {
            Picture lines;
            for (const auto& d : displays) {
                gl.m_arrSurveys[0]->m_nPointDisplay = d.nPointDisplay;
                gl.m_bShowWireFrame = d.bWireFrame;
                const Picture first = Frame(v);
                EXPECT_EQ(0, DifferingPixels(first, Frame(v)))
                    << m.name << " view " << v << ", " << d.name;
                if (lines.empty())
                    lines = first;
            }
            EXPECT_EQ(0, DifferingPixels(lines, Frame(v))) << m.name << " view " << v;
        }
    }
}

// Whatever drawing state was left in the window (by a frame, by loading a
// well, by anyone): each view draws its pixels.
TEST_F(FrameState, EveryViewDrawsTheSameWhateverStateWasLeft)
{
    OpenWell(kWellA, kSpheres, 1);
    scene.engine->m_bShiftDown = 1;   // the marker sphere, drawn first
    Mode(kGridModes[2]);
    std::array<Picture, ViewType::Fly + 1> twice;
    for (int v = ViewType::Plan; v <= ViewType::Fly; ++v) {
        Frame(v);
        twice[v] = Frame(v);
    }
    for (int v = ViewType::Plan; v <= ViewType::Fly; ++v) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        glDepthRange(0.5, 1.0);
        glShadeModel(GL_FLAT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glLineWidth(7.0f);
        glNormal3f(1.0f, 0.0f, 0.0f);
        glEnable(GL_LIGHTING);
        EXPECT_EQ(0, DifferingPixels(twice[v], Frame(v))) << "view " << v;
    }
}

// The zones light the scene while they are shown; switched off, every
// view is drawn as before they were first shown.
TEST_F(FrameState, ZonesSwitchedOffDrawAsBeforeTheyWereShown)
{
    OpenWell(kWellA, kSpheres, 0);
    const std::vector<Picture> before = EveryFrame();
    scene.engine->m_bShowZones = 1;
    const std::vector<Picture> shown = EveryFrame();
    EXPECT_NE(0, DifferingPixels(before[0], shown[0])) << "the zones light the plan view";
    scene.engine->m_bShowZones = 0;
    const std::vector<Picture> after = EveryFrame();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(0, DifferingPixels(before[i], after[i]))
            << kGridModes[i / 6].name << " view " << i % 6 + 1;
}

// A well opened, another one shown with spheres, the first opened again:
// every frame as when it was first opened.
TEST_F(FrameState, SameWellOpenedTwiceDrawsTheSame)
{
    OpenWell(kWellA, kLines, 1);
    const std::vector<Picture> first = EveryFrame();
    OpenWell(kWellB, kSpheres, 0);
    EveryFrame();
    OpenWell(kWellA, kLines, 1);
    const std::vector<Picture> again = EveryFrame();
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(0, DifferingPixels(first[i], again[i]))
            << kGridModes[i / 6].name << " view " << i % 6 + 1;
}

// A frame starts lit as the frame before it of the same scene ended: its
// lines drawn before the first sphere take the normal the spheres leave,
// and before the zones the light the zones give under the camera.
TEST_F(FrameState, FirstFrameStartsLitAsItsZonesAndSpheresLeaveIt)
{
    for (const int v : {ViewType::Plan, ViewType::UserDefined, ViewType::Fly}) {
        for (const int bWireFrame : {1, 0}) {
            OpenWell(kWellA, kSpheres, 1);
            scene.engine->m_bShowWireFrame = bWireFrame;
            Mode(kGridModes[2]);
            Frame(v);
            std::array<float, 3> normalAtEnd{};
            std::array<float, 4> lightAtEnd{};
            glGetFloatv(GL_CURRENT_NORMAL, normalAtEnd.data());
            glGetLightfv(GL_LIGHT0, GL_POSITION, lightAtEnd.data());
            EXPECT_EQ(normalAtEnd, Engine().normal) << "view " << v << " wire frame " << bWireFrame;
            EXPECT_EQ(lightAtEnd, Engine().light) << "view " << v;
        }
    }
}

}  // namespace
