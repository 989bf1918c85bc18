/*
 * Maps each row of QX_STEER_REF onto a record set: a UWI with seven numbers, from measured and
 * vertical depth through dip, azimuth and type offset to the in and out zone values.
 * DoFieldExchange binds the columns, Serialize moves them through the export archive, and
 * SetKeyFilter selects by well. ReadSteerRefs reads only TYPE_OFFSET from these rows.
 */
#include "data/SteerRefSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

CSteerRefSet::CSteerRefSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Every numeric column here gets 2 decimals.
    m_numMDDepth.SetDecimals(2);
    m_numVSDepth.SetDecimals(2);
    m_numDipAngle.SetDecimals(2);
    m_numAzimuth.SetDecimals(2);
    m_numTypeOffset.SetDecimals(2);
    m_numInZone.SetDecimals(2);
    m_numOutZone.SetDecimals(2);
    // One UWI plus the seven numeric columns bound below.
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

void CSteerRefSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcNum("MD_DEPTH", m_numMDDepth),
        ArcNum("VS_DEPTH", m_numVSDepth),
        ArcNum("DIP_ANGLE", m_numDipAngle),
        ArcNum("AZIMUTH", m_numAzimuth),
        ArcNum("TYPE_OFFSET", m_numTypeOffset),
        ArcNum("IN_ZONE", m_numInZone).From("2016.0.1.0").AbsentValue(0),
        ArcNum("OUT_ZONE", m_numOutZone).From("2016.0.1.0").AbsentValue(0),
    };
    SerializeRecord(*this, ar, record);
}

void CSteerRefSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // The UWI alone keys the filter, so it matches every reference of the well; an empty UWI
    // leaves it empty.
    if (!m_strUWI.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " ";
}
