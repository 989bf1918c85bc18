// Runs the application-shell tests inside a started toolkit (under Xvfb),
// with the application object in place but its start-up not run.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "app/TolvaneApp.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new CTolvaneApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
