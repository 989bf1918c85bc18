/*
 * Record set over QX_FORMATION, with one row per formation top, keyed by UWI and a numeric ID.
 * DoFieldExchange and Serialize list the same 31 columns in the same order, matching m_nFields.
 * When Serialize reads a row it renumbers it. AssignNewID asks the database, through
 * CFormationMaxIDSet, for the well's highest ID, and m_mapLastID carries the last ID handed out
 * per UWI, so the rows of one well keep counting up.
 */
#include "data/FormationSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "data/TaskModalMessageBox.h"
#include "platform/msgbox/MessageBox.h"
#include "data/FormationMaxIDSet.h"

CFormationSet::CFormationSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // AGE keeps 3 decimals, and the depths, thicknesses and POSX keep 2; ID, SEQ_NO, DISPLAY_TYPE,
    // DISPLAY and CLR keep the field's default.
    m_numAge.SetDecimals(3);
    m_numPrognosisTopTVD.SetDecimals(2);
    m_numSampleTopMD.SetDecimals(2);
    m_numSampleTopTVD.SetDecimals(2);
    m_numLogTopMD.SetDecimals(2);
    m_numLogTopTVD.SetDecimals(2);
    m_numDisplayDepth.SetDecimals(2);
    m_numThickness.SetDecimals(2);
    m_numPosX.SetDecimals(2);
    m_numTVDThickness.SetDecimals(2);
    // The count of bindings in DoFieldExchange, UWI through CLR.
    m_nFields = 31;
}

CFormationSet::~CFormationSet() = default;

std::string CFormationSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CFormationSet::GetDefaultSQL()
{
    return "QX_FORMATION";
}

void CFormationSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "ID", m_numID, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ERA", m_strEra, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SERIES", m_strSeries, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PERIOD", m_strPeriod, 255, SQL_VARCHAR);
    RFX_Text(pFX, "STAGE", m_strStage, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "AGE", m_numAge, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "FORMATION_GROUP", m_strFormationGroup, 255, SQL_VARCHAR);
    RFX_Text(pFX, "FORMATION", m_strFormation, 255, SQL_VARCHAR);
    RFX_Text(pFX, "MEMBER", m_strMember, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_GROUP", m_strShortGroup, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_FORMATION", m_strShortFormation, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_MEMBER", m_strShortMember, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BOUNDARY_TYPE", m_strBoundaryType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "FAULT_TYPE", m_strFaultType, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "PROGNOSIS_TOP_TVD", m_numPrognosisTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SAMPLE_TOP_MD", m_numSampleTopMD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "SAMPLE_TOP_TVD", m_numSampleTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOG_TOP_MD", m_numLogTopMD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "LOG_TOP_TVD", m_numLogTopTVD, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY_DEPTH", m_numDisplayDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ALIGNMENT", m_strAlignment, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "SEQ_NO", m_numSeqNo, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "EVALUATION", m_strEvaluation, 40000, SQL_VARCHAR);
    RFX_Text(pFX, "CONCLUSION", m_strConclusion, 40000, SQL_VARCHAR);
    RFX_NumField(pFX, "THICKNESS", m_numThickness, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY_TYPE", m_numDisplayType, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "POSX", m_numPosX, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TVD_THICKNESS", m_numTVDThickness, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DISPLAY", m_numDisplay, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "CLR", m_numClr, 255, SQL_VARCHAR, 0);
}

