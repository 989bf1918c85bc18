// The built program as a process of its own: started in a process group on
// an X server of its own (so tests running side by side cannot take each
// other's keys or windows), worked with xdotool, waited for and stopped.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2etest {

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Everything a shell command prints.
inline std::string Output(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}

struct ProgramStart {
    std::string exe;
    std::vector<std::string> args;
    std::string screen = "1280x1024x24";   // width x height x depth
    std::string workDir;                   // holds the display file
    bool bRunInWorkDir = false;            // the program's current folder
    // A window manager (openbox) runs on the server first, as on a desktop:
    // it gives new windows the keyboard and activates the main window
    // again when a dialog closes.
    bool bWindowManager = false;
    std::vector<std::pair<std::string, std::string>> env;
};

// Starts the program; answers its process id (the group's) and sets display
// once its X server is up (empty when it did not come up in 30 s).
inline pid_t StartOnOwnXServer(const ProgramStart& start, std::string& display)
{
    const std::string displayFile = start.workDir + "/display";
    const pid_t pid = fork();
    if (pid < 0)
        return pid;
    if (pid == 0) {
        setpgid(0, 0);
        for (const auto& [name, value] : start.env)
            setenv(name.c_str(), value.c_str(), 1);
        if (start.bRunInWorkDir && chdir(start.workDir.c_str()) != 0)
            _exit(126);
        std::string script = "echo $DISPLAY > '" + displayFile + "'; exec \"$0\" \"$@\"";
        if (start.bWindowManager) {
            // openbox runs its start-up command once it manages the screen.
            const std::string ready = start.workDir + "/wm-ready";
            script = "openbox --startup 'touch " + ready + "' >/dev/null 2>&1 & n=0; while [ ! -e '" +
                     ready + "' ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n+1)); done; " + script;
        }
        const std::string server = "-ac -noreset -screen 0 " + start.screen;
        std::vector<const char*> argv = {"xvfb-run", "-a", "-s", server.c_str(),
                                         "sh", "-c", script.c_str(), start.exe.c_str()};
        for (const std::string& a : start.args)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);
        execvp("xvfb-run", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    display.clear();
    for (int i = 0; i < 300 && display.empty(); ++i) {
        display = ReadFile(displayFile);
        while (!display.empty() && display.back() == '\n')
            display.pop_back();
        if (display.empty())
            Sleep(100);
    }
    return pid;
}

// Ids of the visible windows titled exactly so, from one look. xdotool
// gives up with an X error when a window goes away while it looks (a dialog
// closing, a menu popping down), so an empty answer may only mean "not this
// time".
inline std::vector<std::string> VisibleWindowsTitled(const std::string& display,
                                                     const std::string& title)
{
    return Lines(Output("DISPLAY=" + display + " xdotool search --onlyvisible --name '^" + title +
                        "$' 2>/dev/null"));
}

// The first visible window titled exactly so, looking again until it comes
// or the seconds are up (then empty).
inline std::string WaitVisibleWindow(const std::string& display, const std::string& title,
                                     int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const std::vector<std::string> ids = VisibleWindowsTitled(display, title);
        if (!ids.empty())
            return ids.front();
        if (std::chrono::steady_clock::now() >= end)
            return std::string();
        Sleep(200);
    }
}

// True once two looks in a row find no visible window titled so.
inline bool WaitNoVisibleWindow(const std::string& display, const std::string& title,
                                int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int nEmpty = 0;
    while (std::chrono::steady_clock::now() < end) {
        nEmpty = VisibleWindowsTitled(display, title).empty() ? nEmpty + 1 : 0;
        if (nEmpty == 2)
            return true;
        Sleep(200);
    }
    return false;
}

// Runs xdotool with these arguments on the display; true when it succeeded.
inline bool XdoOn(const std::string& display, const std::string& args)
{
    const std::string cmd =
        "DISPLAY=" + display + " timeout 20 xdotool " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The exit code, or -1 when the program still runs after the wait; pid is
// set to -1 once the program has ended.
inline int WaitProgramExit(pid_t& pid, int seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        Sleep(100);
    }
    return -1;
}

// Ends the program and its X server, if still running.
inline void StopProgram(pid_t& pid)
{
    if (pid > 0) {
        kill(-pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

}  // namespace e2etest
