#include "platform/odbc/Database.h"

#include "platform/archive/AnsiText.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/FollowedStatement.h"
#include "platform/odbc/Recordset.h"
#include "platform/odbc/RowsFollower.h"
#include "platform/odbc/Statement.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

bool ContainsNoCase(const std::string& text, const char* word)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (StartsWithNoCase(std::string_view(text).substr(i), word))
            return true;
    return false;
}

// The statement whose one value changes whenever another connection
// commits a change, or null when the DBMS has none. SQLite counts the
// commits of other connections to the file; a PostgreSQL transaction
// snapshot changes with every transaction that ended or was given an ID,
// so an unchanged one means that no change became visible.
const char* VersionStatement(const std::string& dbms)
{
    if (strncasecmp(dbms.c_str(), "SQLite", 6) == 0)
        return "PRAGMA data_version";
    if (strncasecmp(dbms.c_str(), "PostgreSQL", 10) == 0)
        return "SELECT txid_current_snapshot()";
    return nullptr;
}

// A statement that begins, ends or sets up a transaction (its locks, the
// viewers' advisory lock too), or sets the session: it changes no row.
bool ChangesNoRows(const std::string& sql)
{
    std::size_t start = sql.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return true;
    const std::string_view text = std::string_view(sql).substr(start);
    for (const char* word : {"BEGIN", "COMMIT", "ROLLBACK", "END", "SET ", "LOCK ", "SAVEPOINT",
                             "RELEASE", "PRAGMA", "SELECT pg_advisory"})
        if (StartsWithNoCase(text, word))
            return true;
    return false;
}

// A state of class 08 is a connection exception.
bool IsConnectionState(const std::string& states)
{
    for (std::size_t pos = 0; pos < states.size();) {
        if (states.compare(pos, 8, "State:08") == 0)
            return true;
        pos = states.find('\n', pos);
        if (pos == std::string::npos)
            break;
        ++pos;
    }
    return false;
}

// The session's client encoding as PostgreSQL names it ("UTF8",
// "WIN1252", ...); empty when it cannot be asked.
std::string ClientEncoding(SQLHDBC hdbc)
{
    StatementGuard stmt;
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &stmt.h)))
        return std::string();
    static char kShow[] = "SHOW client_encoding";
    SQLCHAR value[64] = {0};
    SQLLEN ind = 0;
    if (!SqlSucceeded(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(kShow), SQL_NTS)) ||
        !SqlSucceeded(SQLFetch(stmt.h)) ||
        !SqlSucceeded(SQLGetData(stmt.h, 1, SQL_C_CHAR, value, sizeof value, &ind)) ||
        ind == SQL_NULL_DATA)
        return std::string();
    return reinterpret_cast<const char*>(value);
}

}  // namespace

CDatabase::CDatabase() = default;

CDatabase::~CDatabase()
{
    Close();
}

std::string CDatabase::BuildConnectString(const char* lpszDSN, const char* lpszConnect)
{
    std::string connect = lpszConnect ? lpszConnect : "";
    static const char kPrefix[] = "ODBC;";
    if (connect.compare(0, sizeof kPrefix - 1, kPrefix) == 0)
        connect.erase(0, sizeof kPrefix - 1);
    if (lpszDSN != nullptr && *lpszDSN != '\0') {
        connect += ";DSN=";
        connect += lpszDSN;
    }
    return connect;
}

void CDatabase::FreeHandles()
{
    if (m_hdbc != SQL_NULL_HDBC) {
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
    }
    if (m_henvConnection != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_henvConnection);
        m_henvConnection = SQL_NULL_HENV;
    }
}

