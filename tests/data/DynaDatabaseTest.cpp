// The application's connection opens only a database that exists: a data
// source naming an SQLite file that is not there fails, and no file is made.
#include "data/DynaDatabase.h"
#include "platform/odbc/DBException.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(DynaDatabase, AMissingSqliteFileIsNotCreated)
{
    const tvtest::TestDsnScope dsns;
    const fs::path folder = fs::path(tvtest::TestOdbcIni()).parent_path();
    const fs::path missing = folder / "no_such_wells.sqlite";
    tvtest::AddTestDsn("QUARLEX Missing", {{"Driver", "SQLite3"}, {"Database", missing.string()}});

    CDynaDatabase db;
    bool bOpened = true;
    try {
        bOpened = db.Open("QUARLEX Missing", false, false, "ODBC;UID=quarlex;PWD=pw", false);
    } catch (const CDBException&) {
        bOpened = false;
    }
    EXPECT_FALSE(bOpened);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(fs::exists(missing)) << "the driver made an empty database";
}

}  // namespace
