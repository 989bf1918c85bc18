// One ODBC connection over the unixODBC driver manager.
#pragma once

#include "platform/odbc/Snapshot.h"

#include <sql.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CRecordset;
class CRowsFollower;
struct CFollowedStatement;

class CDatabase {
public:
    CDatabase();
    virtual ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects to lpszDSN. A leading "ODBC;" of lpszConnect is dropped and
    // ";DSN=" + lpszDSN appended; the result goes to SQLDriverConnect. There
    // are no driver prompts here, so a missing detail is the driver's error.
    // Returns true when connected; throws CDBException when refused.
    virtual bool Open(const char* lpszDSN, bool bExclusive = false,
                      bool bReadOnly = false, const char* lpszConnect = "ODBC;",
                      bool bUseCursorLib = true);
    virtual void Close();
    bool IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }

    // Seconds; takes effect at the next Open (15 until set).
    void SetLoginTimeout(unsigned long dwSeconds) { m_dwLoginTimeout = dwSeconds; }
    unsigned long GetLoginTimeout() const { return m_dwLoginTimeout; }

    // The connect string handed to the driver manager by the last Open,
    // and the one the driver gave back.
    const std::string& GetConnectRequested() const { return m_strConnectRequested; }
    const std::string& GetConnect() const { return m_strConnect; }
    // The DBMS as the driver names it ("SQLite", "PostgreSQL", ...).
    const std::string& GetDBMSName() const { return m_strDBMSName; }

    // Text travels between the program and the driver in the code page of
    // the connection: PostgreSQL talks the session's client encoding, which
    // a data source may set to Windows-1252 for the old Windows clients that
    // share the database; SQLite talks UTF-8. Text is written in the code
    // page it is read in.
    // The program's text (UTF-8) as it goes to the driver: in statements
    // and as the values of text columns.
    std::string ToDriverText(const std::string& text) const;
    // Text from the driver as the program keeps it (UTF-8): read as
    // Windows-1252 over a connection that talks it; elsewhere kept when it
    // is UTF-8 and otherwise read as Windows-1252, as old clients wrote it.
    std::string FromDriverText(const std::string& text) const;

    // Runs one statement that gives no rows (a DELETE); rows kept from
    // before it are forgotten. Throws CDBException.
    void ExecuteSQL(const std::string& sql);
    bool CanUpdate() const { return IsOpen() && !m_bReadOnly; }

    // Re-opening a statement on this connection reads its rows from memory
    // (Snapshot.h) until this is called: after every write through the
    // connection, and where the database itself must be read again. The
    // next open of each statement reads the database (rows that read the
    // same stay the same snapshot); a frame on a connection that follows
    // changes reads again only the statements of strWritten, the table a
    // write changed (every one where none is named), and the follower,
    // starting afresh from the rows kept here (what it read may be older
    // than the write), reads the rest.
    void ForgetSnapshots(const std::string& strWritten = std::string());

    // Kept rows older than this are checked against the database before
    // a command is served them again: a change another program made shows
    // at the first re-open after it is this old. The check asks the
    // database whether anything was committed since the rows were read
    // (SQLite's data version, PostgreSQL's transaction snapshot), at most
    // once per age, and reads a statement again only when something was;
    // rows that read the same stay the same snapshot. A second by default.
    // A frame checks them so too, unless the connection follows changes.
    void SetRecheckAge(std::chrono::milliseconds age) { m_recheckAge = age; }
    std::chrono::milliseconds GetRecheckAge() const { return m_recheckAge; }

    // What other programs commit to the rows the frames draw is followed
    // apart from the frames, on a connection of its own in a thread of its
    // own (RowsFollower.h): a frame then draws the rows kept, however old,
    // and runs no statement for them; rows the follower found changed are
    // adopted at the start of the next frame, all together, and
    // fnRowsReady is called (on the follower's thread) when there are such
    // rows, so that the program asks for a repaint. The statements followed
    // are those the last frame drew. Ends with the connection (Close), and
    // when the connection is found broken.
    void FollowChanges(std::function<void()> fnRowsReady);
    void StopFollowing();
    // The follower is connected and follows.
    bool IsFollowing() const;
    // How many changes the follower has seen (0: none, or no follower).
    std::uint64_t FollowerEpoch() const;
    // Waits until the follower has looked at the database since this call
    // and read what changed in the rows the frames drew: the next frame
    // draws what was committed before the call. False at the time-out, or
    // without a follower.
    bool WaitForFollower(std::chrono::milliseconds timeout);

    // The driver hands the rows of a forward-only cursor as it reads them,
    // holding no copy of the whole result: SQLite's driver when it steps
    // through results (its StepAPI setting, which a connection to SQLite
    // asks for unless the connect string says otherwise). Its other cursors
    // read the whole result first, as the PostgreSQL driver reads them all.
    bool StreamsForwardOnly() const { return m_bStreams; }

    // The connection broke (the server went away): from the first statement
    // that met it until Close.
    bool IsLost() const { return m_bLost; }

    // How long a statement waits for a write lock another program holds on
    // the database (SQLite locks the whole file while it commits, or for as
    // long as a writer keeps an exclusive transaction open) before it fails
    // with "database is locked". A command waits a few seconds and then
    // says so; a frame barely waits and draws the rows kept instead. Before
    // each read SQLite is told the wait of the mode in force (its busy
    // time-out). A write SQLite's driver waits for by itself, as long as its
    // Timeout (a hundred seconds when the data source gives none): a
    // connection to SQLite is opened with the command's wait there, unless
    // its connect string names a Timeout, and a write asks SQLite itself to
    // wait no more than a moment on top.
    static constexpr std::chrono::milliseconds kCommandLockWait{4000};
    static constexpr std::chrono::milliseconds kFrameLockWait{100};
    // The follower's reads wait a little longer, then try again later.
    static constexpr std::chrono::milliseconds kFollowLockWait{500};
    // The last check of the kept rows found the database held by another
    // program's write lock (until a later check gets an answer): a frame
    // then draws every kept row without asking the database again.
    bool IsHeld() const { return m_bHeld; }

    // While one lives, a frame is drawn: a statement whose rows cannot be
    // read from the database (the connection broke, the file is locked) is
    // served the rows kept from its last reading, however old, so the
    // picture keeps what was read, and a lock another program holds is
    // waited for only kFrameLockWait. Elsewhere the error reaches the
    // caller, and a command says so. The first one of a frame adopts what
    // the followers of the connections found; when it ends, each follower
    // is told what the frame drew.
    class CDrawingScope {
    public:
        CDrawingScope();
        ~CDrawingScope();
        CDrawingScope(const CDrawingScope&) = delete;
        CDrawingScope& operator=(const CDrawingScope&) = delete;
    };
    static bool IsDrawing() { return s_nDrawing > 0; }

    // Statements run on this connection since it was opened: the record
    // sets' and the checks of kept rows.
    unsigned long GetStatementCount() const { return m_nStatements; }
    // Record sets open on this connection now.
    std::size_t GetOpenSetCount() const { return m_openSets.size(); }
    // What the rows kept from this connection's statements take.
    CSnapshotCache::Usage GetKeptRowsUsage() const { return m_snapshots.GetUsage(); }

    // The connect string Open builds from its arguments.
    static std::string BuildConnectString(const char* lpszDSN,
                                          const char* lpszConnect);

    SQLHDBC m_hdbc = SQL_NULL_HDBC;