bool CDatabase::Open(const char* lpszDSN, bool /*bExclusive*/, bool bReadOnly,
                     const char* lpszConnect, bool bUseCursorLib)
{
    Close();
    m_bReadOnly = bReadOnly;
    m_strConnectRequested = BuildConnectString(lpszDSN, lpszConnect);

    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henvConnection);
    if (!SqlSucceeded(rc)) {
        m_henvConnection = SQL_NULL_HENV;
        ThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL);
    }
    SQLSetEnvAttr(m_henvConnection, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC hdbc = SQL_NULL_HDBC;
    rc = SQLAllocHandle(SQL_HANDLE_DBC, m_henvConnection, &hdbc);
    if (!SqlSucceeded(rc)) {
        try {
            ThrowDBException(rc, SQL_HANDLE_ENV, m_henvConnection);
        } catch (...) {
            FreeHandles();
            throw;
        }
    }
    m_hdbc = hdbc;

    SQLSetConnectAttr(m_hdbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_dwLoginTimeout)), 0);
    // Both drivers scroll by themselves; the cursor library is only taken
    // where a driver cannot.
    if (bUseCursorLib)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_ODBC_CURSORS,
                          reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_IF_NEEDED), 0);
    if (bReadOnly)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);

    if (!DriverConnect(m_strConnectRequested))
        return false;
    m_nStatements = 0;

    SQLCHAR info[256] = {0};
    SQLSMALLINT infoLength = 0;
    if (SqlSucceeded(SQLGetInfo(m_hdbc, SQL_DBMS_NAME, info, sizeof info, &infoLength)))
        m_strDBMSName = reinterpret_cast<const char*>(info);
    // SQLite's driver reads a whole result into memory before handing the
    // first row unless it steps through it: a well of a million stations
    // would be held twice while it is read. The same data source is
    // connected again with stepping, unless its connect string chose.
    // The driver's own wait for another program's write lock (its Timeout,
    // a hundred seconds when the data source gives none) is the command's,
    // unless the connect string chose.
    m_bStreams = false;
    if (StartsWithNoCase(m_strDBMSName, "SQLite")) {
        const bool bChosen = ContainsNoCase(m_strConnectRequested, "StepAPI=");
        std::string extra = bChosen ? "" : ";StepAPI=1";
        if (!ContainsNoCase(m_strConnectRequested, "Timeout="))
            extra += ";Timeout=" + std::to_string(kCommandLockWait.count());
        if (!extra.empty()) {
            SQLDisconnect(m_hdbc);
            if (!DriverConnect(m_strConnectRequested + extra))
                return false;
        }
        m_bStreams = !bChosen || ContainsNoCase(m_strConnectRequested, "StepAPI=1");
    }
    m_bWindows1252 =
        m_strDBMSName.rfind("PostgreSQL", 0) == 0 && ClientEncoding(m_hdbc) == "WIN1252";
    return true;
}

bool CDatabase::DriverConnect(const std::string& connect)
{
    // No window to prompt in: a missing detail is the driver's error.
    SQLCHAR out[1024] = {0};
    SQLSMALLINT outLength = 0;
    std::string in = connect;
    const SQLRETURN rc = SQLDriverConnect(m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                          static_cast<SQLSMALLINT>(in.size()), out, sizeof out,
                                          &outLength, SQL_DRIVER_NOPROMPT);
    if (rc == SQL_NO_DATA) {
        FreeHandles();
        return false;
    }
    if (!SqlSucceeded(rc)) {
        try {
            ThrowDBException(rc, SQL_HANDLE_DBC, m_hdbc);
        } catch (...) {
            FreeHandles();
            throw;
        }
    }
    m_strConnect = reinterpret_cast<const char*>(out);
    return true;
}

void CDatabase::SetLockWaitForNextStatement(StatementUse use)
{
    const bool bSQLite = StartsWithNoCase(m_strDBMSName, "SQLite");
    const bool bPostgreSQL = StartsWithNoCase(m_strDBMSName, "PostgreSQL");
    if ((!bSQLite && !bPostgreSQL) || m_bLost)
        return;
    // SQLite's own busy wait takes the place of the driver's (its data
    // source's Timeout, a hundred seconds when none is given) for a read;
    // for a write the driver waits its Timeout again after it.
    constexpr std::chrono::milliseconds kWriteMoment{50};
    const bool bFrame = use == StatementUse::Check || IsDrawing();
    const long long wait = (use == StatementUse::Write ? (bSQLite ? kWriteMoment : kCommandLockWait)
                            : m_bFollowerRole         ? kFollowLockWait
                            : bFrame                  ? kFrameLockWait
                                                      : kCommandLockWait)
                               .count();
    if (wait == m_nLockWaitSet)
        return;
    if (bPostgreSQL) {
        // A setting made inside a transaction would go with it.
        SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
        if (!SqlSucceeded(SQLGetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr)) ||
            autocommit != SQL_AUTOCOMMIT_ON)
            return;
    }
    StatementGuard stmt;
    if (!SqlSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &stmt.h)))
        return;
    std::string setting = bSQLite ? "PRAGMA busy_timeout = " + std::to_string(wait)
                                  : "SET lock_timeout = " + std::to_string(wait);
    if (SqlSucceeded(SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(setting.data()),
                                   static_cast<SQLINTEGER>(setting.size()))))
        m_nLockWaitSet = wait;
}

SQLHSTMT CDatabase::NewStatement(StatementUse use)
{
    SetLockWaitForNextStatement(use);
    SQLHSTMT h = SQL_NULL_HSTMT;
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &h);
    if (!SqlSucceeded(rc))
        ThrowFailure(rc, SQL_HANDLE_DBC, m_hdbc);
    ++m_nStatements;
    return h;
}

