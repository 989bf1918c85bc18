/*
 * Records each file's state before it is written so Undo can restore it. Before captures the bytes
 * of an existing file, or the missing folders above a new one, once per path. Undo replays the
 * records newest first: it restores content through ReplaceFile, and removes made files and the
 * folders made for them once they are empty.
 */
#include "platform/file/FileJournal.h"

#include "platform/file/ReplaceFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching end of file sets eof and fail but not bad, so only a hard read error counts as
    // failure.
    return !in.bad();
}

}  // namespace

bool CFileJournal::Before(const std::string& path)
{
    // The first record for a path is kept, so it always holds the state before the first write.
    for (const Entry& e : m_entries)
        if (e.path == path)
            return true;
    Entry entry;
    entry.path = path;
    std::error_code ec;
    entry.existed = fs::exists(path, ec);
    if (entry.existed) {
        if (!ReadWhole(path, entry.content)) {
            NoteFailure("The file " + path + " cannot be read, so it cannot be put back.");
            return false;
        }
    } else {
        // Climbs from the nearest parent until a folder exists or the root is reached (the root is
        // its own parent); for a/b/c.txt with only a present this gives a/b.
        for (fs::path folder = fs::path(path).parent_path();
             !folder.empty() && !fs::exists(folder, ec) && folder != folder.parent_path();
             folder = folder.parent_path())
            entry.madeFolders.push_back(folder.string());
    }
    m_entries.push_back(std::move(entry));
    return true;
}

void CFileJournal::NoteFailure(const std::string& strWhat)
{
    if (m_strFailure.empty())
        m_strFailure = strWhat.empty() ? "A file could not be written." : strWhat;
}

void CFileJournal::Undo()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        std::error_code ec;
        if (it->existed) {
            std::string now;
            // Rewrites only when the file now differs or cannot be read.
            if (!ReadWhole(it->path, now) || now != it->content)
                ReplaceFile(it->path, {it->content});
        } else {
            fs::remove(it->path, ec);
            // A folder that holds something else by now stays.
            for (const std::string& folder : it->madeFolders)
                if (fs::is_empty(folder, ec) && !ec)
                    fs::remove(folder, ec);
        }
    }
    m_entries.clear();
    m_strFailure.clear();
}
