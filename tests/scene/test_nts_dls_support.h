// Shared by the land-grid tests: an off-screen GL context looking straight
// down on the y = 0 plane, and a capture of what a drawer sends to OpenGL
// (lines and bitmap texts) back in scene coordinates through feedback mode.
#pragma once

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
    Capture cap;
    std::vector<GLfloat> buf(1 << 21);
    glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    if (n < 0) {
        cap.bOverflow = true;
        return cap;
    }
    const int kVertex = 7;   // x, y, z, r, g, b, a
    for (GLint i = 0; i < n;) {
        const auto token = static_cast<GLenum>(buf[i++]);
        switch (token) {
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: {
            const GLfloat* v = &buf[i];
            cap.lines.push_back({ctx.SceneX(v[0]), ctx.SceneZ(v[1]), ctx.SceneX(v[kVertex]),
                                 ctx.SceneZ(v[kVertex + 1]), v[3], v[4], v[5]});
            i += 2 * kVertex;
            break;
        }
        case GL_BITMAP_TOKEN: {
            const GLfloat* v = &buf[i];
            cap.bitmaps.push_back({ctx.SceneX(v[0]), ctx.SceneZ(v[1]), v[3], v[4], v[5]});
            i += kVertex;
            break;
        }
        case GL_POINT_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            i += kVertex;
            break;
        case GL_POLYGON_TOKEN: {
            const int nv = static_cast<int>(buf[i++]);
            i += nv * kVertex;
            break;
        }
        case GL_PASS_THROUGH_TOKEN:
            i += 1;
            break;
        default:
            return cap;
        }
    }
    return cap;
}

inline bool Near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

}   // namespace grids_test
