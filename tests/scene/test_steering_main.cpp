// The steering, boundary and screenshot tests run with a GUI toolkit when a
// display is there: screenshot captions are drawn with it, and GLUT's
// bitmap fonts need the display too.
#include "platform/gl/GlutFonts.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool bGui = false;
    if (std::getenv("DISPLAY")) {
        wxApp::SetInstance(new wxApp);
        bGui = wxEntryStart(argc, argv);
        GLInitFonts();
    }
    const int rc = RUN_ALL_TESTS();
    if (bGui)
        wxEntryCleanup();
    return rc;
}
