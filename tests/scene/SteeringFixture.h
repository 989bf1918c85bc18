// An engine drawing into an off-screen buffer over a throw-away SQLite well
// database, for the steering-zone, hard-boundary and screenshot tests.
#pragma once

#include "FeedbackCapture.h"
#include "PixelCount.h"
#include "SurveySetsFixture.h"

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/NumField.h"
#include "data/SqlQuote.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"
#include "tests/support/TestDatabase.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace steertest {

inline std::string Num(double v)
{
    return CNumField::FormatNumber(v, 6);
}

// Stations as (MD, TVD, VS); north and east follow the section due east.
inline std::vector<tvtest::Station> Stations(const std::vector<std::array<double, 3>>& rows)
{
    std::vector<tvtest::Station> out;
    for (const auto& r : rows) {
        tvtest::Station s;
        s.md = r[0];
        s.tvd = r[1];
        s.verticalSection = r[2];
        s.east = r[2];
        out.push_back(s);
    }
    return out;
}

// An engine whose window is an off-screen buffer of w x h pixels, with a
// fresh SQLite database. Members are destroyed engine first.
class SteerScene {
public:
    // pEngine: an engine of a derived kind, or null for the plain one.
    SteerScene(int w = 200, int h = 200, std::unique_ptr<CExtOpenGl> pEngine = nullptr,
               tvtest::DbKind kind = tvtest::DbKind::SQLite)
    {
        db = tvtest::TestDatabase::Create(kind, whyNot);
        if (db)
            conn = db->Connect(false);
        wnd = std::make_unique<COffscreenGLWindow>(w, h);
        engine = pEngine ? std::move(pEngine) : std::make_unique<CExtOpenGl>();
        bWindow = engine->SetWindow(wnd.get());
        engine->m_pView = wnd.get();
    }
    virtual ~SteerScene()
    {
        engine.reset();
        GLMakeNoneCurrent();
    }
    SteerScene(const SteerScene&) = delete;
    SteerScene& operator=(const SteerScene&) = delete;

    bool Ready() const { return db && conn && bWindow; }

    // Opens the SYSTEM survey of a well already in the database, the points
    // in order of measured depth, and adds it to the engine.
    CGL_Surveys* AddWell(const std::string& strUWI)
    {
        return engine->AddSurvey(OpenedSurvey(conn.get(), strUWI, "MEASURED_DEPTH ASC"));
    }

    void InsertSegment(const std::string& uwi, double top, double base, double angle, double dThrow)
    {
        db->InsertRow("QX_SEGMENTS", {{"UWI", uwi},
                                      {"MD_TOP_DEPTH", Num(top)},
                                      {"MD_BASE_DEPTH", Num(base)},
                                      {"SEG_ANGLE", Num(angle)},
                                      {"SEG_THROW", Num(dThrow)}});
    }

    void InsertZone(const std::string& uwi, double depth, COLORREF clr, int top, int base)
    {
        db->InsertRow("QX_STEER_ZONES", {{"UWI", uwi},
                                         {"RSD_DEPTH", Num(depth)},
                                         {"CLR", Num(clr)},
                                         {"TOP_OF_ZONE", Num(top)},
                                         {"BASE_OF_ZONE", Num(base)}});
    }

    void InsertRef(const std::string& uwi, double typeOffset)
    {
        db->InsertRow("QX_STEER_REF", {{"UWI", uwi}, {"TYPE_OFFSET", Num(typeOffset)}});
    }

    std::string whyNot;   // why there is no database
    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::unique_ptr<COffscreenGLWindow> wnd;
    std::unique_ptr<CExtOpenGl> engine;
    bool bWindow = false;
};

using scenetest::CountPixels;

// What a drawer sent to OpenGL, read back in feedback mode under an
// orthographic camera that shows 2 x dHalf scene units across: seen from
// the front (bTop false) a = x and b = y, seen from above (bTop true)
// a = x and b = z. Colours are the ones OpenGL computed for each vertex.
struct Feedback {
    // c is the third coordinate, read back from the depth: y seen from
    // above, z seen from the front.
    struct Vertex {
        double a, b, c;
        float rgba[4];
    };
    struct Line {
        Vertex v1, v2;
    };
    struct Text {
        double a, b;
        int nChars;
    };
    std::vector<std::vector<Vertex>> polygons;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

constexpr double kDepthRange = 100000.0;

// Sets the camera that Capture and the pixel tests use.
inline void OrthoCamera(bool bTop, double dHalf, int nSide)
{
    glViewport(0, 0, nSide, nSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-dHalf, dHalf, -dHalf, dHalf, -kDepthRange, kDepthRange);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (bTop)
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);   // looking down, north (-z) up
}

inline Feedback Capture(bool bTop, double dHalf, const std::function<void()>& draw)
{
    constexpr int kSide = 400;
    OrthoCamera(bTop, dHalf, kSide);

    const scenetest::Feedback fb = scenetest::ReadFeedback(draw);
    auto toA = [&](GLfloat w) { return w / kSide * 2.0 * dHalf - dHalf; };
    auto toB = [&](GLfloat w) {
        const double v = w / kSide * 2.0 * dHalf - dHalf;
        return bTop ? -v : v;
    };
    auto vertex = [&](const scenetest::FeedbackVertex& w) {
        Feedback::Vertex v{toA(w.x), toB(w.y), kDepthRange * (1.0 - 2.0 * w.z), {}};
        for (int c = 0; c < 4; ++c)
            v.rgba[c] = w.rgba[c];
        return v;
    };
    Feedback out;
    for (const auto& polygon : fb.polygons) {
        out.polygons.emplace_back();
        for (const scenetest::FeedbackVertex& w : polygon)
            out.polygons.back().push_back(vertex(w));
    }
    for (const auto& [v1, v2] : fb.lines)
        out.lines.push_back({vertex(v1), vertex(v2)});
    for (const scenetest::FeedbackText& t : fb.texts)
        out.texts.push_back({toA(t.at.x), toB(t.at.y), t.nChars});
    return out;
}

} // namespace steertest
