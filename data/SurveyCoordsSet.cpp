#include "data/SurveyCoordsSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "platform/odbc/Transaction.h"

#include <vector>

namespace {

constexpr const char* kTable = "QX_SURVEY_COORDS";

// The numeric columns, in column order.
std::vector<CNumField*> NumericColumns(CSurveyCoordsSet& s)
{
    return {&s.m_numEast,  &s.m_numNorth,  &s.m_numUnit,     &s.m_numRoad,     &s.m_numTwn,
            &s.m_numSec,   &s.m_numSeries, &s.m_numSheet,    &s.m_numNSCorner, &s.m_numEWCorner,
            &s.m_numDegN,  &s.m_numMinN,   &s.m_numSecN,     &s.m_numDegW,     &s.m_numMinW,
            &s.m_numSecW,  &s.m_numMeridian, &s.m_numRange,  &s.m_numCoordType};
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

}  // namespace

CSurveyCoordsSet::CSurveyCoordsSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_numEast.SetDecimals(2);
    m_numNorth.SetDecimals(2);
    m_numRoad.SetDecimals(2);
    m_numSeries.SetDecimals(2);
    m_numSheet.SetDecimals(2);
    m_numNSCorner.SetDecimals(2);
    m_numEWCorner.SetDecimals(2);
    m_numDegN.SetDecimals(6);
    m_numMinN.SetDecimals(6);
    m_numSecN.SetDecimals(6);
    m_numDegW.SetDecimals(6);
    m_numMinW.SetDecimals(6);
    m_numSecW.SetDecimals(6);
    m_nFields = 24;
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
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "EAST", m_numEast, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "NORTH", m_numNorth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "UNIT", m_numUnit, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "CORNER", m_strCorner, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BLOCK", m_strBlock, 255, SQL_VARCHAR);
    RFX_Text(pFX, "QRT_UNIT", m_strQrtUnit, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "ROAD", m_numRoad, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TWN", m_numTwn, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEC", m_numSec, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SERIES", m_numSeries, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SHEET", m_numSheet, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "NS_CORNER", m_numNSCorner, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "EW_CORNER", m_numEWCorner, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "AREA", m_strArea, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "DEG_N", m_numDegN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MIN_N", m_numMinN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEC_N", m_numSecN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DEG_W", m_numDegW, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MIN_W", m_numMinW, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEC_W", m_numSecW, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MERIDIAN", m_numMeridian, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "RANGE", m_numRange, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "COORD_TYPE", m_numCoordType, 255, SQL_VARCHAR, 0);
}

std::string CSurveyCoordsSet::MakeFilter(const std::string& strUWI, int nCoordType)
{
    return "UWI = " + SqlQuote(strUWI) + " AND COORD_TYPE = " + std::to_string(nCoordType);
}

CCoordRowState CSurveyCoordsSet::RowState(bool bAssigned) const
{
    if (!bAssigned && (!IsOpen() || IsBOF() || IsEOF()))
        return CCoordRowState();
    // Every column in order but UWI and the row's kind, which select it.
    return CCoordRowState({StoredNumber(m_numEast), StoredNumber(m_numNorth),
                           StoredNumber(m_numUnit), m_strCorner, m_strBlock, m_strQrtUnit,
                           StoredNumber(m_numRoad), StoredNumber(m_numTwn),
                           StoredNumber(m_numSec), StoredNumber(m_numSeries),
                           StoredNumber(m_numSheet), StoredNumber(m_numNSCorner),
                           StoredNumber(m_numEWCorner), m_strArea, StoredNumber(m_numDegN),
                           StoredNumber(m_numMinN), StoredNumber(m_numSecN),
                           StoredNumber(m_numDegW), StoredNumber(m_numMinW),
                           StoredNumber(m_numSecW), StoredNumber(m_numMeridian),
                           StoredNumber(m_numRange)});
}

