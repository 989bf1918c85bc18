#include "platform/profile/PrivateProfile.h"

#include "platform/file/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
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
};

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
    const std::string wanted = Trim(section);
    for (std::size_t i = 0; i < ini.lines.size(); ++i)
        if (ini.lines[i].kind == Line::Section && EqualNoCase(ini.lines[i].name, wanted))
            return long(i);
    return -1;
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
    std::string content;
    bool exists = false;
    if (!ReadFile(file, content, exists))
        return false;
    const IniFile ini = Parse(content);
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

    std::string content;
    bool exists = false;
    if (!ReadFile(file, content, exists) && exists)
        return false;  // never overwrite a file we could not read
    IniFile ini = Parse(content);

    const long s = FindSection(ini, section);
    if (s < 0) {
        Line sec;
        sec.kind = Line::Section;
        sec.name = section;
        sec.text = "[" + section + "]";
        Line kv;
        kv.kind = Line::Key;
        kv.name = key;
        kv.text = key + "=" + value;
        if (!ini.lines.empty() && !Trim(ini.lines.back().text).empty())
            ini.lines.push_back(Line());
        ini.lines.push_back(sec);
        ini.lines.push_back(kv);
        ini.endsWithEol = true;
    } else {
        std::size_t end = 0;
        const long k = FindKey(ini, s, key, end);
        if (k >= 0) {
            Line& l = ini.lines[std::size_t(k)];
            // Keep the stored spelling of the key; rewrite as key=value.
            l.text = l.name + "=" + value;
            l.value = Trim(value);
        } else {
            // After the last non-blank line of the section.
            std::size_t at = end;
            while (at > std::size_t(s) + 1 && Trim(ini.lines[at - 1].text).empty())
                --at;
            Line kv;
            kv.kind = Line::Key;
            kv.name = key;
            kv.text = key + "=" + value;
            ini.lines.insert(ini.lines.begin() + long(at), kv);
            if (at == ini.lines.size() - 1)
                ini.endsWithEol = true;
        }
    }
    const std::string serialised = Serialise(ini);
    return ReplaceFile(file, {serialised});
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
