#include "platform/odbc/Snapshot.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <limits>
#include <unordered_set>

namespace {

// Memory about to be filled is made resident in one call, not one fault at
// a time as the rows are written (a large result fills hundreds of MB, and
// a fault costs far more than the bytes it brings). Where the system cannot
// (before Linux 5.14), the pages come at first write as ever.
void MakeResident(void* p, std::size_t nBytes)
{
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t nPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = (start + nPage - 1) & ~(nPage - 1);
    const std::uintptr_t end = (start + nBytes) & ~(nPage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)nBytes;
#endif
}

} // namespace

CSnapshot::CSnapshot(std::vector<Column> columns) : m_columns(std::move(columns))
{
    for (const Column& c : m_columns)
        if (c.bDerived)
            ++m_nDerived;
}

std::shared_ptr<const CSnapshot> CSnapshot::Reordered(const std::shared_ptr<const CSnapshot>& rows,
                                                       std::vector<std::uint32_t> order)
{
    auto reordered = std::make_shared<CSnapshot>(rows->m_columns);
    reordered->m_pBase = rows->m_pBase ? rows->m_pBase : rows;
    if (rows->m_pBase)
        for (std::uint32_t& n : order)
            n = static_cast<std::uint32_t>(rows->Stored(n));
    reordered->m_order = std::move(order);
    reordered->m_nRows = reordered->m_order.size();
    reordered->m_failure = rows->m_failure;
    reordered->m_nCursorType = rows->m_nCursorType;
    return reordered;
}

