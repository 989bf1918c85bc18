// A statement the frames draw, described so that another connection can run
// it again and keep its rows exactly as the record set that drew it keeps
// them: the same statement, the same columns taken the same way, the same
// key (RowsFollower.h).
#pragma once

#include "platform/odbc/FieldExchange.h"
#include "platform/odbc/Recordset.h"
#include "platform/odbc/Snapshot.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct CFollowedStatement {
    // The key of its kept rows on the connection that draws them, and what
    // that key names as the record set's kind.
    std::string key;
    std::string kind;
    // The table (or a whole SELECT), the filter and the sort.
    std::string source;
    std::string filter;
    std::string sort;
    // Its columns as the record set's exchange named them.
    struct Column {
        std::string name;
        bool bDate = false;
        int nMaxLength = 255;
        bool bTrimsEnd = false;
        DeriveNumber derive = nullptr;
    };
    std::vector<Column> columns;
    // The rows the drawing connection keeps for it (none when it keeps
    // none), and how many changes the follower had seen when they were read
    // (0: not known).
    std::shared_ptr<const CSnapshot> rows;
    std::uint64_t nEpoch = 0;
};

// A record set of a followed statement on another connection: it binds the
// columns the description names to members of its own and keeps its rows
// under the drawing connection's key.
class CFollowedStatementSet : public CRecordset {
public:
    CFollowedStatementSet(CDatabase* pDatabase, const CFollowedStatement& statement);

    std::string GetDefaultSQL() override { return m_statement.source; }
    void DoFieldExchange(CFieldExchange* pFX) override;
    std::string KeptRowsKind() const override { return m_statement.kind; }

    // The key its rows are kept under, once bound: the description's, unless
    // the statement came out otherwise on this connection.
    std::string BoundKey();
    // The rows the statement gives now, read from the database. In pieces
    // (SQLite, no sort): each piece its own statement that ends within
    // about piece's time, so that another program's commit waits for at
    // most one piece. Throws CDBException; a reading broken off by an error
    // has its failure set.
    std::shared_ptr<const CSnapshot> ReadNow(bool bInPieces, std::chrono::milliseconds piece);
    // The rows of its statement without the ORDER BY (unsorted) put in its
    // order in memory, where every database gives that one order; null
    // where it may not, or where the sort is not one memory does.
    std::shared_ptr<const CSnapshot> InOrder(const std::shared_ptr<const CSnapshot>& unsorted);

private:
    const CFollowedStatement m_statement;
    // The members the columns are bound to (a deque: they never move).
    std::deque<std::string> m_texts;
    std::deque<TIMESTAMP_STRUCT> m_dates;
    std::deque<double> m_numbers;
};
