// A drawable that OpenGL renders into, with the rendering context made on it.
// The scene engine sees only this interface, so every drawer runs unchanged
// in the on-screen canvas (GLX) and in an off-screen buffer (OSMesa).
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <memory>

// What the engine asks of a drawable's pixels. The platform offers the
// closest it has; values it cannot meet are lowered, never raised.
struct GLPixelFormat {
    bool bDrawToWindow = true;
    bool bDrawToBitmap = false;
    bool bDoubleBuffer = true;
    int nColorBits = 32;
    int nRedBits = 8, nGreenBits = 8, nBlueBits = 8, nAlphaBits = 0;
    int nAccumBits = 64;
    int nAccumRedBits = 16, nAccumGreenBits = 16, nAccumBlueBits = 16,
        nAccumAlphaBits = 0;
    int nDepthBits = 32;
    int nStencilBits = 8;
};

class CGLWindow;

// A rendering context made on one drawable.
class CGLRenderContext {
public:
    virtual ~CGLRenderContext();
    // Makes this context current on its drawable; false when the platform
    // refuses (for instance a canvas that is not shown yet).
    virtual bool MakeCurrent() = 0;
    virtual CGLWindow* GetWindow() const = 0;
};

class CGLWindow {
public:
    virtual ~CGLWindow();

    // Client rectangle: (0, 0, width, height).
    virtual RECT GetClientRc() const = 0;
    // Outer rectangle in screen coordinates. A child canvas on GTK has no
    // frame of its own, so its outer size is its client size.
    virtual RECT GetWindowRc() const = 0;

    // Sets the pixel format of the drawable from the closest the platform
    // offers; false when it offers none.
    virtual bool SetPixelFormat(const GLPixelFormat& pfd) = 0;
    // A new rendering context on this drawable, or null when none can be made.
    virtual std::unique_ptr<CGLRenderContext> CreateContext() = 0;

    // Runs the before-swap hook (the view composites its captions into the
    // back buffer there), then presents the frame.
    void SwapFrame();
    // Called with this drawable's context current, just before each swap.
    void SetBeforeSwap(std::function<void()> hook) { m_beforeSwap = std::move(hook); }

    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}

protected:
    virtual void PresentFrame() = 0;

private:
    std::function<void()> m_beforeSwap;
};

// The drawable whose context was made current last through this layer
// (null when none is, or after GLMakeNoneCurrent).
CGLWindow* GLGetCurrentWindow();
CGLRenderContext* GLGetCurrentContext();
// Makes no context current.
void GLMakeNoneCurrent();

// Used by the implementations to keep GLGetCurrentWindow in step.
void GLNoteCurrent(CGLRenderContext* pContext);
void GLForgetContext(CGLRenderContext* pContext);

// Shows the wait cursor for the life of the object.
class CGLWaitCursor {
public:
    explicit CGLWaitCursor(CGLWindow* pWnd) : m_pWnd(pWnd)
    {
        if (m_pWnd)
            m_pWnd->BeginWaitCursor();
    }
    ~CGLWaitCursor()
    {
        if (m_pWnd)
            m_pWnd->EndWaitCursor();
    }
    CGLWaitCursor(const CGLWaitCursor&) = delete;
    CGLWaitCursor& operator=(const CGLWaitCursor&) = delete;

private:
    CGLWindow* m_pWnd;
};
