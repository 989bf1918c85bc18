// The off-screen drawable renders for real through OSMesa, bottom row first.
#include "platform/gl/GlutFonts.h"
#include "platform/gl/OffscreenWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Offscreen {
    explicit Offscreen(int w, int h) : wnd(w, h)
    {
        GLPixelFormat pfd;
        EXPECT_TRUE(wnd.SetPixelFormat(pfd));
        ctx = wnd.CreateContext();
        EXPECT_TRUE(ctx);
        EXPECT_TRUE(ctx && ctx->MakeCurrent());
    }
    ~Offscreen() { GLMakeNoneCurrent(); }
    COffscreenGLWindow wnd;
    std::unique_ptr<CGLRenderContext> ctx;
};

} // namespace

TEST(OffscreenWindow, RectanglesFollowSizeAndScreenOrigin)
{
    COffscreenGLWindow wnd(101, 80);
    wnd.SetScreenOrigin(200, 300);
    const RECT client = wnd.GetClientRc();
    EXPECT_EQ(0, client.left);
    EXPECT_EQ(0, client.top);
    EXPECT_EQ(101, client.right);
    EXPECT_EQ(80, client.bottom);
    const RECT outer = wnd.GetWindowRc();
    EXPECT_EQ(200, outer.left);
    EXPECT_EQ(300, outer.top);
    EXPECT_EQ(301, outer.right);
    EXPECT_EQ(380, outer.bottom);
}

TEST(OffscreenWindow, RendersIntoBottomUpBgraBuffer)
{
    Offscreen os(8, 4);
    EXPECT_EQ(&os.wnd, GLGetCurrentWindow());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the bottom row red.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    os.wnd.SwapFrame();

    const unsigned char* bits = os.wnd.GetBits();
    // First row in memory is the bottom row: blue, green, red, alpha.
    EXPECT_EQ(0, bits[0]);
    EXPECT_EQ(0, bits[1]);
    EXPECT_EQ(255, bits[2]);
    EXPECT_EQ(RGB(255, 0, 0), os.wnd.GetPixel(3, 0));
    EXPECT_EQ(RGB(0, 0, 255), os.wnd.GetPixel(3, 1));
    EXPECT_EQ(RGB(0, 0, 255), os.wnd.GetPixel(7, 3));
}

TEST(OffscreenWindow, HasDepthAndStencil)
{
    Offscreen os(4, 4);
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(8, stencil);
}

TEST(OffscreenWindow, SwapRunsBeforeSwapHookFirst)
{
    Offscreen os(4, 4);
    int calls = 0;
    os.wnd.SetBeforeSwap([&] {
        ++calls;
        // The hook draws into the frame before it is presented.
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    os.wnd.SwapFrame();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(RGB(0, 255, 0), os.wnd.GetPixel(0, 0));
}

TEST(OffscreenWindow, NoneCurrentAfterRelease)
{
    {
        Offscreen os(4, 4);
        EXPECT_NE(nullptr, GLGetCurrentContext());
    }
    EXPECT_EQ(nullptr, GLGetCurrentContext());
    EXPECT_EQ(nullptr, GLGetCurrentWindow());
}

TEST(OffscreenWindow, TwoContextsTakeTurns)
{
    Offscreen a(4, 4);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    Offscreen b(4, 4);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    ASSERT_TRUE(a.ctx->MakeCurrent());
    EXPECT_EQ(&a.wnd, GLGetCurrentWindow());
    EXPECT_EQ(RGB(255, 0, 0), a.wnd.GetPixel(1, 1));
    EXPECT_EQ(RGB(0, 255, 0), b.wnd.GetPixel(1, 1));
}

TEST(GlutFonts, FontNumbersMapToGlutFonts)
{
    EXPECT_NE(nullptr, GLBitmapFont(4));
    EXPECT_NE(nullptr, GLBitmapFont(5));
    EXPECT_NE(nullptr, GLBitmapFont(7));
    EXPECT_NE(nullptr, GLBitmapFont(8));
    EXPECT_EQ(nullptr, GLBitmapFont(0));
    EXPECT_EQ(nullptr, GLBitmapFont(6));
}

TEST(GlutFonts, TextDrawsPixelsOffscreen)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "fonts need an X display (run under xvfb-run)";
    ASSERT_TRUE(GLInitFonts());
    Offscreen os(64, 32);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 32, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    glRasterPos2i(2, 10);
    GLDrawBitmapText("W", 7);
    glFinish();
    int lit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            lit += os.wnd.GetPixel(x, y) == RGB(255, 255, 255);
    EXPECT_GT(lit, 5);
}
