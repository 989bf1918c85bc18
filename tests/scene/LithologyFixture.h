// An engine drawing into an off-screen buffer over a throw-away SQLite well
// database, with survey 0 opened the way the view opens it; a program
// folder with rock symbols; and the cameras the formation-top and
// lithology tests look through. Its includers know TOLVANE_SYMBOL_DIR.
#pragma once

#include "SurveySetsFixture.h"
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"
#include "tests/support/TestDatabase.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace lithtest {

// A folder of its own for a test, under the test temporary folder.
inline std::string MakeTempDir(const std::string& name)
{
    std::string dir = testing::TempDir() + "lith_" + std::to_string(getpid()) + "_" + name;
    ::mkdir(dir.c_str(), 0700);
    return dir;
}

inline std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program folder with some of the demo's symbol files, and a current
// folder "work" inside it, where the symbol bitmaps go.
inline std::string ProgramFolder(const std::string& name, std::initializer_list<const char*> files)
{
    const std::string appDir = MakeTempDir(name);
    ::mkdir((appDir + "/symbol").c_str(), 0700);
    for (const char* f : files)
        WriteAll(appDir + "/symbol/" + f, ReadAll(std::string(TOLVANE_SYMBOL_DIR) + "/" + f));
    ::mkdir((appDir + "/work").c_str(), 0700);
    return appDir;
}

// A straight slanted well: TVD 0.8 and vertical section 0.6 of the
// measured depth, one station every 100 m down to dTD.
inline std::vector<tvtest::Station> SlantWell(double dTD)
{
    std::vector<tvtest::Station> out;
    for (double md = 0.0; md <= dTD + 0.001; md += 100.0) {
        tvtest::Station s;
        s.md = md;
        s.tvd = 0.8 * md;
        s.north = 0.6 * md;
        s.verticalSection = 0.6 * md;
        s.inclination = 36.87;
        out.push_back(s);
    }
    return out;
}

inline std::vector<tvtest::Station> VerticalWell(double dTD)
{
    std::vector<tvtest::Station> out;
    for (double md = 0.0; md <= dTD + 0.001; md += 100.0) {
        tvtest::Station s;
        s.md = md;
        s.tvd = md;
        out.push_back(s);
    }
    return out;
}

class Scene {
public:
    explicit Scene(int nSide = 200)
    {
        db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
        if (db)
            conn = db->Connect(false);
        wnd = std::make_unique<COffscreenGLWindow>(nSide, nSide);
        engine = std::make_unique<CExtOpenGl>();
        bWindow = engine->SetWindow(wnd.get());
        engine->m_pView = wnd.get();
        engine->m_pDatabase = conn.get();
    }
    ~Scene()
    {
        engine.reset();
        GLMakeNoneCurrent();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Survey 0 over the well's SYSTEM survey, as New Survey leaves it.
    CGL_Surveys* OpenWell(const std::string& strUWI)
    {
        engine->RemoveAllSurveys();
        return engine->AddSurvey(OpenedSurvey(conn.get(), strUWI));
    }

    // The point set of survey 0.
    CDirSurveyPointSet* Points() const { return engine->m_arrSurveys[0]->m_pPointSet.get(); }

    std::string whyNot;
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::unique_ptr<COffscreenGLWindow> wnd;
    std::unique_ptr<CExtOpenGl> engine;
    bool bWindow = false;
};

// An orthographic camera over the whole buffer showing scene x from
// dLeft to dRight: from the south (bTop false, b = y from dBottom up) or
// from above (bTop true, north up, b = z with dBottom the southern edge).
struct Camera {
    double dLeft, dRight, dBottom;
    bool bTop;

    void Apply(int nSide) const
    {
        const double h = dRight - dLeft;
        glViewport(0, 0, nSide, nSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (bTop)
            glOrtho(dLeft, dRight, -dBottom, -dBottom + h, -100000.0, 100000.0);
        else
            glOrtho(dLeft, dRight, dBottom, dBottom + h, -100000.0, 100000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (bTop)
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);   // looking down, north (-z) up
    }
    // The pixel of a scene point: (x, b) as the camera's axes give them.
    POINT Pixel(int nSide, double x, double b) const
    {
        const double h = dRight - dLeft;
        const double v = bTop ? (-b + dBottom) : (b - dBottom);
        return {static_cast<int>(std::floor((x - dLeft) / h * nSide)),
                static_cast<int>(std::floor(v / h * nSide))};
    }
};

inline void Clear()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

inline bool Near(COLORREF c, unsigned r, unsigned g, unsigned b, unsigned tol = 2)
{
    auto close = [tol](unsigned a, unsigned e) { return (a > e ? a - e : e - a) <= tol; };
    return close(GetRValue(c), r) && close(GetGValue(c), g) && close(GetBValue(c), b);
}

} // namespace lithtest
