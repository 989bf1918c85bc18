// The rows a statement gave a snapshot or a dynaset, kept in memory as the
// record set's members took them: each column's text after the field
// exchange's fix-up (and the number the exchange derived from it, where it
// derives one), beside the text as the driver gave it, which finds the row
// again for an update. A record set reads its rows from here, so moving
// through them asks the driver nothing; its connection keeps the snapshots
// of the statements run on it (CSnapshotCache), so re-opening a statement
// reads no row from the database until something is written through the
// connection, or until the rows are older than a short age and the database
// says it changed since (CDatabase checks; unchanged rows stay the same
// snapshot, so what readers worked out from them stays too).
//
// A snapshot may also be another one's rows in another order (Reordered),
// sharing them: a well read in stored order and put in depth order is held
// once.
//
// Rows are kept in pages of a fixed number of rows, each page's texts
// packed into one buffer, so that the rows of a large result are never
// copied while they are read: a station of 17 columns costs about what the
// driver's own copy of the rows did.
#pragma once

#include "platform/odbc/DBException.h"

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CSnapshot {
public:
    // What a column of the result is; kept so that a record set opened
    // from the snapshot can write rows as one opened on the driver does.
    struct Column {
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT decimalDigits = 0;
        bool padded = false;
        bool bDerived = false;   // a derived number is kept for it
    };

    explicit CSnapshot(std::vector<Column> columns);

    // The rows of another snapshot in another order: row n is rows' row
    // order[n]. The rows are shared, not copied; the new snapshot holds
    // them (and rows itself) for as long as it lives.
    static std::shared_ptr<const CSnapshot> Reordered(const std::shared_ptr<const CSnapshot>& rows,
                                                      std::vector<std::uint32_t> order);

    const std::vector<Column>& Columns() const { return m_columns; }
    std::size_t RowCount() const { return m_nRows; }

    // A cell of a row being added: the member's text (a timestamp's bytes
    // for a date column; none for NULL) and the driver's.
    struct CellValue {
        std::string_view text;
        bool bNull = false;
        std::string_view raw;
    };
    // Adds a row: its cells in column order, and the derived number of each
    // column that keeps one, in column order.
    void AddRow(const CellValue* pCells, const double* pDerived);

    bool IsNull(std::size_t nRow, std::size_t nColumn) const;
    // The member's text (a timestamp's bytes for a date column).
    std::string_view Text(std::size_t nRow, std::size_t nColumn) const;
    // The text as the driver gave it.
    std::string_view Raw(std::size_t nRow, std::size_t nColumn) const;
    // The derived number of the k-th column that keeps one.
    double Derived(std::size_t nRow, std::size_t k) const;

    // The same rows, cell for cell: texts, NULLs, the driver's texts and
    // the derived numbers.
    bool SameRows(const CSnapshot& other) const;

    // One row's cells in column order, for reading a whole row at once.
    struct RowView {
        const void* cells;
        const char* texts;
        const double* derived;
    };
    RowView Row(std::size_t nRow) const;
    static bool IsNull(const RowView& row, std::size_t nColumn)
    {
        return Decode(row.texts, static_cast<const Cell*>(row.cells)[nColumn]).bNull;
    }
    static std::string_view Text(const RowView& row, std::size_t nColumn)
    {
        return Decode(row.texts, static_cast<const Cell*>(row.cells)[nColumn]).text;
    }

    // Reading stopped at RowCount() because of this error: moving onto that
    // row raises it, as fetching it would have.
    std::optional<CDBException> m_failure;

    // The cursor the driver gave.
    unsigned long m_nCursorType = SQL_CURSOR_STATIC;

    // Memory held, roughly: the rows' own and, for rows in another order,
    // the rows they share (which keeping this snapshot keeps too).
    std::size_t Bytes() const;
    // The same less the rows shared with another snapshot.
    std::size_t OwnBytes() const;
    // Gives back memory reserved while the rows were read.
    void Shrink();

private:
    // A cell is where its text is stored in its page's texts: a header,
    // (length << 2 | raw << 1 | NULL) as a number of 7 bits a byte, then the
    // text's bytes; where the fix-up changed the driver's text, that text
    // follows as its length (likewise) and its bytes. A cell that holds
    // what the cell above holds shares its text.
    using Cell = std::uint32_t;
    static constexpr std::size_t kMaxLength = 0x3FFFFFFFu;
    struct Decoded {
        std::string_view text;
        bool bNull;
        bool bRaw;
        const char* end;   // after the text's bytes
    };
    static std::uint64_t ReadLength(const char*& p)
    {
        std::uint64_t n = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto b = static_cast<unsigned char>(*p++);
            n |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80))
                return n;
        }
    }
    static Decoded Decode(const char* texts, Cell cell)
    {
        const char* p = texts + cell;
        const std::uint64_t header = ReadLength(p);
        const auto n = static_cast<std::size_t>(header >> 2);
        return Decoded{std::string_view(p, n), (header & 1) != 0, (header & 2) != 0, p + n};
    }

    // A page of rows: its cells, derived numbers and texts. Pages after
    // the first reserve what a full page takes at once (the texts as many
    // bytes as the page before held, and a little more), so that their
    // buffers are not copied while they fill.
    static constexpr std::size_t kPageShift = 10;
    static constexpr std::size_t kPageRows = std::size_t(1) << kPageShift;
    struct Page {
        std::vector<Cell> cells;
        std::vector<double> derived;
        std::vector<char> texts;
    };
    // The page the next row goes into.
    Page& PageForRow();
    const Cell& CellAt(std::size_t nRow, std::size_t nColumn, const Page*& pPage) const;
    static void Trim(Page& page);

    // The pages the rows are in, and where row nRow is stored there.
    const std::vector<Page>& Pages() const { return m_pBase ? m_pBase->m_pages : m_pages; }
    std::size_t Stored(std::size_t nRow) const { return m_order.empty() ? nRow : m_order[nRow]; }

    std::vector<Column> m_columns;
    std::size_t m_nDerived = 0;
    std::size_t m_nRows = 0;
    std::vector<Page> m_pages;
    // A reordered snapshot: the snapshot whose pages hold its rows, and
    // the row there of each of its rows (m_pages stays empty).
    std::shared_ptr<const CSnapshot> m_pBase;
    std::vector<std::uint32_t> m_order;
};

