// Shared set-up of the application-shell tests: the application object with
// its profile in a throw-away folder, reset after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/evtloop.h>

#include "app/TolvaneApp.h"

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

// Lets the toolkit deliver what is pending (idle handlers, deletions).
inline void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        app().m_openGL.m_pDatabase = nullptr;
        app().m_strUWI.clear();
        std::filesystem::remove_all(m_dir);
    }

    static CTolvaneApp& app() { return *AfxGetApp(); }

    std::string m_dir;
};

}  // namespace apptest
