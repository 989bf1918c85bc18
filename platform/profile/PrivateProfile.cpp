#include "platform/profile/PrivateProfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// One line of the file as it stands, without its line end.
struct Line {
    std::string text;
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed (quotes still on)
};

struct IniFile {
    bool bom = false;
    std::string eol = "\n";
    bool endsWithEol = true;
    std::vector<Line> lines;
    // Lower-cased section name -> its first section line.
    std::unordered_map<std::string, std::size_t> sections;
};

std::string AsciiLowerText(std::string s)
{
    for (char& c : s)
        c = AsciiLower(c);
    return s;
}

// The first line of each section name, for lookups in large files.
void IndexSections(IniFile& ini)
{
    ini.sections.clear();
    for (std::size_t i = 0; i < ini.lines.size(); ++i)
        if (ini.lines[i].kind == Line::Section)
            ini.sections.emplace(AsciiLowerText(ini.lines[i].name), i);
}

Line Classify(const std::string& text)
{
    Line line;
    line.text = text;
    const std::string t = Trim(text);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string::npos) {
            line.kind = Line::Section;
            line.name = Trim(t.substr(1, close - 1));
        }
        return line;
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return line;
    line.kind = Line::Key;
    line.name = Trim(t.substr(0, eq));
    line.value = Trim(t.substr(eq + 1));
    return line;
}

IniFile Parse(const std::string& content)
{
    IniFile ini;
    std::size_t pos = 0;
    if (content.compare(0, 3, kBom) == 0) {
        ini.bom = true;
        pos = 3;
    }
    const std::size_t firstLf = content.find('\n', pos);
    if (firstLf != std::string::npos && firstLf > pos && content[firstLf - 1] == '\r')
        ini.eol = "\r\n";
    ini.endsWithEol = content.size() == pos || content.back() == '\n';
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos)
            end = content.size();
        if (end > pos && content[end - 1] == '\r')
            --end;
        ini.lines.push_back(Classify(content.substr(pos, end - pos)));
        pos = next;
    }
    IndexSections(ini);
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

// Index of the first section line named section, or -1. The name asked for
// is trimmed as the stored names are, so "[Tolvane-X   ]" and "Tolvane-X   "
// find each other.
long FindSection(const IniFile& ini, const std::string& section)
{
    const auto it = ini.sections.find(AsciiLowerText(Trim(section)));
    return it == ini.sections.end() ? -1 : long(it->second);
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
    std::string content;   // kept for small files only, to compare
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
    if (it != cache.end() && bSmall && it->second.content == content) {
        it->second.stamp = stamp;
        return &it->second.ini;
    }
    CachedFile& entry = cache[path];
    entry.stamp = stamp;
    entry.ini = Parse(content);
    entry.content = bSmall ? std::move(content) : std::string();
    return &entry.ini;
}

// Index of the first key line named key (trimmed) in the section starting at
// start, or -1; end receives the index of the next section line (or the line count).
long FindKey(const IniFile& ini, long start, const std::string& key, std::size_t& end)
{
    const std::string wanted = Trim(key);
    long found = -1;
    std::size_t i = std::size_t(start) + 1;
    for (; i < ini.lines.size(); ++i) {
        const Line& l = ini.lines[i];
        if (l.kind == Line::Section)
            break;
        if (found < 0 && l.kind == Line::Key && EqualNoCase(l.name, wanted))
            found = long(i);
    }
    end = i;
    return found;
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
    const long s = FindSection(ini, section);
    if (s < 0)
        return false;
    std::size_t end = 0;
    const long k = FindKey(ini, s, key, end);
    if (k < 0)
        return false;
    value = ini.lines[std::size_t(k)].value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string Serialise(const IniFile& ini)
{
    std::string out;
    if (ini.bom)
        out += kBom;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        out += ini.lines[i].text;
        if (i + 1 < ini.lines.size() || ini.endsWithEol)
            out += ini.eol;
    }
    return out;
}

// Replaces path with content through a temporary file in the same folder.
bool ReplaceFile(const std::string& path, const std::string& content, bool exists)
{
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    mode_t mode = 0666;
    struct stat st {};
    if (exists && ::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    const char* p = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= std::size_t(n);
    }
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(name.data(), path.c_str()) == 0;
    if (!ok)
        ::unlink(name.data());
    return ok;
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
    IniFile* pCached = CurrentParse(file, exists);
    if (!pCached && exists)
        return false;  // never overwrite a file we could not read
    IniFile fresh;
    IniFile& ini = pCached ? *pCached : fresh;

    const long s = FindSection(ini, section);
    if (s < 0) {
        if (!ini.lines.empty() && !Trim(ini.lines.back().text).empty())
            ini.lines.push_back(Line());
        // New lines are read back as a parse of the file would read them.
        ini.lines.push_back(Classify("[" + section + "]"));
        ini.lines.push_back(Classify(key + "=" + value));
        ini.endsWithEol = true;
    } else {
        std::size_t end = 0;
        const long k = FindKey(ini, s, key, end);
        if (k >= 0) {
            Line& l = ini.lines[std::size_t(k)];
            // Keep the stored spelling of the key; rewrite as key=value.
            l = Classify(l.name + "=" + value);
        } else {
            // After the last non-blank line of the section.
            std::size_t at = end;
            while (at > std::size_t(s) + 1 && Trim(ini.lines[at - 1].text).empty())
                --at;
            ini.lines.insert(ini.lines.begin() + long(at), Classify(key + "=" + value));
            if (at == ini.lines.size() - 1)
                ini.endsWithEol = true;
        }
    }
    IndexSections(ini);
    std::string content = Serialise(ini);
    const bool ok = ReplaceFile(file, content, exists);
    // What was written is what the file now holds; anything else is read
    // again next time.
    auto& cache = Cache();
    if (!ok) {
        cache.erase(file);
        return false;
    }
    CachedFile& entry = cache[file];
    entry.stamp = StampOf(file);
    if (pCached == nullptr)
        entry.ini = std::move(fresh);
    entry.content = entry.stamp.size < kAlwaysReadBelow ? std::move(content) : std::string();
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
