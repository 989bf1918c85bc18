/*
 * Makes throw-away test databases, each behind a DSN in a process-wide odbc.ini, and runs SQL on
 * them through a raw ODBC connection that the fixture opens for itself. A single lazily built
 * TestFolder owns the temporary folder, the ini file and the map of DSN entries. AddTestDsn,
 * RemoveTestDsn and TestDsnScope change that map, and each write rewrites the whole file. Create
 * gives each kind a DSN: a SQLite file in the folder, or a new PostgreSQL schema made through a
 * short-lived admin DSN. It then loads the schema script one statement at a time through Exec,
 * which goes to Query and from there to Handle. The destructor drops the schema, frees the
 * handles, deletes the file and removes the DSNs it added.
 */
#include "tests/support/TestDatabase.h"

#include "platform/odbc/DBException.h"

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#if !defined(TOLVANE_SCHEMA_SQL) || !defined(TOLVANE_REAL_SCHEMA_SQL)
#error "TOLVANE_SCHEMA_SQL and TOLVANE_REAL_SCHEMA_SQL must name the two schema files"
#endif

namespace fs = std::filesystem;

namespace tvtest {

namespace {

// The process's folder for odbc.ini and SQLite files; removed at exit.
class TestFolder {
public:
    TestFolder()
    {
        // mkdtemp overwrites the trailing XXXXXX inside the buffer, so pattern then holds the name
        // of the folder that was made.
        std::string pattern = (fs::temp_directory_path() / "tolvane-odbc-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        m_ini = (fs::path(m_path) / "odbc.ini").string();
        // An empty file exists at once, so ODBCINI never points at a missing file before the first
        // WriteIni.
        std::ofstream(m_ini).flush();
        // The third argument 1 replaces any ODBCINI inherited from the environment, for the rest
        // of the process.
        setenv("ODBCINI", m_ini.c_str(), 1);
    }
    ~TestFolder()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor that
        // runs at exit.
        fs::remove_all(m_path, ec);
    }
    const std::string& Path() const { return m_path; }
    const std::string& Ini() const { return m_ini; }
    // The odbc.ini made anew from dsns.
    void WriteIni() const
    {
        {
            // trunc rebuilds the file from the whole map, so a DSN erased from dsns disappears
            // from the file as well. The inner braces close the stream before the write below.
            std::ofstream out(m_ini, std::ios::trunc);
            for (const auto& [name, entries] : dsns) {
                out << "[" << name << "]\n";
                for (const auto& [key, value] : entries)
                    out << key << "=" << value << "\n";
                out << "\n";
            }
        }
        // The driver manager keeps what it read of odbc.ini for some 20
        // seconds, whatever the file holds since; any write through it
        // drops what it kept. Without this a data source that a test gives
        // another database under the same name would still open the one
        // of an earlier test.
        const std::string scratch = (fs::path(m_path) / "forget.ini").string();
        // The write goes to a scratch file in the temporary folder, so odbc.ini itself is left
        // untouched.
        SQLWritePrivateProfileString("forget", "kept", "values", scratch.c_str());
    }
    // The map is ordered by DSN name, so sections come out sorted. Within a section, keys keep the
    // order the caller gave.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> dsns;

private:
    std::string m_path;
    std::string m_ini;
};

// As a function-local static, the folder is made on the first call to any public function here,
// which also sets ODBCINI. It is removed at process exit.
TestFolder& Folder()
{
    static TestFolder folder;
    return folder;
}

// For example, pid 4321, the third call and a random 5678 give "4321_2_5678". The result holds
// only digits and underscores.
std::string UniqueSuffix()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    return std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(rd() % 100000);
}

const char* Env(const char* name)
{
    const char* v = std::getenv(name);
    // An unset variable and an empty one both count as missing.
    return (v && *v) ? v : nullptr;
}

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE h)
{
    // SQL_NO_DATA is let through because SQLExecDirect returns it for an UPDATE or DELETE that
    // matches no row.
    if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
        ThrowDBException(rc, type, h);
}

