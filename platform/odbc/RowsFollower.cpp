/*
 * A thread of its own, on a connection of its own, follows what other programs commit to the
 * statements the frames draw. Run connects and configures the connection, then calls Look each
 * tick or when woken. Each look asks the database's version and counts a new epoch on change. It
 * copies the statements not confirmed at that epoch under m_mutex, reads them with the lock
 * released, and merges changed rows back into m_found under the lock. Follow, TakeFound,
 * StartAfresh and LookNow run on other threads and meet the thread only through m_mutex, the
 * condition variables and the atomics.
 */
#include "platform/odbc/RowsFollower.h"

#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"
#include "platform/odbc/Statement.h"

#include <sqlext.h>

#include <algorithm>
#include <set>

CRowsFollower::CRowsFollower(std::string strConnect, std::function<void()> fnRowsReady)
    : m_strConnect(std::move(strConnect)), m_fnRowsReady(std::move(fnRowsReady)),
      m_pConnection(std::make_unique<CDatabase>())
{
    m_pConnection->m_bFollowerRole = true;
    // m_thread is the last member declared, so every other member is built before Run starts on
    // it.
    m_thread = std::thread([this] { Run(); });
}

CRowsFollower::~CRowsFollower()
{
    // RequestStop sets the cancel flag so a reading under way ends, and join waits until Run has
    // closed the connection before the members go.
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

void CRowsFollower::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    // Cleared at once, so IsFollowing is false even before the thread has ended.
    m_bFollowing = false;
    // A reading under way stops at its next block of rows.
    m_pConnection->m_bCancelled = true;
    // Only m_wake is notified: a WaitUntilCaughtUp waiter learns of the end when Run notifies
    // m_caughtUp, or at its time-out.
    m_wake.notify_all();
}

void CRowsFollower::Follow(std::vector<std::string> keys, std::vector<CFollowedStatement> added)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::set<std::string> drawn(keys.begin(), keys.end());
        // Keys no longer drawn are dropped: following {a, b} with keys {b, c} erases a.
        for (auto it = m_followed.begin(); it != m_followed.end();)
            it = drawn.count(it->first) ? std::next(it) : m_followed.erase(it);
        for (CFollowedStatement& statement : added) {
            if (!drawn.count(statement.key))
                continue;
            Followed& f = m_followed[statement.key];
            // Rows the follower read since those the drawing connection
            // has (and not yet adopted there) stay the ones compared with.
            if (!f.rows || !statement.rows || statement.nEpoch >= f.nConfirmed) {
                // The drawing connection's rows replace the follower's unless the follower
                // confirmed later ones: with f.nConfirmed 5 and statement.nEpoch 4 the follower's
                // rows stay. A statement without rows leaves nConfirmed 0, so the next look reads
                // it.
                f.rows = statement.rows;
                f.nConfirmed = statement.rows ? statement.nEpoch : 0;
            }
            // The snapshot lives in f.rows alone, not in the kept description.
            statement.rows.reset();
            f.statement = std::move(statement);
            // The thread looks at once instead of waiting out the tick.
            m_bLookNow = true;
        }
    }
    m_wake.notify_all();
}

std::vector<CRowsFollower::Found> CRowsFollower::TakeFound()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Found> found;
    // The swap empties m_found under the lock, so each Found is handed out once.
    found.swap(m_found);
    return found;
}

void CRowsFollower::StartAfresh()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A look already reading finds these keys gone when it merges, unless Follow added them again,
    // and skips them.
    m_followed.clear();
    m_found.clear();
}

void CRowsFollower::LookNow()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bLookNow = true;
    }
    m_wake.notify_all();
}

