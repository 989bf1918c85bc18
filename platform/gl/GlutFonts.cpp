/*
 * Draws text with GLUT bitmap fonts and sets GLUT up lazily. GLDrawBitmapText maps the font
 * number, then calls GLInitFonts, which tries glutInit once per process and remembers whether it
 * worked.
 */
#include "platform/gl/GlutFonts.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <mutex>

bool GLInitFonts()
{
    static std::once_flag once;
    static bool bReady = false;
    // call_once runs the display probe and glutInit a single time, even across threads; after a
    // failed probe bReady stays false, so later calls return false without trying again.
    std::call_once(once, [] {
        // freeglut ends the process when it cannot open the display, so make
        // sure one is there first.
        Display* pDisplay = XOpenDisplay(nullptr);
        if (!pDisplay)
            return;
        XCloseDisplay(pDisplay);
        int argc = 1;
        char arg0[] = "Tolvane";
        char* argv[] = {arg0, nullptr};
        glutInit(&argc, argv);
        bReady = true;
    });
    return bReady;
}

void* GLBitmapFont(int nFont)
{
    switch (nFont) {
    case 4: return GLUT_BITMAP_TIMES_ROMAN_10;
    case 5: return GLUT_BITMAP_TIMES_ROMAN_24;
    case 7: return GLUT_BITMAP_HELVETICA_12;
    case 8: return GLUT_BITMAP_HELVETICA_18;
    default: return nullptr;
    }
}

void GLDrawBitmapText(const char* pszText, int nFont)
{
    void* pFont = GLBitmapFont(nFont);
    if (!pszText || !pFont || !GLInitFonts())
        return;
    for (const char* p = pszText; *p; ++p)
        glutBitmapCharacter(pFont, static_cast<unsigned char>(*p));
}