// Statements of a script, without "--" comments, split at ";".
std::vector<std::string> SplitScript(const std::string& script)
{
    std::string text;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        size_t dash = line.find("--");
        if (dash != std::string::npos)
            line.erase(dash);
        text += line + "\n";
    }
    std::vector<std::string> statements;
    std::string current;
    // Every ';' ends a piece, and pieces that are only whitespace are dropped. Tracing "A;\n;B"
    // gives "A" and "B\n".
    for (char c : text) {
        if (c == ';') {
            if (current.find_first_not_of(" \t\r\n") != std::string::npos)
                statements.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos)
        statements.push_back(current);
    return statements;
}

std::string Number(double v)
{
    std::ostringstream s;
    // The classic locale keeps '.' as the decimal point whatever the global locale is. Precision
    // 17 lets a double round-trip: 0.1 is written as 0.10000000000000001, and 1500 as 1500.
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}

} // namespace

const char* DbKindName(DbKind kind)
{
    return kind == DbKind::SQLite ? "SQLite" : "PostgreSQL";
}

const std::string& TestOdbcIni()
{
    return Folder().Ini();
}

void AddTestDsn(const std::string& dsn, const std::vector<std::pair<std::string, std::string>>& keys)
{
    TestFolder& folder = Folder();
    // Any entry with the same name is replaced as a whole.
    folder.dsns[dsn] = keys;
    folder.WriteIni();
}

void RemoveTestDsn(const std::string& dsn)
{
    TestFolder& folder = Folder();
    // erase returns 0 for an unknown name, and then nothing is rewritten.
    if (folder.dsns.erase(dsn) != 0)
        folder.WriteIni();
}

// Takes a copy of the DSN map as it stands now.
TestDsnScope::TestDsnScope() : m_dsns(Folder().dsns) {}

TestDsnScope::~TestDsnScope()
{
    TestFolder& folder = Folder();
    // If the test left the map as it found it, the rewrite and its flush of the driver manager's
    // cache are skipped.
    if (folder.dsns == m_dsns)
        return;
    folder.dsns = m_dsns;
    folder.WriteIni();
}

