// An engine drawing into an off-screen buffer, with surveys read from a
// throw-away SQLite well database through the real record sets.
#pragma once

#include "FeedbackCapture.h"
#include "PixelCount.h"
#include "SurveySetsFixture.h"

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SqlQuote.h"
#include "platform/gl/GlutFonts.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WellShapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pathtest {

// A scene of w x h pixels over a fresh SQLite well database. Members go in
// the reverse order of their use: the engine first, the connection last.
class PathScene {
public:
    PathScene(int w, int h)
    {
        std::string whyNot;
        db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
        if (db)
            conn = db->Connect(false);
        wnd = std::make_unique<COffscreenGLWindow>(w, h);
        engine = std::make_unique<CExtOpenGl>();
        bWindow = engine->SetWindow(wnd.get());
        engine->m_pView = wnd.get();
    }
    ~PathScene()
    {
        engine.reset();
        GLMakeNoneCurrent();
    }
    PathScene(const PathScene&) = delete;
    PathScene& operator=(const PathScene&) = delete;

    // Adds the SYSTEM survey of a well already in the database.
    CGL_Surveys* AddWell(const std::string& strUWI, const std::string& strSort = std::string())
    {
        return engine->AddSurvey(OpenedSurvey(conn.get(), strUWI, strSort));
    }

    // Plan, user-defined, section and fly views draw their overlays only in
    // some viewports; the drawers read these two.
    void SetViewport(int nViewType, int nProjectionMode)
    {
        engine->m_nViewType = nViewType;
        engine->m_nProjectionMode = nProjectionMode;
    }

    std::unique_ptr<tvtest::TestDatabase> db;
    std::unique_ptr<CDynaDatabase> conn;
    std::unique_ptr<COffscreenGLWindow> wnd;
    std::unique_ptr<CExtOpenGl> engine;
    bool bWindow = false;
};

// Where a scene point lands in the window under the matrices in force.
struct WindowPoint {
    int x = -1;
    int y = -1;
};

inline WindowPoint Project(double x, double y, double z)
{
    GLdouble model[16], proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
    return {static_cast<int>(std::floor(wx)), static_cast<int>(std::floor(wy))};
}

inline COLORREF ToColorRef(float r, float g, float b)
{
    return RGB(static_cast<int>(std::lround(r * 255.0f)), static_cast<int>(std::lround(g * 255.0f)),
               static_cast<int>(std::lround(b * 255.0f)));
}

using scenetest::CountPixels;

// What a drawer sent to OpenGL, read back through feedback mode under an
// orthographic camera that shows 2 dHalf x 2 dHalf scene units (8000 x 8000
// unless given): in the front view (bTop false) a = x and b = y; seen from
// above (bTop true) a = x and b = z. Texts are runs of bitmap characters on
// one line.
struct Captured {
    struct Line {
        double a1, b1, a2, b2;
    };
    struct Text {
        double a, b;
        int nChars;
    };
    std::vector<Line> lines;
    std::vector<Text> texts;
};

inline Captured Capture(bool bTop, const std::function<void()>& draw, double dHalf = 4000.0)
{
    constexpr int kSide = 400;
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-dHalf, dHalf, -dHalf, dHalf, -std::max(100000.0, dHalf), std::max(100000.0, dHalf));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (bTop)
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);   // north (-z) up

    const scenetest::Feedback fb = scenetest::ReadFeedback(draw);
    auto sceneA = [&](GLfloat w) { return w / kSide * 2.0 * dHalf - dHalf; };
    auto sceneB = [&](GLfloat w) {
        const double v = w / kSide * 2.0 * dHalf - dHalf;
        return bTop ? -v : v;
    };
    Captured out;
    for (const auto& [v1, v2] : fb.lines)
        out.lines.push_back({sceneA(v1.x), sceneB(v1.y), sceneA(v2.x), sceneB(v2.y)});
    for (const scenetest::FeedbackText& t : fb.texts)
        out.texts.push_back({sceneA(t.at.x), sceneB(t.at.y), t.nChars});
    return out;
}

} // namespace pathtest
