// The data-source list as the connect dialog shows it.
#include "data/DataSource.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(DataSource, ListsNameAndDescription)
{
    // Test data sources stay in place only while dsns lives, so the list read below includes both.
    const tvtest::TestDsnScope dsns;
    tvtest::AddTestDsn("Wells", {{"Driver", ""}});
    tvtest::AddTestDsn("QuarlexSql", {{"Driver", "SQL Server"}});
    CDataSource sources;
    std::vector<std::string> entries;
    std::string entry;
    // GetFirstDataSource starts the walk and GetNextDataSource continues it, each returning false
    // once no entry is left; an entry is the name with its Driver value in parentheses, kept even
    // when empty, as "Wells ()".
    for (bool more = sources.GetFirstDataSource(entry); more; more = sources.GetNextDataSource(entry))
        entries.push_back(entry);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Wells ()"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "QuarlexSql (SQL Server)"), entries.end());
}

} // namespace
