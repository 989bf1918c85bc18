#include "platform/odbc/RowBlocks.h"

#include "platform/odbc/DBException.h"
#include "platform/odbc/Statement.h"

#include <algorithm>

namespace {

constexpr SQLULEN kFirstBlockRows = 8;
// A block's buffers take about this many bytes at most.
constexpr std::size_t kBlockBytes = 1u << 20;
constexpr SQLULEN kMaxBlockRows = 256;
// A column's buffer is never wider: a longer text is read by itself.
constexpr SQLLEN kMaxCellBytes = SQLLEN(64) << 10;
// A text longer than this is not read at all.
constexpr SQLLEN kMaxTextBytes = SQLLEN(1) << 30;

[[noreturn]] void ThrowTooLong()
{
    throw CDBException(AFX_SQL_ERROR, "A text of the result is too long to read.",
                       "State:HY001,Native:0,Origin:");
}

} // namespace

CRowBlocks::CRowBlocks(SQLHSTMT h, std::vector<Column> columns, bool bScrolls)
    : m_h(h), m_bScrolls(bScrolls)
{
    for (const Column& c : columns)
        m_bound.push_back(Bound{c, nullptr, {}, {}});
    m_nMaxBlock = RowsWithinBudget();
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &m_nFetched, 0);
    BindAll(std::min(kFirstBlockRows, m_nMaxBlock));
}

SQLULEN CRowBlocks::RowsWithinBudget() const
{
    std::size_t rowBytes = sizeof(SQLUSMALLINT);
    for (const Bound& b : m_bound)
        rowBytes += static_cast<std::size_t>(b.spec.width) + sizeof(SQLLEN);
    return std::clamp<SQLULEN>(kBlockBytes / rowBytes, 1, kMaxBlockRows);
}

std::size_t CRowBlocks::BoundBytes() const
{
    std::size_t n = m_status.size() * sizeof(SQLUSMALLINT);
    for (const Bound& b : m_bound)
        n += (static_cast<std::size_t>(b.spec.width) + sizeof(SQLLEN)) * m_nBlock;
    return n;
}

void CRowBlocks::Bind(Bound& b)
{
    b.data.reset(new char[static_cast<std::size_t>(b.spec.width) * m_nBlock]);
    b.ind.assign(m_nBlock, 0);
    SQLRETURN rc = SQLBindCol(m_h, b.spec.column, b.spec.cType, b.data.get(), b.spec.width,
                              b.ind.data());
    if (!SqlSucceeded(rc))
        ThrowDBException(rc, SQL_HANDLE_STMT, m_h);
}

void CRowBlocks::BindAll(SQLULEN nRows)
{
    if (!SqlSucceeded(SQLSetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE,
                                     reinterpret_cast<SQLPOINTER>(nRows), 0)))
        nRows = 1;
    // A driver may offer a smaller block (01S02).
    SQLULEN nGiven = 0;
    if (SqlSucceeded(SQLGetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE, &nGiven, 0, nullptr)) &&
        nGiven > 0)
        nRows = nGiven;
    m_nBlock = nRows;
    m_status.assign(m_nBlock, SQL_ROW_NOROW);
    SQLSetStmtAttr(m_h, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0);
    for (Bound& b : m_bound) {
        // The old buffers go first: never both at once.
        b.data.reset();
        Bind(b);
    }
}

bool CRowBlocks::Widen()
{
    bool bWidened = false;
    m_bCut = false;
    for (Bound& b : m_bound) {
        if (b.spec.cType != SQL_C_CHAR)
            continue;
        SQLLEN need = 0;
        for (SQLULEN r = 0; r < m_nFetched; ++r) {
            if (m_status[r] != SQL_ROW_SUCCESS && m_status[r] != SQL_ROW_SUCCESS_WITH_INFO)
                continue;
            if (!IsCut(b, r))
                continue;
            const SQLLEN n = b.ind[r];
            need = std::max(need, n == SQL_NO_TOTAL ? b.spec.width * 2 : n + 1);
        }
        if (need == 0)
            continue;
        if (b.spec.width >= kMaxCellBytes) {
            m_bCut = true;
            continue;
        }
        b.spec.width = std::min(need, kMaxCellBytes);
        bWidened = true;
    }
    return bWidened;
}

bool CRowBlocks::IsCut(const Bound& b, std::size_t r)
{
    const SQLLEN n = b.ind[r];
    return b.spec.cType == SQL_C_CHAR && (n == SQL_NO_TOTAL || n >= b.spec.width);
}

