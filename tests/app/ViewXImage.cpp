// Reads a window's pixels back from the X server (kept apart from the test
// headers, whose names the X headers' macros would clash with).
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <vector>

bool ViewTestReadXWindow(unsigned long window, int w, int h, std::vector<unsigned char>* pRgb)
{
    Display* pDisplay = glXGetCurrentDisplay();
    if (!pDisplay || !window || w <= 0 || h <= 0)
        return false;
    glFinish();
    XSync(pDisplay, False);
    XImage* pImage = XGetImage(pDisplay, static_cast<Window>(window), 0, 0, unsigned(w),
                               unsigned(h), AllPlanes, ZPixmap);
    if (!pImage)
        return false;
    // Rows bottom-up, as OpenGL reads them.
    pRgb->assign(static_cast<size_t>(w) * h * 3, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long v = XGetPixel(pImage, x, y);
            unsigned char* p = &(*pRgb)[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
            p[0] = static_cast<unsigned char>((v >> 16) & 0xFF);
            p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
            p[2] = static_cast<unsigned char>(v & 0xFF);
        }
    }
    XDestroyImage(pImage);
    return true;
}
