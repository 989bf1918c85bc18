/*
 * Record set over QX_DIRECTIONAL_SURVEY, with one header row per survey of a well, keyed by UWI
 * and ID. The constructor sets field decimals and the defaults a new row starts with.
 * DoFieldExchange binds 41 columns, and Serialize lists the same columns in the same order for the
 * table export archive, so a new column goes into both and into m_nFields. SetKeyFilter,
 * OpenSurvey and OpenSystemSurvey build SQL filters from UWI and ID through SqlQuote;
 * OpenSystemSurvey also adds SystemSurveyCondition to select a well's definitive survey.
 */
#include "data/DirSurveySet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

CDirSurveySet::CDirSurveySet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Depths and TVDs keep 2 decimals; the kick-off and tie-in values and DLSC keep 5.
    m_numVertSectionPlane.SetDecimals(2);
    m_numKickOffDepth.SetDecimals(2);
    m_numKickOffTVD.SetDecimals(2);
    m_numTieInDepth.SetDecimals(2);
    m_numTieInTVD.SetDecimals(2);
    m_numKickoffInc.SetDecimals(5);
    m_numKickoffAz.SetDecimals(5);
    m_numKickoffE.SetDecimals(5);
    m_numKickoffN.SetDecimals(5);
    m_numKickoffVsec.SetDecimals(5);
    m_numKickoffDogleg.SetDecimals(5);
    m_numTieinDogleg.SetDecimals(5);
    m_numTieinVsec.SetDecimals(5);
    m_numTieinN.SetDecimals(5);
    m_numTieinE.SetDecimals(5);
    m_numTieinAz.SetDecimals(5);
    m_numTieinInc.SetDecimals(5);
    m_numDLSC.SetDecimals(5);
    // Equals the number of columns DoFieldExchange binds, from UWI through PROGNOSIS.
    m_nFields = 41;
    // A new row starts with VERT_SECTION_PLANE "6" and PROGNOSIS "N". "N" is not 'y', so a new
    // survey with ID SYSTEM meets SystemSurveyCondition.
    m_numVertSectionPlane.SetText("6");
    m_strPrognosis = "N";
}

CDirSurveySet::~CDirSurveySet() = default;

std::string CDirSurveySet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CDirSurveySet::GetDefaultSQL()
{
    return "QX_DIRECTIONAL_SURVEY";
}

