// Runs a test body in a current folder of its own (where the program writes
// its rock-symbol bitmaps), and puts the process's current folder back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace tvtest {

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& dir)
    {
        char buf[4096];
        if (::getcwd(buf, sizeof(buf)))
            m_old = buf;
        m_ok = ::chdir(dir.c_str()) == 0;
    }
    ~CurrentFolder()
    {
        if (!m_old.empty() && ::chdir(m_old.c_str()) != 0)
            std::perror("chdir");
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

}  // namespace tvtest
