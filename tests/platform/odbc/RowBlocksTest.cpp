// A result read in blocks of rows within a budget of bytes: a text longer
// than its buffer is read from the row it is in, and the blocks after it
// keep the width the budget gives them.
#include "platform/odbc/RowBlocks.h"
#include "platform/odbc/Statement.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RowBlocksTest : public tvtest::DatabaseTest {};

// Texts of 10 MB and of 300 bytes (wider than their buffer) among a few
// thousand rows, read forward with a cursor that cannot go back: every row
// comes whole and in order, and after the long texts the rows keep coming
// in blocks of many rows, each block within the budget.
TEST_P(RowBlocksTest, LongCellsAreReadFromTheirRowAndTheBlocksKeepTheirWidth)
{
    constexpr int kRows = 3000;
    constexpr int kHuge = 100;
    constexpr std::size_t kBudget = 1u << 20;
    m_db->Exec("CREATE TABLE T_BLOCK (ID INTEGER, TXT TEXT)");
    auto text = [](int i) {
        const std::size_t n = i == kHuge ? 10u << 20 : i % 700 == 7 ? 300 : 0;
        return (n ? std::string(n, char('a' + i % 26)) : std::string("short")) + " #" +
               std::to_string(i);
    };
    // In one statement: a row at a time would take long on PostgreSQL.
    m_db->Exec(m_db->Kind() == tvtest::DbKind::SQLite
                   ? "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                         std::to_string(kRows - 1) +
                         ") INSERT INTO T_BLOCK SELECT i, 'short #' || i FROM s"
                   : "INSERT INTO T_BLOCK SELECT i, 'short #' || i FROM generate_series(0, " +
                         std::to_string(kRows - 1) + ") i");
    for (int i = 0; i < kRows; ++i)
        if (text(i).size() > 20)
            m_db->Exec("UPDATE T_BLOCK SET TXT = ? WHERE ID = " + std::to_string(i), {text(i)});

    StatementGuard stmt;
    ASSERT_TRUE(SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, m_conn->m_hdbc, &stmt.h)));
    std::string sql = "SELECT ID, TXT FROM T_BLOCK ORDER BY ID";
    ASSERT_TRUE(SqlSucceeded(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(sql.data()),
                                           static_cast<SQLINTEGER>(sql.size()))));
    CRowBlocks blocks(stmt.h, {{1, SQL_C_CHAR, 32}, {2, SQL_C_CHAR, 256}});
    int nRow = 0;
    std::vector<std::size_t> afterHuge;   // the rows of each block after the 10 MB text's
    bool bPastHuge = false;
    for (SQLRETURN rc; (rc = blocks.Fetch()) != SQL_NO_DATA;) {
        ASSERT_TRUE(SqlSucceeded(rc));
        EXPECT_LE(blocks.BoundBytes(), kBudget);
        if (bPastHuge)
            afterHuge.push_back(blocks.Rows());
        for (std::size_t r = 0; r < blocks.Rows(); ++r, ++nRow) {
            ASSERT_EQ(blocks.Value(0, r), std::to_string(nRow));
            ASSERT_TRUE(blocks.Value(1, r) == text(nRow)) << "row " << nRow;
            bPastHuge = bPastHuge || nRow == kHuge;
        }
    }
    EXPECT_EQ(nRow, kRows);
    ASSERT_GT(afterHuge.size(), 2u);
    // Every block but the last is full, of as many rows as any block.
    for (std::size_t k = 0; k + 1 < afterHuge.size(); ++k)
        EXPECT_GE(afterHuge[k], 200u) << "block " << k << " after the long text";
}

INSTANTIATE_TEST_SUITE_P(Db, RowBlocksTest, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
