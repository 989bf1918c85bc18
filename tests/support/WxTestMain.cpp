/*
 * Starts the GUI toolkit around the googletest run when a display exists. It uses options that a
 * static WxTestProgram in the test program stores before main runs.
 */
#include "tests/support/WxTestMain.h"

#include "tests/support/UnansweredBoxes.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

// This is a function-local static, so a WxTestProgram built during static initialization in
// another file finds it constructed, whatever the order.
tvtest::WxTestOptions& Options()
{
    static tvtest::WxTestOptions options;
    return options;
}

}  // namespace

tvtest::WxTestProgram::WxTestProgram(WxTestOptions options)
{
    Options() = std::move(options);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    tvtest::FailUnansweredMessageBoxes();
    const tvtest::WxTestOptions& options = Options();
    // Listing returns before any display check or toolkit start.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (!std::getenv("DISPLAY")) {
        if (options.bNeedsToolkit) {
            std::fprintf(stderr, "these tests need an X display\n");
            return 1;
        }
        return RUN_ALL_TESTS();
    }
    wxApp::SetInstance(options.makeApp ? options.makeApp() : new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    // Toolkit errors go to the test's output, not into boxes nobody closes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (options.onStarted)
        options.onStarted();
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
