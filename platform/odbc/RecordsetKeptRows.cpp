// Reading a statement's rows into kept rows (Snapshot.h) and standing on
// them: moving through kept rows asks the driver nothing.
#include "platform/odbc/Recordset.h"

#include "platform/odbc/ExactNumbers.h"
#include "platform/odbc/RowBlocks.h"

#include <algorithm>
#include <chrono>
#include <cstring>

std::shared_ptr<CSnapshot> CRecordset::NewSnapshot() const
{
    std::vector<CSnapshot::Column> columns;
    for (const Field& f : m_fields)
        columns.push_back({f.sqlType, f.columnSize, f.decimalDigits, f.padded, f.pDerived != nullptr});
    auto snapshot = std::make_shared<CSnapshot>(std::move(columns));
    snapshot->m_nCursorType = m_nCursorType;
    return snapshot;
}

std::shared_ptr<CSnapshot> CRecordset::ReadSnapshot(SQLHSTMT h)
{
    std::shared_ptr<CSnapshot> snapshot = NewSnapshot();
    ReadRowsInto(*snapshot, h, std::chrono::steady_clock::duration::max());
    // Reading failed before any row: the open fails, as its first fetch would.
    if (snapshot->m_failure && snapshot->RowCount() == 0)
        throw *snapshot->m_failure;
    snapshot->Shrink();
    return snapshot;
}

CRecordset::ReadEnd CRecordset::ReadRowsInto(CSnapshot& snapshot, SQLHSTMT h,
                                             std::chrono::steady_clock::duration budget,
                                             SQLUSMALLINT nKeyColumn, std::string* pLastKey)
{
    // The fields' columns, then the column of whole numbers.
    std::vector<CRowBlocks::Column> bound;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        CRowBlocks::Column b;
        b.column = static_cast<SQLUSMALLINT>(i + 1);
        if (f.kind == FieldKind::Date) {
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.width = sizeof(TIMESTAMP_STRUCT);
        } else {
            // Wide enough for most values; a longer one is read by itself.
            const SQLULEN size = f.columnSize == 0 ? 255 : f.columnSize;
            b.width = static_cast<SQLLEN>(std::clamp<SQLULEN>(size, 63, 1023) + 1);
        }
        bound.push_back(b);
    }
    // SQLite prints such a number with 21 significant digits: up to 28
    // characters ("-1.79769313486231570815e+308"), and a comma after each.
    if (m_nExactColumn != 0)
        bound.push_back({m_nExactColumn, SQL_C_CHAR,
                         static_cast<SQLLEN>(29 * m_exactFields.size() + 1)});
    const std::size_t nKey = bound.size();
    if (nKeyColumn != 0)
        bound.push_back({nKeyColumn, SQL_C_CHAR, 32});

    CRowBlocks blocks(h, std::move(bound));
    KeptRow row;
    // The budget runs from the first block: what a statement does before it
    // hands a row (SQLite stepping over rows already read) is not reading.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    for (;;) {
        // A connection told to stop (the follower's, as it ends) stops
        // between blocks.
        m_pDatabase->ThrowIfCancelled();
        const SQLRETURN rc = blocks.Fetch();
        if (rc == SQL_NO_DATA)
            break;
        if (deadline == std::chrono::steady_clock::time_point::max() &&
            budget != std::chrono::steady_clock::duration::max())
            deadline = std::chrono::steady_clock::now() + budget;
        for (size_t r = 0; r < blocks.Rows(); ++r) {
            TakeBlockRow(blocks, r);
            KeepRow(snapshot, row);
        }
        if (nKeyColumn != 0 && pLastKey && blocks.Rows() > 0)
            pLastKey->assign(blocks.Value(nKey, blocks.Rows() - 1));
        if (!SqlSucceeded(rc)) {
            try {
                ThrowStmt(rc, h);
            } catch (const CDBException& e) {
                snapshot.m_failure = e;
            }
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return ReadEnd::Budget;
    }
    return ReadEnd::AllRead;
}