bool CSurveyCoordsSet::WriteRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                                const ColumnSetter& setColumns)
{
    return WriteRowOver(pDatabase, strUWI, nCoordType, setColumns, nullptr).outcome ==
           CCoordRowWrite::Written;
}

CCoordRowWrite CSurveyCoordsSet::WriteRowOver(CDatabase* pDatabase, const std::string& strUWI,
                                              int nCoordType, const ColumnSetter& setColumns,
                                              const CCoordRowState* pMadeOver)
{
    for (int nAttempt = 1;; ++nAttempt) {
        try {
            // A first look without the lock: most saves change nothing.
            bool bWouldWrite = false;
            CCoordRowWrite look = WriteRowOnce(pDatabase, strUWI, nCoordType, setColumns,
                                               pMadeOver, false, bWouldWrite);
            if (!bWouldWrite)
                return look;
            CTransaction locked(*pDatabase, kTable);
            CCoordRowWrite done = WriteRowOnce(pDatabase, strUWI, nCoordType, setColumns,
                                               pMadeOver, true, bWouldWrite);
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

CCoordRowWrite CSurveyCoordsSet::WriteRowOnce(CDatabase* pDatabase, const std::string& strUWI,
                                              int nCoordType, const ColumnSetter& setColumns,
                                              const CCoordRowState* pMadeOver, bool bWrite,
                                              bool& bWouldWrite)
{
    bWouldWrite = false;
    CSurveyCoordsSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = MakeFilter(strUWI, nCoordType);
    // Edit or add is decided from the rows the database holds now, not from
    // those kept since the well was picked.
    if (!pDatabase || !set.Open(CRecordset::snapshot, nullptr, CRecordset::readDatabase))
        return {};
    const CCoordRowState found = set.RowState();
    if (pMadeOver && found != *pMadeOver)
        return {CCoordRowWrite::RowChanged, found};
    const bool bEdit = found.Exists();
    std::vector<CNumField> stored;
    if (bEdit) {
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
    // A row that would not change is not written, so a read-only database
    // still takes the location as it is stored.
    if (bEdit) {
        KeepUnchangedNumbers(set, stored);
        if (set.RowState() == found) {
            set.CancelUpdate();
            return {CCoordRowWrite::Unchanged, found};
        }
    }
    if (!bWrite) {
        bWouldWrite = true;
        set.CancelUpdate();
        return {};
    }
    const bool bWritten = set.Update();
    // The row now holds what was written.
    const CCoordRowState after = set.RowState(true);
    if (set.IsOpen())
        set.Close();
    return {bWritten ? CCoordRowWrite::Written : CCoordRowWrite::Unchanged, after};
}

void CSurveyCoordsSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcNum("EAST", m_numEast),
        ArcNum("NORTH", m_numNorth),
        ArcNum("UNIT", m_numUnit),
        ArcText("CORNER", m_strCorner),
        ArcText("BLOCK", m_strBlock),
        ArcText("QRT_UNIT", m_strQrtUnit),
        ArcNum("ROAD", m_numRoad),
        ArcNum("TWN", m_numTwn),
        ArcNum("SEC", m_numSec),
        ArcNum("SERIES", m_numSeries),
        ArcNum("SHEET", m_numSheet),
        ArcNum("NS_CORNER", m_numNSCorner),
        ArcNum("EW_CORNER", m_numEWCorner),
        ArcText("AREA", m_strArea),
        ArcNum("DEG_N", m_numDegN),
        ArcNum("MIN_N", m_numMinN),
        ArcNum("SEC_N", m_numSecN),
        ArcNum("DEG_W", m_numDegW),
        ArcNum("MIN_W", m_numMinW),
        ArcNum("SEC_W", m_numSecW),
        ArcNum("MERIDIAN", m_numMeridian),
        ArcNum("RANGE", m_numRange),
        ArcNum("COORD_TYPE", m_numCoordType).From("2016.0.2.0").AbsentValue(1),
    };
    SerializeRecord(*this, ar, record);
}

void CSurveyCoordsSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    if (!m_strUWI.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " ";
}
