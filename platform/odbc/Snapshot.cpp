#include "platform/odbc/Snapshot.h"

#include <algorithm>
#include <limits>

CSnapshot::CSnapshot(std::vector<Column> columns) : m_columns(std::move(columns))
{
    for (const Column& c : m_columns)
        if (c.bDerived)
            ++m_nDerived;
}

std::uint32_t CSnapshot::Store(std::string_view text)
{
    if (m_texts.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw CDBException(AFX_SQL_ERROR, "The result is too large to keep in memory.",
                           "State:HY001,Native:0,Origin:");
    const auto offset = static_cast<std::uint32_t>(m_texts.size());
    m_texts.insert(m_texts.end(), text.begin(), text.end());
    return offset;
}

void CSnapshot::AddCell(std::string_view text, bool bNull, std::string_view raw)
{
    Cell cell{};
    cell.textOffset = Store(text);
    cell.textLength = static_cast<std::uint32_t>(text.size());
    if (bNull) {
        cell.rawOffset = cell.textOffset;
        cell.rawLength = -1;
    } else if (raw == text) {
        // Most texts come through the fix-up unchanged: stored once.
        cell.rawOffset = cell.textOffset;
        cell.rawLength = static_cast<std::int32_t>(cell.textLength);
    } else {
        cell.rawOffset = Store(raw);
        cell.rawLength = static_cast<std::int32_t>(raw.size());
    }
    m_cells.push_back(cell);
    if (++m_nCellsInRow == m_columns.size()) {
        m_nCellsInRow = 0;
        ++m_nRows;
    }
}

void CSnapshot::AddDerived(double dValue)
{
    m_derived.push_back(dValue);
}

bool CSnapshot::IsNull(std::size_t nRow, std::size_t nColumn) const
{
    return m_cells[nRow * m_columns.size() + nColumn].rawLength < 0;
}

std::string_view CSnapshot::Text(std::size_t nRow, std::size_t nColumn) const
{
    const Cell& c = m_cells[nRow * m_columns.size() + nColumn];
    return std::string_view(m_texts.data() + c.textOffset, c.textLength);
}

std::string_view CSnapshot::Raw(std::size_t nRow, std::size_t nColumn) const
{
    const Cell& c = m_cells[nRow * m_columns.size() + nColumn];
    if (c.rawLength < 0)
        return std::string_view();
    return std::string_view(m_texts.data() + c.rawOffset, static_cast<std::size_t>(c.rawLength));
}

double CSnapshot::Derived(std::size_t nRow, std::size_t k) const
{
    return m_derived[nRow * m_nDerived + k];
}

CSnapshot::RowView CSnapshot::Row(std::size_t nRow) const
{
    return RowView{m_cells.data() + nRow * m_columns.size(), m_texts.data(),
                   m_derived.data() + nRow * m_nDerived};
}


const CSnapshot::PackedNumber*
CSnapshot::Packed(const std::vector<std::pair<std::size_t, std::size_t>>& columns) const
{
    if (columns != m_packedColumns || m_packed.size() != m_nRows * columns.size()) {
        m_packedColumns = columns;
        ++m_nPackedGeneration;
        m_packed.clear();
        m_packed.reserve(m_nRows * columns.size());
        for (std::size_t nRow = 0; nRow < m_nRows; ++nRow) {
            const RowView row = Row(nRow);
            for (const auto& [nColumn, nDerived] : columns)
                m_packed.push_back(PackedNumber{row.derived[nDerived], Text(row, nColumn).empty(),
                                                IsNull(row, nColumn)});
        }
    }
    return m_packed.data();
}

std::size_t CSnapshot::Bytes() const
{
    return sizeof *this + m_cells.capacity() * sizeof(Cell) +
           m_derived.capacity() * sizeof(double) + m_texts.capacity();
}

void CSnapshot::Shrink()
{
    m_cells.shrink_to_fit();
    m_derived.shrink_to_fit();
    m_texts.shrink_to_fit();
}

// --- CSnapshotCache ------------------------------------------------------

std::shared_ptr<const CSnapshot> CSnapshotCache::Find(const std::string& key)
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
    return snapshot;
}

void CSnapshotCache::Keep(const std::string& key, const std::shared_ptr<const CSnapshot>& snapshot)
{
    Release(key);
    Entry& entry = m_entries[key];
    entry.weak = snapshot;
    entry.bytes = snapshot->Bytes();
    entry.lastUse = ++m_nClock;
    if (entry.bytes <= kKeepBytes) {
        entry.strong = snapshot;
        m_nKeptBytes += entry.bytes;
    }
    Trim();
}

void CSnapshotCache::Release(const std::string& key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || !it->second.strong)
        return;
    it->second.strong.reset();
    m_nKeptBytes -= it->second.bytes;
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