void CRecordset::TakeBlockRow(const CRowBlocks& blocks, std::size_t r)
{
    m_strRowIdentity.clear();
    m_bDeleted = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        f.rawNull = blocks.IsNull(i, r);
        const std::string_view cell = blocks.Value(i, r);
        if (f.kind == FieldKind::Date) {
            f.rawTs = TIMESTAMP_STRUCT{};
            if (!f.rawNull)
                std::memcpy(&f.rawTs, cell.data(), sizeof f.rawTs);
        } else {
            f.rawText.assign(cell);
        }
    }
    if (m_nExactColumn != 0)
        TakeExactNumbers(blocks.IsNull(m_fields.size(), r), blocks.Value(m_fields.size(), r));
    FixUpFields();
}

void CRecordset::TakeExactNumbers(bool bNull, std::string_view value)
{
    if (bNull) {
        for (const std::size_t i : m_exactFields)
            m_fields[i].exactText.clear();
        return;
    }
    // The driver's text of the row's number (taken before) is read back
    // and compared with the whole number.
    const std::vector<std::string_view> pieces = SplitExactNumbers(value, m_exactFields.size());
    for (std::size_t k = 0; k < m_exactFields.size(); ++k) {
        Field& f = m_fields[m_exactFields[k]];
        f.exactText = ExactNumberText(f.rawText, pieces[k]);
    }
}

void CRecordset::KeepRow(CSnapshot& snapshot, KeptRow& row) const
{
    row.cells.resize(m_fields.size());
    row.derived.clear();
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        CSnapshot::CellValue& cell = row.cells[i];
        cell.bNull = f.rawNull;
        if (f.kind == FieldKind::Date) {
            const auto* member = static_cast<const TIMESTAMP_STRUCT*>(f.pv);
            cell.text = std::string_view(reinterpret_cast<const char*>(member), sizeof *member);
            cell.raw = std::string_view(reinterpret_cast<const char*>(&f.rawTs), sizeof f.rawTs);
        } else {
            cell.text = *static_cast<const std::string*>(f.pv);
            cell.raw = f.rawText;
        }
        if (f.pDerived)
            row.derived.push_back(*f.pDerived);
    }
    snapshot.AddRow(row.cells.data(), row.derived.data());
}

void CRecordset::UseSnapshot(std::shared_ptr<const CSnapshot> snapshot)
{
    m_pSnapshot = std::move(snapshot);
    m_nCursorType = m_pSnapshot->m_nCursorType;
    const auto& columns = m_pSnapshot->Columns();
    for (size_t i = 0; i < m_fields.size() && i < columns.size(); ++i) {
        m_fields[i].sqlType = columns[i].sqlType;
        m_fields[i].columnSize = columns[i].columnSize;
        m_fields[i].decimalDigits = columns[i].decimalDigits;
        m_fields[i].padded = columns[i].padded;
    }
    m_nRow = -1;
    if (FetchKept(SQL_FETCH_FIRST, 0))
        m_bBOF = m_bEOF = false;
}

bool CRecordset::FetchKept(SQLSMALLINT orientation, SQLLEN offset)
{
    const long n = static_cast<long>(m_pSnapshot->RowCount());
    long target = m_nRow;
    switch (orientation) {
    case SQL_FETCH_NEXT: target = m_nRow + 1; break;
    case SQL_FETCH_PRIOR: target = m_nRow - 1; break;
    case SQL_FETCH_FIRST: target = 0; break;
    case SQL_FETCH_LAST: target = n - 1; break;
    case SQL_FETCH_RELATIVE: target = m_nRow + static_cast<long>(offset); break;
    case SQL_FETCH_ABSOLUTE:
        target = offset > 0 ? static_cast<long>(offset) - 1
                            : offset < 0 ? n + static_cast<long>(offset) : -1;
        break;
    default:
        ThrowDBException(AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY);
    }
    // Rows beyond the one that could not be read raise its error.
    if (target >= n && m_pSnapshot->m_failure)
        throw *m_pSnapshot->m_failure;
    if (target < 0) {
        m_nRow = -1;
        return false;
    }
    if (target >= n) {
        m_nRow = n;
        return false;
    }
    m_nRow = target;
    RestoreRow(static_cast<size_t>(target));
    return true;
}