void CDatabase::ThrowFailure(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle)
{
    try {
        ThrowDBException(rc, handleType, handle);
    } catch (CDBException& e) {
        if (!m_bLost && m_hdbc != SQL_NULL_HDBC) {
            // The driver knows when its connection died; a state of class
            // 08 says so where it does not.
            SQLUINTEGER dead = SQL_CD_FALSE;
            m_bLost = IsConnectionState(e.m_strStateNativeOrigin) ||
                      (SqlSucceeded(SQLGetConnectAttr(m_hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0,
                                                      nullptr)) &&
                       dead == SQL_CD_TRUE);
        }
        e.m_bConnectionLost = m_bLost;
        // The follower's connection goes with a broken one.
        if (m_bLost && m_pFollower)
            m_pFollower->RequestStop();
        throw;
    }
}

bool CDatabase::IsRecent(const CRowsChecked& checked) const
{
    return checked.at != std::chrono::steady_clock::time_point{} &&
           std::chrono::steady_clock::now() - checked.at <= m_recheckAge;
}

CRowsChecked CDatabase::Version()
{
    if (IsRecent(m_version))
        return m_version;
    // The moment is taken before the question: a commit while it is asked
    // shows at the next one.
    m_version.at = std::chrono::steady_clock::now();
    m_version.version.clear();
    if (m_bLost || !IsOpen())
        return m_version;
    try {
        m_version.version = AskVersion();
        m_bHeld = false;
    } catch (const CDBException& e) {
        // Not known this time; a broken connection is noted, and so is a
        // database another program holds locked.
        m_bHeld = e.IsHeldByAnotherProgram();
    }
    return m_version;
}

std::string CDatabase::AskVersion()
{
    const char* sql = VersionStatement(m_strDBMSName);
    std::string version;
    if (sql != nullptr)
        AskOneValue(sql, version);
    // A longer value (a snapshot with thousands of transactions in
    // progress) is no version: the rows are read again.
    if (version.size() >= 4095)
        version.clear();
    return version;
}

bool CDatabase::AskOneValue(const char* sql, std::string& value)
{
    value.clear();
    StatementGuard stmt;
    stmt.h = NewStatement(StatementUse::Check);
    std::string statement = sql;
    SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(statement.data()),
                                 static_cast<SQLINTEGER>(statement.size()));
    if (SqlSucceeded(rc))
        rc = SQLFetch(stmt.h);
    if (rc == SQL_NO_DATA)
        return false;
    if (!SqlSucceeded(rc))
        ThrowFailure(rc, SQL_HANDLE_STMT, stmt.h);
    char buffer[4096] = {0};
    SQLLEN length = 0;
    rc = SQLGetData(stmt.h, 1, SQL_C_CHAR, buffer, sizeof buffer, &length);
    if (!SqlSucceeded(rc))
        ThrowFailure(rc, SQL_HANDLE_STMT, stmt.h);
    if (length > 0)
        value.assign(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
    return true;
}

// --- following what others commit to the drawn rows --------------------------

void CDatabase::FollowChanges(std::function<void()> fnRowsReady)
{
    StopFollowing();
    if (!IsOpen() || m_bLost || m_bFollowerRole)
        return;
    m_pFollower = std::make_unique<CRowsFollower>(m_strConnectRequested, std::move(fnRowsReady));
    s_following.push_back(this);
}

void CDatabase::StopFollowing()
{
    s_following.erase(std::remove(s_following.begin(), s_following.end(), this), s_following.end());
    m_pFollower.reset();
    m_followedRows.clear();
    m_drawnKeys.clear();
    m_drawnAdded.clear();
}

bool CDatabase::IsFollowing() const
{
    return m_pFollower && m_pFollower->IsFollowing();
}

std::uint64_t CDatabase::FollowerEpoch() const
{
    return m_pFollower ? m_pFollower->Epoch() : 0;
}

void CDatabase::ForgetSnapshots(const std::string& strWritten)
{
    m_snapshots.ForgetChecks(strWritten);
    if (m_pFollower) {
        m_pFollower->StartAfresh();
        m_followedRows.clear();
    }
}

bool CDatabase::WaitForFollower(std::chrono::milliseconds timeout)
{
    return m_pFollower && m_pFollower->WaitUntilCaughtUp(timeout);
}

CDatabase::CDrawingScope::CDrawingScope()
{
    if (s_nDrawing++ == 0)
        for (CDatabase* pDatabase : s_following)
            pDatabase->AdoptFollowedRows();
}

CDatabase::CDrawingScope::~CDrawingScope()
{
    if (--s_nDrawing == 0)
        for (CDatabase* pDatabase : s_following)
            pDatabase->TellFollowerWhatWasDrawn();
}

