// Shared by the land-grid tests: an off-screen GL context looking straight
// down on the y = 0 plane, and a capture of what a drawer sends to OpenGL
// (lines and bitmap texts) back in scene coordinates through feedback mode.
#pragma once

#include "FeedbackCapture.h"

#include "platform/gl/GlutFonts.h"
#include "platform/gl/OffscreenWindow.h"
#include "scene/ExtOpenGl.h"

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

namespace grids_test {

// A plan camera: scene x to the right, north (-z) up, dHalf metres from the
// centre to each edge of a square window of nSide pixels.
class PlanContext {
public:
    PlanContext(int nSide, double dHalf) : m_wnd(nSide, nSide), m_nSide(nSide), m_dHalf(dHalf)
    {
        m_wnd.SetPixelFormat(GLPixelFormat{});
        m_pRC = m_wnd.CreateContext();
        m_bReady = m_pRC && m_pRC->MakeCurrent();
        if (!m_bReady)
            return;
        glViewport(0, 0, nSide, nSide);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-dHalf, dHalf, -dHalf, dHalf, -100000.0, 100000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);   // (x, y, z) -> (x, -z, y)
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);   // as a frame starts
    }
    ~PlanContext()
    {
        m_pRC.reset();
        GLMakeNoneCurrent();
    }

    bool Ready() const { return m_bReady; }
    COffscreenGLWindow& Window() { return m_wnd; }

    // Window pixel (from the bottom-left) of a scene point on the plane.
    int PixelX(double x) const { return static_cast<int>(std::floor((x + m_dHalf) / (2 * m_dHalf) * m_nSide)); }
    int PixelY(double z) const { return static_cast<int>(std::floor((-z + m_dHalf) / (2 * m_dHalf) * m_nSide)); }
    double SceneX(double wx) const { return wx / m_nSide * 2 * m_dHalf - m_dHalf; }
    double SceneZ(double wy) const { return m_dHalf - wy / m_nSide * 2 * m_dHalf; }

    // Grey level (red channel) of a pixel.
    int Red(int px, int py) const { return GetRValue(m_wnd.GetPixel(px, py)); }

private:
    COffscreenGLWindow m_wnd;
    int m_nSide;
    double m_dHalf;
    std::unique_ptr<CGLRenderContext> m_pRC;
    bool m_bReady = false;
};

struct CapturedLine {
    double x1, z1, x2, z2;
    float r, g, b;
};

struct CapturedBitmap {
    double x, z;
    float r, g, b;
};

struct Capture {
    std::vector<CapturedLine> lines;
    std::vector<CapturedBitmap> bitmaps;   // one per character
    bool bOverflow = false;
};

// Runs draw() in feedback mode and turns the window coordinates back into
// scene x and z.
template <class F>
Capture CaptureFeedback(const PlanContext& ctx, F draw)
{
    const scenetest::Feedback fb = scenetest::ReadFeedback(draw);
    Capture cap;
    cap.bOverflow = fb.bOverflow;
    for (const auto& [v1, v2] : fb.lines)
        cap.lines.push_back({ctx.SceneX(v1.x), ctx.SceneZ(v1.y), ctx.SceneX(v2.x),
                             ctx.SceneZ(v2.y), v1.rgba[0], v1.rgba[1], v1.rgba[2]});
    for (const scenetest::FeedbackVertex& v : fb.characters)
        cap.bitmaps.push_back({ctx.SceneX(v.x), ctx.SceneZ(v.y), v.rgba[0], v.rgba[1], v.rgba[2]});
    return cap;
}

inline bool Near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

}   // namespace grids_test
