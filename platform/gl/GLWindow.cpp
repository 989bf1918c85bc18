/*
 * Keeps one process-wide record of the CGLRenderContext this layer last made current, so
 * GLGetCurrentWindow can answer without asking GLX or OSMesa. Contexts set it through
 * GLNoteCurrent and clear it through GLForgetContext when destroyed. GLMakeNoneCurrent releases
 * both kinds of native context before clearing it.
 */
#include "platform/gl/GLWindow.h"

#include <GL/osmesa.h>
#include <GL/glx.h>

namespace {
CGLRenderContext* g_pCurrent = nullptr;
}

CGLRenderContext::~CGLRenderContext()
{
    GLForgetContext(this);
}

CGLWindow::~CGLWindow() = default;

void CGLWindow::SwapFrame()
{
    if (m_beforeSwap)
        m_beforeSwap();
    PresentFrame();
}

CGLWindow* GLGetCurrentWindow()
{
    return g_pCurrent ? g_pCurrent->GetWindow() : nullptr;
}

CGLRenderContext* GLGetCurrentContext()
{
    return g_pCurrent;
}

void GLMakeNoneCurrent()
{
    // Either kind may be current; release both.
    if (OSMesaGetCurrentContext())
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    if (Display* pDisplay = glXGetCurrentDisplay())
        glXMakeCurrent(pDisplay, None, nullptr);
    g_pCurrent = nullptr;
}

void GLNoteCurrent(CGLRenderContext* pContext)
{
    g_pCurrent = pContext;
}

void GLForgetContext(CGLRenderContext* pContext)
{
    if (g_pCurrent == pContext)
        g_pCurrent = nullptr;
}
