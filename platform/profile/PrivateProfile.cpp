#include "platform/profile/PrivateProfile.h"

#include "platform/file/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string AsciiLowerText(std::string s)
{
    for (char& c : s)
        c = AsciiLower(c);
    return s;
}

std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string Trim(const std::string& s) { return std::string(TrimView(s)); }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// What one line of the file is, without its line end.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed (quotes still on)
};

Line Classify(std::string_view text)
{
    Line line;
    const std::string_view t = TrimView(text);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = TrimView(t.substr(1, close - 1));
        }
        return line;
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return line;
    line.kind = Line::Key;
    line.name = TrimView(t.substr(0, eq));
    line.value = TrimView(t.substr(eq + 1));
    return line;
}

// A profile file as read: its text, and where each section name is first
// found. Lines are read from the text when they are looked at; a file of
// tens of megabytes is indexed in one pass and never held line by line.
struct IniFile {
    std::string content;
    std::size_t begin = 0;   // after the byte-order mark
    bool bom = false;
    std::string eol = "\n";
    bool endsWithEol = true;
    // Lower-cased section name -> offset of its first section line.
    std::unordered_map<std::string, std::size_t> sections;

    // The line at pos (without its line end) and the offset of the next;
    // false at the end of the file.
    bool NextLine(std::size_t& pos, std::string_view& text) const
    {
        if (pos >= content.size())
            return false;
        std::size_t end = content.find('\n', pos);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos)
            end = content.size();
        if (end > pos && content[end - 1] == '\r')
            --end;
        text = std::string_view(content).substr(pos, end - pos);
        pos = next;
        return true;
    }
};

IniFile Parse(std::string content)
{
    IniFile ini;
    ini.content = std::move(content);
    const std::string& c = ini.content;
    if (c.compare(0, 3, kBom) == 0) {
        ini.bom = true;
        ini.begin = 3;
    }
    const std::size_t firstLf = c.find('\n', ini.begin);
    if (firstLf != std::string::npos && firstLf > ini.begin && c[firstLf - 1] == '\r')
        ini.eol = "\r\n";
    ini.endsWithEol = c.size() == ini.begin || c.back() == '\n';
    std::size_t pos = ini.begin;
    std::size_t at = pos;
    std::string_view text;
    while (ini.NextLine(pos, text)) {
        const std::string_view t = TrimView(text);
        if (!t.empty() && t[0] == '[') {
            const Line line = Classify(text);
            if (line.kind == Line::Section)
                ini.sections.emplace(AsciiLowerText(std::string(line.name)), at);
        }
        at = pos;
    }
    return ini;
}

// Reads the whole file; false when it exists but cannot be read, or is missing.
bool ReadFile(const std::string& path, std::string& content, bool& exists)
{
    content.clear();
    struct stat st {};
    exists = ::stat(path.c_str(), &st) == 0;
    if (!exists)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad())
        return false;
    content = buf.str();
    return true;
}

// Offset of the first section line named section (trimmed, as the stored
// names are, so "[Tolvane-X   ]" and "Tolvane-X   " find each other), or
// npos.
std::size_t FindSection(const IniFile& ini, const std::string& section)
{
    const auto it = ini.sections.find(AsciiLowerText(std::string(TrimView(section))));
    return it == ini.sections.end() ? std::string::npos : it->second;
}

// What the file system says of a file; a parse stays good while it holds.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
};

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool operator==(const FileStamp& a, const FileStamp& b)
{
    return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
           SameTime(a.mtime, b.mtime) && SameTime(a.ctime, b.ctime);
}

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    return stamp;
}

// Files up to this size are read again at every lookup: a rewrite of the
// same size within one tick of the file system's clock leaves the stamp as
// it was, and reading a small file costs next to nothing. Larger files are
// parsed once and kept while their stamp holds.
constexpr off_t kAlwaysReadBelow = 64 * 1024;