namespace {

// A length as a number of 7 bits a byte, at p; after it.
char* PutLength(char* p, std::uint64_t n)
{
    while (n >= 0x80) {
        *p++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *p++ = static_cast<char>(n);
    return p;
}

// The most bytes PutLength writes for a length of a cell (below 2^32).
constexpr std::size_t kLengthBytes = 5;

} // namespace

void CSnapshot::Trim(Page& page)
{
    // Buffers that grew by doubling may hold up to twice what they keep.
    if (page.cells.capacity() > page.cells.size())
        page.cells.shrink_to_fit();
    if (page.derived.capacity() > page.derived.size())
        page.derived.shrink_to_fit();
    if (page.texts.capacity() - page.texts.size() > page.texts.size() / 8)
        page.texts.shrink_to_fit();
}

CSnapshot::Page& CSnapshot::PageForRow()
{
    if (m_nRows % kPageRows == 0) {
        // The row starts a new page.
        std::size_t nTextBytes = 0;
        if (!m_pages.empty()) {
            Trim(m_pages.back());
            nTextBytes = m_pages.back().texts.size();
        }
        m_pages.emplace_back();
        Page& page = m_pages.back();
        if (m_pages.size() > 1) {
            page.cells.reserve(kPageRows * m_columns.size());
            page.derived.reserve(kPageRows * m_nDerived);
            page.texts.reserve(nTextBytes + nTextBytes / 16);
            MakeResident(page.cells.data(), page.cells.capacity() * sizeof(Cell));
            MakeResident(page.derived.data(), page.derived.capacity() * sizeof(double));
            MakeResident(page.texts.data(), page.texts.capacity());
        }
    }
    return m_pages.back();
}

void CSnapshot::AddRow(const CellValue* pCells, const double* pDerived)
{
    const std::size_t nColumns = m_columns.size();
    // The most the row's texts take: each text, the driver's where it
    // differs, and their lengths.
    std::size_t nNeed = 0;
    for (std::size_t i = 0; i < nColumns; ++i) {
        const CellValue& c = pCells[i];
        if (c.text.size() > kMaxLength || c.raw.size() > kMaxLength)
            throw CDBException(AFX_SQL_ERROR, "A text of the result is too long to keep in memory.",
                               "State:HY001,Native:0,Origin:");
        nNeed += c.text.size() + kLengthBytes;
        if (!c.bNull && c.raw != c.text)
            nNeed += c.raw.size() + kLengthBytes;
    }
    Page& page = PageForRow();
    std::vector<char>& texts = page.texts;
    // Every text stored in a page can be reached with a cell's offset.
    if (texts.size() + nNeed > std::numeric_limits<Cell>::max())
        throw CDBException(AFX_SQL_ERROR, "The result is too large to keep in memory.",
                           "State:HY001,Native:0,Origin:");
    // A row longer than the page's room grows it by itself and as much
    // again as the page held, not by doubling the row too: a long text
    // among short ones is then held about once.
    if (nNeed > texts.capacity() - texts.size() && nNeed > texts.capacity())
        texts.reserve(texts.size() * 2 + nNeed + 4096);
    std::vector<Cell>& cells = page.cells;
    if (cells.capacity() - cells.size() < nColumns)
        cells.reserve(std::max(cells.capacity() * 2, cells.size() + nColumns));
    // The row above, in this page; its cells stay where they are while
    // this row's are added (the room was made above).
    const Cell* pAbove = cells.size() >= nColumns ? cells.data() + cells.size() - nColumns : nullptr;

    const std::size_t nStart = texts.size();
    texts.resize(nStart + nNeed);
    char* const base = texts.data();
    char* p = base + nStart;
    for (std::size_t i = 0; i < nColumns; ++i) {
        const CellValue& c = pCells[i];
        const bool bRaw = !c.bNull && c.raw != c.text;
        // A column often holds the same text row after row (the UWI, the
        // survey ID, flags): the row above's copy is shared.
        if (!bRaw && pAbove) {
            const Decoded d = Decode(base, pAbove[i]);
            if (!d.bRaw && d.bNull == c.bNull && d.text == c.text) {
                cells.push_back(pAbove[i]);
                continue;
            }
        }
        cells.push_back(static_cast<Cell>(p - base));
        p = PutLength(p, (std::uint64_t(c.text.size()) << 2) | (bRaw ? 2u : 0u) |
                             (c.bNull ? 1u : 0u));
        if (!c.text.empty())
            std::memcpy(p, c.text.data(), c.text.size());
        p += c.text.size();
        if (bRaw) {
            // Most texts come through the fix-up unchanged: stored once.
            p = PutLength(p, c.raw.size());
            if (!c.raw.empty())
                std::memcpy(p, c.raw.data(), c.raw.size());
            p += c.raw.size();
        }
    }
    texts.resize(static_cast<std::size_t>(p - base));
    if (m_nDerived > 0)
        page.derived.insert(page.derived.end(), pDerived, pDerived + m_nDerived);
    ++m_nRows;
}

const CSnapshot::Cell& CSnapshot::CellAt(std::size_t nRow, std::size_t nColumn,
                                         const Page*& pPage) const
{
    const std::size_t nStored = Stored(nRow);
    pPage = &Pages()[nStored >> kPageShift];
    return pPage->cells[(nStored & (kPageRows - 1)) * m_columns.size() + nColumn];
}

bool CSnapshot::IsNull(std::size_t nRow, std::size_t nColumn) const
{
    const Page* pPage = nullptr;
    const Cell& c = CellAt(nRow, nColumn, pPage);
    return Decode(pPage->texts.data(), c).bNull;
}

std::string_view CSnapshot::Text(std::size_t nRow, std::size_t nColumn) const
{
    const Page* pPage = nullptr;
    const Cell& c = CellAt(nRow, nColumn, pPage);
    return Decode(pPage->texts.data(), c).text;
}

std::string_view CSnapshot::Raw(std::size_t nRow, std::size_t nColumn) const
{
    const Page* pPage = nullptr;
    const Cell& c = CellAt(nRow, nColumn, pPage);
    const Decoded d = Decode(pPage->texts.data(), c);
    if (d.bNull)
        return std::string_view();
    if (!d.bRaw)
        return d.text;
    const char* p = d.end;
    const auto n = static_cast<std::size_t>(ReadLength(p));
    return std::string_view(p, n);
}

double CSnapshot::Derived(std::size_t nRow, std::size_t k) const
{
    const std::size_t nStored = Stored(nRow);
    const Page& page = Pages()[nStored >> kPageShift];
    return page.derived[(nStored & (kPageRows - 1)) * m_nDerived + k];
}

bool CSnapshot::SameRows(const CSnapshot& other) const
{
    if (m_nRows != other.m_nRows || m_columns.size() != other.m_columns.size() ||
        m_nDerived != other.m_nDerived)
        return false;
    const std::size_t nColumns = m_columns.size();
    for (std::size_t nRow = 0; nRow < m_nRows; ++nRow) {
        const RowView a = Row(nRow);
        const RowView b = other.Row(nRow);
        for (std::size_t c = 0; c < nColumns; ++c) {
            if (IsNull(a, c) != IsNull(b, c) || Text(a, c) != Text(b, c) ||
                Raw(nRow, c) != other.Raw(nRow, c))
                return false;
        }
        // Derived numbers come from the texts, but a NaN never equals
        // itself: compared as bits.
        if (m_nDerived > 0 &&
            std::memcmp(a.derived, b.derived, m_nDerived * sizeof(double)) != 0)
            return false;
    }
    return true;
}

CSnapshot::RowView CSnapshot::Row(std::size_t nRow) const
{
    const std::size_t nStored = Stored(nRow);
    const Page& page = Pages()[nStored >> kPageShift];
    const std::size_t nInPage = nStored & (kPageRows - 1);
    return RowView{page.cells.data() + nInPage * m_columns.size(), page.texts.data(),
                   page.derived.data() + nInPage * m_nDerived};
}

std::size_t CSnapshot::Bytes() const
{
    return m_pBase ? OwnBytes() + m_pBase->Bytes() : OwnBytes();
}

std::size_t CSnapshot::OwnBytes() const
{
    if (m_pBase)
        return sizeof *this + m_order.capacity() * sizeof(std::uint32_t);
    std::size_t n = sizeof *this + m_pages.capacity() * sizeof(Page);
    for (const Page& page : m_pages)
        n += page.cells.capacity() * sizeof(Cell) + page.derived.capacity() * sizeof(double) +
             page.texts.capacity();
    return n;
}

void CSnapshot::Shrink()
{
    if (!m_pages.empty())
        Trim(m_pages.back());
    m_pages.shrink_to_fit();
}

// --- CSnapshotCache ------------------------------------------------------

std::shared_ptr<const CSnapshot> CSnapshotCache::Find(const std::string& key,
                                                      CRowsChecked* pChecked)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    std::shared_ptr<const CSnapshot> snapshot = it->second.weak.lock();
    if (!snapshot) {
        m_entries.erase(it);
        return nullptr;
    }
    it->second.lastUse = ++m_nClock;
    if (pChecked)
        *pChecked = it->second.checked;
    return snapshot;
}