void CRowsFollower::Run()
{
    CDatabase& db = *m_pConnection;
    try {
        // A failed Open ends the thread before m_bFollowing is set, so IsFollowing stays false.
        if (!db.Open(nullptr, false, false, ("ODBC;" + m_strConnect).c_str(), false))
            return;
        // PostgreSQL's driver reads a whole result before it hands the first
        // row: a reading of a long well could be given up only once it is
        // all read. A server cursor hands it in blocks, as SQLite's driver
        // steps (unless the data source chose).
        if (StartsWithNoCase(db.GetDBMSName(), "PostgreSQL") &&
            m_strConnect.find("UseDeclareFetch") == std::string::npos &&
            !db.Open(nullptr, false, false,
                     ("ODBC;" + m_strConnect + ";UseDeclareFetch=1;Fetch=4096").c_str(), false))
            return;
        m_bSQLite = StartsWithNoCase(db.GetDBMSName(), "SQLite");
        m_bPostgreSQL = StartsWithNoCase(db.GetDBMSName(), "PostgreSQL");
        // Only SQLite and PostgreSQL are followed; any other database ends the thread.
        if (!m_bSQLite && !m_bPostgreSQL) {
            db.Close();
            return;
        }
        if (m_bSQLite) {
            std::string mode;
            // The journal mode decides in LookOnce whether a SQLite reading is one transaction or
            // pieces.
            db.AskOneValue("PRAGMA journal_mode", mode);
            m_bWriteAheadLog = StartsWithNoCase(mode, "wal");
        }
        if (m_bPostgreSQL) {
            // Each reading sees one snapshot of the server.
            const SQLRETURN rc = SQLSetConnectAttr(
                db.m_hdbc, SQL_ATTR_TXN_ISOLATION,
                reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_TXN_REPEATABLE_READ)), 0);
            if (!SqlSucceeded(rc))
                ThrowDBException(rc, SQL_HANDLE_DBC, db.m_hdbc);
        }
    } catch (const CDBException&) {
        // Any failure while setting up ends the thread without following.
        db.Close();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked under the lock, so a stop requested while connecting is not undone by setting
        // the flag.
        if (!m_bStop)
            m_bFollowing = true;
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The predicate also catches a stop or LookNow that came before the wait began.
            m_wake.wait_for(lock, kTick, [this] { return m_bStop || m_bLookNow; });
            if (m_bStop)
                break;
            // Cleared before the look, so a LookNow during it brings another look right after.
            m_bLookNow = false;
        }
        if (!Look())
            break;
    }
    m_bFollowing = false;
    // Waiters wake and see that the follower ended.
    m_caughtUp.notify_all();
    db.Close();
}

bool CRowsFollower::WaitUntilCaughtUp(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Only a look begun after this call counts: with 7 looks begun, look 7 may have read before a
    // commit, so look 8 or later must end caught up.
    const std::uint64_t nAfter = m_nLooksBegun;
    return m_caughtUp.wait_for(lock, timeout, [&] {
        return m_nCaughtUpLook > nAfter || m_bStop || !m_bFollowing;
    }) && m_nCaughtUpLook > nAfter;
}

bool CRowsFollower::Look()
{
    std::uint64_t nLook = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        nLook = ++m_nLooksBegun;
    }
    bool bAsked = false;
    const bool bUsable = LookOnce(bAsked);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Caught up only if the version was asked and every followed statement is confirmed at the
        // current epoch; no statements count as all read.
        const bool bAllRead = std::all_of(m_followed.begin(), m_followed.end(), [this](const auto& f) {
            return f.second.nConfirmed >= m_nEpoch;
        });
        if (bAsked && bAllRead)
            m_nCaughtUpLook = nLook;
    }
    m_caughtUp.notify_all();
    return bUsable;
}

bool CRowsFollower::LookOnce(bool& bAsked)
{
    CDatabase& db = *m_pConnection;
    try {
        const std::string version = db.AskVersion();
        // The first successful ask always makes the epoch 1, so rows confirmed at 0 are read.
        if (version != m_strVersion || m_nEpoch == 0) {
            m_strVersion = version;
            ++m_nEpoch;
        }
        bAsked = true;
    } catch (const CDBException&) {
        // Held by another program's lock: asked again at the next tick.
        return !db.IsLost() && !db.m_bCancelled;
    }
    std::vector<Followed> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copies, so the reading runs without the lock and Follow or TakeFound never wait for it.
        for (const auto& [key, f] : m_followed)
            if (f.nConfirmed < m_nEpoch)
                pending.push_back(f);
    }
    if (pending.empty())
        return true;
    bool bTransaction = false;
    try {
        // PostgreSQL: one transaction, one snapshot. SQLite: one read
        // transaction where readers keep no writer waiting (a write-ahead
        // log); else pieces.
        bTransaction = m_bPostgreSQL || m_bWriteAheadLog;
        // PostgreSQL's transaction comes from turning autocommit off, with the isolation set in
        // Run; SQLite's from BEGIN.
        if (bTransaction && m_bPostgreSQL) {
            const SQLRETURN rc =
                SQLSetConnectAttr(db.m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                  reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
            if (!SqlSucceeded(rc))
                ThrowDBException(rc, SQL_HANDLE_DBC, db.m_hdbc);
        } else if (bTransaction) {
            db.ExecuteSQL("BEGIN");
        }
        const bool bCounts = ReadOnce(pending, bTransaction);
        if (bTransaction && m_bPostgreSQL) {
            SQLEndTran(SQL_HANDLE_DBC, db.m_hdbc, SQL_COMMIT);
            SQLSetConnectAttr(db.m_hdbc, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        } else if (bTransaction) {
            db.ExecuteSQL("COMMIT");
        }
        // Cleared so that the catch would not roll back a transaction already committed.
        bTransaction = false;
        // A reading that met a commit merges nothing: m_followed keeps its old confirmations, so
        // the next look reads again.
        if (!bCounts)
            return true;
    } catch (const CDBException&) {
        // A failure costs this look only; true keeps the thread going unless the connection is
        // lost or cancelled.
        GiveUpReading(bTransaction);
        return !db.IsLost() && !db.m_bCancelled;
    }
    bool bFound = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Followed& read : pending) {
            const auto it = m_followed.find(read.statement.key);
            if (it == m_followed.end())
                continue;   // no longer drawn
            Followed& f = it->second;
            if (f.nConfirmed > read.nConfirmed)
                continue;   // the drawing connection has later rows
            // Pointers are compared: ReadOnce reuses the old snapshot when the rows are the same,
            // so unchanged rows make no Found.
            if (f.rows != read.rows) {
                // One Found per key: a later reading replaces one not yet taken.
                auto same = std::find_if(m_found.begin(), m_found.end(),
                                         [&](const Found& x) { return x.key == read.statement.key; });
                if (same == m_found.end())
                    same = m_found.insert(m_found.end(), Found{read.statement.key, nullptr, 0});
                same->rows = read.rows;
                same->nEpoch = read.nConfirmed;
                bFound = true;
            }
            f.rows = read.rows;
            f.nConfirmed = read.nConfirmed;
        }
    }
    // Called with the lock released, so the callback may call TakeFound.
    if (bFound && m_fnRowsReady)
        m_fnRowsReady();
    return true;
}

