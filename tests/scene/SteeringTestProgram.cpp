// The steering, boundary and screenshot tests run with the GUI toolkit when
// a display is there: screenshot captions are drawn with it, and GLUT's
// bitmap fonts need the display too.
#include "platform/gl/GlutFonts.h"
#include "platform/msgbox/MessageBox.h"
#include "tests/support/WxTestMain.h"

#include <gtest/gtest.h>

namespace {

const tvtest::WxTestProgram kProgram({{}, [] { GLInitFonts(); }});

// A box no test expected would wait for a click that never comes: say what
// it was and go on. Tests that expect boxes install their own.
const ScopedMessageBoxHandler kUnexpectedBoxes([](const MessageBoxCall& call) {
    ADD_FAILURE() << "unexpected message box: " << call.caption << ": " << call.text;
    return IDOK;
});

}  // namespace
