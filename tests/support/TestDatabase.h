// Throw-away well databases for tests, reached through the real driver
// manager: a SQLite file, or a fresh schema on the PostgreSQL server that
// scripts/test.sh starts (TOLVANE_PG_HOST, _PORT, _DATABASE, _USER,
// _PASSWORD). Each gets a DSN in a test-local odbc.ini (ODBCINI is set before
// the first ODBC call) and the schema of db/schema.sql.
//
//   auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, reason);
//   auto real = tvtest::TestDatabase::Create(kind, reason, tvtest::Shape::Real);
//   auto conn = db->Connect();             // an open CDynaDatabase
//   db->InsertWell("100010100101W500", "Wildcat 1");
#pragma once

#include "data/DynaDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvtest {

enum class DbKind { SQLite, PostgreSQL };
const char* DbKindName(DbKind kind);

// The schema a test database gets. Demo: db/schema.sql, every number DOUBLE
// PRECISION and every text VARCHAR. Real: tests/support/real_wells_schema.sql,
// shaped like the users' databases (NUMERIC, REAL and INTEGER columns, CHAR(n)
// UWIs and codes, keys); on PostgreSQL its connection talks Windows-1252, as
// the old Windows clients that wrote such databases did, so the fixture's
// texts are stored and handed out as Windows-1252 bytes on both kinds.
enum class Shape { Demo, Real };

using Value = std::optional<std::string>;   // std::nullopt is NULL
using Row = std::vector<Value>;

// The test-local odbc.ini; ODBCINI points at it from the first call on.
// Tests that make no database may call it to keep ODBC away from the user's
// own data sources.
const std::string& TestOdbcIni();
// Adds (or replaces) a DSN entry in the test-local odbc.ini, and takes one
// out again.
void AddTestDsn(const std::string& dsn, const std::vector<std::pair<std::string, std::string>>& keys);
void RemoveTestDsn(const std::string& dsn);

// Puts the test-local odbc.ini back as it was when the scope began: the
// data sources added since go, those replaced or removed come back. A test
// (or its fixture) that adds data sources holds one, so that the dialogs of
// later tests list only their own.
class TestDsnScope {
public:
    TestDsnScope();
    ~TestDsnScope();
    TestDsnScope(const TestDsnScope&) = delete;
    TestDsnScope& operator=(const TestDsnScope&) = delete;

private:
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_dsns;
};

struct Station {
    double md = 0;
    double tvd = 0;
    double north = 0;
    double east = 0;
    double inclination = 0;
    double azimuth = 0;
    double verticalSection = 0;
};

class TestDatabase {
public:
    // A fresh database with the schema loaded; nullptr with the reason when
    // this kind is not available here.
    static std::unique_ptr<TestDatabase> Create(DbKind kind, std::string& whyNot,
                                                Shape shape = Shape::Demo);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    DbKind Kind() const { return m_kind; }
    const std::string& Dsn() const { return m_dsn; }
    // The database file (SQLite; empty for PostgreSQL).
    const std::string& File() const { return m_file; }
    // "ODBC;UID=...;PWD=..." as the application builds it.
    std::string ConnectString() const;
    // An open connection (m_bDynaset as given).
    std::unique_ptr<CDynaDatabase> Connect(bool bDynaset = false) const;
    // An open connection through a second DSN to the same database that
    // refuses every write with the driver's error, as a read-only database
    // does: SQLite opens the file read-only, PostgreSQL runs read-only
    // transactions.
    std::unique_ptr<CDynaDatabase> ConnectReadOnly() const;
    // An open connection to the same database as another user (on
    // PostgreSQL a role the test made, with the rights it granted).
    std::unique_ptr<CDynaDatabase> ConnectAs(const std::string& user,
                                             const std::string& password) const;

    // Statements on a connection of the fixture's own, parameters bound.
    void Exec(const std::string& sql, const Row& params = {});
    std::vector<Row> Query(const std::string& sql, const Row& params = {});
    void InsertRow(const std::string& table,
                   const std::vector<std::pair<std::string, Value>>& columns);

    // A well, its SYSTEM (or other) survey header and its stations.
    void InsertWell(const std::string& uwi, const std::string& name);
    void InsertSurvey(const std::string& uwi, const std::string& id = "SYSTEM",
                      const Value& prognosis = std::nullopt,
                      const Value& vertSectionPlane = std::string("0"));
    void InsertSurveyPoints(const std::string& uwi, const std::string& surveyId,
                            const std::vector<Station>& stations);
    // All three in one: a well with a SYSTEM survey along the stations.
    void InsertWellWithSurvey(const std::string& uwi, const std::string& name,
                              const std::vector<Station>& stations);

private:
    TestDatabase() = default;
    void LoadSchema();
    std::unique_ptr<CDynaDatabase> ConnectTo(const std::string& dsn, bool bDynaset) const;
    void* Handle();   // the fixture's own connection (SQLHDBC)

    DbKind m_kind = DbKind::SQLite;
    Shape m_shape = Shape::Demo;
    std::string m_dsn;
    mutable std::string m_readOnlyDsn;   // made by ConnectReadOnly
    std::string m_file;     // SQLite
    std::string m_schema;   // PostgreSQL
    std::string m_user;
    std::string m_password;
    void* m_henv = nullptr;
    void* m_hdbc = nullptr;
};

// Base for tests that run once per database kind.
class DatabaseTest : public ::testing::TestWithParam<DbKind> {
protected:
    explicit DatabaseTest(Shape shape = Shape::Demo) : m_shape(shape) {}
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CDynaDatabase> m_conn;   // open, m_bDynaset false

private:
    Shape m_shape;
};

// For INSTANTIATE_TEST_SUITE_P(..., tvtest::AllKinds(), tvtest::KindName).
inline auto AllKinds()
{
    return ::testing::Values(DbKind::SQLite, DbKind::PostgreSQL);
}
std::string KindName(const ::testing::TestParamInfo<DbKind>& info);

} // namespace tvtest
