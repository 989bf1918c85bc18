// Entry point: the application object is made before the toolkit starts
// and destroyed after it ends.
#include <wx/app.h>
#include <wx/log.h>

#include <cstdio>
#include <string>

#include "app/TolvaneApp.h"

namespace {

// What the toolkit says while it starts, before the program's own start-up
// runs: kept rather than shown, since a toolkit that could not start (no
// display) can show no box either.
std::string& ToolkitStartMessage()
{
    static std::string message;
    return message;
}

class CToolkitStartLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning && ToolkitStartMessage().empty())
            ToolkitStartMessage() = std::string(msg.utf8_str());
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The program's start-up hands the toolkit's messages back to the
    // toolkit's own log once it runs.
    wxLog::SetActiveTarget(new CToolkitStartLog);
    wxApp::SetInstance(new CTolvaneApp);
    const int rc = wxEntry(argc, argv);
    if (rc != -1)
        return rc;
    // Start-up that ended without a main loop reports its own code; a
    // toolkit that never got as far as the program's start-up, one line.
    if (CTolvaneApp::s_nInitExitCode >= 0)
        return CTolvaneApp::s_nInitExitCode;
    const std::string& why = ToolkitStartMessage();
    std::fprintf(stderr, "Tolvane: %s\n",
                 why.empty() ? "the window system could not be started" : why.c_str());
    return 1;
}
