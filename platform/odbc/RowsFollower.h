// What other programs commit to the rows the frames draw, followed apart
// from the frames: a connection of its own, in a thread of its own, asks the
// database a few times a second whether anything was committed (SQLite's
// data version, PostgreSQL's transaction snapshot: they move with any commit
// anywhere) and, when something was, reads again the statements the last
// frame drew, in one reading, and compares them with the rows it has for
// them. Rows that changed are handed over as they are (kept rows never
// change after they are read); the frame that starts next adopts them all at
// once (CDatabase), so that a frame never waits for a read and never draws
// a mix of readings. fnRowsReady is called, on the follower's thread, when
// rows are ready to adopt: the program then asks for a repaint.
//
// One reading: on PostgreSQL a repeatable-read transaction, one snapshot of
// the server for every statement. SQLite holds a lock on the whole file
// while it reads, and with a rollback journal a writer cannot commit
// meanwhile: a statement without a sort is read in pieces of about a
// twentieth of a second, each a statement of its own, so that the survey
// feed's commit waits for one piece at most and never fails for the
// follower. Such a
// reading counts only where nothing was committed from its start to its end
// (the data version the same); else it is read again at the next look, so a
// well that takes longer to read than the feed leaves between its commits
// comes in once the feed pauses that long. A sorted statement is put in
// order in memory from the rows of the same statement without the sort,
// where those are kept and every database gives that one order; else the
// database sorts it, in one statement (stations that share a depth). A
// write-ahead log lets writers go on while a reader reads: there the reading
// is one read transaction.
//
// The follower's connection is opened, used and closed by its thread alone.
#pragma once

#include "platform/odbc/FollowedStatement.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CDatabase;

class CRowsFollower {
public:
    // strConnect: the drawing connection's connect string, as its Open
    // built it. The thread connects at once.
    CRowsFollower(std::string strConnect, std::function<void()> fnRowsReady);
    // Stops the thread: a reading under way is given up.
    ~CRowsFollower();
    CRowsFollower(const CRowsFollower&) = delete;
    CRowsFollower& operator=(const CRowsFollower&) = delete;

    // Asks the thread to end (it closes its connection as it does), without
    // waiting for it.
    void RequestStop();
    // Connected, and neither stopped nor ended (its connection broke, or it
    // could not connect).
    bool IsFollowing() const { return m_bFollowing.load(); }

    // How many times the follower has seen the database change since it
    // connected (0 before it first asked). Rows read on the drawing
    // connection when this was n are those of a change it had seen.
    std::uint64_t Epoch() const { return m_nEpoch.load(); }

    // The statements the last frame drew (their keys), replacing those
    // followed; added: descriptions of those the follower does not have, or
    // has with other rows than the drawing connection's.
    void Follow(std::vector<std::string> keys, std::vector<CFollowedStatement> added);

    // Rows read since the last call that differ from the rows the follower
    // had for their statements, the latest reading of each.
    struct Found {
        std::string key;
        std::shared_ptr<const CSnapshot> rows;
        std::uint64_t nEpoch = 0;
    };
    std::vector<Found> TakeFound();
    // Forgets every statement and what was found: the drawing connection
    // wrote, and what was read before may be older than its write (the
    // next frame tells the statements again, with the rows kept there).
    void StartAfresh();
    // Looks at the database at once: the drawing connection wrote, and the
    // sooner the follower sees the change, the fewer rows read after the
    // write count as older than it.
    void LookNow();

    // Waits until a look at the database that began after this call left
    // nothing to read: what was committed before the call is then read and
    // handed over. False at the time-out, or when the follower ends.
    bool WaitUntilCaughtUp(std::chrono::milliseconds timeout);

    // How often the database is asked whether anything was committed, and
    // how long a piece of a SQLite reading lasts.
    static constexpr std::chrono::milliseconds kTick{250};
    static constexpr std::chrono::milliseconds kPiece{50};

private:
    struct Followed {
        CFollowedStatement statement;
        // The rows it has for the statement, and the change they are known
        // to be current at.
        std::shared_ptr<const CSnapshot> rows;
        std::uint64_t nConfirmed = 0;
    };

    void Run();
    // Asks whether anything changed and reads what needs reading; false
    // when the connection can no longer be used. Look counts the looks
    // and notes those that left nothing to read.
    bool Look();
    // bAsked: the database told its version.
    bool LookOnce(bool& bAsked);
    // Reads the statements that need reading in one reading; false where
    // the reading met a commit (SQLite) and counts for nothing.
    bool ReadOnce(std::vector<Followed>& pending, bool bTransaction);
    // Ends a reading that failed; the connection stays usable unless lost.
    void GiveUpReading(bool bTransaction);

    const std::string m_strConnect;
    const std::function<void()> m_fnRowsReady;
    std::unique_ptr<CDatabase> m_pConnection;
    bool m_bSQLite = false;
    bool m_bPostgreSQL = false;
    bool m_bWriteAheadLog = false;
    // The version last seen (thread only).
    std::string m_strVersion;

    std::atomic<bool> m_bFollowing{false};
    std::atomic<std::uint64_t> m_nEpoch{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bStop = false;
    bool m_bLookNow = false;   // statements added, or the connection wrote
    // Looks begun, and the last one that left nothing to read.
    std::uint64_t m_nLooksBegun = 0;
    std::uint64_t m_nCaughtUpLook = 0;
    std::condition_variable m_caughtUp;
    std::map<std::string, Followed> m_followed;
    std::vector<Found> m_found;

    std::thread m_thread;
};
