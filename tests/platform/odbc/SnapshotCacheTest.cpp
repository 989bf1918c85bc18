// The connection's cache of kept rows and what they take: small results are
// kept by the cache itself within its budget, the least recently used let go
// first; a large one only while someone (a record set) holds it; and the
// memory of rows shared by two statements, or by rows in another order, is
// counted once.
#include "platform/odbc/Snapshot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Rows of one text column, a different text of 1,000 characters in each,
// about nBytes in all.
std::shared_ptr<CSnapshot> Rows(std::size_t nBytes)
{
    constexpr std::size_t kLength = 1000;
    CSnapshot::Column column;
    column.columnSize = kLength;
    auto rows = std::make_shared<CSnapshot>(std::vector<CSnapshot::Column>{column});
    for (std::size_t n = 0; n < nBytes / kLength; ++n) {
        std::string text = std::to_string(n);
        text.resize(kLength, 'x');
        const CSnapshot::CellValue cell{text, false, text};
        rows->AddRow(&cell, nullptr);
    }
    rows->Shrink();
    return rows;
}

std::string Key(int n)
{
    return "SELECT " + std::to_string(n);
}

}  // namespace

TEST(SnapshotCache, SmallRowsAreKeptWithinTheBudgetTheLeastUsedLetGoFirst)
{
    CSnapshotCache cache;
    const std::size_t nEach = CSnapshotCache::kKeepBytes / 2;
    // Twice what the budget holds, each kept by the cache alone; the first
    // statement is read again after every other one.
    const int nStatements = static_cast<int>(2 * CSnapshotCache::kKeepTotalBytes / nEach);
    for (int n = 0; n < nStatements; ++n) {
        cache.Keep(Key(n), Rows(nEach), CRowsChecked());
        ASSERT_NE(cache.Find(Key(0)), nullptr) << n;
        const CSnapshotCache::Usage usage = cache.GetUsage();
        EXPECT_LE(usage.nKeptBytes, CSnapshotCache::kKeepTotalBytes) << n;
        EXPECT_EQ(usage.nHeldBytes, 0u) << n;
    }
    EXPECT_GT(cache.GetUsage().nKeptBytes, CSnapshotCache::kKeepTotalBytes - 2 * nEach);
    EXPECT_NE(cache.Find(Key(nStatements - 1)), nullptr);
    EXPECT_EQ(cache.Find(Key(1)), nullptr);

    cache.Clear();
    EXPECT_EQ(cache.GetUsage().nKeptBytes, 0u);
    EXPECT_EQ(cache.Find(Key(0)), nullptr);
}

TEST(SnapshotCache, LargeRowsAreKeptOnlyWhileHeld)
{
    CSnapshotCache cache;
    std::shared_ptr<CSnapshot> held = Rows(2 * CSnapshotCache::kKeepBytes);
    cache.Keep(Key(1), held, CRowsChecked());
    CSnapshotCache::Usage usage = cache.GetUsage();
    EXPECT_EQ(usage.nKeptBytes, 0u);
    EXPECT_EQ(usage.nHeldBytes, held->Bytes());
    EXPECT_EQ(cache.Find(Key(1)), held);

    held.reset();
    usage = cache.GetUsage();
    EXPECT_EQ(usage.nHeldBytes, 0u);
    EXPECT_EQ(cache.Find(Key(1)), nullptr);
}

TEST(SnapshotCache, SharedRowsAreCountedOnce)
{
    CSnapshotCache cache;
    std::shared_ptr<CSnapshot> rows = Rows(2 * CSnapshotCache::kKeepBytes);
    std::vector<std::uint32_t> order(rows->RowCount());
    std::iota(order.rbegin(), order.rend(), 0u);
    // The same rows under two statements, and the rows backwards under a
    // third: the backward rows hold the first ones.
    std::shared_ptr<const CSnapshot> backwards = CSnapshot::Reordered(rows, order);
    cache.Keep(Key(1), rows, CRowsChecked());
    cache.Keep(Key(2), rows, CRowsChecked());
    cache.Keep(Key(3), backwards, CRowsChecked());
    EXPECT_EQ(cache.GetUsage().nHeldBytes, backwards->Bytes());
    // Small rows the cache keeps under one statement are the cache's under
    // every other.
    std::shared_ptr<CSnapshot> small = Rows(CSnapshotCache::kKeepBytes / 2);
    cache.Keep(Key(4), small, CRowsChecked());
    cache.Keep(Key(5), small, CRowsChecked());
    cache.Release(Key(5));
    EXPECT_EQ(cache.GetUsage().nHeldBytes, backwards->Bytes());

    rows.reset();
    EXPECT_EQ(cache.GetUsage().nHeldBytes, backwards->Bytes());
    backwards.reset();
    EXPECT_EQ(cache.GetUsage().nHeldBytes, 0u);
}
