// A statement's result read in blocks of rows with its columns bound: the
// driver copies a block of rows at a time into buffers of ours, in place of
// a call per column and row. Blocks start small (most statements give a few
// rows) and grow while rows keep coming, within a budget of bytes: SQLite's
// driver fills every bound cell to its buffer's size, so a block costs its
// buffers' size whatever its texts hold. A text longer than its column's
// buffer widens the column, up to a limit, and the block is read again with
// as many rows as the budget then allows; a text longer than that limit is
// read by itself, in parts, from its row alone.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CRowBlocks {
public:
    // A result column to read: its number, the C type it is read as
    // (SQL_C_CHAR or SQL_C_TYPE_TIMESTAMP) and the bytes a value takes at
    // first.
    struct Column {
        SQLUSMALLINT column = 0;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLLEN width = 0;
    };

    // h: a statement that ran and has a result; the columns are bound to
    // it here. bScrolls: its cursor can go back to read a block, or a row,
    // again.
    CRowBlocks(SQLHSTMT h, std::vector<Column> columns, bool bScrolls);

    // Reads the next block. SQL_NO_DATA at the end; a failure's code once
    // the rows before it are handed out (SQL_ERROR for a row the driver
    // could not give); else success. Rows() are the block's rows that came.
    // Throws CDBException for a text too long to read, or one that could
    // not be read again by itself.
    SQLRETURN Fetch();
    std::size_t Rows() const { return m_nRows; }
    // A text did not fit its buffer and the cursor cannot go back: reading
    // ended (Fetch gave SQL_NO_DATA); the statement must be read again with
    // a cursor that scrolls.
    bool TooNarrow() const { return m_bTooNarrow; }

    // The value of the k-th column (in the order given) of row r of the
    // block: NULL, or its bytes.
    bool IsNull(std::size_t k, std::size_t r) const { return m_bound[k].ind[r] == SQL_NULL_DATA; }
    std::string_view Value(std::size_t k, std::size_t r) const;

    // The bytes the bound buffers take now: what a block costs.
    std::size_t BoundBytes() const;

private:
    struct Bound {
        Column spec;
        std::unique_ptr<char[]> data;   // the driver fills it; never read unfilled
        std::vector<SQLLEN> ind;
        // The texts of this block longer than the buffer: row, whole text.
        std::vector<std::pair<std::size_t, std::string>> whole;
    };
    void BindAll(SQLULEN nRows);
    void Bind(Bound& b);
    // The rows a block may have with the columns' present widths.
    SQLULEN RowsWithinBudget() const;
    // Widens the columns whose texts did not fit, up to the limit; false
    // when none widened. Notes whether a text is cut even at the limit.
    bool Widen();
    static bool IsCut(const Bound& b, std::size_t r);
    // Reads the cut texts whole, each row by itself, then the block again.
    void ReadCutTexts();
    std::string_view WholeText(const Bound& b, std::size_t r) const;

    SQLHSTMT m_h;
    std::vector<Bound> m_bound;
    SQLULEN m_nBlock = 0;
    SQLULEN m_nMaxBlock = 1;
    SQLULEN m_nFetched = 0;
    std::vector<SQLUSMALLINT> m_status;
    std::size_t m_nRows = 0;
    std::size_t m_nRead = 0;   // rows of the blocks before
    bool m_bLast = false;      // the last block came short: no more rows
    bool m_bScrolls = true;
    bool m_bTooNarrow = false;
    bool m_bCut = false;       // the block holds a text longer than the widest buffer
};
