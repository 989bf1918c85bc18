// Read access to the pages of a compiled help (.chm) file.
#pragma once

#include <memory>
#include <string>

struct chmFile;

class ChmArchive {
public:
    // False when the file is missing or not a readable help file.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_path; }

    // The stored spelling of path ("/dir/page.htm"), looked up without regard
    // to case; empty when the file does not hold it.
    std::string Find(const std::string& path) const;
    // The object's bytes; false when it is missing or cannot be read.
    bool Read(const std::string& path, std::string& content) const;
    // The page the file opens on: the one its system data names, else the
    // first page it holds; empty when it holds no page.
    std::string DefaultTopic() const;

private:
    struct Closer {
        void operator()(chmFile* f) const;
    };
    std::unique_ptr<chmFile, Closer> m_file;
    std::string m_path;
};
