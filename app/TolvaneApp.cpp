#include "app/TolvaneApp.h"
#include "platform/dialog/ResourceLoader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/log.h>

#include "app/AboutDlg.h"
#include "app/MainFrameSng.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneView.h"
#include "data/ConnectDatabaseDlg.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

wxIMPLEMENT_APP_NO_MAIN(CTolvaneApp);

int CTolvaneApp::s_nInitExitCode = -1;

CTolvaneApp* AfxGetApp()
{
    return static_cast<CTolvaneApp*>(wxApp::GetInstance());
}

namespace {

std::string ToLower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Path of the running executable.
std::string ModuleFileName()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    return std::string(buf, size_t(n));
}

}  // namespace

CTolvaneApp::CTolvaneApp()
{
    // The application title is string 57344; message boxes use it as caption.
    AfxSetAppName(LoadStringRes(AFX_IDS_APP_TITLE));
    AfxSetStringLoader([](unsigned id) { return LoadStringRes(int(id)); });
    SetAppName("Tolvane");
    SetAppDisplayName(wxString::FromUTF8(LoadStringRes(AFX_IDS_APP_TITLE)));
    Bind(wxEVT_MENU, &CTolvaneApp::OnCommand, this, WxId(ID_APP_ABOUT));
    Bind(wxEVT_MENU, &CTolvaneApp::OnCommand, this, WxId(ID_CONNECT_DATABASE));
    Bind(wxEVT_MENU, &CTolvaneApp::OnCommand, this, WxId(ID_DISCONNECT_DATABASE));
    Bind(wxEVT_MENU, &CTolvaneApp::OnCommand, this, WxId(ID_FILE_NEW));
    Bind(wxEVT_MENU, &CTolvaneApp::OnCommand, this, WxId(ID_APP_EXIT));
    Bind(wxEVT_UPDATE_UI, &CTolvaneApp::OnUpdateCommand, this, WxId(ID_APP_ABOUT));
    Bind(wxEVT_UPDATE_UI, &CTolvaneApp::OnUpdateCommand, this, WxId(ID_CONNECT_DATABASE));
    Bind(wxEVT_UPDATE_UI, &CTolvaneApp::OnUpdateCommand, this, WxId(ID_DISCONNECT_DATABASE));
}

CTolvaneApp::~CTolvaneApp()
{
    DeleteAllSets();
    m_pDatabase.reset();
}

// --- displayed surveys ----------------------------------------------------

const CGL_Surveys* CTolvaneApp::SurveyAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSurveyCount())
        return nullptr;
    if (m_openGL.m_arrSurveys.empty())
        return m_pWaitingSurvey.get();
    return m_openGL.m_arrSurveys[size_t(nIndex)].get();
}

CDirSurveySet* CTolvaneApp::GetSurveySet(int nIndex) const
{
    const CGL_Surveys* pSurvey = SurveyAt(nIndex);
    return pSurvey ? pSurvey->m_pSurveySet.get() : nullptr;
}

CDirSurveyPointSet* CTolvaneApp::GetPointSet(int nIndex) const
{
    const CGL_Surveys* pSurvey = SurveyAt(nIndex);
    return pSurvey ? pSurvey->m_pPointSet.get() : nullptr;
}

int CTolvaneApp::GetSurveyCount() const
{
    if (m_openGL.m_arrSurveys.empty())
        return m_pWaitingSurvey ? 1 : 0;
    return int(m_openGL.m_arrSurveys.size());
}

void CTolvaneApp::DeleteAllSets()
{
    m_pWaitingSurvey.reset();
    m_openGL.RemoveAllSurveys();
    // Nothing read for these wells is shown with the next one.
    m_openGL.ClearWellData();
}