void CSnapshotCache::Keep(const std::string& key, const std::shared_ptr<const CSnapshot>& snapshot,
                          const CRowsChecked& checked)
{
    Release(key);
    Entry& entry = m_entries[key];
    entry.weak = snapshot;
    entry.bytes = snapshot->Bytes();
    entry.lastUse = ++m_nClock;
    entry.checked = checked;
    if (entry.bytes <= kKeepBytes) {
        entry.strong = snapshot;
        m_nKeptBytes += entry.bytes;
    }
    Trim();
}

void CSnapshotCache::Confirm(const std::string& key, const CRowsChecked& checked)
{
    const auto it = m_entries.find(key);
    if (it != m_entries.end())
        it->second.checked = checked;
}

void CSnapshotCache::Release(const std::string& key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.strong)
        return;
    it->second.strong.reset();
    m_nKeptBytes -= it->second.bytes;
}

CSnapshotCache::Usage CSnapshotCache::GetUsage() const
{
    Usage usage;
    usage.nKeptBytes = m_nKeptBytes;
    // Rows that read the same under two statements are one snapshot, kept
    // by the cache when it keeps them under either.
    std::unordered_set<const CSnapshot*> counted;
    for (const auto& [key, entry] : m_entries)
        if (entry.strong)
            counted.insert(entry.strong.get());
    for (const auto& [key, entry] : m_entries) {
        const std::shared_ptr<const CSnapshot> snapshot = entry.weak.lock();
        if (snapshot && counted.insert(snapshot.get()).second)
            usage.nHeldBytes += snapshot->OwnBytes();
    }
    return usage;
}

void CSnapshotCache::ForgetChecks(const std::string& strWritten)
{
    // When the rows were read stays known to the connection that follows
    // the drawn rows.
    for (auto& [key, entry] : m_entries) {
        entry.checked.at = {};
        entry.checked.version.clear();
        if (strWritten.empty() || NamesTable(key, strWritten))
            entry.checked.bWritten = true;
    }
}

bool CSnapshotCache::NamesTable(const std::string& key, const std::string& strTable)
{
    // The statement follows the key's first line; the table is a word of it
    // (a statement of several tables counts for each).
    const std::size_t nStatement = key.find('\n');
    if (nStatement == std::string::npos)
        return true;
    auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '"';
    };
    for (std::size_t i = nStatement + 1; i + strTable.size() <= key.size(); ++i) {
        if (strncasecmp(key.c_str() + i, strTable.c_str(), strTable.size()) != 0)
            continue;
        const std::size_t end = i + strTable.size();
        if (!isWordChar(key[i - 1]) && (end == key.size() || !isWordChar(key[end])))
            return true;
    }
    return false;
}

void CSnapshotCache::Clear()
{
    m_entries.clear();
    m_nKeptBytes = 0;
}

void CSnapshotCache::Trim()
{
    // Now and then the entries no set holds any more go; the oldest kept
    // ones go when they are over budget.
    if (++m_nKeeps % 256 == 0) {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!it->second.strong && it->second.weak.expired())
                it = m_entries.erase(it);
            else
                ++it;
        }
    }
    while (m_nKeptBytes > kKeepTotalBytes) {
        Entry* oldest = nullptr;
        for (auto& [key, entry] : m_entries)
            if (entry.strong && (!oldest || entry.lastUse < oldest->lastUse))
                oldest = &entry;
        if (!oldest)
            break;
        oldest->strong.reset();
        m_nKeptBytes -= oldest->bytes;
    }
}
