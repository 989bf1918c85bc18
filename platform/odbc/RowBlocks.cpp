#include "platform/odbc/RowBlocks.h"

#include "platform/odbc/DBException.h"
#include "platform/odbc/Statement.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kFirstBlockRows = 8;
// A block's buffers take about this many bytes at most.
constexpr std::size_t kBlockBytes = 1u << 20;
constexpr std::size_t kMaxBlockRows = 256;
// A text longer than this is not read at all.
constexpr SQLLEN kMaxTextBytes = SQLLEN(1) << 30;

// Each value of a row starts where its length (an SQLLEN) may lie.
constexpr std::size_t kAlign = alignof(SQLLEN);

std::size_t Aligned(std::size_t n)
{
    return (n + kAlign - 1) / kAlign * kAlign;
}

[[noreturn]] void ThrowTooLong()
{
    throw CDBException(AFX_SQL_ERROR, "A text of the result is too long to read.",
                       "State:HY001,Native:0,Origin:");
}

} // namespace

CRowBlocks::CRowBlocks(SQLHSTMT h, std::vector<Column> columns) : m_h(h)
{
    // One row's values and lengths side by side: the driver writes a row
    // wherever the offset puts it.
    for (const Column& c : columns) {
        Bound b{c, 0, 0};
        b.nData = m_nRowBytes;
        m_nRowBytes += Aligned(static_cast<std::size_t>(std::max<SQLLEN>(c.width, 1)));
        b.nIndicator = m_nRowBytes;
        m_nRowBytes += sizeof(SQLLEN);
        m_bound.push_back(b);
    }
    m_nMaxBlock = std::clamp<std::size_t>(kBlockBytes / std::max<std::size_t>(m_nRowBytes, 1), 1,
                                          kMaxBlockRows);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(m_nRowBytes), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_OFFSET_PTR, &m_nOffset, 0);
    BindAll(std::min(kFirstBlockRows, m_nMaxBlock));
}

void CRowBlocks::BindAll(std::size_t nRows)
{
    // The old buffers go first: never both at once.
    m_data.reset();
    m_data.reset(new char[m_nRowBytes * nRows]);
    m_nBlock = nRows;
    for (const Bound& b : m_bound) {
        const SQLRETURN rc =
            SQLBindCol(m_h, b.spec.column, b.spec.cType, m_data.get() + b.nData, b.spec.width,
                       reinterpret_cast<SQLLEN*>(m_data.get() + b.nIndicator));
        if (!SqlSucceeded(rc))
            ThrowDBException(rc, SQL_HANDLE_STMT, m_h);
    }
}

SQLLEN CRowBlocks::Indicator(std::size_t k, std::size_t r) const
{
    SQLLEN n = 0;
    std::memcpy(&n, m_data.get() + r * m_nRowBytes + m_bound[k].nIndicator, sizeof n);
    return n;
}

const char* CRowBlocks::Cell(std::size_t k, std::size_t r) const
{
    return m_data.get() + r * m_nRowBytes + m_bound[k].nData;
}

bool CRowBlocks::IsCut(std::size_t k, std::size_t r) const
{
    const SQLLEN n = Indicator(k, r);
    return m_bound[k].spec.cType == SQL_C_CHAR &&
           (n == SQL_NO_TOTAL || n >= m_bound[k].spec.width);
}

void CRowBlocks::ReadCutTexts(std::size_t r)
{
    // SQLite's driver, reading a bound column by SQLGetData, writes its
    // length where the column is bound, without the row's offset: the
    // block's first row is kept aside and put back.
    std::unique_ptr<char[]> first;
    for (std::size_t k = 0; k < m_bound.size(); ++k) {
        if (!IsCut(k, r))
            continue;
        if (Indicator(k, r) > kMaxTextBytes)
            ThrowTooLong();
        if (!first) {
            first.reset(new char[m_nRowBytes]);
            std::memcpy(first.get(), m_data.get(), m_nRowBytes);
        }
        WholeText whole{r, k, std::string()};
        SQLRETURN rc = SQL_SUCCESS;
        const bool bRead = ReadColumnText(m_h, m_bound[k].spec.column, whole.text, rc);
        std::memcpy(m_data.get(), first.get(), m_nRowBytes);
        if (!bRead && !SqlSucceeded(rc))
            ThrowDBException(rc, SQL_HANDLE_STMT, m_h);
        m_whole.push_back(std::move(whole));
    }
}

SQLRETURN CRowBlocks::Fetch()
{
    const bool bFull = m_nRows == m_nBlock;
    m_nRows = 0;
    m_whole.clear();
    if (m_bLast)
        return SQL_NO_DATA;
    // Rows keep coming: a larger block, within the budget.
    if (bFull && m_nBlock < m_nMaxBlock)
        BindAll(std::min(m_nBlock * 4, m_nMaxBlock));
    for (std::size_t r = 0; r < m_nBlock; ++r) {
        m_nOffset = r * m_nRowBytes;
        const SQLRETURN rc = SQLFetch(m_h);
        if (rc == SQL_NO_DATA) {
            m_bLast = true;
            break;
        }
        if (!SqlSucceeded(rc)) {
            // The rows before it are handed out with it; it ends the reading.
            m_bLast = true;
            return rc;
        }
        ReadCutTexts(r);
        ++m_nRows;
    }
    return m_nRows == 0 ? SQL_NO_DATA : SQL_SUCCESS;
}

std::string_view CRowBlocks::Value(std::size_t k, std::size_t r) const
{
    const Bound& b = m_bound[k];
    const SQLLEN n = Indicator(k, r);
    if (n == SQL_NULL_DATA)
        return std::string_view();
    const char* cell = Cell(k, r);
    if (b.spec.cType != SQL_C_CHAR)
        return std::string_view(cell, static_cast<std::size_t>(b.spec.width));
    if (IsCut(k, r)) {
        for (const WholeText& whole : m_whole)
            if (whole.row == r && whole.column == k)
                return whole.text;
    }
    return std::string_view(cell, static_cast<std::size_t>(std::min(n, b.spec.width - 1)));
}