// The parsed profile files, kept until they are written or change on disk.
struct CachedFile {
    FileStamp stamp;
    IniFile ini;
};

std::mutex& CacheMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::string, CachedFile>& Cache()
{
    static std::map<std::string, CachedFile> cache;
    return cache;
}

// The parse of a file as it stands on disk, from the cache when it is still
// good; null when the file is missing or cannot be read (exists tells which).
// Call with the cache mutex held.
IniFile* CurrentParse(const std::string& path, bool& exists)
{
    auto& cache = Cache();
    const FileStamp stamp = StampOf(path);
    exists = stamp.exists;
    if (!stamp.exists) {
        cache.erase(path);
        return nullptr;
    }
    auto it = cache.find(path);
    const bool bSmall = stamp.size < kAlwaysReadBelow;
    if (it != cache.end() && it->second.stamp == stamp && !bSmall)
        return &it->second.ini;
    std::string content;
    bool existsNow = false;
    if (!ReadFile(path, content, existsNow)) {
        exists = existsNow;
        cache.erase(path);
        return nullptr;
    }
    if (it != cache.end() && bSmall && it->second.ini.content == content) {
        it->second.stamp = stamp;
        return &it->second.ini;
    }
    CachedFile& entry = cache[path];
    entry.stamp = stamp;
    entry.ini = Parse(std::move(content));
    return &entry.ini;
}

