// Files about to be made or rewritten, each with what it held before, so
// that all of them can be put back as they were: a load that is given up
// takes back the files it wrote along with its rows.
#pragma once

#include <string>
#include <vector>

//
// It also notes the first file operation that failed while it was kept: the
// load is then given up whole, files and all, rather than kept without the
// file.
class CFileJournal {
public:
    // To be called before the file at path (and any missing folder on its
    // way) may be created or rewritten. The first call for a path notes its
    // content, or that it and which of its folders were missing; later
    // calls for the same path change nothing. False when a file that is
    // there cannot be read: it could not be put back, so it must not be
    // written (the failure is noted).
    bool Before(const std::string& path);
    // A file operation failed: what failed, in a sentence for the user.
    // The first one noted is kept.
    void NoteFailure(const std::string& strWhat);
    bool Failed() const { return !m_strFailure.empty(); }
    const std::string& Failure() const { return m_strFailure; }
    // Puts every noted file back as it was, the last first: a rewritten
    // file gets its old content again, a made one goes, and so do the
    // folders made for it once they are empty. Then forgets them all, and
    // the failure.
    void Undo();
    // Forgets the noted files and the failure: what was written stays.
    void Clear()
    {
        m_entries.clear();
        m_strFailure.clear();
    }

private:
    struct Entry {
        std::string path;
        bool existed = false;
        std::string content;
        // Folders that did not exist, the deepest first.
        std::vector<std::string> madeFolders;
    };
    std::vector<Entry> m_entries;
    std::string m_strFailure;
};
