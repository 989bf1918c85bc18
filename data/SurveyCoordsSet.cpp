#include "data/SurveyCoordsSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "platform/odbc/Transaction.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kTable = "QX_SURVEY_COORDS";

using S = CSurveyCoordsSet;

S::Column Text(const char* name, std::string S::*member)
{
    return {name, member, nullptr, 0};
}

S::Column Number(const char* name, CNumField S::*member, int nDecimals)
{
    return {name, nullptr, member, nDecimals};
}

bool SelectsRow(const S::Column& column)
{
    return column.pText == &S::m_strUWI || column.pNumber == &S::m_numCoordType;
}

// A number as it is stored at its column's decimals; a text that is no
// number as it is.
std::string StoredNumber(const CNumField& number)
{
    double value = 0.0;
    if (number.m_strText.empty() || !CNumField::ParseNumber(number.m_strText.c_str(), value))
        return number.m_strText;
    return CNumField::FormatNumber(value, number.m_nDecimals);
}

// The numeric columns' fields of a set, in column order.
std::vector<CNumField*> NumericColumns(CSurveyCoordsSet& set)
{
    std::vector<CNumField*> numbers;
    for (const S::Column& column : S::Columns())
        if (column.pNumber)
            numbers.push_back(&(set.*column.pNumber));
    return numbers;
}

// A stored number is kept, text and all, where the writer set the value it
// already holds at the column's decimals ("49.5" stored, "49.500000" set):
// the set then finds nothing changed and writes nothing.
void KeepUnchangedNumbers(CSurveyCoordsSet& set, const std::vector<CNumField>& stored)
{
    const std::vector<CNumField*> columns = NumericColumns(set);
    for (size_t i = 0; i < columns.size(); ++i) {
        CNumField& now = *columns[i];
        double value = 0.0;
        if (!now.m_strText.empty() && CNumField::ParseNumber(stored[i].m_strText.c_str(), value) &&
            CNumField::FormatNumber(value, now.m_nDecimals) == now.m_strText)
            now = stored[i];
    }
}

// One row column's value from one set into another.
void CopyColumn(const CSurveyCoordsSet& from, CSurveyCoordsSet& to, std::size_t nRowColumn)
{
    const S::Column& column = *S::RowColumns()[nRowColumn];
    if (column.pText)
        to.*column.pText = from.*column.pText;
    else
        (to.*column.pNumber).SetText((from.*column.pNumber).m_strText);
}

// The row the setter assigns to a set that was never opened.
CCoordRowState Assigned(const CSurveyCoordsSet::ColumnSetter& setColumns)
{
    CSurveyCoordsSet set;
    if (setColumns)
        setColumns(set);
    return set.RowState(true);
}

}  // namespace

const std::vector<CSurveyCoordsSet::Column>& CSurveyCoordsSet::Columns()
{
    static const std::vector<Column> columns = {
        Text("UWI", &S::m_strUWI),
        Number("EAST", &S::m_numEast, 2),
        Number("NORTH", &S::m_numNorth, 2),
        Number("UNIT", &S::m_numUnit, 0),
        Text("CORNER", &S::m_strCorner),
        Text("BLOCK", &S::m_strBlock),
        Text("QRT_UNIT", &S::m_strQrtUnit),
        Number("ROAD", &S::m_numRoad, 2),
        Number("TWN", &S::m_numTwn, 0),
        Number("SEC", &S::m_numSec, 0),
        Number("SERIES", &S::m_numSeries, 2),
        Number("SHEET", &S::m_numSheet, 2),
        Number("NS_CORNER", &S::m_numNSCorner, 2),
        Number("EW_CORNER", &S::m_numEWCorner, 2),
        Text("AREA", &S::m_strArea),
        Number("DEG_N", &S::m_numDegN, 6),
        Number("MIN_N", &S::m_numMinN, 6),
        Number("SEC_N", &S::m_numSecN, 6),
        Number("DEG_W", &S::m_numDegW, 6),
        Number("MIN_W", &S::m_numMinW, 6),
        Number("SEC_W", &S::m_numSecW, 6),
        Number("MERIDIAN", &S::m_numMeridian, 0),
        Number("RANGE", &S::m_numRange, 0),
        Number("COORD_TYPE", &S::m_numCoordType, 0),
    };
    return columns;
}

