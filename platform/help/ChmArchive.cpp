/*
 * Finds and reads objects in a compiled help file through chm_lib. The chmFile handle lives in a
 * unique_ptr whose Closer calls chm_close. Find tries an exact resolve first and then a
 * case-insensitive enumeration, and Read goes through Find, so reads ignore case as well.
 * DefaultTopic parses the /#SYSTEM object and falls back to the first HTML page found by
 * enumeration.
 */
#include "platform/help/ChmArchive.h"

#include <chm_lib.h>

#include <cstdint>
#include <strings.h>
#include <vector>

namespace {

struct Search {
    std::string wanted;
    std::string found;
};

// Returning CHM_ENUMERATOR_SUCCESS stops chm_enumerate at the first match, so when stored paths
// differ only in case, the first one enumerated wins.
int MatchNoCase(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* s = static_cast<Search*>(context);
    if (::strcasecmp(ui->path, s->wanted.c_str()) == 0) {
        s->found = ui->path;
        return CHM_ENUMERATOR_SUCCESS;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

bool IsPage(const std::string& p)
{
    const auto ends = [&](const char* ext) {
        const std::string e(ext);
        // Something must come before the extension, so a bare ".htm" is not a page; "/a.HTML"
        // matches because the comparison ignores case.
        return p.size() > e.size() && ::strcasecmp(p.c_str() + p.size() - e.size(), ext) == 0;
    };
    return ends(".htm") || ends(".html");
}

int FirstPage(chmFile*, chmUnitInfo* ui, void* context)
{
    auto* s = static_cast<Search*>(context);
    if (IsPage(ui->path)) {
        s->found = ui->path;
        return CHM_ENUMERATOR_SUCCESS;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

void ChmArchive::Closer::operator()(chmFile* f) const { chm_close(f); }

bool ChmArchive::Open(const std::string& path)
{
    // chm_open runs before reset, so the previous file is closed even when the new one fails;
    // m_path is then cleared, so Path never names a file that is not open.
    m_file.reset(chm_open(path.c_str()));
    m_path = m_file ? path : std::string();
    return m_file != nullptr;
}

std::string ChmArchive::Find(const std::string& path) const
{
    if (!m_file || path.empty() || path.size() > CHM_MAX_PATHLEN)
        return std::string();
    chmUnitInfo ui {};
    if (chm_resolve_object(m_file.get(), path.c_str(), &ui) == CHM_RESOLVE_SUCCESS)
        return ui.path;
    Search s{path, {}};
    chm_enumerate(m_file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, MatchNoCase, &s);
    return s.found;
}

bool ChmArchive::Read(const std::string& path, std::string& content) const
{
    content.clear();
    const std::string stored = Find(path);
    if (stored.empty())
        return false;
    chmUnitInfo ui {};
    if (chm_resolve_object(m_file.get(), stored.c_str(), &ui) != CHM_RESOLVE_SUCCESS)
        return false;
    if (ui.length == 0)
        return true;
    if (ui.length > (64u << 20))  // no help page is this large
        return false;
    std::vector<unsigned char> buf(static_cast<std::size_t>(ui.length));
    const LONGINT64 got = chm_retrieve_object(m_file.get(), &ui, buf.data(), 0,
                                              static_cast<LONGINT64>(ui.length));
    if (got != static_cast<LONGINT64>(ui.length))
        return false;
    content.assign(buf.begin(), buf.end());
    return true;
}

std::string ChmArchive::DefaultTopic() const
{
    if (!m_file)
        return std::string();
    // The system data: a 4-byte version, then records of a 16-bit code, a
    // 16-bit length and the data; code 2 holds the default topic.
    std::string sys;
    if (Read("/#SYSTEM", sys)) {
        std::size_t pos = 4;
        // Example: after the 4-byte version, the bytes 02 00 0A 00 start a record with code 2 and
        // length 10, so the topic is sys[8, 18) and the next record starts at 18.
        while (pos + 4 <= sys.size()) {
            const auto u16 = [&](std::size_t at) {
                return unsigned(static_cast<unsigned char>(sys[at])) |
                       (unsigned(static_cast<unsigned char>(sys[at + 1])) << 8);
            };
            const unsigned code = u16(pos);
            const std::size_t len = u16(pos + 2);
            pos += 4;
            if (pos + len > sys.size())
                break;
            if (code == 2 && len > 0) {
                std::string topic = sys.substr(pos, len);
                // The topic is cut at its first NUL, and a slash is added in front so that
                // "index.htm" becomes "/index.htm", the form Find takes.
                topic = topic.substr(0, topic.find('\0'));
                if (!topic.empty() && topic[0] != '/')
                    topic.insert(topic.begin(), '/');
                // A named topic the archive lacks is skipped, so a later code-2 record or the page
                // enumeration gives the result instead.
                if (!Find(topic).empty())
                    return Find(topic);
            }
            pos += len;
        }
    }
    Search s;
    chm_enumerate(m_file.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, FirstPage, &s);
    return s.found;
}
