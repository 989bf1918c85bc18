// A statement the frames draw, described by the record set that drew it and
// read again by a set of its own on the connection that follows the drawn
// rows (RowsFollower.h): the same statement, the same columns taken the same
// way, kept under the same key.
#include "platform/odbc/FollowedStatement.h"

#include "platform/odbc/Database.h"
#include "platform/odbc/KeptRowsOrder.h"
#include "platform/odbc/Statement.h"

#include <vector>

std::vector<CFollowedStatement> CRecordset::DescribeForFollowing()
{
    CFollowedStatement statement;
    statement.key = m_strSnapshotKey;
    statement.kind = KeptRowsKind();
    statement.source = m_strOpenSQL.empty() ? GetDefaultSQL() : m_strOpenSQL;
    statement.filter = m_strFilter;
    statement.sort = m_strSort;
    for (const Field& f : m_fields)
        statement.columns.push_back(
            {f.name, f.kind == FieldKind::Date, f.maxLength, f.trimsEnd, f.derive});
    CSnapshotCache& kept = m_pDatabase->m_snapshots;
    CRowsChecked checked;
    statement.rows = m_pSnapshot;
    if (kept.Find(m_strSnapshotKey, &checked) == m_pSnapshot)
        statement.nEpoch = checked.nEpoch;

    std::vector<CFollowedStatement> out;
    UnsortedRows unsorted;
    if (SortsInMemory(unsorted)) {
        // Its rows come from those of the statement without the sort, where
        // those are kept (else the database sorts them).
        CFollowedStatement base = statement;
        base.key = unsorted.key;
        base.sort.clear();
        base.rows = kept.Find(unsorted.key, &checked);
        base.nEpoch = checked.nEpoch;
        if (base.rows)
            out.push_back(std::move(base));
    }
    out.push_back(std::move(statement));
    return out;
}

void CRecordset::Prepare()
{
    m_fields.clear();
    {
        CFieldExchange fx(CFieldExchange::Name, this);
        DoFieldExchange(&fx);
    }
    if (m_fields.empty())
        ThrowDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST);
    BuildSelect(m_strOpenSQL.c_str());
    m_strSnapshotKey = SnapshotKey();
}

std::shared_ptr<const CSnapshot> CRecordset::ReadRowsNow(bool bInPieces,
                                                         std::chrono::milliseconds piece)
{
    if (!bInPieces || !m_pDatabase->StreamsForwardOnly() || !m_bUpdatableSQL ||
        !m_strSort.empty()) {
        std::shared_ptr<CSnapshot> rows = Run(true);
        if (!rows) {
            // A cursor whose rows are not kept: nothing to follow.
            if (m_hstmt != SQL_NULL_HSTMT) {
                SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
                m_hstmt = SQL_NULL_HSTMT;
            }
            throw CDBException(AFX_SQL_ERROR, "The statement's rows cannot be kept.",
                               "State:HY000,Native:0,Origin:");
        }
        return rows;
    }
    // SQLite holds its lock on the whole file for as long as a statement
    // reads, and a rollback journal's writer cannot commit meanwhile: each
    // piece is a statement of its own, the rows after those read before.
    // Where the statement gives its rows in rowid order, a piece starts
    // after the last rowid read; elsewhere after as many rows as were read
    // (SQLite steps over them again, which takes longer the further on).
    const std::string whole = m_strRunSQL;
    bool bByRowid = GivesRowidOrder();
    const std::size_t nFrom = whole.find(" FROM " + m_strTableName);
    const auto nRowidColumn =
        static_cast<SQLUSMALLINT>((m_nExactColumn ? m_nExactColumn : m_fields.size()) + 1);
    std::shared_ptr<CSnapshot> rows;
    std::string lastRowid;
    ReadEnd end = ReadEnd::AllRead;
    for (;;) {
        if (!bByRowid) {
            m_strRunSQL = whole + " LIMIT -1 OFFSET " + std::to_string(rows ? rows->RowCount() : 0);
        } else {
            m_strRunSQL = whole.substr(0, nFrom) + ",rowid FROM " + m_strTableName + " WHERE ";
            if (!m_strFilter.empty())
                m_strRunSQL += "(" + m_strFilter + ") AND ";
            m_strRunSQL += "rowid > " + (lastRowid.empty() ? std::string("-9223372036854775808")
                                                           : lastRowid) +
                           " ORDER BY rowid";
        }
        try {
            StatementGuard guard;
            const SQLHSTMT h = Start(guard, true);
            if (!rows)
                rows = NewSnapshot();
            end = ReadRowsInto(*rows, h, piece, bByRowid ? nRowidColumn : 0, &lastRowid);
        } catch (const CDBException&) {
            m_strRunSQL = whole;
            // A table without rowids walks as one: read on after rows.
            if (!bByRowid || (rows && rows->RowCount() > 0))
                throw;
            bByRowid = false;
            continue;
        }
        m_strRunSQL = whole;
        if (end != ReadEnd::Budget || rows->m_failure)
            break;
    }
    if (rows->m_failure && rows->RowCount() == 0)
        throw *rows->m_failure;
    rows->m_nCursorType = m_nCursorType = SQL_CURSOR_STATIC;
    rows->Shrink();
    return rows;
}