const std::vector<const CSurveyCoordsSet::Column*>& CSurveyCoordsSet::RowColumns()
{
    static const std::vector<const Column*> columns = [] {
        std::vector<const Column*> row;
        for (const Column& column : Columns())
            if (!SelectsRow(column))
                row.push_back(&column);
        return row;
    }();
    return columns;
}

std::size_t CSurveyCoordsSet::RowColumnIndex(const std::string& strName)
{
    const std::vector<const Column*>& columns = RowColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (strName == columns[i]->pszName)
            return i;
    throw std::out_of_range("QX_SURVEY_COORDS has no row column " + strName);
}

CSurveyCoordsSet::CSurveyCoordsSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    for (const Column& column : Columns())
        if (column.pNumber && column.nDecimals)
            (this->*column.pNumber).SetDecimals(column.nDecimals);
    m_nFields = int(Columns().size());
}

CSurveyCoordsSet::~CSurveyCoordsSet() = default;

std::string CSurveyCoordsSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSurveyCoordsSet::GetDefaultSQL()
{
    return kTable;
}

void CSurveyCoordsSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    for (const Column& column : Columns()) {
        if (column.pText)
            RFX_Text(pFX, column.pszName, this->*column.pText, 255, SQL_VARCHAR);
        else
            RFX_NumField(pFX, column.pszName, this->*column.pNumber, 255, SQL_VARCHAR, 0);
    }
}

std::string CSurveyCoordsSet::MakeFilter(const std::string& strUWI, int nCoordType)
{
    return "UWI = " + SqlQuote(strUWI) + " AND COORD_TYPE = " + std::to_string(nCoordType);
}

CCoordRowState CSurveyCoordsSet::RowState(bool bAssigned) const
{
    if (!bAssigned && (!IsOpen() || IsBOF() || IsEOF()))
        return CCoordRowState();
    std::vector<std::string> values;
    for (const Column* column : RowColumns())
        values.push_back(column->pText ? this->*column->pText
                                       : StoredNumber(this->*column->pNumber));
    return CCoordRowState(std::move(values));
}

bool CSurveyCoordsSet::WriteRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                                const ColumnSetter& setColumns)
{
    const CCoordRowWrite done = WriteLocked(pDatabase, [&](bool bWrite, bool& bWouldWrite) {
        return WriteRowOnce(pDatabase, strUWI, nCoordType, setColumns, bWrite, bWouldWrite);
    });
    return done.outcome == CCoordRowWrite::Written;
}

CCoordRowWrite CSurveyCoordsSet::WriteEdit(CDatabase* pDatabase, const std::string& strUWI,
                                           int nCoordType, const CCoordRowEdit& edit)
{
    return WriteLocked(pDatabase, [&](bool bWrite, bool& bWouldWrite) {
        return WriteEditOnce(pDatabase, strUWI, nCoordType, edit, bWrite, bWouldWrite);
    });
}

CCoordRowWrite CSurveyCoordsSet::WriteLocked(CDatabase* pDatabase, const WriteOnce& once)
{
    for (int nAttempt = 1;; ++nAttempt) {
        try {
            // A first look without the lock: most saves change nothing.
            bool bWouldWrite = false;
            CCoordRowWrite look = once(false, bWouldWrite);
            if (!bWouldWrite)
                return look;
            CTransaction locked(*pDatabase, kTable);
            CCoordRowWrite done = once(true, bWouldWrite);
            locked.Commit();
            return done;
        } catch (const CDBException& e) {
            // Another program wrote the row between the read and the write
            // where the database holds no lock for it: the row to edit is
            // gone or no longer holds what was read, or the key refuses the
            // added one. The row is read again and the choice made anew.
            const bool bRaced =
                e.m_nRetCode == AFX_SQL_ERROR_NO_ROWS_AFFECTED || e.IsConstraintViolation();
            if (!bRaced || nAttempt == kWriteAttempts)
                throw;
        }
    }
}

bool CSurveyCoordsSet::OpenRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType)
{
    m_pDatabase = pDatabase;
    m_strFilter = MakeFilter(strUWI, nCoordType);
    // Edit or add is decided from the rows the database holds now, not from
    // those kept since the well was picked.
    return pDatabase && Open(CRecordset::snapshot, nullptr, CRecordset::readDatabase);
}