bool LookUp(const std::string& section, const std::string& key,
            const std::string& file, std::string& value)
{
    std::lock_guard<std::mutex> lock(CacheMutex());
    bool exists = false;
    const IniFile* pIni = CurrentParse(file, exists);
    if (!pIni)
        return false;
    const IniFile& ini = *pIni;
    std::size_t pos = FindSection(ini, section);
    if (pos == std::string::npos)
        return false;
    const std::string_view wanted = TrimView(key);
    std::string_view text;
    ini.NextLine(pos, text);   // the section line
    while (ini.NextLine(pos, text)) {
        const Line line = Classify(text);
        if (line.kind == Line::Section)
            return false;
        if (line.kind == Line::Key && EqualNoCase(line.name, wanted)) {
            value = std::string(line.value);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return true;
        }
    }
    return false;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// The file with key=value written into section: the key's line replaced
// (keeping its stored spelling), or a new line after the last non-blank line
// of the section, or a new section at the end. Every line ends with the
// file's line end as before; the last one only when the file ended with one
// or a line was added at its end.
std::string Rewrite(const IniFile& ini, const std::string& section, const std::string& key,
                    const std::string& value)
{
    const std::size_t sectionAt = FindSection(ini, section);
    // Within the section: the key's line, and where a new key goes.
    std::size_t keyAt = std::string::npos;
    std::size_t insertAfter = sectionAt;   // offset of the line the new key follows
    std::string_view text;
    if (sectionAt != std::string::npos) {
        const std::string_view wanted = TrimView(key);
        std::size_t pos = sectionAt;
        ini.NextLine(pos, text);
        std::size_t at = pos;
        while (ini.NextLine(pos, text)) {
            const Line line = Classify(text);
            if (line.kind == Line::Section)
                break;
            if (keyAt == std::string::npos && line.kind == Line::Key &&
                EqualNoCase(line.name, wanted))
                keyAt = at;
            if (!TrimView(text).empty())
                insertAfter = at;
            at = pos;
        }
    }

    std::string out;
    out.reserve(ini.content.size() + key.size() + value.size() + section.size() + 16);
    if (ini.bom)
        out += kBom;
    bool endsWithEol = ini.endsWithEol;
    bool lastBlank = true;   // the last line written was blank (or none was)
    bool any = false;
    auto put = [&](std::string_view line) {
        if (any)
            out += ini.eol;
        out.append(line.data(), line.size());
        any = true;
        lastBlank = TrimView(line).empty();
    };
    std::size_t pos = ini.begin;
    std::size_t at = pos;
    std::size_t lines = 0;
    std::size_t lastAt = std::string::npos;
    while (ini.NextLine(pos, text)) {
        ++lines;
        lastAt = at;
        if (at == keyAt) {
            const Line line = Classify(text);
            put(std::string(line.name) + "=" + value);
        } else {
            put(text);
        }
        if (keyAt == std::string::npos && sectionAt != std::string::npos && at == insertAfter)
            put(key + "=" + value);
        at = pos;
    }
    if (sectionAt == std::string::npos) {
        if (lines > 0 && !lastBlank)
            put("");
        put("[" + section + "]");
        put(key + "=" + value);
        endsWithEol = true;
    } else if (keyAt == std::string::npos && insertAfter == lastAt) {
        endsWithEol = true;   // the new key is the last line
    }
    if (any && endsWithEol)
        out += ini.eol;
    return out;
}

std::vector<CWinAppProfile*>& Profiles()
{
    static std::vector<CWinAppProfile*> profiles;
    return profiles;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::string& file)
{
    std::string value;
    return LookUp(section, key, file, value) ? value : def;
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                         const std::string& file)
{
    std::string value;
    if (!LookUp(section, key, file, value) || value.empty())
        return def;
    std::size_t i = 0;
    bool negative = false;
    if (value[0] == '-' || value[0] == '+') {
        negative = value[0] == '-';
        ++i;
    }
    // 32-bit wrap-around on overflow, as the Windows call does.
    std::uint32_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = n * 10u + std::uint32_t(value[i] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& file)
{
    if (file.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != std::string::npos || key.find('=') != std::string::npos ||
        Trim(key).empty() || Trim(key)[0] == '[' || Trim(key)[0] == ';')
        return false;

    std::lock_guard<std::mutex> lock(CacheMutex());
    bool exists = false;
    const IniFile* pCached = CurrentParse(file, exists);
    if (!pCached && exists)
        return false;  // never overwrite a file we could not read
    std::string content = Rewrite(pCached ? *pCached : IniFile(), section, key, value);
    const bool ok = ReplaceFile(file, {content});
    // What was written is what the file now holds; anything else is read
    // again next time.
    auto& cache = Cache();
    if (!ok) {
        cache.erase(file);
        return false;
    }
    CachedFile& entry = cache[file];
    entry.stamp = StampOf(file);
    entry.ini = Parse(std::move(content));
    return true;
}

CWinAppProfile::CWinAppProfile() { Profiles().push_back(this); }

CWinAppProfile::~CWinAppProfile()
{
    auto& all = Profiles();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::string CWinAppProfile::GetProfileString(const std::string& section, const std::string& entry,
                                             const std::string& def) const
{
    if (m_pszProfileName.empty())
        return def;
    return GetPrivateProfileString(section, entry, def, m_pszProfileName);
}

int CWinAppProfile::GetProfileInt(const std::string& section, const std::string& entry,
                                  int def) const
{
    if (m_pszProfileName.empty())
        return def;
    return GetPrivateProfileInt(section, entry, def, m_pszProfileName);
}

bool CWinAppProfile::WriteProfileString(const std::string& section, const std::string& entry,
                                        const std::string& value)
{
    if (m_pszProfileName.empty())
        return false;
    return WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

bool CWinAppProfile::WriteProfileInt(const std::string& section, const std::string& entry,
                                     int value)
{
    return WriteProfileString(section, entry, std::to_string(value));
}

CWinAppProfile& AfxGetProfile()
{
    auto& all = Profiles();
    if (!all.empty())
        return *all.back();
    // A profile with no file: reads give defaults, writes fail. It is kept
    // out of the list so that it never shadows the application's.
    static CWinAppProfile* fallback = [] {
        auto* p = new CWinAppProfile();
        auto& list = Profiles();
        list.erase(std::remove(list.begin(), list.end(), p), list.end());
        return p;
    }();
    return *fallback;
}