// When kept rows were last known to be what the database holds, and the
// database's version at that moment (empty when the DBMS tells none); how
// many changes the connection that follows the drawn rows had seen when
// they were read (RowsFollower.h; 0: none known); and whether a write
// through the connection since may have changed them (its table's rows).
struct CRowsChecked {
    std::chrono::steady_clock::time_point at{};
    std::string version;
    std::uint64_t nEpoch = 0;
    bool bWritten = false;
};

// The snapshots of one connection, by statement, each with when it was last
// checked against the database. A snapshot stays findable while a record set
// holds it; small ones are also kept for a while after (the short-lived sets
// of a frame re-open the same statements every time).
class CSnapshotCache {
public:
    // pChecked: when the rows found were last known to be the database's.
    std::shared_ptr<const CSnapshot> Find(const std::string& key,
                                          CRowsChecked* pChecked = nullptr);
    void Keep(const std::string& key, const std::shared_ptr<const CSnapshot>& snapshot,
              const CRowsChecked& checked);
    // The kept rows of key were found to be the database's again.
    void Confirm(const std::string& key, const CRowsChecked& checked);
    // A record set moved on to another statement: the cache keeps the old
    // one no longer by itself.
    void Release(const std::string& key);
    // Every snapshot is to be read again before it is served: something
    // was written through the connection, or the next opens must read the
    // database; those of the statements that read strWritten (all where
    // none is named) are marked written (CRowsChecked::bWritten). They stay
    // findable, for comparing and for a frame that cannot read the
    // database.
    void ForgetChecks(const std::string& strWritten = std::string());
    // Everything goes (the connection closes).
    void Clear();

    // A snapshot up to this size is kept by the cache itself, and all of
    // them together up to the second.
    static constexpr std::size_t kKeepBytes = 1u << 20;
    static constexpr std::size_t kKeepTotalBytes = 32u << 20;

    // The memory of the rows findable here: what the cache keeps by itself
    // (never above kKeepTotalBytes), and what only record sets keep (the
    // sets of the wells shown), each snapshot counted once.
    struct Usage {
        std::size_t nKeptBytes = 0;
        std::size_t nHeldBytes = 0;
    };
    Usage GetUsage() const;

private:
    // Whether the statement of a key reads the table.
    static bool NamesTable(const std::string& key, const std::string& strTable);

    struct Entry {
        std::weak_ptr<const CSnapshot> weak;
        std::shared_ptr<const CSnapshot> strong;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        CRowsChecked checked;
    };
    void Trim();

    std::unordered_map<std::string, Entry> m_entries;
    std::size_t m_nKeptBytes = 0;
    std::uint64_t m_nClock = 0;
    std::uint64_t m_nKeeps = 0;
};