CCoordRowWrite CSurveyCoordsSet::Finish(const CCoordRowState& found, bool bWrite,
                                        bool& bWouldWrite)
{
    // A row that would not change is not written, so a read-only database
    // still takes the values as they are stored.
    if (GetEditMode() == edit && RowState(true) == found) {
        CancelUpdate();
        return {CCoordRowWrite::Unchanged, found};
    }
    if (!bWrite) {
        bWouldWrite = true;
        CancelUpdate();
        return {};
    }
    const bool bWritten = Update();
    // The row now holds what was written.
    return {bWritten ? CCoordRowWrite::Written : CCoordRowWrite::Unchanged, RowState(true)};
}

CCoordRowWrite CSurveyCoordsSet::WriteRowOnce(CDatabase* pDatabase, const std::string& strUWI,
                                              int nCoordType, const ColumnSetter& setColumns,
                                              bool bWrite, bool& bWouldWrite)
{
    bWouldWrite = false;
    CSurveyCoordsSet set;
    if (!set.OpenRow(pDatabase, strUWI, nCoordType))
        return {};
    const CCoordRowState found = set.RowState();
    std::vector<CNumField> stored;
    if (found.Exists()) {
        set.Edit();   // the first row of that kind; any others stay as they are
        for (CNumField* column : NumericColumns(set))
            stored.push_back(*column);
    } else {
        set.AddNew();
    }
    set.m_strUWI = strUWI;
    if (setColumns)
        setColumns(set);
    set.m_numCoordType.SetValue(nCoordType);
    if (found.Exists())
        KeepUnchangedNumbers(set, stored);
    return set.Finish(found, bWrite, bWouldWrite);
}

CCoordRowWrite CSurveyCoordsSet::WriteEditOnce(CDatabase* pDatabase, const std::string& strUWI,
                                               int nCoordType, const CCoordRowEdit& edit,
                                               bool bWrite, bool& bWouldWrite)
{
    bWouldWrite = false;
    CSurveyCoordsSet set;
    if (!set.OpenRow(pDatabase, strUWI, nCoordType))
        return {};
    const CCoordRowState found = set.RowState();
    CSurveyCoordsSet mine;
    if (edit.mine)
        edit.mine(mine);
    const CCoordRowMerge merge = MergeCoordRow(Assigned(edit.shown), mine.RowState(true),
                                               edit.rowShown, found, edit.keepTheirs, edit.pLink);
    const auto handBack = [&edit](const CSurveyCoordsSet& row) {
        if (edit.readRow)
            edit.readRow(row);
    };
    if (!merge.conflicts.empty()) {
        // Nothing is handed back: the user is asked first.
        CCoordRowWrite asked{CCoordRowWrite::RowChanged, found};
        asked.conflicts = merge.conflicts;
        asked.bDeleted = merge.bDeleted;
        asked.nEdited = merge.edited.size();
        return asked;
    }
    if (found.Exists()) {
        if (merge.edited.empty()) {
            handBack(set);
            return {CCoordRowWrite::Unchanged, found};
        }
        // The first row of that kind; any others stay as they are. Only the
        // user's columns are set: the others keep what the database holds.
        set.Edit();
        std::vector<CNumField> stored;
        for (CNumField* column : NumericColumns(set))
            stored.push_back(*column);
        for (std::size_t c : merge.edited)
            CopyColumn(mine, set, c);
        KeepUnchangedNumbers(set, stored);
    } else if (merge.bDeleted) {
        // Deleted by another program, and nothing of the user's to write.
        return {CCoordRowWrite::Unchanged, found};
    } else {
        // No row: one is added with the user's form whole.
        set.AddNew();
        for (std::size_t c = 0; c < RowColumns().size(); ++c)
            CopyColumn(mine, set, c);
        set.m_strUWI = strUWI;
        set.m_numCoordType.SetValue(nCoordType);
    }
    CCoordRowWrite done = set.Finish(found, bWrite, bWouldWrite);
    if (bWrite || done.outcome == CCoordRowWrite::Unchanged)
        handBack(set);
    return done;
}

void CSurveyCoordsSet::Serialize(CArchive& ar)
{
    ArchiveRecord record;
    for (const Column& column : Columns()) {
        if (column.pText)
            record.push_back(ArcText(column.pszName, this->*column.pText));
        else
            record.push_back(ArcNum(column.pszName, this->*column.pNumber));
        // Archives of the first versions hold only surface locations.
        if (column.pNumber == &CSurveyCoordsSet::m_numCoordType)
            record.back().From("2016.0.2.0").AbsentValue(1);
    }
    SerializeRecord(*this, ar, record);
}

void CSurveyCoordsSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    if (!m_strUWI.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " ";
}
