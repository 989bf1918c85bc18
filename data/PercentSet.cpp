/*
 * Maps each row of QX_PERCENT_LAYER, an ID and a UWI with three numbers (top depth, base depth and
 * PCTVAL), onto a record set. DoFieldExchange binds the five columns and Serialize carries the
 * same five fields through the table export archive. SetKeyFilter builds the filter that picks out
 * one row by its UWI and ID.
 */
#include "data/PercentSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

CPercentSet::CPercentSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Only the two depths get 2 decimals; PCTVAL keeps the CNumField default.
    m_numTopDepth.SetDecimals(2);
    m_numBaseDepth.SetDecimals(2);
    // Matches the five columns DoFieldExchange binds.
    m_nFields = 5;
}

CPercentSet::~CPercentSet() = default;

std::string CPercentSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CPercentSet::GetDefaultSQL()
{
    return "QX_PERCENT_LAYER";
}

void CPercentSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "ID", m_strID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TOP_DEPTH", m_numTopDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "BASE_DEPTH", m_numBaseDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "PCTVAL", m_numPctval, 255, SQL_VARCHAR, 0);
}

void CPercentSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("ID", m_strID),
        ArcText("UWI", m_strUWI),
        ArcNum("TOP_DEPTH", m_numTopDepth),
        ArcNum("BASE_DEPTH", m_numBaseDepth),
        ArcNum("PCTVAL", m_numPctval),
    };
    SerializeRecord(*this, ar, record);
}

void CPercentSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // Without an ID the key filter stays empty even when UWI is set. Both values are quoted, so an
    // ID of O'B goes in as 'O''B'.
    if (!m_strID.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " AND ID = " + SqlQuote(m_strID);
}