void CDirSurveySet::DoFieldExchange(CFieldExchange* pFX)
{
    // Every binding is an output column. Numbers are bound as 255-wide text through CNumField, and
    // REMARK gets a 40000-character buffer.
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ID", m_strID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURVEY_COMPANY", m_strSurveyCompany, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DIRECTIONAL_DRILLER", m_strDirectionalDriller, 255, SQL_VARCHAR);
    RFX_Text(pFX, "MWD_HAND", m_strMWDHand, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURVEY_TYPE", m_strSurveyType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURVEY_MODE", m_strSurveyMode, 255, SQL_VARCHAR);
    RFX_Date(pFX, "SURVEY_DATE", m_tsSurveyDate);
    RFX_Text(pFX, "CALCULATION_METHOD", m_strCalculationMethod, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "VERT_SECTION_PLANE", m_numVertSectionPlane, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICK_OFF_DEPTH", m_numKickOffDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICK_OFF_TVD", m_numKickOffTVD, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "KICK_OFF_LONGITUDE", m_strKickOffLongitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "KICK_OFF_LATITUDE", m_strKickOffLatitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "KICK_OFF_NS", m_strKickOffNS, 255, SQL_VARCHAR);
    RFX_Text(pFX, "KICK_OFF_EW", m_strKickOffEW, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TIE_IN_DEPTH", m_numTieInDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIE_IN_TVD", m_numTieInTVD, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "TIE_IN_LONGITUDE", m_strTieInLongitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "TIE_IN_LATITUDE", m_strTieInLatitude, 255, SQL_VARCHAR);
    RFX_Text(pFX, "TIE_IN_NS", m_strTieInNS, 255, SQL_VARCHAR);
    RFX_Text(pFX, "TIE_IN_EW", m_strTieInEW, 255, SQL_VARCHAR);
    RFX_Text(pFX, "REMARK", m_strRemark, 40000, SQL_VARCHAR);
    RFX_NumField(pFX, "KICKOFF_INC", m_numKickoffInc, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICKOFF_AZ", m_numKickoffAz, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICKOFF_E", m_numKickoffE, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICKOFF_N", m_numKickoffN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICKOFF_VSEC", m_numKickoffVsec, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "KICKOFF_DOGLEG", m_numKickoffDogleg, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_DOGLEG", m_numTieinDogleg, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_VSEC", m_numTieinVsec, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_N", m_numTieinN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_E", m_numTieinE, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_AZ", m_numTieinAz, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TIEIN_INC", m_numTieinInc, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DLSC", m_numDLSC, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "TVD_ID", m_strTVDID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "USER_CALC", m_strUserCalc, 255, SQL_VARCHAR);
    RFX_Text(pFX, "USER_CALC_METHOD", m_strUserCalcMethod, 255, SQL_VARCHAR);
    RFX_Text(pFX, "USER_CALC_FROM", m_strUserCalcFrom, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PROGNOSIS", m_strPrognosis, 255, SQL_VARCHAR);
}

void CDirSurveySet::Serialize(CArchive& ar)
{
    // There is one entry per bound column, in DoFieldExchange's order, and REMARK keeps the same
    // 40000 length. Entries from KICKOFF_INC on name an archive version in From. PROGNOSIS's
    // Absent value is the same "N" the constructor gives a new row.
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcText("ID", m_strID),
        ArcText("SURVEY_COMPANY", m_strSurveyCompany),
        ArcText("DIRECTIONAL_DRILLER", m_strDirectionalDriller),
        ArcText("MWD_HAND", m_strMWDHand),
        ArcText("SURVEY_TYPE", m_strSurveyType),
        ArcText("SURVEY_MODE", m_strSurveyMode),
        ArcDate("SURVEY_DATE", m_tsSurveyDate),
        ArcText("CALCULATION_METHOD", m_strCalculationMethod),
        ArcNum("VERT_SECTION_PLANE", m_numVertSectionPlane),
        ArcNum("KICK_OFF_DEPTH", m_numKickOffDepth),
        ArcNum("KICK_OFF_TVD", m_numKickOffTVD),
        ArcText("KICK_OFF_LONGITUDE", m_strKickOffLongitude),
        ArcText("KICK_OFF_LATITUDE", m_strKickOffLatitude),
        ArcText("KICK_OFF_NS", m_strKickOffNS),
        ArcText("KICK_OFF_EW", m_strKickOffEW),
        ArcNum("TIE_IN_DEPTH", m_numTieInDepth),
        ArcNum("TIE_IN_TVD", m_numTieInTVD),
        ArcText("TIE_IN_LONGITUDE", m_strTieInLongitude),
        ArcText("TIE_IN_LATITUDE", m_strTieInLatitude),
        ArcText("TIE_IN_NS", m_strTieInNS),
        ArcText("TIE_IN_EW", m_strTieInEW),
        ArcText("REMARK", m_strRemark, 40000),
        ArcNum("KICKOFF_INC", m_numKickoffInc).From("3.2"),
        ArcNum("KICKOFF_AZ", m_numKickoffAz).From("3.2"),
        ArcNum("KICKOFF_E", m_numKickoffE).From("3.2"),
        ArcNum("KICKOFF_N", m_numKickoffN).From("3.2"),
        ArcNum("KICKOFF_VSEC", m_numKickoffVsec).From("3.2"),
        ArcNum("KICKOFF_DOGLEG", m_numKickoffDogleg).From("3.2"),
        ArcNum("TIEIN_DOGLEG", m_numTieinDogleg).From("3.2"),
        ArcNum("TIEIN_VSEC", m_numTieinVsec).From("3.2"),
        ArcNum("TIEIN_N", m_numTieinN).From("3.2"),
        ArcNum("TIEIN_E", m_numTieinE).From("3.2"),
        ArcNum("TIEIN_AZ", m_numTieinAz).From("3.2"),
        ArcNum("TIEIN_INC", m_numTieinInc).From("3.2"),
        ArcNum("DLSC", m_numDLSC).From("3.2"),
        ArcText("TVD_ID", m_strTVDID).From("3.2"),
        ArcText("USER_CALC", m_strUserCalc).From("3.2.5"),
        ArcText("USER_CALC_METHOD", m_strUserCalcMethod).From("3.2.5"),
        ArcText("USER_CALC_FROM", m_strUserCalcFrom).From("3.2.5"),
        ArcText("PROGNOSIS", m_strPrognosis).From("12.0.0.0").Absent("N"),
    };
    SerializeRecord(*this, ar, record);
    // This runs only after reading: a survey date taken from an archive goes through
    // NullBadTimestamps, while writing leaves the date as the row holds it.
    if (ar.IsLoading())
        NullBadTimestamps(*this, {&m_tsSurveyDate});
}

void CDirSurveySet::SetKeyFilter()
{
    // The filter is cleared first, so a row with no ID keeps no key from an earlier row. Note that
    // an empty UWI with a non-empty ID still builds a key.
    m_strKeyFilter.clear();
    if (!m_strID.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " AND ID = " + SqlQuote(m_strID);
}

std::string SystemSurveyCondition()
{
    // In SQL, <> yields unknown for NULL, so without the IS NULL branch a survey whose PROGNOSIS
    // was never set would be left out. Whether values other than lowercase "y" also match depends
    // on the database's comparison rules.
    return "(PROGNOSIS <> " + SqlQuote("y") + " OR PROGNOSIS IS NULL) AND ID = " +
           SqlQuote("SYSTEM");
}

bool CDirSurveySet::OpenSurvey(const std::string& strUWI, const std::string& strID)
{
    // The filter is read when the set opens, so an open set is closed before m_strFilter changes.
    if (IsOpen())
        Close();
    m_strFilter = "UWI = " + SqlQuote(strUWI) + " AND ID = " + SqlQuote(strID);
    // This goes through CExtRecordset::Open. With no database it returns false and the set stays
    // closed, and a CDynaDatabase with m_bDynaset opens a dynaset instead of the snapshot asked
    // for.
    Open(CRecordset::snapshot, nullptr, CRecordset::none);
    // True only when the set is open and holds at least one matching row. An empty result gives
    // false but leaves the set open.
    return IsOpen() && !IsEOF();
}

bool CDirSurveySet::OpenSystemSurvey(const std::string& strUWI)
{
    if (IsOpen())
        Close();
    // SystemSurveyCondition joins its own parts only with AND after its parenthesized OR, so
    // appending another AND term keeps its grouping.
    m_strFilter = SystemSurveyCondition() + " AND UWI = " + SqlQuote(strUWI);
    Open(CRecordset::snapshot, nullptr, CRecordset::none);
    return IsOpen() && !IsEOF();
}