std::unique_ptr<TestDatabase> TestDatabase::Create(DbKind kind, std::string& whyNot, Shape shape)
{
    std::unique_ptr<TestDatabase> db(new TestDatabase);
    db->m_kind = kind;
    db->m_shape = shape;
    TestFolder& folder = Folder();
    std::string suffix = UniqueSuffix();
    if (kind == DbKind::SQLite) {
        db->m_dsn = "TolvaneTest_" + suffix;
        db->m_file = (fs::path(folder.Path()) / ("wells_" + suffix + ".db")).string();
        // "Driver" must name an ODBC driver that the driver manager has registered.
        AddTestDsn(db->m_dsn, {{"Driver", "SQLite3"}, {"Database", db->m_file}});
    } else {
        const char* host = Env("TOLVANE_PG_HOST");
        const char* port = Env("TOLVANE_PG_PORT");
        const char* database = Env("TOLVANE_PG_DATABASE");
        const char* user = Env("TOLVANE_PG_USER");
        const char* password = Env("TOLVANE_PG_PASSWORD");
        // A missing variable makes a skip reason, not an error; DatabaseTest::SetUp turns it into
        // GTEST_SKIP.
        if (!host || !port || !database || !user || !password) {
            whyNot = "no PostgreSQL server: TOLVANE_PG_HOST, _PORT, _DATABASE, _USER and "
                     "_PASSWORD are not all set (scripts/test.sh sets them)";
            return nullptr;
        }
        db->m_user = user;
        db->m_password = password;
        // The suffix holds only digits and underscores, so the schema name can go into SQL
        // unquoted.
        db->m_schema = "tv_" + suffix;
        // The fixture's own DSN makes the schema; the test's DSN works in it.
        std::vector<std::pair<std::string, std::string>> base = {
            {"Driver", "PostgreSQL ANSI"}, {"Servername", host}, {"Port", port},
            {"Database", database}, {"SSLmode", "disable"}};
        std::string adminDsn = "TolvaneAdmin_" + suffix;
        AddTestDsn(adminDsn, base);
        {
            // This bare TestDatabase has no schema name and no file. Its destructor therefore runs
            // no DROP, closes its connection and removes the admin DSN.
            TestDatabase admin;
            admin.m_kind = kind;
            admin.m_dsn = adminDsn;
            admin.m_user = user;
            admin.m_password = password;
            try {
                admin.Exec("CREATE SCHEMA " + db->m_schema);
            } catch (const CDBException& e) {
                whyNot = "the PostgreSQL server refused the test schema: " + e.m_strError;
                // db is destroyed without ever having connected, so it tries no DROP of the schema
                // that was never made.
                return nullptr;
            }
        }   // the fixture's DSN goes with it
        db->m_dsn = "TolvaneTest_" + suffix;
        // The PostgreSQL driver runs ConnSettings on each connect. Every connection through this
        // DSN, the fixture's and the application's, therefore works inside the new schema.
        std::string settings = "SET search_path TO " + db->m_schema;
        if (shape == Shape::Real)
            settings += ";SET client_encoding TO 'WIN1252'";
        base.push_back({"ConnSettings", settings});
        AddTestDsn(db->m_dsn, base);
    }
    // Runs on the fixture's connection through m_dsn, so on PostgreSQL the tables are created in
    // the new schema.
    db->LoadSchema();
    return db;
}

TestDatabase::~TestDatabase()
{
    // The DROP needs the fixture's connection, and CASCADE takes the tables away with the schema.
    if (m_kind == DbKind::PostgreSQL && !m_schema.empty() && m_hdbc != nullptr) {
        try {
            Exec("DROP SCHEMA " + m_schema + " CASCADE");
        } catch (const CDBException&) {
            // Left behind on a throw-away server.
        }
    }
    // The connection is freed before the environment it was allocated from.
    if (m_hdbc != nullptr) {
        SQLDisconnect(m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    }
    if (m_henv != nullptr)
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    if (!m_file.empty()) {
        std::error_code ec;
        fs::remove(m_file, ec);
    }
    RemoveTestDsn(m_dsn);
    if (!m_readOnlyDsn.empty())
        RemoveTestDsn(m_readOnlyDsn);
}

std::string TestDatabase::ConnectString() const
{
    return "ODBC;UID=" + m_user + ";PWD=" + m_password;
}

std::unique_ptr<CDynaDatabase> TestDatabase::Connect(bool bDynaset) const
{
    return ConnectTo(m_dsn, bDynaset);
}

std::unique_ptr<CDynaDatabase> TestDatabase::ConnectReadOnly() const
{
    // at() throws if m_dsn has no entry. The keys are copied, so the writable DSN stays as it is.
    std::vector<std::pair<std::string, std::string>> keys = Folder().dsns.at(m_dsn);
    for (auto& [key, value] : keys) {
        // A SQLite URI filename with mode=ro opens the file read-only. Only PostgreSQL entries
        // carry ConnSettings.
        if (key == "Database" && m_kind == DbKind::SQLite)
            value = "file:" + value + "?mode=ro";   // read-only even for root
        else if (key == "ConnSettings")
            value += ";SET default_transaction_read_only TO on";
    }
    // DSN names are at most 32 characters: "TolvaneRO_" replaces "TolvaneTest_".
    const std::string dsn = "TolvaneRO_" + m_dsn.substr(m_dsn.find('_') + 1);
    // A repeated call builds the same name, so it replaces the same entry.
    AddTestDsn(dsn, keys);
    // mutable lets this const method record the DSN, so that the destructor can remove it.
    m_readOnlyDsn = dsn;
    return ConnectTo(dsn, false);
}

std::unique_ptr<CDynaDatabase> TestDatabase::ConnectAs(const std::string& user,
                                                      const std::string& password) const
{
    auto conn = std::make_unique<CDynaDatabase>();
    const std::string connect = "ODBC;UID=" + user + ";PWD=" + password;
    // Unlike ConnectTo, this uses the credentials it is given and leaves m_bDynaset unset.
    conn->Open(m_dsn.c_str(), false, false, connect.c_str(), false);
    return conn;
}

std::unique_ptr<CDynaDatabase> TestDatabase::ConnectTo(const std::string& dsn, bool bDynaset) const
{
    auto conn = std::make_unique<CDynaDatabase>();
    conn->m_bDynaset = bDynaset;
    std::string connect = ConnectString();
    conn->Open(dsn.c_str(), false, false, connect.c_str(), false);
    return conn;
}

void* TestDatabase::Handle()
{
    // Opened once, reused by every Query, and freed only in the destructor.
    if (m_hdbc != nullptr)
        return m_hdbc;
    SQLHENV env = SQL_NULL_HENV;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC 3 behaviour has to be set on the environment before a connection handle can be
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    // Stored before the connect, so the destructor frees the environment even if the connect
    // throws.
    m_henv = env;
    std::string connect = "DSN=" + m_dsn;
    // SQLite DSNs carry no user, so no credentials are sent.
    if (!m_user.empty())
        connect += ";UID=" + m_user + ";PWD=" + m_password;
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()),
                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SqlSucceeded(rc)) {
        try {
            // The exception is built from dbc's diagnostics, so dbc is freed only afterwards and
            // the exception is rethrown. m_hdbc stays null, so the next call connects again.
            ThrowDBException(rc, SQL_HANDLE_DBC, dbc);
        } catch (...) {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            throw;
        }
    }
    m_hdbc = dbc;
    return m_hdbc;
}

