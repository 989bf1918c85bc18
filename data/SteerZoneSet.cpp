/*
 * Maps each line of QX_STEER_ZONES onto a record set: a UWI and an RSD depth, colour, line size
 * and type, a label text, and the top-of-zone and base-of-zone markers. DoFieldExchange binds the
 * columns, Serialize moves the same fields through the export archive, and SetKeyFilter selects by
 * well.
 */
#include "data/SteerZoneSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

CSteerZoneSet::CSteerZoneSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Only the depth gets 2 decimals; colour, line and marker values keep the CNumField default.
    m_numRSDDepth.SetDecimals(2);
    // Two texts (UWI, LBLTXT) and six numbers, matching the columns bound below.
    m_nFields = 8;
}

CSteerZoneSet::~CSteerZoneSet() = default;

std::string CSteerZoneSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSteerZoneSet::GetDefaultSQL()
{
    return "QX_STEER_ZONES";
}

void CSteerZoneSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "RSD_DEPTH", m_numRSDDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CLR", m_numClr, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LINE_SIZE", m_numLineSize, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LINE_TYPE", m_numLineType, 255, SQL_VARCHAR, 0);
    // LBLTXT is plain text between the numeric columns, so it goes through RFX_Text, not
    // RFX_NumField.
    RFX_Text(pFX, "LBLTXT", m_strLblTxt, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TOP_OF_ZONE", m_numTopOfZone, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "BASE_OF_ZONE", m_numBaseOfZone, 255, SQL_VARCHAR, 0);
}

void CSteerZoneSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcNum("RSD_DEPTH", m_numRSDDepth),
        ArcNum("CLR", m_numClr),
        ArcNum("LINE_SIZE", m_numLineSize),
        ArcNum("LINE_TYPE", m_numLineType),
        ArcText("LBLTXT", m_strLblTxt),
        ArcNum("TOP_OF_ZONE", m_numTopOfZone),
        ArcNum("BASE_OF_ZONE", m_numBaseOfZone),
    };
    SerializeRecord(*this, ar, record);
}

void CSteerZoneSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // The UWI alone keys the filter, matching all zone lines of the well; an empty UWI leaves it
    // empty.
    if (!m_strUWI.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " ";
}