void CRecordset::RestoreRow(std::size_t nRow)
{
    m_strRowIdentity.clear();
    m_bDeleted = false;
    const CSnapshot::RowView row = m_pSnapshot->Row(nRow);
    if (!m_subset.empty()) {
        // The number, and a text that is empty exactly when the row's is
        // (a number's value is read only where its text is not empty).
        for (const auto& [nField, nDerived] : m_subset) {
            Field& f = m_fields[nField];
            const std::string_view text = CSnapshot::Text(row, nField);
            auto& member = *static_cast<std::string*>(f.pv);
            if (text.empty())
                member.clear();
            else if (member.empty())
                member.assign(text.data(), text.size());
            f.isNull = f.rawNull = CSnapshot::IsNull(row, nField);
            f.isDirty = false;
            *f.pDerived = row.derived[nDerived];
        }
        m_nPartRow = static_cast<long>(nRow);
        return;
    }
    m_nPartRow = -1;
    RestoreFields(row);
}

void CRecordset::RestoreFields(const CSnapshot::RowView& row)
{
    std::size_t nDerived = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        RestoreField(row, i, nDerived);
        if (m_fields[i].pDerived)
            ++nDerived;
    }
}

void CRecordset::RestoreField(const CSnapshot::RowView& row, std::size_t nField,
                              std::size_t nDerived)
{
    Field& f = m_fields[nField];
    const std::string_view text = CSnapshot::Text(row, nField);
    f.isNull = f.rawNull = CSnapshot::IsNull(row, nField);
    f.isDirty = false;
    // An empty text of a snapshot without any text has no data pointer:
    // neither memcpy nor memcmp may be given it.
    if (f.kind == FieldKind::Date) {
        if (!text.empty())
            std::memcpy(f.pv, text.data(), std::min(text.size(), sizeof(TIMESTAMP_STRUCT)));
    } else {
        // Columns that hold the same text from row to row (the UWI, the
        // survey ID, NULLs) are left as they are.
        auto& member = *static_cast<std::string*>(f.pv);
        if (member.size() != text.size() ||
            (!text.empty() && std::memcmp(member.data(), text.data(), text.size()) != 0))
            member.assign(text.data(), text.size());
    }
    if (f.pDerived)
        *f.pDerived = row.derived[nDerived];
}

CRecordset::CFieldSubset::CFieldSubset(CRecordset& set, std::initializer_list<const void*> numbers)
    : m_set(set)
{
    set.EndFieldSubset();
    std::size_t nDerived = 0;
    for (std::size_t i = 0; i < set.m_fields.size(); ++i) {
        const Field& f = set.m_fields[i];
        for (const void* pv : numbers)
            if (f.pv == pv && f.pDerived && f.kind == FieldKind::Text)
                set.m_subset.emplace_back(i, nDerived);
        if (f.pDerived)
            ++nDerived;
    }
}

void CRecordset::CFieldSubset::FillTexts(std::initializer_list<const void*> members)
{
    CRecordset& set = m_set;
    if (set.m_nPartRow < 0)
        return;
    const CSnapshot::RowView row = set.m_pSnapshot->Row(static_cast<std::size_t>(set.m_nPartRow));
    for (const auto& [nField, nDerived] : set.m_subset)
        for (const void* pv : members)
            if (set.m_fields[nField].pv == pv)
                set.RestoreField(row, nField, nDerived);
}

CRecordset::CFieldSubset::~CFieldSubset()
{
    m_set.EndFieldSubset();
}

void CRecordset::EndFieldSubset()
{
    m_subset.clear();
    const long nRow = m_nPartRow;
    m_nPartRow = -1;
    // Only the members: the row the set stands on stays.
    if (nRow >= 0 && m_pSnapshot && nRow < static_cast<long>(m_pSnapshot->RowCount()))
        RestoreFields(m_pSnapshot->Row(static_cast<std::size_t>(nRow)));
}

void CRecordset::LoadKeptRaw()
{
    if (!m_pSnapshot || m_nRow < 0 || m_nRow >= static_cast<long>(m_pSnapshot->RowCount()))
        return;
    const auto nRow = static_cast<std::size_t>(m_nRow);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        const std::string_view raw = m_pSnapshot->Raw(nRow, i);
        f.rawNull = m_pSnapshot->IsNull(nRow, i);
        if (f.kind == FieldKind::Date) {
            f.rawTs = TIMESTAMP_STRUCT{};
            if (!raw.empty())
                std::memcpy(&f.rawTs, raw.data(), std::min(raw.size(), sizeof f.rawTs));
        } else {
            f.rawText.assign(raw.data(), raw.size());
        }
    }
}
