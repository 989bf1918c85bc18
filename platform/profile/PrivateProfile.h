// INI files read and written the way the Windows private-profile calls do it:
// section and key names compare without regard to ASCII case and the first
// match wins, keys and values are trimmed on read and one pair of enclosing
// quotes is dropped, a write replaces the key's line in place (or appends the
// key to its section, or a new section to the file) and keeps every other
// line as it was. Files hand-edited on Windows (CRLF, UTF-8 BOM, ";" comments)
// are read as they are and keep their line ends when rewritten.
#pragma once

#include <string>

// The key's value, or def when the file, the section or the key is missing.
// A key present with an empty value gives an empty text.
std::string GetPrivateProfileString(const std::string& section,
                                    const std::string& key,
                                    const std::string& def,
                                    const std::string& file);

// The value's leading optional sign and decimal digits; 0 when the value
// starts with anything else; def when the key is missing or its value empty.
int GetPrivateProfileInt(const std::string& section, const std::string& key,
                         int def, const std::string& file);

// Writes key=value. Creates the file (not its folder) when it is missing.
// The file is replaced through a temporary file beside it, so a failed write
// leaves the old content intact. False when nothing could be written, and
// for a section, key or value that would break the file's line structure.
bool WritePrivateProfileString(const std::string& section,
                               const std::string& key,
                               const std::string& value,
                               const std::string& file);

// The application's profile: the one file all profile calls of the program
// go to at a given moment. The application switches m_pszProfileName from the
// connection file to the settings file during start-up.
class CWinAppProfile {
public:
    // The profile object constructed last is the one AfxGetProfile answers
    // while it lives (the program has one: its application object).
    CWinAppProfile();
    virtual ~CWinAppProfile();
    CWinAppProfile(const CWinAppProfile&) = delete;
    CWinAppProfile& operator=(const CWinAppProfile&) = delete;

    std::string GetProfileString(const std::string& section,
                                 const std::string& entry,
                                 const std::string& def = std::string()) const;
    int GetProfileInt(const std::string& section, const std::string& entry,
                      int def) const;
    bool WriteProfileString(const std::string& section,
                            const std::string& entry,
                            const std::string& value);
    bool WriteProfileInt(const std::string& section, const std::string& entry,
                         int value);

    // Full path of the current profile file; empty means no profile (reads
    // give the defaults, writes fail).
    std::string m_pszProfileName;
};

// The program's profile (the application object once it exists). Code that
// cannot reach the application (the scene) reads its settings through this.
// Before any profile object exists, an empty fallback profile is returned.
CWinAppProfile& AfxGetProfile();
