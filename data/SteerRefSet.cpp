#include "data/SteerRefSet.h"

CSteerRefSet::CSteerRefSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_numMDDepth.SetDecimals(2);
    m_numVSDepth.SetDecimals(2);
    m_numDipAngle.SetDecimals(2);
    m_numAzimuth.SetDecimals(2);
    m_numTypeOffset.SetDecimals(2);
    m_numInZone.SetDecimals(2);
    m_numOutZone.SetDecimals(2);
    m_nFields = 8;
}

CSteerRefSet::~CSteerRefSet() = default;

std::string CSteerRefSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSteerRefSet::GetDefaultSQL()
{
    return "QX_STEER_REF";
}

void CSteerRefSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "MD_DEPTH", m_numMDDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "VS_DEPTH", m_numVSDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DIP_ANGLE", m_numDipAngle, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "AZIMUTH", m_numAzimuth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TYPE_OFFSET", m_numTypeOffset, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "IN_ZONE", m_numInZone, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "OUT_ZONE", m_numOutZone, 255, SQL_VARCHAR, 0);
}