std::vector<Row> TestDatabase::Query(const std::string& sql, const Row& params)
{
    SQLHDBC dbc = Handle();
    SQLHSTMT h = SQL_NULL_HSTMT;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc);
    // The deleter frees the statement handle on every way out of the function, including a throw
    // from Check.
    std::unique_ptr<void, void (*)(void*)> guard(h, [](void* p) { SQLFreeHandle(SQL_HANDLE_STMT, p); });
    // SQLBindParameter keeps these addresses until execution. Both vectors are sized up front so
    // that nothing reallocates before SQLExecDirect reads them.
    std::vector<std::string> buffers(params.size());
    std::vector<SQLLEN> lengths(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        buffers[i] = params[i].value_or("");
        // NULL binds an empty buffer with SQL_NULL_DATA as its length, while "" binds length 0.
        lengths[i] = params[i] ? static_cast<SQLLEN>(buffers[i].size()) : SQL_NULL_DATA;
        Check(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                               SQL_VARCHAR, std::max<size_t>(buffers[i].size(), 1), 0,
                               buffers[i].data(), static_cast<SQLLEN>(buffers[i].size()),
                               &lengths[i]),
              SQL_HANDLE_STMT, h);
    }
    std::string text = sql;
    // SQLExecDirect takes a non-const SQLCHAR*, so it works on a copy of sql.
    Check(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS), SQL_HANDLE_STMT, h);
    std::vector<Row> rows;
    SQLSMALLINT columns = 0;
    SQLNumResultCols(h, &columns);
    // DDL and INSERT statements return an empty vector.
    if (columns == 0)
        return rows;
    while (true) {
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, SQL_HANDLE_STMT, h);
        Row row;
        for (SQLSMALLINT c = 1; c <= columns; ++c) {
            // Every column is read as text, at most 8191 characters plus the terminator.
            char buffer[8192];
            SQLLEN ind = 0;
            Check(SQLGetData(h, static_cast<SQLUSMALLINT>(c), SQL_C_CHAR, buffer, sizeof buffer, &ind),
                  SQL_HANDLE_STMT, h);
            if (ind == SQL_NULL_DATA)
                row.push_back(std::nullopt);
            else
                row.push_back(std::string(buffer));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void TestDatabase::Exec(const std::string& sql, const Row& params)
{
    Query(sql, params);
}

void TestDatabase::LoadSchema()
{
    // Both macros are defined at build time; the #error above stops the build if either is
    // missing.
    const char* file = m_shape == Shape::Real ? TOLVANE_REAL_SCHEMA_SQL : TOLVANE_SCHEMA_SQL;
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + file);
    std::stringstream script;
    script << in.rdbuf();
    for (const std::string& statement : SplitScript(script.str()))
        Exec(statement);
}