bool CRowsFollower::ReadOnce(std::vector<Followed>& pending, bool bTransaction)
{
    CDatabase& db = *m_pConnection;
    if (bTransaction) {
        // What the transaction reads: every statement below reads it too.
        const std::string version = db.AskVersion();
        if (version != m_strVersion) {
            m_strVersion = version;
            ++m_nEpoch;
        }
    }
    const std::uint64_t nEpoch = m_nEpoch;
    const std::string versionAtStart = m_strVersion;
    // Only SQLite without a write-ahead log reads in pieces.
    const bool bPieces = m_bSQLite && !bTransaction;

    // The statements without a sort first: sorted ones put those rows in
    // order where memory can.
    std::stable_sort(pending.begin(), pending.end(), [](const Followed& a, const Followed& b) {
        // True only for an unsorted statement before a sorted one; stable_sort keeps every other
        // order.
        return a.statement.sort.empty() && !b.statement.sort.empty();
    });
    std::map<std::string, std::shared_ptr<const CSnapshot>> read;
    for (Followed& f : pending) {
        CFollowedStatementSet set(&db, f.statement);
        // Such a statement is confirmed with no rows, so it is not read again at each look.
        if (set.BoundKey() != f.statement.key) {
            // A statement that comes out otherwise here is not followed.
            f.nConfirmed = nEpoch;
            continue;
        }
        std::shared_ptr<const CSnapshot> rows;
        const std::string unsortedKey = set.UnsortedRowsKey();
        const auto unsorted = read.find(unsortedKey);
        // A sorted statement is ordered from its unsorted twin's rows read in this reading; if
        // InOrder gives nothing, the database is asked.
        if (!unsortedKey.empty() && unsorted != read.end())
            rows = set.InOrder(unsorted->second);
        if (!rows)
            rows = set.ReadNow(bPieces, kPiece);
        // A failure kept in the snapshot is thrown, and no later statement is read.
        if (rows->m_failure)
            throw *rows->m_failure;
        // The same rows stay the same snapshot.
        if (f.rows && f.rows != rows && f.rows->SameRows(*rows))
            rows = f.rows;
        // Kept by key, so a later sorted statement whose unsorted key matches finds these rows.
        read[f.statement.key] = rows;
        f.rows = rows;
        f.nConfirmed = nEpoch;
    }
    // Another program committed while the pieces were read: they may mix
    // two states, and count for nothing; the next look sees the change and
    // reads again.
    return !bPieces || db.AskVersion() == versionAtStart;
}

void CRowsFollower::GiveUpReading(bool bTransaction)
{
    CDatabase& db = *m_pConnection;
    // Without a transaction there is nothing to end, and a lost or closed connection cannot end
    // one.
    if (!bTransaction || db.IsLost() || !db.IsOpen())
        return;
    if (m_bPostgreSQL) {
        SQLEndTran(SQL_HANDLE_DBC, db.m_hdbc, SQL_ROLLBACK);
        SQLSetConnectAttr(db.m_hdbc, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        return;
    }
    try {
        // A failed rollback is let go: the caller decides by IsLost whether the connection is
        // still usable.
        db.ExecuteSQL("ROLLBACK");
    } catch (const CDBException&) {
    }
}