protected:
    void FreeHandles();
    // SQLDriverConnect with the connect string in: false when the driver
    // manager gives up (no data source chosen); throws when refused.
    bool DriverConnect(const std::string& in);

private:
    friend class CRecordset;
    friend class CRowsFollower;
    // What a statement does, for how long it may wait for another
    // program's lock: a read, a write, or the check of kept rows (which
    // never waits long: what it cannot learn, the reads that follow do).
    enum class StatementUse { Read, Write, Check };
    // A new statement on the connection (counted).
    SQLHSTMT NewStatement(StatementUse use = StatementUse::Read);
    // Throws the diagnostics of a handle of this connection, noting when
    // they say that the connection broke.
    [[noreturn]] void ThrowFailure(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);
    // What the database holds, as of at most the re-check age ago: asked
    // of the database when the last answer is older.
    CRowsChecked Version();
    // The version the database gives now (empty where it gives none).
    // Throws CDBException.
    std::string AskVersion();
    // Runs a statement of one value; false when it gives no row. Throws.
    bool AskOneValue(const char* sql, std::string& value);
    // Rows last checked then need no check now.
    bool IsRecent(const CRowsChecked& checked) const;
    // Tells the driver how long the next statement may wait for another
    // program's lock: a read the frame's wait while drawing, else the
    // command's (the follower's on its connection); a write on SQLite a
    // moment (the driver waits for it), elsewhere the command's; a check
    // the frame's wait. PostgreSQL is told outside transactions only (a
    // setting made inside one goes with it).
    void SetLockWaitForNextStatement(StatementUse use);

    // The frames' bookkeeping of what they draw (main thread): the rows the
    // follower found, kept here; a statement served to the frame being
    // drawn; what the frame drew, told to the follower as it ends.
    void AdoptFollowedRows();
    void NoteDrawn(CRecordset& set);
    void TellFollowerWhatWasDrawn();
    // A write through this connection ended: the follower looks at once.
    void TellFollowerOfWrite();
    // A reading on this connection stops at its next block of rows (the
    // follower's, as it ends).
    void ThrowIfCancelled() const;

    // Sets open on this connection; closed before the connection goes.
    std::set<CRecordset*> m_openSets;
    CSnapshotCache m_snapshots;
    std::chrono::milliseconds m_recheckAge{1000};
    // The last answer of Version(); never asked while at is zero.
    CRowsChecked m_version;
    bool m_bLost = false;
    bool m_bHeld = false;
    // The lock wait the driver was last told (milliseconds), -1 for none.
    long long m_nLockWaitSet = -1;
    // Frames being drawn (by this thread: a follower's thread draws none).
    static inline thread_local int s_nDrawing = 0;
    // The connections that follow changes (of the thread that draws).
    static inline thread_local std::vector<CDatabase*> s_following;

    std::unique_ptr<CRowsFollower> m_pFollower;
    // The statements the follower has, with the rows it has for each as
    // far as this connection knows; those the frame being drawn drew, and
    // the descriptions of those among them the follower lacks.
    std::map<std::string, std::shared_ptr<const CSnapshot>> m_followedRows;
    std::set<std::string> m_drawnKeys;
    std::vector<CFollowedStatement> m_drawnAdded;
    // The follower's own connection: its reads wait kFollowLockWait, and
    // a reading stops once told to.
    bool m_bFollowerRole = false;
    std::atomic<bool> m_bCancelled{false};
    unsigned long m_nStatements = 0;

    SQLHENV m_henvConnection = SQL_NULL_HENV;
    unsigned long m_dwLoginTimeout = 15;
    bool m_bReadOnly = false;
    std::string m_strConnectRequested;
    std::string m_strConnect;
    std::string m_strDBMSName;
    bool m_bWindows1252 = false;
    bool m_bStreams = false;
};