void TestDatabase::InsertRow(const std::string& table,
                             const std::vector<std::pair<std::string, Value>>& columns)
{
    std::string names;
    std::string marks;
    Row params;
    // For example, {{"UWI","A"},{"NAME",nullopt}} gives INSERT INTO t (UWI, NAME) VALUES (?, ?),
    // with "A" and NULL bound. Table and column names are spliced into the SQL, while values are
    // bound as parameters.
    for (const auto& [name, value] : columns) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += name;
        marks += "?";
        params.push_back(value);
    }
    Exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
}

void TestDatabase::InsertWell(const std::string& uwi, const std::string& name)
{
    InsertRow("QX_WELL", {{"UWI", uwi}, {"WELL_NAME", name}});
}

void TestDatabase::InsertSurvey(const std::string& uwi, const std::string& id,
                                const Value& prognosis, const Value& vertSectionPlane)
{
    InsertRow("QX_DIRECTIONAL_SURVEY", {{"UWI", uwi},
                                        {"ID", id},
                                        {"PROGNOSIS", prognosis},
                                        {"VERT_SECTION_PLANE", vertSectionPlane}});
}

void TestDatabase::InsertSurveyPoints(const std::string& uwi, const std::string& surveyId,
                                      const std::vector<Station>& stations)
{
    for (const Station& s : stations) {
        InsertRow("QX_DIRECTIONAL_SURVEY_POINT", {{"UWI", uwi},
                                                  {"DIR_SURVEY_ID", surveyId},
                                                  {"MEASURED_DEPTH", Number(s.md)},
                                                  {"TV_DEPTH", Number(s.tvd)},
                                                  {"DEVIATION_N", Number(s.north)},
                                                  {"DEVIATION_E", Number(s.east)},
                                                  {"DEVIATION_ANGLE", Number(s.inclination)},
                                                  {"DEVIATION_AZIMUTH", Number(s.azimuth)},
                                                  {"VERTICAL_SECTION", Number(s.verticalSection)}});
    }
}

void TestDatabase::InsertWellWithSurvey(const std::string& uwi, const std::string& name,
                                        const std::vector<Station>& stations)
{
    InsertWell(uwi, name);
    // Uses the defaults: id SYSTEM, a NULL prognosis and vertical section plane "0".
    InsertSurvey(uwi);
    InsertSurveyPoints(uwi, "SYSTEM", stations);
}

void DatabaseTest::SetUp()
{
    std::string whyNot;
    m_db = TestDatabase::Create(GetParam(), whyNot, m_shape);
    if (!m_db)
        GTEST_SKIP() << whyNot;
    // m_conn opens through the test's DSN, whose database now holds the loaded schema.
    m_conn = m_db->Connect(false);
}

void DatabaseTest::TearDown()
{
    m_conn.reset();
    m_db.reset();
}

// Names each instantiation "SQLite" or "PostgreSQL".
std::string KindName(const ::testing::TestParamInfo<DbKind>& info)
{
    return DbKindName(info.param);
}

} // namespace tvtest
