/*
 * Starts and drives the application in-process. StartToolkit must run first, then StartApplication
 * sets the application object up on a test database and a temporary folder, and OpenMainWindow
 * makes the frame, document and view. Commands go to the top frame as menu events, and Pump
 * delivers what they left pending. ChooseWell queues a call that works the Select Survey dialog
 * from inside its modal loop, and StopApplication undoes StartApplication.
 */
#include "bench/BenchApp.h"

#include "app/SelectSurveyDlg.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneApp.h"
#include "app/TolvaneView.h"
#include "platform/gl/CanvasWindow.h"
#include "res/Resource.h"
#include "tests/support/TestDatabase.h"

#include <stdlib.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

namespace bench {

bool StartToolkit()
{
    wxApp::SetInstance(new CTolvaneApp);
    // Static, since the toolkit takes argc by reference and argv must outlive this call.
    static int argc = 1;
    static char arg0[] = "tolvane-bench";
    static char* argv[] = {arg0, nullptr};
    return wxEntryStart(argc, argv);
}

void StopToolkit()
{
    wxEntryCleanup();
}

CTolvaneApp& App()
{
    return *AfxGetApp();
}

void Pump()
{
    // Five rounds, since the events and idle handlers of one round may post more for the next.
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

void Command(int cmd)
{
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    if (!frame)
        return;
    // Ids of 32768 and up are sent lowered by 30000 (32800 goes out as 2800); smaller ones go as
    // they are.
    wxCommandEvent ev(wxEVT_MENU, cmd >= 32768 ? cmd - 30000 : cmd);
    ev.SetEventObject(frame);
    frame->ProcessWindowEvent(ev);
    Pump();
}

bool ChooseWell(int cmd, const std::string& uwi)
{
    bool bPicked = false;
    // Queued before the command runs, so the dialog's modal loop delivers it while the dialog is
    // open; otherwise Command's Pump delivers it, so either way it runs before the reference to
    // bPicked goes out of scope.
    wxTheApp->CallAfter([&bPicked, uwi] {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<CSelectSurveyDlg*>(w);
            if (!dlg || !dlg->IsModal())
                continue;
            for (int i = 0; i < dlg->m_listWells.GetItemCount(); ++i) {
                if (dlg->m_listWells.GetItemText(i, 1) == uwi) {
                    dlg->m_listWells.SelectItem(i);
                    dlg->OnClickWellList();
                    dlg->OnOK();
                    bPicked = true;
                    break;
                }
            }
            // A dialog still modal, for example one whose list lacked the well, is cancelled so
            // that Command's modal loop returns.
            if (dlg->IsModal())
                dlg->EndDialog(IDCANCEL_RES);
        }
    });
    Command(cmd);
    return bPicked;
}

bool OpenMainWindow(int nWidth, int nHeight)
{
    App().AddDocTemplate();
    // Closing an earlier main window cleared the manager's templates.
    if (App().GetDocManager()->GetTemplates().empty())
        new wxDocTemplate(App().GetDocManager(), "Tolvane", "*.*", "", "", "Tolvane Doc",
                          "Tolvane View", wxCLASSINFO(CTolvaneDoc), wxCLASSINFO(CTolvaneView));
    if (!App().OnFileNew())
        return false;
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    CTolvaneView* view = App().GetView();
    if (!frame || !view || !view->GetCanvas())
        return false;
    frame->SetClientSize(nWidth, nHeight);
    // At most 200 yields, so a canvas that is never shown cannot hang the run; the 20 further
    // yields let the showing settle.
    for (int i = 0; i < 200 && !view->GetCanvas()->IsShownOnScreen(); ++i)
        wxYield();
    for (int i = 0; i < 20; ++i)
        wxYield();
    Pump();
    return true;
}

void CloseMainWindow()
{
    if (wxWindow* top = wxTheApp->GetTopWindow()) {
        top->Close(true);
        Pump();
    }
}

std::string MakeTempDir()
{
    char tmpl[] = "/tmp/tolvane-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? std::string(dir) : std::string();
}

bool StartApplication(tvtest::TestDatabase& db, const std::string& dir)
{
    CTolvaneApp& app = App();
    app.m_strAppDir = dir + "/";
    app.m_openGL.m_strAppDir = app.m_strAppDir;
    app.m_pszProfileName = dir + "/QUARLEX32.INI";
    app.m_pDatabase = db.Connect(true);
    app.AddUnopenedSurveyPair();
    app.ApplyUnits("quarlex bench (sqlite3)");
    app.BuildSettingsPath();
    return app.m_pDatabase && app.m_pDatabase->IsOpen();
}

void StopApplication()
{
    CloseMainWindow();
    App().DeleteAllSets();
    App().m_pDatabase.reset();
    // The GL engine's copy of the connection is cleared, since the connection it pointed to is
    // gone.
    App().m_openGL.m_pDatabase = nullptr;
}

} // namespace bench
