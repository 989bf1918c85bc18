// One transaction on a connection, rolled back unless committed.
//
// With a write lock, no other connection writes what the transaction is
// about until it ends, so that a write decided from rows read inside it
// cannot meet another program's write of the same rows in between (two
// saves of a row on a table without keys would otherwise both add it):
// SQLite takes the database's write lock at the start (BEGIN IMMEDIATE);
// PostgreSQL takes an advisory lock of the table's own (which needs no
// rights on it: every viewer's save takes it first) and locks the table
// against other writers, readers go on (SHARE ROW EXCLUSIVE), where the
// user's rights allow that. Either waits for another program's lock at
// most the command's lock wait, then fails with the driver's error.
#pragma once

#include <string>

class CDatabase;

class CTransaction {
public:
    // A plain transaction.
    explicit CTransaction(CDatabase& db);
    // A transaction that holds the write lock for strTable (SQLite: the
    // whole database).
    CTransaction(CDatabase& db, const std::string& strTable);
    ~CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    // Throws CDBException when the commit fails (the transaction is then
    // rolled back).
    void Commit();
    void Rollback();

private:
    void Begin(const std::string& strLockedTable);
    void End(bool bCommit);

    CDatabase& m_db;
    // SQLite's transaction began by statement (the driver's own would begin
    // without the lock); others by turning the connection's autocommit off.
    bool m_bByStatement = false;
    bool m_bActive = false;
};
