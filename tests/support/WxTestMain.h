// The one main of the test programs that use the GUI toolkit: it starts the
// toolkit when there is a display (every test runs on an X server of its
// own, see scripts/with-xvfb.sh), sends the toolkit's log to the test's
// output, has a message box that no test answers fail its test
// (UnansweredBoxes.h), runs the tests and shuts the toolkit down. Listing the tests
// needs no display. A program that needs more says so with one static
// object in one of its files:
//   static const tvtest::WxTestProgram kProgram({[] { return new CMyApp; }});
#pragma once

#include <functional>

class wxApp;

namespace tvtest {

struct WxTestOptions {
    // The application object; a plain wxApp when empty.
    std::function<wxApp*()> makeApp;
    // Runs once the toolkit is up, before the first test.
    std::function<void()> onStarted;
    // The tests cannot run without the toolkit: no display is a failure
    // rather than tests that skip themselves.
    bool bNeedsToolkit = false;
};

class WxTestProgram {
public:
    explicit WxTestProgram(WxTestOptions options);
};

}  // namespace tvtest
