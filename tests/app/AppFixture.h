// Shared set-up of the application-shell tests: the application object with
// its profile in a throw-away folder. Each test gets it as the one before
// found it: the engine as the application made it, the application's own
// values, the test-local data sources.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include "app/TolvaneApp.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneView.h"
#include "support/TestDatabase.h"

namespace apptest {

inline std::string MakeTempDir()
{
    char tmpl[] = "/tmp/tolvane-app-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? std::string(dir) : std::string();
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The modal dialog of this class that is up, or nullptr.
template <class D>
D* FindModal()
{
    for (wxWindow* w : wxTopLevelWindows) {
        auto* d = dynamic_cast<D*>(w);
        if (d && d->IsModal())
            return d;
    }
    return nullptr;
}

// Lets the toolkit deliver what is pending (idle handlers, deletions).
inline void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// The application's own values that tests set, kept to be put back.
struct AppValues {
    std::string strCmdLine, strHelpFilePath, strAppDir, strSettingsFile, strUWI, strProfile;
    std::string strLastDSN, strLastUserID;
    int nCmdShow = 1, nExitCode = 0, bMetric = 0;

    static AppValues Of(const CTolvaneApp& a)
    {
        return {a.m_lpCmdLine, a.m_pszHelpFilePath, a.m_strAppDir,    a.m_strSettingsFile,
                a.m_strUWI,    a.m_pszProfileName,  a.m_strLastDSN,   a.m_strLastUserID,
                a.m_nCmdShow,  a.m_nExitCode,       a.m_bMetric};
    }

    void PutBack(CTolvaneApp& a) const
    {
        a.m_lpCmdLine = strCmdLine;
        a.m_pszHelpFilePath = strHelpFilePath;
        a.m_strAppDir = strAppDir;
        a.m_strSettingsFile = strSettingsFile;
        a.m_strUWI = strUWI;
        a.m_pszProfileName = strProfile;
        a.m_strLastDSN = strLastDSN;
        a.m_strLastUserID = strLastUserID;
        a.m_nCmdShow = nCmdShow;
        a.m_nExitCode = nExitCode;
        a.m_bMetric = bMetric;
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_values = AppValues::Of(app());
        m_dir = MakeTempDir();
        ASSERT_FALSE(m_dir.empty());
        app().m_strAppDir = m_dir + "/";
        app().m_openGL.m_strAppDir = app().m_strAppDir;
        app().m_pszProfileName = m_dir + "/QUARLEX32.INI";
    }

    void TearDown() override
    {
        if (wxWindow* top = wxTheApp->GetTopWindow()) {
            top->Close(true);
            Pump();
        }
        app().DeleteAllSets();
        app().m_pDatabase.reset();
        // The engine as the application object made it: no display
        // setting, camera or boundary of this test reaches the next.
        CExtOpenGl& gl = app().m_openGL;
        gl.~CExtOpenGl();
        new (&gl) CExtOpenGl;
        m_values.PutBack(app());
        m_db.reset();
        std::filesystem::remove_all(m_dir);
    }

    static CTolvaneApp& app() { return *AfxGetApp(); }

    // A throw-away SQLite well database as the application's connection.
    // The test is skipped when none can be made (see IsSkipped()).
    void ConnectTestDatabase()
    {
        std::string why;
        m_db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, why);
        if (!m_db)
            GTEST_SKIP() << why;
        app().m_pDatabase = m_db->Connect(false);
    }

    // The state start-up leaves with a connection (the unopened first pair
    // of record sets, the units of unitText, the document template), then
    // a new document: the main frame, its document and its view.
    wxFrame* OpenNewDocument(const std::string& unitText = "quarlex test (sqlite3)")
    {
        app().AddUnopenedSurveyPair();
        app().ApplyUnits(unitText);
        app().AddDocTemplate();
        // Closing an earlier test's frame took the manager's templates with
        // its documents (in the program that close ends the run).
        if (app().GetDocManager()->GetTemplates().empty())
            new wxDocTemplate(app().GetDocManager(), "Tolvane", "*.*", "", "", "Tolvane Doc",
                              "Tolvane View", wxCLASSINFO(CTolvaneDoc), wxCLASSINFO(CTolvaneView));
        if (!app().OnFileNew())
            return nullptr;
        return dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    }

    std::string m_dir;
    std::unique_ptr<tvtest::TestDatabase> m_db;

private:
    AppValues m_values;
    tvtest::TestDsnScope m_dsns;
};

}  // namespace apptest
