// The window context: a shown wxGLCanvas under an X server.
#include "platform/gl/CanvasWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>

namespace {

// Yields up to 200 times until the window is on screen, then 20 more times so events queued by
// showing it are handled before the test goes on.
void WaitShown(wxWindow* w)
{
    for (int i = 0; i < 200 && !w->IsShownOnScreen(); ++i)
        wxYield();
    for (int i = 0; i < 20; ++i)
        wxYield();
}

} // namespace

TEST(CanvasWindow, ContextOnlyAfterShownAndSwapRunsHook)
{
    // Skips when no X display is set.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(200, 150));
    auto* canvas = new CGLCanvasWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(120, 90));
    // A double-buffered format is chosen when the canvas is built.
    EXPECT_TRUE(canvas->HasChosenFormat());
    EXPECT_TRUE(canvas->GetChosenFormat().bDoubleBuffer);
    EXPECT_TRUE(canvas->SetPixelFormat(GLPixelFormat()));

    auto ctx = canvas->CreateContext();
    ASSERT_TRUE(ctx);
    // MakeCurrent fails until the window is shown.
    EXPECT_FALSE(ctx->MakeCurrent());   // not shown yet

    frame->Show();
    WaitShown(canvas);
    ASSERT_TRUE(ctx->MakeCurrent());
    EXPECT_EQ(canvas, GLGetCurrentWindow());

    const RECT client = canvas->GetClientRc();
    const RECT outer = canvas->GetWindowRc();
    EXPECT_GT(client.right, 0);
    // The client rectangle equals the outer one, so the canvas has no border.
    EXPECT_EQ(client.Width(), outer.Width());
    EXPECT_EQ(client.Height(), outer.Height());

    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);

    unsigned char px[4] = {};
    // SwapFrame runs this hook before swapping, while the back buffer still holds the clear color;
    // pixel (5, 5) is read from it.
    canvas->SetBeforeSwap([&] {
        glReadBuffer(GL_BACK);
        glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    });
    glViewport(0, 0, client.right, client.bottom);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    canvas->SwapFrame();
    // The clear color is pure green, so the pixel reads 0, 255, 0.
    EXPECT_EQ(0, px[0]);
    EXPECT_EQ(255, px[1]);
    EXPECT_EQ(0, px[2]);

    ctx.reset();
    // Destroying the context also leaves no context current.
    EXPECT_EQ(nullptr, GLGetCurrentContext());
    frame->Destroy();
    wxYield();
}

TEST(CanvasWindow, ContextOutlivingItsCanvasIsHarmless)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // The engine lives in the application object and outlives the view.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(100, 100));
    auto* canvas = new CGLCanvasWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    frame->Show();
    WaitShown(canvas);
    auto ctx = canvas->CreateContext();
    ASSERT_TRUE(ctx && ctx->MakeCurrent());
    // The window goes while the context lives on; after the yields the context has no window,
    // nothing is current, and MakeCurrent fails.
    frame->Destroy();
    for (int i = 0; i < 20; ++i)
        wxYield();
    EXPECT_EQ(nullptr, GLGetCurrentContext());
    EXPECT_EQ(nullptr, ctx->GetWindow());
    EXPECT_FALSE(ctx->MakeCurrent());
    ctx.reset();
}