void CFormationSet::Serialize(CArchive& ar)
{
    // Entries follow DoFieldExchange's order. Those from SEQ_NO on name an archive version in
    // From, and SEQ_NO, THICKNESS, DISPLAY_TYPE and DISPLAY also name a value through AbsentValue
    // or Absent.
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcNum("ID", m_numID),
        ArcText("ERA", m_strEra),
        ArcText("SERIES", m_strSeries),
        ArcText("PERIOD", m_strPeriod),
        ArcText("STAGE", m_strStage),
        ArcNum("AGE", m_numAge),
        ArcText("FORMATION_GROUP", m_strFormationGroup),
        ArcText("FORMATION", m_strFormation),
        ArcText("MEMBER", m_strMember),
        ArcText("SHORT_GROUP", m_strShortGroup),
        ArcText("SHORT_FORMATION", m_strShortFormation),
        ArcText("SHORT_MEMBER", m_strShortMember),
        ArcText("BOUNDARY_TYPE", m_strBoundaryType),
        ArcText("FAULT_TYPE", m_strFaultType),
        ArcNum("PROGNOSIS_TOP_TVD", m_numPrognosisTopTVD),
        ArcNum("SAMPLE_TOP_MD", m_numSampleTopMD),
        ArcNum("SAMPLE_TOP_TVD", m_numSampleTopTVD),
        ArcNum("LOG_TOP_MD", m_numLogTopMD),
        ArcNum("LOG_TOP_TVD", m_numLogTopTVD),
        ArcNum("DISPLAY_DEPTH", m_numDisplayDepth),
        ArcText("ALIGNMENT", m_strAlignment),
        ArcNum("SEQ_NO", m_numSeqNo).From("1.92").AbsentValue(0),
        ArcText("EVALUATION", m_strEvaluation, 40000),
        ArcText("CONCLUSION", m_strConclusion, 40000),
        ArcNum("THICKNESS", m_numThickness).From("3.1").AbsentValue(0),
        ArcNum("DISPLAY_TYPE", m_numDisplayType).From("9.0.0.3").AbsentValue(1),
        ArcNum("POSX", m_numPosX).From("10.0.0.2"),
        ArcNum("TVD_THICKNESS", m_numTVDThickness).From("10.0.0.14"),
        ArcNum("DISPLAY", m_numDisplay).From("2016.0.0.0").Absent("0"),
        ArcNum("CLR", m_numClr).From("2016.0.0.0"),
    };
    SerializeRecord(*this, ar, record);
    // Writing ends here; only a row read from an archive gets a new ID.
    if (!ar.IsLoading())
        return;
    // Rows read for one UWI take the IDs after the highest one it has, one
    // by one: each the next after the row before, or after the highest ID
    // the database then holds when another program took that one meanwhile.
    const bool bAssigned = AssignNewID();
    // Example: the database holds IDs up to 7 for a UWI. The first row read gets 8 from
    // AssignNewID, and 8 is noted. If the first row is not yet stored when the next is read,
    // AssignNewID gives 8 again, and 8 + 1 > 8 moves it to 9. If the first row was stored,
    // AssignNewID gives 9, and 9 > 9 fails, so 9 stays. If another program stored up to 10, the
    // row gets 11.
    auto last = m_mapLastID.find(m_strUWI);
    double dLast = 0;
    // When AssignNewID failed, m_numID still holds the archive's ID, and a noted last ID replaces
    // it unconditionally. A noted ID that does not parse is ignored.
    if (last != m_mapLastID.end() && CNumField::ParseNumber(last->second.c_str(), dLast) &&
        (!bAssigned || dLast + 1 > m_numID.GetValue(0)))
        m_numID.SetValue(dLast + 1);
    // The text after any SetValue is noted, so the next row of this UWI continues from it.
    m_mapLastID[m_strUWI] = m_numID.m_strText;
    KeepColumnValues(*this, record);
}

bool CFormationSet::AssignNewID()
{
    CFormationMaxIDSet maxID;
    maxID.m_pDatabase = m_pDatabase;
    maxID.m_strFilter = "UWI = " + SqlQuote(m_strUWI);
    try {
        // Stays 1 when Open returns false or the set has no row; a NULL maximum (no tops for the
        // UWI) leaves dMax at 0, also giving 1.
        double dNext = 1;
        // The highest ID the database holds now: another program may have
        // added tops since it was last asked.
        if (maxID.Open(snapshot, nullptr, readDatabase) && !(maxID.IsBOF() && maxID.IsEOF())) {
            // Parsed from the text: a fetched whole number without a "."
            // leaves the field's value as it was.
            double dMax = 0;
            if (!maxID.m_numMaxID.m_strText.empty())
                CNumField::ParseNumber(maxID.m_numMaxID.m_strText.c_str(), dMax);
            dNext = dMax + 1;
        }
        m_numID.SetValue(dNext);
        return true;
    } catch (const CDBException& e) {
        TaskModalMessageBox(nullptr, e.m_strError.c_str(), "", MB_ICONWARNING);
        return false;
    }
}

void CFormationSet::SetKeyFilter()
{
    // Cleared first, so a row without an ID gets no key. The ID goes in through SqlNumber, the UWI
    // through SqlQuote.
    m_strKeyFilter.clear();
    if (!m_numID.m_strText.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " AND ID = " + SqlNumber(m_numID.m_strText);
}

int CFormationSet::GetTransferLevel()
{
    // A level set to 1 or more is kept, so 3 stays 3; the default -1, or 0, gives 2.
    return m_nTransferLevel >= 1 ? m_nTransferLevel : 2;
}
