// The application object: one per process. It owns the scene engine, the
// open connection, the record sets of every displayed survey, the program
// folder, the settings-file path and the UWI of the primary well.
#pragma once

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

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

    // Record-set arrays of the displayed surveys (index-parallel with the
    // scene's survey list).
    int AddSurveySet(CDirSurveySet* pSet);
    int AddPointSet(CDirSurveyPointSet* pSet);
    CDirSurveySet* GetSurveySet(int nIndex) const;
    CDirSurveyPointSet* GetPointSet(int nIndex) const;
    void RemoveSurveySet(int nIndex);
    void RemovePointSet(int nIndex);
    // Every record set and survey object goes, and with them what the
    // scene read for those wells (ClearWellData).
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
    std::string m_strSettingsFile;
    std::string m_strUWI;
    std::vector<std::unique_ptr<CDirSurveySet>> m_surveySets;
    std::vector<std::unique_ptr<CDirSurveyPointSet>> m_pointSets;

    // The connection of start-up: through the Connect Database dialog when
    // there is no command line, else from the profile and the command line.
    // strUnitText receives the lower-cased text the units rule looks at.
    enum class StartupConnection { Connected, Cancelled, Quit };
    StartupConnection OpenStartupConnection(std::string& strUnitText);
    // Sets the units flag from that text and refreshes the scene's copies of
    // the flag and of the connection.
    void ApplyUnits(const std::string& strUnitText);
    // The first survey's pair of record sets on the connection, unopened,
    // as a new connection leaves them.
    void AddUnopenedSurveyPair();

private:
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
