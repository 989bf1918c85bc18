#include "data/SegmentSet.h"

CSegmentSet::CSegmentSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_numMDTopDepth.SetDecimals(2);
    m_numMDBaseDepth.SetDecimals(2);
    m_numRSDTopDepth.SetDecimals(2);
    m_numRSDBaseDepth.SetDecimals(2);
    m_numSegAngle.SetDecimals(2);
    m_numSegAzimuth.SetDecimals(2);
    m_numSegThrow.SetDecimals(2);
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