bool CRecordset::GivesRowidOrder()
{
    if (!m_bUpdatableSQL || !m_strSort.empty() || m_strTableName.empty())
        return false;
    // The plan is one step: a walk over the table, or a search of an index
    // whose every column the filter fixes, so that its entries come in
    // rowid order.
    std::vector<std::string> steps;
    {
        StatementGuard stmt;
        stmt.h = NewStatement(CDatabase::StatementUse::Check);
        std::string sql = "EXPLAIN QUERY PLAN " + m_pDatabase->ToDriverText(m_strRunSQL);
        SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(sql.data()),
                                     static_cast<SQLINTEGER>(sql.size()));
        while (SqlSucceeded(rc) && SqlSucceeded(rc = SQLFetch(stmt.h))) {
            std::string detail;
            ReadColumnText(stmt.h, 4, detail, rc);
            steps.push_back(detail);
        }
    }
    if (steps.size() != 1)
        return false;
    const std::string& step = steps.front();
    if (step == "SCAN " + m_strTableName)
        return true;
    for (const char* how : {" USING INDEX ", " USING COVERING INDEX "}) {
        const std::string search = "SEARCH " + m_strTableName + how;
        if (step.compare(0, search.size(), search) != 0)
            continue;
        const std::size_t nOpen = step.find(" (", search.size());
        if (nOpen == std::string::npos || step.back() != ')')
            return false;
        const std::string index = step.substr(search.size(), nOpen - search.size());
        const std::string fixed = step.substr(nOpen + 2, step.size() - nOpen - 3);
        // Each column fixed reads "name=?", joined by " AND ".
        std::size_t nFixed = 0;
        for (std::size_t pos = 0; pos < fixed.size(); ++nFixed) {
            const std::size_t next = fixed.find(" AND ", pos);
            const std::string part =
                fixed.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
            if (part.size() < 2 || part.compare(part.size() - 2, 2, "=?") != 0)
                return false;
            pos = next == std::string::npos ? fixed.size() : next + 5;
        }
        std::size_t nColumns = 0;
        StatementGuard stmt;
        stmt.h = NewStatement(CDatabase::StatementUse::Check);
        std::string sql = "PRAGMA index_info(\"" + index + "\")";
        SQLRETURN rc = SQLExecDirect(stmt.h, reinterpret_cast<SQLCHAR*>(sql.data()),
                                     static_cast<SQLINTEGER>(sql.size()));
        while (SqlSucceeded(rc) && SqlSucceeded(rc = SQLFetch(stmt.h)))
            ++nColumns;
        return nColumns > 0 && nFixed == nColumns;
    }
    return false;
}

std::string CRecordset::UnsortedKey() const
{
    UnsortedRows how;
    return SortsInMemory(how) ? how.key : std::string();
}

std::shared_ptr<const CSnapshot> CRecordset::RowsInOrder(
    const std::shared_ptr<const CSnapshot>& unsorted)
{
    UnsortedRows how;
    if (!unsorted || !SortsInMemory(how))
        return nullptr;
    return KeptRowsInOrder(unsorted, how.nField, how.nDerived);
}

// --- CFollowedStatementSet -------------------------------------------------

CFollowedStatementSet::CFollowedStatementSet(CDatabase* pDatabase,
                                             const CFollowedStatement& statement)
    : CRecordset(pDatabase), m_statement(statement)
{
    // The same rows whatever cursor the drawing set asked for.
    m_nOpenType = snapshot;
    m_strFilter = statement.filter;
    m_strSort = statement.sort;
    for (const CFollowedStatement::Column& c : statement.columns) {
        if (c.bDate)
            m_dates.emplace_back();
        else
            m_texts.emplace_back();
        if (c.derive)
            m_numbers.emplace_back();
    }
    m_nFields = static_cast<int>(statement.columns.size());
}

void CFollowedStatementSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    std::size_t nText = 0, nDate = 0, nNumber = 0;
    for (const CFollowedStatement::Column& c : m_statement.columns) {
        if (c.bDate) {
            RFX_Date(pFX, c.name.c_str(), m_dates[nDate++]);
        } else if (c.bTrimsEnd) {
            RFX_TrimmedText(pFX, c.name.c_str(), m_texts[nText++], c.nMaxLength);
        } else {
            RFX_Text(pFX, c.name.c_str(), m_texts[nText++], c.nMaxLength);
        }
        if (c.derive)
            RFX_DerivedValue(pFX, m_numbers[nNumber++], c.derive);
    }
}

std::string CFollowedStatementSet::BoundKey()
{
    Prepare();
    return PreparedKey();
}

std::shared_ptr<const CSnapshot> CFollowedStatementSet::ReadNow(bool bInPieces,
                                                                std::chrono::milliseconds piece)
{
    return ReadRowsNow(bInPieces, piece);
}

std::shared_ptr<const CSnapshot> CFollowedStatementSet::InOrder(
    const std::shared_ptr<const CSnapshot>& unsorted)
{
    return RowsInOrder(unsorted);
}
