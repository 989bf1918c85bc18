// Opening a connection: the connect string handed on, and refusals that
// arrive as CDBException with the driver's text.
#include "platform/odbc/Database.h"
#include "platform/odbc/DBException.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Each case shows how the connect string is built: a leading "ODBC;" is dropped and ";DSN=" plus
// the name is appended, so "ODBC;" gives ";DSN=Wells". An empty name appends nothing, so
// "ODBC;DSN=QUARLEX;" keeps only "DSN=QUARLEX;". An empty and a null connect string give the same
// result.
TEST(ConnectString, DropsOdbcPrefixAndAppendsDsn)
{
    struct Case {
        const char* dsn;
        const char* connect;
        const char* expected;
    } cases[] = {
        {"Wells", "ODBC;UID=joe;PWD=pw", "UID=joe;PWD=pw;DSN=Wells"},
        {"Wells", "ODBC;", ";DSN=Wells"},
        {"Wells", "", ";DSN=Wells"},
        {"Wells", nullptr, ";DSN=Wells"},
        {"", "ODBC;DSN=QUARLEX;", "DSN=QUARLEX;"},
        {"Wells", "UID=a", "UID=a;DSN=Wells"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDatabase::BuildConnectString(c.dsn, c.connect), c.expected) << c.connect;
}

// Returns the CDBException that Open throws, after checking the database was not left open. If
// Open returns instead, it records a test failure and returns a default-built exception, so the
// caller's checks still run.
CDBException OpenFails(const std::string& dsn, const std::string& connect)
{
    CDatabase db;
    try {
        db.Open(dsn.c_str(), false, false, connect.c_str(), false);
    } catch (const CDBException& e) {
        EXPECT_FALSE(db.IsOpen());
        return e;
    }
    ADD_FAILURE() << "connected to " << dsn;
    return CDBException();
}

TEST(Connection, MissingDsnIsRefused)
{
    tvtest::TestOdbcIni();
    CDBException e = OpenFails("TolvaneNoSuchDsn", "ODBC;");
    EXPECT_EQ(e.m_nRetCode, SQL_ERROR);
    // IM002 is the ODBC state for a data source name that is not found.
    EXPECT_NE(e.m_strStateNativeOrigin.find("State:IM002"), std::string::npos) << e.m_strStateNativeOrigin;
    EXPECT_FALSE(e.m_strError.empty());
}

TEST(Connection, DriverNotInstalledIsRefused)
{
    const tvtest::TestDsnScope dsns;
    tvtest::AddTestDsn("TolvaneNoDriver", {{"Driver", "No Such Driver 9"}});
    CDBException e = OpenFails("TolvaneNoDriver", "ODBC;");
    EXPECT_EQ(e.m_nRetCode, SQL_ERROR);
    EXPECT_FALSE(e.m_strError.empty());
    EXPECT_NE(e.m_strStateNativeOrigin.find("State:"), std::string::npos);
}

TEST(Connection, OpensAndNamesItsDbms)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    ASSERT_TRUE(db) << whyNot;
    CDatabase conn;
    conn.SetLoginTimeout(30);
    EXPECT_TRUE(conn.Open(db->Dsn().c_str(), false, false, "ODBC;", true));
    EXPECT_TRUE(conn.IsOpen());
    // The requested string is what BuildConnectString makes of "ODBC;" and the name, as in the
    // first test's cases.
    EXPECT_EQ(conn.GetConnectRequested(), ";DSN=" + db->Dsn());
    EXPECT_EQ(conn.GetDBMSName(), "SQLite");
    conn.Close();
    EXPECT_FALSE(conn.IsOpen());
}

TEST(Connection, WrongPostgreSQLPasswordIsRefused)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::PostgreSQL, whyNot);
    // PostgreSQL may be unavailable, so the test is skipped with the reason, whereas the SQLite
    // test at the top asserts instead.
    if (!db)
        GTEST_SKIP() << whyNot;
    std::string user = std::getenv("TOLVANE_PG_USER");
    CDBException e = OpenFails(db->Dsn(), "ODBC;UID=" + user + ";PWD=not-the-password");
    EXPECT_EQ(e.m_nRetCode, SQL_ERROR);
    EXPECT_NE(e.m_strError.find("password authentication failed"), std::string::npos) << e.m_strError;
}

} // namespace