CGL_Surveys* CTolvaneApp::FindSurvey(const std::string& strUWI, int* pIndex)
{
    const std::string wanted = ToLower(strUWI);
    int i = 0;
    for (;; ++i) {
        CGL_Surveys* pSurvey = m_openGL.GetSurvey(i);
        if (!pSurvey)
            break;
        if (pSurvey->m_pSurveySet && ToLower(pSurvey->m_pSurveySet->m_strUWI) == wanted) {
            if (pIndex)
                *pIndex = i;
            return pSurvey;
        }
    }
    if (pIndex)
        *pIndex = i;
    return nullptr;
}

// --- settings file -----------------------------------------------------------

void CTolvaneApp::BuildSettingsPath()
{
    m_strSettingsFile = m_strAppDir + "SurveySettings/SurveySettings.tvs";
}

bool CTolvaneApp::UseSettingsFile()
{
    if (m_strSettingsFile.empty())
        return false;
    // An existing folder, or one that cannot be made, is no reason to stop:
    // writes then fail quietly and the defaults are read next time.
    ::mkdir((m_strAppDir + "SurveySettings").c_str(), 0777);
    m_pszProfileName = m_strSettingsFile;
    return true;
}

// --- start-up ----------------------------------------------------------------

int CTolvaneApp::UnitsFromText(const std::string& strLowerText)
{
    return strLowerText.find("imperial") != std::string::npos ? 0 : 1;
}

std::string CTolvaneApp::PasswordFromCommandLine(const std::string& strCmdLine)
{
    const auto bar = strCmdLine.find('|');
    if (bar == std::string::npos)
        return std::string();
    std::string part = strCmdLine.substr(0, bar);
    const auto blank = part.find(' ');
    if (!part.empty() && blank != std::string::npos)
        part = part.substr(blank + 1);
    return part;
}

void CTolvaneApp::ApplyUnits(const std::string& strUnitText)
{
    m_bMetric = UnitsFromText(strUnitText);
    m_openGL.m_bMetric = m_bMetric;
    m_openGL.m_pDatabase = m_pDatabase.get();
    FollowDatabaseChanges();
}

void CTolvaneApp::FollowDatabaseChanges()
{
    if (!m_pDatabase)
        return;
    // Called on the follower's thread: the frame is asked for on the main
    // thread, of the view there is then.
    m_pDatabase->FollowChanges([] {
        if (wxTheApp)
            wxTheApp->CallAfter([] {
                if (CTolvaneView* pView = AfxGetApp()->GetView())
                    pView->RequestFrameForRowsRead();
            });
    });
}

bool CTolvaneApp::OnInit()
{
    // The toolkit is up: its messages go to its own log again (main kept
    // them while it started).
    delete wxLog::SetActiveTarget(nullptr);
    // The command line is handed over as it is: a launching program's
    // password line is no option for wx to parse.
    m_lpCmdLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            m_lpCmdLine += ' ';
        m_lpCmdLine += std::string(argv[i].utf8_str());
    }
    const bool bStarted = InitInstance();
    s_nInitExitCode = m_nExitCode;
    return bStarted;
}