void CDatabase::AdoptFollowedRows()
{
    if (!m_pFollower)
        return;
    for (CRowsFollower::Found& found : m_pFollower->TakeFound()) {
        CRowsChecked checked;
        // Rows a command read since are as new.
        if (m_snapshots.Find(found.key, &checked) && checked.nEpoch > found.nEpoch)
            continue;
        m_snapshots.Keep(found.key, found.rows,
                         {std::chrono::steady_clock::now(), std::string(), found.nEpoch});
        m_followedRows[found.key] = std::move(found.rows);
    }
}

void CDatabase::NoteDrawn(CRecordset& set)
{
    const std::shared_ptr<const CSnapshot>& rows = set.GetKeptRows();
    if (!IsDrawing() || !m_pFollower || !rows)
        return;
    const std::string& key = set.GetKeptRowsKey();
    if (!m_drawnKeys.insert(key).second)
        return;
    // The rows they are put in order from are followed with them.
    const std::string base = set.UnsortedRowsKey();
    if (m_followedRows.count(base))
        m_drawnKeys.insert(base);
    const auto followed = m_followedRows.find(key);
    if (followed != m_followedRows.end() && followed->second == rows)
        return;
    for (CFollowedStatement& statement : set.DescribeForFollowing()) {
        m_drawnKeys.insert(statement.key);
        const auto had = m_followedRows.find(statement.key);
        const bool bKnown = had != m_followedRows.end() && had->second == statement.rows;
        const bool bAdded = std::any_of(m_drawnAdded.begin(), m_drawnAdded.end(),
                                        [&](const CFollowedStatement& s) { return s.key == statement.key; });
        if (!bKnown && !bAdded)
            m_drawnAdded.push_back(std::move(statement));
    }
}

void CDatabase::TellFollowerWhatWasDrawn()
{
    if (!m_pFollower)
        return;
    const bool bSame = m_drawnAdded.empty() && m_drawnKeys.size() == m_followedRows.size() &&
                       std::all_of(m_followedRows.begin(), m_followedRows.end(),
                                   [this](const auto& f) { return m_drawnKeys.count(f.first) > 0; });
    if (!bSame) {
        for (auto it = m_followedRows.begin(); it != m_followedRows.end();)
            it = m_drawnKeys.count(it->first) ? std::next(it) : m_followedRows.erase(it);
        for (const CFollowedStatement& statement : m_drawnAdded)
            m_followedRows[statement.key] = statement.rows;
        m_pFollower->Follow(std::vector<std::string>(m_drawnKeys.begin(), m_drawnKeys.end()),
                            std::move(m_drawnAdded));
    }
    m_drawnKeys.clear();
    m_drawnAdded.clear();
}

void CDatabase::TellFollowerOfWrite()
{
    if (m_pFollower)
        m_pFollower->LookNow();
}

void CDatabase::ThrowIfCancelled() const
{
    if (m_bCancelled.load())
        throw CDBException(AFX_SQL_ERROR, "The reading was given up.",
                           "State:HY008,Native:0,Origin:");
}

std::string CDatabase::ToDriverText(const std::string& text) const
{
    return m_bWindows1252 ? Utf8ToAnsi(text) : text;
}

std::string CDatabase::FromDriverText(const std::string& text) const
{
    return m_bWindows1252 ? AnsiToUtf8(text) : Utf8OrAnsiToUtf8(text);
}

void CDatabase::ExecuteSQL(const std::string& sql)
{
    StatementGuard stmt;
    stmt.h = NewStatement(StatementUse::Write);
    std::string text = ToDriverText(sql);
    const SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(text.data()),
                                       static_cast<SQLINTEGER>(text.size()));
    // Whatever the statement did, rows kept from before it may be stale;
    // a transaction's own statements change no row.
    if (!ChangesNoRows(sql))
        ForgetSnapshots();
    TellFollowerOfWrite();
    if (!SqlSucceeded(rc) && rc != SQL_NO_DATA)
        ThrowFailure(rc, SQL_HANDLE_STMT, stmt.h);
}

void CDatabase::Close()
{
    StopFollowing();
    while (!m_openSets.empty())
        (*m_openSets.begin())->Close();
    m_snapshots.Clear();
    m_version = CRowsChecked();
    m_bLost = false;
    m_bHeld = false;
    m_nLockWaitSet = -1;
    if (m_hdbc != SQL_NULL_HDBC)
        SQLDisconnect(m_hdbc);
    FreeHandles();
    m_strConnect.clear();
    m_strDBMSName.clear();
    m_bWindows1252 = false;
}
