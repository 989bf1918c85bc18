// The application object: one per process. It owns the scene engine (whose
// displayed surveys own their record sets), the open connection, the first
// survey while it waits for the view, the program folder, the settings-file
// path and the UWI of the primary well.
#pragma once

#include <wx/app.h>

#include <memory>
#include <string>

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/DynaDatabase.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/ExtOpenGl.h"

class wxDocManager;
class CGL_Surveys;
class CTolvaneView;

class CTolvaneApp : public wxApp, public CWinAppProfile {
public:
    CTolvaneApp();
    ~CTolvaneApp() override;

    // wx entry points: start-up, the loop (skipped when start-up asked to
    // quit) and clean-up.
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // Start-up; false ends the program.
    virtual bool InitInstance();
    // Opens the program's help topic; both arguments are ignored.
    virtual void WinHelp(std::uintptr_t dwData, unsigned nCmd);

    // The record sets of the survey at nIndex of the scene; at index 0
    // while the scene shows none, those of the survey waiting for the view
    // (m_pWaitingSurvey). Null for any other index.
    CDirSurveySet* GetSurveySet(int nIndex) const;
    CDirSurveyPointSet* GetPointSet(int nIndex) const;
    // The surveys whose record sets GetSurveySet reaches: the scene's, or
    // the one waiting.
    int GetSurveyCount() const;
    // Every survey goes, shown or waiting, with its record sets, and with
    // them what the scene read for those wells (ClearWellData).
    void DeleteAllSets();
    CGL_Surveys* FindSurvey(const std::string& strUWI, int* pIndex);

    void BuildSettingsPath();
    bool UseSettingsFile();

    // Registers the single-document template (once).
    void AddDocTemplate();
    // The framework's new-document command: creates the frame, document and
    // view the first time, re-initialises them afterwards. False when the
    // frame, document or view cannot be made.
    bool OnFileNew();

    // Commands.
    void OnAppAbout();
    void OnConnectDatabase();
    void OnDisconnectDatabase();

    // The main frame (null until the first document exists).
    wxWindow* GetMainWnd() const { return GetTopWindow(); }
    wxDocManager* GetDocManager() const { return m_pDocManager; }
    CTolvaneView* GetView() const;

    // The units rule: 0 (imperial) when the lower-cased text holds
    // "imperial", else 1.
    static int UnitsFromText(const std::string& strLowerText);
    // The password of a launching program's command line: the part before
    // the first "|", less everything up to and including its first blank.
    static std::string PasswordFromCommandLine(const std::string& strCmdLine);

    // The command line: the program's arguments joined by single blanks.
    std::string m_lpCmdLine;
    std::string m_pszHelpFilePath;
    int m_nCmdShow = 1;
    // Exit code of the process when start-up ends it: 0 when the user
    // cancelled, 1 when start-up failed.
    int m_nExitCode = 0;
    // The same, kept past the application object for the entry point; -1
    // until start-up runs (the toolkit could not start).
    static int s_nInitExitCode;

    int m_bMetric = 0;
    CExtOpenGl m_openGL;
    std::string m_strAppDir;
    std::unique_ptr<CDynaDatabase> m_pDatabase;
    // The data source and user of the last connection made, kept after it
    // is lost or closed: File > Connect to Database offers them again.
    std::string m_strLastDSN;
    std::string m_strLastUserID;
    std::string m_strSettingsFile;
    std::string m_strUWI;
    // The first survey over its unopened record sets, made at start-up and
    // at each connection, until the view's update puts it in the scene
    // (the scene shows no survey until then) or New Survey replaces it.
    std::unique_ptr<CGL_Surveys> m_pWaitingSurvey;

    // The connection of start-up: through the Connect Database dialog when
    // there is no command line, else from the profile and the command line.
    // strUnitText receives the lower-cased text the units rule looks at.
    enum class StartupConnection { Connected, Cancelled, Quit };
    StartupConnection OpenStartupConnection(std::string& strUnitText);
    // Sets the units flag from that text and refreshes the scene's copies of
    // the flag and of the connection, which then follows what other
    // programs commit to the rows the frames draw.
    void ApplyUnits(const std::string& strUnitText);
    // Has the connection follow what others commit to the drawn rows, the
    // view repainted when rows come in (CDatabase::FollowChanges).
    void FollowDatabaseChanges();
    // The first survey's pair of record sets on the connection, unopened,
    // as a new connection leaves them: the survey waiting for the view.
    void AddUnopenedSurveyPair();
    // A survey over a new pair of unopened record sets on the connection,
    // for the Select Survey dialog to open (New Survey, Add Survey).
    std::unique_ptr<CGL_Surveys> NewUnopenedSurvey() const;

private:
    // The survey GetSurveySet and GetPointSet look at, or null.
    const CGL_Surveys* SurveyAt(int nIndex) const;
    // Runs the Connect Database dialog; on a connection it becomes the
    // application's and strUnitText receives the lower-cased entry chosen.
    bool ConnectFromDialog(std::string& strUnitText);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);

    wxDocManager* m_pDocManager = nullptr;
    bool m_bQuitPosted = false;
};

// The application object.
CTolvaneApp* AfxGetApp();

wxDECLARE_APP(CTolvaneApp);