void CRowBlocks::ReadCutTexts()
{
    // Which texts: reading a row by itself fills the first row's buffers.
    std::vector<std::pair<std::size_t, std::size_t>> cut;   // row, column
    for (std::size_t r = 0; r < m_nRows; ++r)
        for (std::size_t k = 0; k < m_bound.size(); ++k)
            if (IsCut(m_bound[k], r)) {
                if (m_bound[k].ind[r] > kMaxTextBytes)
                    ThrowTooLong();
                cut.emplace_back(r, k);
            }
    const SQLULEN nBlock = m_nBlock;
    const SQLULEN nFetched = m_nFetched;
    SQLRETURN rc = SQLSetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    if (!SqlSucceeded(rc))
        ThrowDBException(rc, SQL_HANDLE_STMT, m_h);
    std::size_t nRowAt = static_cast<std::size_t>(-1);
    for (const auto& [r, k] : cut) {
        if (r != nRowAt) {
            rc = SQLFetchScroll(m_h, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(m_nRead + r + 1));
            if (!SqlSucceeded(rc))
                ThrowDBException(rc == SQL_NO_DATA ? SQL_ERROR : rc, SQL_HANDLE_STMT, m_h);
            nRowAt = r;
        }
        std::string text;
        if (!ReadColumnText(m_h, m_bound[k].spec.column, text, rc) && !SqlSucceeded(rc))
            ThrowDBException(rc, SQL_HANDLE_STMT, m_h);
        m_bound[k].whole.emplace_back(r, std::move(text));
    }
    // The block as it was, for its other values.
    rc = SQLSetStmtAttr(m_h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(nBlock), 0);
    if (SqlSucceeded(rc))
        rc = SQLFetchScroll(m_h, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(m_nRead + 1));
    if (!SqlSucceeded(rc))
        ThrowDBException(rc == SQL_NO_DATA ? SQL_ERROR : rc, SQL_HANDLE_STMT, m_h);
    if (m_nFetched != nFetched)
        throw CDBException(AFX_SQL_ERROR, "The rows of the result changed while they were read.",
                           "State:HY000,Native:0,Origin:");
}

SQLRETURN CRowBlocks::Fetch()
{
    m_nRead += m_nRows;
    m_nRows = 0;
    for (Bound& b : m_bound)
        b.whole.clear();
    if (m_bLast)
        return SQL_NO_DATA;
    if (m_nRead > 0 && m_nBlock < m_nMaxBlock)
        BindAll(std::min(m_nBlock * 4, m_nMaxBlock));
    m_nFetched = 0;
    SQLRETURN rc = SQLFetchScroll(m_h, SQL_FETCH_NEXT, 0);
    if (rc == SQL_NO_DATA || !SqlSucceeded(rc))
        return rc;
    // Texts that did not fit: their columns widen, the block takes the rows
    // its budget allows, and it is read again.
    while (Widen()) {
        if (!m_bScrolls) {
            m_bTooNarrow = true;
            return SQL_NO_DATA;
        }
        m_nMaxBlock = RowsWithinBudget();
        BindAll(std::min(m_nBlock, m_nMaxBlock));
        m_nFetched = 0;
        rc = SQLFetchScroll(m_h, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(m_nRead + 1));
        if (!SqlSucceeded(rc))
            return rc == SQL_NO_DATA ? SQL_ERROR : rc;
    }
    m_bLast = m_nFetched < m_nBlock;
    SQLRETURN rcRows = rc;
    for (SQLULEN r = 0; r < m_nFetched; ++r) {
        if (m_status[r] == SQL_ROW_NOROW)
            break;
        if (m_status[r] == SQL_ROW_ERROR) {
            rcRows = SQL_ERROR;
            break;
        }
        ++m_nRows;
    }
    // Texts longer than the widest buffer: each read by itself.
    if (m_bCut) {
        if (!m_bScrolls) {
            m_nRows = 0;
            m_bTooNarrow = true;
            return SQL_NO_DATA;
        }
        ReadCutTexts();
    }
    return rcRows;
}

std::string_view CRowBlocks::WholeText(const Bound& b, std::size_t r) const
{
    for (const auto& [row, text] : b.whole)
        if (row == r)
            return text;
    // Not read (cannot happen once Fetch returned): the part that came.
    return std::string_view(b.data.get() + static_cast<std::size_t>(b.spec.width) * r,
                            static_cast<std::size_t>(b.spec.width) - 1);
}

std::string_view CRowBlocks::Value(std::size_t k, std::size_t r) const
{
    const Bound& b = m_bound[k];
    const SQLLEN n = b.ind[r];
    if (n == SQL_NULL_DATA)
        return std::string_view();
    const char* cell = b.data.get() + static_cast<std::size_t>(b.spec.width) * r;
    if (b.spec.cType != SQL_C_CHAR)
        return std::string_view(cell, static_cast<std::size_t>(b.spec.width));
    if (n == SQL_NO_TOTAL || n >= b.spec.width)
        return WholeText(b, r);
    return std::string_view(cell, static_cast<std::size_t>(n));
}
