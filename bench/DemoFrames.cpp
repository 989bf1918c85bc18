// Writes the pictures of the demo well database as the program shows them,
// so that a change meant only to make frames faster can be checked to leave
// every pixel where it was:
//
//   demo_frames DEMO_BUILD_DIR OUT_DIR
//
// DEMO_BUILD_DIR is a folder that db/make_demo_db.sh filled (demo/odbc.ini,
// bin/symbol/). The wells are chosen with New Survey and Add Survey through
// their dialog; then every view mode is drawn in the window and saved as a
// screenshot, for paths as lines and as spheres (wire frame and filled), with
// depth texts, walls, tops, target azimuth, prognosis well, hard boundary and
// steering zones, in the DLS, local and NTS modes. Run it on the old and on
// the new build and compare the two folders with cmp.
#include "app/TolvaneApp.h"
#include "app/TolvaneView.h"
#include "bench/BenchApp.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"
#include "scene/Screenshot.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

bool ViewTestReadXWindow(unsigned long window, int w, int h, std::vector<unsigned char>* pRgb);

namespace {

namespace fs = std::filesystem;
using bench::App;
using bench::Pump;

void WritePpm(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    // Rows come bottom-up.
    for (int y = h - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(&rgb[static_cast<size_t>(y) * w * 3]), w * 3);
}

// Every view mode of the scene as it stands: the window's picture and the
// screenshot.
void Capture(const std::string& outDir, const std::string& name)
{
    CTolvaneView* view = App().GetView();
    CGLCanvasWindow* canvas = view->GetCanvas();
    CExtOpenGl& gl = App().m_openGL;
    for (int mode = 1; mode <= 6; ++mode) {
        view->m_nViewType = mode;
        view->RepaintNow();
        Pump();
        const RECT rc = canvas->GetClientRc();
        std::vector<unsigned char> rgb;
        const std::string stem = outDir + "/" + name + "_view" + std::to_string(mode);
        if (ViewTestReadXWindow(canvas->GetXWindow(), rc.Width(), rc.Height(), &rgb))
            WritePpm(stem + "_window.ppm", rc.Width(), rc.Height(), rgb);
        gl.m_nViewType = mode;
        gl.SaveScreen(canvas);
        const std::string uwi = App().m_strUWI;
        const fs::path shot = fs::path(App().m_strAppDir) / "Tolvanes" / uwi /
                              (uwi + ScreenshotSuffix(mode));
        std::error_code ec;
        fs::rename(shot, stem + "_shot.bmp", ec);
        if (ec)
            std::fprintf(stderr, "demo_frames: no screenshot %s\n", shot.c_str());
    }
}

// The display settings the pictures show, on every survey.
void Style(int nPointDisplay, int bWireFrame)
{
    CExtOpenGl& gl = App().m_openGL;
    gl.m_bShowWireFrame = bWireFrame;
    gl.m_bShowTextMarkers = 1;
    gl.m_bNorthWall = gl.m_bEastWall = gl.m_bSouthWall = gl.m_bWestWall = 1;
    gl.m_bWallCorners = 1;
    gl.m_bShowZones = 1;
    gl.m_dblZoneOpacity = 0.5;
    for (auto& s : gl.m_arrSurveys) {
        s->m_nPointDisplay = nPointDisplay;
        s->m_bShowAzimuth = 1;
        s->m_bTops = 1;
        s->m_bShowPrognosis = 1;
        s->m_bShowHB = 1;
        s->m_bScale = 1;
    }
}

// The coordinate mode as the Properties sheet sets it: extents measured anew.
void Mode(int bDls, int bLocal)
{
    CExtOpenGl& gl = App().m_openGL;
    gl.m_bDlsMode = bDls;
    gl.m_bLocalMode = bLocal;
    gl.m_fMinZ = gl.m_fMaxZ = gl.m_fMinX = gl.m_fMaxX = 0.0f;
    for (auto& s : gl.m_arrSurveys)
        s->m_bExtentsDone = 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo_frames DEMO_BUILD_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path demo = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    setenv("ODBCINI", (demo / "demo" / "odbc.ini").c_str(), 1);

    // A throw-away program folder with the rock symbols; the symbol
    // bitmaps of New Survey go into the current folder.
    char tmpl[] = "/tmp/tolvane-demo-frames-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    fs::copy(demo / "bin" / "symbol", dir / "symbol");
    if (chdir(dir.c_str()) != 0)
        return 1;

    if (!bench::StartToolkit())
        return 2;
    MessageBoxRecorder boxes(IDOK);

    App().m_strAppDir = dir.string() + "/";
    App().m_openGL.m_strAppDir = App().m_strAppDir;
    App().m_pszProfileName = (dir / "SurveySettings.tvs").string();
    App().m_pDatabase = std::make_unique<CDynaDatabase>();
    App().m_pDatabase->m_bDynaset = true;
    if (!App().m_pDatabase->Open("QUARLEX Demo", false, false, "ODBC;UID=quarlex;PWD=demo",
                                 false)) {
        std::fprintf(stderr, "demo_frames: no demo database\n");
        return 1;
    }
    App().AddUnopenedSurveyPair();
    App().ApplyUnits("quarlex demo (sqlite3)");
    if (!bench::OpenMainWindow(640, 560))
        return 1;

    auto choose = [](int cmd, const char* uwi) {
        const bool bPicked = bench::ChooseWell(cmd, uwi);
        if (!bPicked)
            std::fprintf(stderr, "demo_frames: %s not chosen\n", uwi);
        return bPicked;
    };
    bool ok = choose(ID_NEW_SURVEY, "100061505910W500");
    ok = choose(ID_ADD_SURVEY, "102061505910W500") && ok;
    ok = choose(ID_ADD_SURVEY, "103061505910W500") && ok;
    ok = choose(ID_ADD_SURVEY, "100141005910W500") && ok;

    const std::string outDir = out.string();
    Capture(outDir, "pad_as_chosen");
    const struct {
        const char* name;
        int bDls, bLocal, nPointDisplay, bWire;
    } pad[] = {
        {"pad_dls_lines", 1, 0, 2, 1},       {"pad_dls_spheres_wire", 1, 0, 1, 1},
        {"pad_dls_spheres_filled", 1, 0, 1, 0}, {"pad_local_lines", 0, 1, 2, 1},
        {"pad_local_spheres_wire", 0, 1, 1, 1}, {"pad_local_spheres_filled", 0, 1, 1, 0},
    };
    for (const auto& p : pad) {
        Mode(p.bDls, p.bLocal);
        Style(p.nPointDisplay, p.bWire);
        Capture(outDir, p.name);
    }

    ok = choose(ID_NEW_SURVEY, "200D096H094A1600") && ok;
    Capture(outDir, "nts_as_chosen");
    Style(2, 1);
    Capture(outDir, "nts_lines");
    Style(1, 1);
    Capture(outDir, "nts_spheres_wire");

    bench::CloseMainWindow();
    App().DeleteAllSets();
    App().m_pDatabase.reset();
    bench::StopToolkit();
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
