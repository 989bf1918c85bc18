// Entry point: the application object is made before the toolkit starts
// and destroyed after it ends.
#include <wx/app.h>

#include "app/TolvaneApp.h"

int main(int argc, char** argv)
{
    wxApp::SetInstance(new CTolvaneApp);
    const int rc = wxEntry(argc, argv);
    // Start-up that ended without a main loop reports its own code.
    return rc == -1 ? CTolvaneApp::s_nInitExitCode : rc;
}
