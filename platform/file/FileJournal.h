// Files about to be made or rewritten, each with what it held before, so
// that all of them can be put back as they were: a load that is given up
// takes back the files it wrote along with its rows.
#pragma once

#include <string>
#include <vector>

class CFileJournal {
public:
    // To be called before the file at path (and any missing folder on its
    // way) may be created or rewritten. The first call for a path notes its
    // content, or that it and which of its folders were missing; later
    // calls for the same path change nothing.
    void Before(const std::string& path);
    // Puts every noted file back as it was, the last first: a rewritten
    // file gets its old content again, a made one goes, and so do the
    // folders made for it once they are empty. Then forgets them all.
    void Undo();
    // Forgets the noted files: what was written stays.
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        std::string path;
        bool existed = false;
        std::string content;
        // Folders that did not exist, the deepest first.
        std::vector<std::string> madeFolders;
    };
    std::vector<Entry> m_entries;
};
