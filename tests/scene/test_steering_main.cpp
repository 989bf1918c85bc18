// The steering, boundary and screenshot tests run with a GUI toolkit when a
// display is there: screenshot captions are drawn with it, and GLUT's
// bitmap fonts need the display too.
#include "platform/gl/GlutFonts.h"
#include "platform/msgbox/MessageBox.h"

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
    // A box no test expected would wait for a click that never comes: say
    // what it was and go on. Tests that expect boxes install their own.
    ScopedMessageBoxHandler unexpected([](const MessageBoxCall& call) {
        ADD_FAILURE() << "unexpected message box: " << call.caption << ": " << call.text;
        return IDOK;
    });
    const int rc = RUN_ALL_TESTS();
    if (bGui)
        wxEntryCleanup();
    return rc;
}
