#include "platform/odbc/RowBlocks.h"

#include "platform/odbc/DBException.h"

#include <algorithm>

namespace {

constexpr SQLULEN kFirstBlockRows = 8;
// Blocks grow up to about this many bytes of rows at a time.
constexpr std::size_t kBlockBytes = 1u << 20;
constexpr SQLULEN kMaxBlockRows = 256;
// A text longer than this is not read at all (the driver's own limit is far
// below it).
constexpr SQLLEN kMaxTextBytes = SQLLEN(1) << 30;

} // namespace

CRowBlocks::CRowBlocks(SQLHSTMT h, std::vector<Column> columns, bool bScrolls)
    : m_h(h), m_bScrolls(bScrolls)
{
    std::size_t rowBytes = 0;
    for (const Column& c : columns) {
        m_bound.push_back(Bound{c, nullptr, {}});
        rowBytes += static_cast<std::size_t>(c.width) + sizeof(SQLLEN);
    }
    m_nMaxBlock = std::clamp<SQLULEN>(kBlockBytes / std::max<std::size_t>(rowBytes, 1), 1,
                                      kMaxBlockRows);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &m_nFetched, 0);
    BindAll(std::min(kFirstBlockRows, m_nMaxBlock));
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
    for (Bound& b : m_bound)
        Bind(b);
}

bool CRowBlocks::Widen()
{
    bool bWidened = false;
    for (Bound& b : m_bound) {
        if (b.spec.cType != SQL_C_CHAR)
            continue;
        SQLLEN need = 0;
        for (SQLULEN r = 0; r < m_nFetched; ++r) {
            if (m_status[r] != SQL_ROW_SUCCESS && m_status[r] != SQL_ROW_SUCCESS_WITH_INFO)
                continue;
            const SQLLEN n = b.ind[r];
            if (n == SQL_NULL_DATA)
                continue;
            if (n == SQL_NO_TOTAL)
                need = std::max(need, b.spec.width * 2);
            else if (n >= b.spec.width)
                need = std::max(need, n + 1);
        }
        if (need == 0)
            continue;
        if (need > kMaxTextBytes)
            throw CDBException(AFX_SQL_ERROR, "A text of the result is too long to read.",
                               "State:HY001,Native:0,Origin:");
        b.spec.width = need;
        Bind(b);
        bWidened = true;
    }
    return bWidened;
}

SQLRETURN CRowBlocks::Fetch()
{
    m_nRead += m_nRows;
    m_nRows = 0;
    if (m_bLast)
        return SQL_NO_DATA;
    if (m_nRead > 0 && m_nBlock < m_nMaxBlock)
        BindAll(std::min(m_nBlock * 4, m_nMaxBlock));
    m_nFetched = 0;
    SQLRETURN rc = SQLFetchScroll(m_h, SQL_FETCH_NEXT, 0);
    if (rc == SQL_NO_DATA || !SqlSucceeded(rc))
        return rc;
    // Texts that did not fit: their columns widen and the block is read again.
    while (Widen()) {
        if (!m_bScrolls) {
            m_bTooNarrow = true;
            return SQL_NO_DATA;
        }
        m_nFetched = 0;
        rc = SQLFetchScroll(m_h, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(m_nRead + 1));
        if (!SqlSucceeded(rc))
            return rc == SQL_NO_DATA ? SQL_ERROR : rc;
    }
    m_bLast = m_nFetched < m_nBlock;
    for (SQLULEN r = 0; r < m_nFetched; ++r) {
        if (m_status[r] == SQL_ROW_NOROW)
            break;
        if (m_status[r] == SQL_ROW_ERROR)
            return SQL_ERROR;
        ++m_nRows;
    }
    return rc;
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
    return std::string_view(cell, static_cast<std::size_t>(n));
}
