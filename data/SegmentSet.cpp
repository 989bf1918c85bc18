#include "data/SegmentSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

// Maps each row of QX_SEGMENTS onto a record set: a UWI and nine numbers covering measured and RSD
// depth ranges, angle, azimuth, throw, colour and an on flag. DoFieldExchange binds the columns,
// Serialize moves the same fields through the export archive, and SetKeyFilter selects by well.
// ReadSegments in SteeringRows.cpp reads these rows into plain values.
CSegmentSet::CSegmentSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Seven values get 2 decimals; SEG_COLOR and SEG_ON keep the CNumField default.
    m_numMDTopDepth.SetDecimals(2);
    m_numMDBaseDepth.SetDecimals(2);
    m_numRSDTopDepth.SetDecimals(2);
    m_numRSDBaseDepth.SetDecimals(2);
    m_numSegAngle.SetDecimals(2);
    m_numSegAzimuth.SetDecimals(2);
    m_numSegThrow.SetDecimals(2);
    // One UWI plus the nine numeric columns bound below.
    m_nFields = 10;
}

CSegmentSet::~CSegmentSet() = default;

std::string CSegmentSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSegmentSet::GetDefaultSQL()
{
    return "QX_SEGMENTS";
}

void CSegmentSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "MD_TOP_DEPTH", m_numMDTopDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MD_BASE_DEPTH", m_numMDBaseDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "RSD_TOP_DEPTH", m_numRSDTopDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "RSD_BASE_DEPTH", m_numRSDBaseDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEG_ANGLE", m_numSegAngle, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEG_AZIMUTH", m_numSegAzimuth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEG_THROW", m_numSegThrow, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEG_COLOR", m_numSegColor, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SEG_ON", m_numSegOn, 255, SQL_VARCHAR, 0);
}

void CSegmentSet::Serialize(CArchive& ar)
{
    // The archive lists the fields in the same order as the columns.
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcNum("MD_TOP_DEPTH", m_numMDTopDepth),
        ArcNum("MD_BASE_DEPTH", m_numMDBaseDepth),
        ArcNum("RSD_TOP_DEPTH", m_numRSDTopDepth),
        ArcNum("RSD_BASE_DEPTH", m_numRSDBaseDepth),
        ArcNum("SEG_ANGLE", m_numSegAngle),
        ArcNum("SEG_AZIMUTH", m_numSegAzimuth),
        ArcNum("SEG_THROW", m_numSegThrow),
        ArcNum("SEG_COLOR", m_numSegColor),
        ArcNum("SEG_ON", m_numSegOn),
    };
    SerializeRecord(*this, ar, record);
}

void CSegmentSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // The UWI alone keys the filter, so it matches every segment of the well rather than one row.
    // An empty UWI leaves the filter empty.
    if (!m_strUWI.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " ";
}
