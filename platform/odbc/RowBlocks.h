// A statement's result read in blocks of rows with its columns bound: the
// driver copies each row's values into the block's buffers of ours, in
// place of a call per column and row. Blocks start small (most statements
// give a few rows) and grow while rows keep coming, within a budget of
// bytes: SQLite's driver fills every bound cell to its buffer's size, so a
// block costs its buffers' size whatever its texts hold.
//
// A row comes into the block by itself, the cursor standing on it: a text
// longer than its column's buffer (SQLite keeps any text in any column,
// whatever width the column declares) is then read whole from that row, at
// once, without going back to it. No cursor has to scroll, the statement
// runs once, and one long text costs its own length: the buffers keep the
// width the budget gives them, whatever the texts before.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CRowBlocks {
public:
    // A result column to read: its number, the C type it is read as
    // (SQL_C_CHAR or SQL_C_TYPE_TIMESTAMP) and the bytes its buffer holds.
    struct Column {
        SQLUSMALLINT column = 0;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLLEN width = 0;
    };

    // h: a statement that ran and has a result; the columns are bound to
    // it here.
    CRowBlocks(SQLHSTMT h, std::vector<Column> columns);

    // Reads the next block. SQL_NO_DATA at the end; a failure's code once
    // the rows before it are handed out; else success. Rows() are the
    // block's rows that came. Throws CDBException for a text too long to
    // read, or one that could not be read.
    SQLRETURN Fetch();
    std::size_t Rows() const { return m_nRows; }
    // The rows the block's buffers hold.
    std::size_t BlockRows() const { return m_nBlock; }

    // The value of the k-th column (in the order given) of row r of the
    // block: NULL, or its bytes.
    bool IsNull(std::size_t k, std::size_t r) const { return Indicator(k, r) == SQL_NULL_DATA; }
    std::string_view Value(std::size_t k, std::size_t r) const;

    // The bytes the bound buffers take now: what a block costs.
    std::size_t BoundBytes() const { return m_nBlock * m_nRowBytes; }

private:
    struct Bound {
        Column spec;
        std::size_t nData = 0;        // where its value lies in a row
        std::size_t nIndicator = 0;   // where its length lies in a row
    };
    // A text longer than its buffer, read whole.
    struct WholeText {
        std::size_t row = 0;
        std::size_t column = 0;
        std::string text;
    };
    // (Re)binds the columns to buffers of nRows rows.
    void BindAll(std::size_t nRows);
    SQLLEN Indicator(std::size_t k, std::size_t r) const;
    const char* Cell(std::size_t k, std::size_t r) const;
    bool IsCut(std::size_t k, std::size_t r) const;
    // Reads the texts of row r that did not fit, from the row the cursor
    // stands on.
    void ReadCutTexts(std::size_t r);

    SQLHSTMT m_h;
    std::vector<Bound> m_bound;
    std::size_t m_nRowBytes = 0;
    std::size_t m_nMaxBlock = 1;
    std::size_t m_nBlock = 0;
    std::unique_ptr<char[]> m_data;   // the driver fills it; never read unfilled
    // Where the driver puts the row it fetches: the row's place in the block.
    SQLULEN m_nOffset = 0;
    std::vector<WholeText> m_whole;
    std::size_t m_nRows = 0;
    bool m_bLast = false;   // no rows after this block
};
