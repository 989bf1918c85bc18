// A statement the frames draw, described by the record set that drew it and
// read again by a set of its own on the connection that follows the drawn
// rows (RowsFollower.h): the same statement, the same columns taken the same
// way, kept under the same key.
#include "platform/odbc/FollowedStatement.h"

#include "platform/odbc/Database.h"
#include "platform/odbc/KeptRowsOrder.h"
#include "platform/odbc/Statement.h"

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
        // Its rows come from those of the statement without the sort.
        CFollowedStatement base = statement;
        base.key = unsorted.key;
        base.sort.clear();
        base.rows = kept.Find(unsorted.key, &checked);
        base.nEpoch = base.rows ? checked.nEpoch : 0;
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
    const std::string whole = m_strRunSQL;
    std::shared_ptr<CSnapshot> rows;
    ReadEnd end = ReadEnd::AllRead;
    for (std::size_t nDone = 0;;) {
        m_strRunSQL = whole + " LIMIT -1 OFFSET " + std::to_string(nDone);
        try {
            StatementGuard guard;
            const SQLHSTMT h = Start(guard, true);
            if (!rows)
                rows = NewSnapshot();
            end = ReadRowsInto(*rows, h, false, std::chrono::steady_clock::now() + piece);
        } catch (...) {
            m_strRunSQL = whole;
            throw;
        }
        m_strRunSQL = whole;
        if (end != ReadEnd::Deadline || rows->m_failure)
            break;
        nDone = rows->RowCount();
    }
    if (end == ReadEnd::TooNarrow)
        return ReadRowsNow(false, piece);
    if (rows->m_failure && rows->RowCount() == 0)
        throw *rows->m_failure;
    rows->m_nCursorType = m_nCursorType = SQL_CURSOR_STATIC;
    rows->Shrink();
    return rows;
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