bool CTolvaneApp::InitInstance()
{
    // Program folder: the folder of the executable, with a trailing "/".
    const std::string exe = ModuleFileName();
    const auto slash = exe.rfind('/');
    m_strAppDir = slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
    m_openGL.m_strAppDir = m_strAppDir;

    // Until the switch below, the profile is the connection file.
    m_pszProfileName = m_strAppDir + "QUARLEX32.INI";

    m_pszHelpFilePath =
        (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/Manual.chm";

    std::string unitText;
    switch (OpenStartupConnection(unitText)) {
    case StartupConnection::Cancelled:
        // Nothing was connected and nothing is said.
        m_nExitCode = 0;
        return false;
    case StartupConnection::Quit:
        // The message said why; the exit code tells a launching program.
        m_bQuitPosted = true;
        m_nExitCode = 1;
        return true;
    case StartupConnection::Connected:
        break;
    }

    AddUnopenedSurveyPair();
    ApplyUnits(unitText);

    AddDocTemplate();

    BuildSettingsPath();
    UseSettingsFile();

    if (!OnFileNew()) {
        m_nExitCode = 1;
        return false;
    }
    if (wxWindow* pMain = GetMainWnd()) {
        pMain->Show(m_nCmdShow != 0);
        pMain->Update();
    }
    // The view has the keyboard from the start; afterwards the frame hands
    // it on whenever it becomes active again.
    if (auto* pFrame = dynamic_cast<CMainFrameSng*>(GetMainWnd()))
        pFrame->FocusView();
    return true;
}

CTolvaneApp::StartupConnection CTolvaneApp::OpenStartupConnection(std::string& strUnitText)
{
    if (m_lpCmdLine.empty())
        return ConnectFromDialog(strUnitText) ? StartupConnection::Connected
                                              : StartupConnection::Cancelled;

    // Started by a launching program: data source and user from the profile,
    // the password from the command line. The password goes nowhere else.
    const std::string dsn = GetProfileString("Data Transfer Parameters", "DSN", "");
    const std::string user = GetProfileString("Data Transfer Parameters", "UserID", "");
    strUnitText = ToLower(dsn);
    const std::string password = PasswordFromCommandLine(m_lpCmdLine);

    m_pDatabase = std::make_unique<CDynaDatabase>();
    m_pDatabase->m_bDynaset = GetProfileString("General", "Dynaset", "y") == "y";
    const bool bCursorLib = GetProfileString("General", "CursorLib", "n") == "y";

    if (dsn.empty() || user.empty() || password.empty()) {
        AfxMessageBox("Missing one or more database connection parameters.", MB_ICONERROR);
        return StartupConnection::Quit;
    }
    bool bOpened = false;
    try {
        const std::string connect = "ODBC;UID=" + user + ";PWD=" + password;
        bOpened = m_pDatabase->Open(dsn.c_str(), false, false, connect.c_str(), bCursorLib);
    } catch (const CDBException&) {
        bOpened = false;
    }
    if (!bOpened) {
        AfxMessageBox("Failed to connect to database.", MB_ICONERROR);
        return StartupConnection::Quit;
    }
    m_strLastDSN = dsn;
    m_strLastUserID = user;
    return StartupConnection::Connected;
}

int CTolvaneApp::OnRun()
{
    // Start-up asked to end at once: the loop is never entered.
    if (m_bQuitPosted)
        return m_nExitCode;
    return wxApp::OnRun();
}

int CTolvaneApp::OnExit()
{
    // The record sets go while the connection and the toolkit are still up.
    DeleteAllSets();
    m_pDatabase.reset();
    m_openGL.m_pDatabase = nullptr;
    delete m_pDocManager;
    m_pDocManager = nullptr;
    return wxApp::OnExit();
}

void CTolvaneApp::AddDocTemplate()
{
    // The single-document template: document, main frame and view of
    // resource 128.
    if (m_pDocManager)
        return;
    m_pDocManager = new wxDocManager;
    m_pDocManager->SetMaxDocsOpen(1);
    new wxDocTemplate(m_pDocManager, wxString::FromUTF8(LoadStringRes(IDR_MAINFRAME)), "*.*",
                      "", "", "Tolvane Doc", "Tolvane View", wxCLASSINFO(CTolvaneDoc),
                      wxCLASSINFO(CTolvaneView));
}

CTolvaneView* CTolvaneApp::GetView() const
{
    if (!m_pDocManager)
        return nullptr;
    wxDocument* doc = m_pDocManager->GetCurrentDocument();
    if (!doc || doc->GetViews().empty())
        return nullptr;
    return dynamic_cast<CTolvaneView*>(doc->GetFirstView());
}

bool CTolvaneApp::OnFileNew()
{
    if (!m_pDocManager)
        return false;
    if (CTolvaneView* pView = GetView()) {
        // The same document and view are initialised again.
        if (wxDocument* doc = pView->GetDocument())
            doc->OnNewDocument();
        pView->OnInitialUpdate();
        return true;
    }
    auto* pFrame = new CMainFrameSng;
    if (!pFrame->Create(m_pDocManager, wxString::FromUTF8(LoadStringRes(IDR_MAINFRAME)))) {
        pFrame->Destroy();
        return false;
    }
    SetTopWindow(pFrame);
    // The GL canvas can take its context only once it is on screen.
    pFrame->Show(m_nCmdShow != 0);
    wxDocument* doc = m_pDocManager->CreateDocument(wxString(), wxDOC_NEW);
    CTolvaneView* pView = GetView();
    if (!doc || !pView) {
        SetTopWindow(nullptr);
        pFrame->Destroy();
        return false;
    }
    pView->OnInitialUpdate();
    return true;
}

// --- commands ----------------------------------------------------------------

void CTolvaneApp::OnCommand(wxCommandEvent& event)
{
    switch (CommandFromWxId(event.GetId())) {
    case ID_APP_ABOUT:
        OnAppAbout();
        break;
    case ID_CONNECT_DATABASE:
        OnConnectDatabase();
        break;
    case ID_DISCONNECT_DATABASE:
        OnDisconnectDatabase();
        break;
    case ID_FILE_NEW:
        OnFileNew();
        break;
    case ID_APP_EXIT:
        if (wxWindow* pMain = GetMainWnd())
            pMain->Close();
        break;
    default:
        event.Skip();
    }
}

void CTolvaneApp::OnUpdateCommand(wxUpdateUIEvent& event)
{
    switch (CommandFromWxId(event.GetId())) {
    case ID_CONNECT_DATABASE:
        event.Enable(m_pDatabase == nullptr);
        break;
    case ID_DISCONNECT_DATABASE:
        event.Enable(m_pDatabase != nullptr);
        break;
    default:
        event.Enable(true);
    }
}

void CTolvaneApp::OnAppAbout()
{
    CAboutDlg* dlg = new CAboutDlg(GetMainWnd());
    dlg->DoModal();
    dlg->Destroy();
}

bool CTolvaneApp::ConnectFromDialog(std::string& strUnitText)
{
    auto* dlg = new CConnectDatabaseDlg(GetMainWnd(), m_pszHelpFilePath);
    dlg->m_strLastDSN = m_strLastDSN;
    dlg->m_strLastUserID = m_strLastUserID;
    const bool bConnected = dlg->DoModal() == IDC_CONNECT;
    if (bConnected) {
        m_pDatabase.reset(dlg->m_pDatabase);
        dlg->m_pDatabase = nullptr;
        strUnitText = ToLower(dlg->m_strDatabase);
        m_strLastDSN = dlg->m_strDSN;
        m_strLastUserID = dlg->m_strUserID;
    }
    dlg->Destroy();
    return bConnected;
}

void CTolvaneApp::OnConnectDatabase()
{
    std::string unitText;
    if (!ConnectFromDialog(unitText))
        return;
    AddUnopenedSurveyPair();
    ApplyUnits(unitText);
}

void CTolvaneApp::AddUnopenedSurveyPair()
{
    m_pWaitingSurvey = NewUnopenedSurvey();
}

std::unique_ptr<CGL_Surveys> CTolvaneApp::NewUnopenedSurvey() const
{
    auto pPointSet = std::make_unique<CDirSurveyPointSet>(nullptr);
    auto pSurveySet = std::make_unique<CDirSurveySet>(nullptr);
    pPointSet->m_pDatabase = m_pDatabase.get();
    pSurveySet->m_pDatabase = m_pDatabase.get();
    return std::make_unique<CGL_Surveys>(std::move(pSurveySet), std::move(pPointSet));
}

void CTolvaneApp::OnDisconnectDatabase()
{
    DeleteAllSets();
    m_pDatabase.reset();
    m_openGL.m_pDatabase = nullptr;
}

void CTolvaneApp::WinHelp(std::uintptr_t, unsigned)
{
    const std::string topic =
        m_pszHelpFilePath + "::/Chapter Nineteen - Tolvane.htm#a>Ostrivo Help";
    HtmlHelp(nullptr, topic.c_str(), HH_DISPLAY_TOPIC, 0);
}
