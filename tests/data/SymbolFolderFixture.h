// A throw-away folder for the symbol files that travel in table archives,
// removed with the test, and files' bytes put in and read back.
#pragma once

#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace archivetest {

namespace fs = std::filesystem;

// Owns one scratch directory per test, named from the process id and the test name so parallel
// runs and separate tests never share it; copying is deleted so only one owner removes it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized test names such as "Name/0" contain a slash, which would otherwise make a
        // nested path.
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = fs::temp_directory_path() /
                ("tv_archive_symbols_" + std::to_string(::getpid()) + "_" + name);
        // Clears anything left by an earlier run with the same id and name before the folder is
        // made again.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~ScratchFolder() { fs::remove_all(m_dir); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return m_dir; }

private:
    fs::path m_dir;
};

inline void Put(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // following Get sees the bytes.
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string Get(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline CByteArray Bytes(const std::string& s)
{
    return CByteArray(s.begin(), s.end());
}

}  // namespace archivetest
