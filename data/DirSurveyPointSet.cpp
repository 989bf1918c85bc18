/*
 * Maps one row of QX_DIRECTIONAL_SURVEY_POINT onto members. DoFieldExchange binds its 17 columns,
 * and Serialize moves the same columns, in the same order, through an archive. SurveyFilter and
 * SetKeyFilter build WHERE texts from the row's key values. ReopenByDepth and Reopen reload the
 * set and report failure as false.
 */
#include "data/DirSurveyPointSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "platform/odbc/DBException.h"

CDirSurveyPointSet::CDirSurveyPointSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Depths, offsets and positions keep 2 decimals; angle and azimuth keep 6.
    m_numMeasuredDepth.SetDecimals(2);
    m_numTVDepth.SetDecimals(2);
    m_numDeviationN.SetDecimals(2);
    m_numDeviationE.SetDecimals(2);
    m_numDeviationAngle.SetDecimals(6);
    m_numDeviationAzimuth.SetDecimals(6);
    m_numDogLegServerity.SetDecimals(2);
    m_numVerticalSection.SetDecimals(2);
    m_numDisplayDepth.SetDecimals(2);
    m_numPosX.SetDecimals(2);
    // This count has to equal the number of RFX calls in DoFieldExchange, which is 17.
    m_nFields = 17;
}

CDirSurveyPointSet::~CDirSurveyPointSet() = default;

std::string CDirSurveyPointSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CDirSurveyPointSet::GetDefaultSQL()
{
    return "QX_DIRECTIONAL_SURVEY_POINT";
}

void CDirSurveyPointSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    // Every column, numbers included, is exchanged as VARCHAR text up to 255 characters.
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DIR_SURVEY_ID", m_strDirSurveyID, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "MEASURED_DEPTH", m_numMeasuredDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TV_DEPTH", m_numTVDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "DERIVED_IND", m_strDerivedInd, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "DEVIATION_N", m_numDeviationN, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DEVIATION_E", m_numDeviationE, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DEVIATION_ANGLE", m_numDeviationAngle, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DEVIATION_AZIMUTH", m_numDeviationAzimuth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "DOG_LEG_SERVERITY", m_numDogLegServerity, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "N_S_DIR", m_strNSDir, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "VERTICAL_SECTION", m_numVerticalSection, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "E_W_DIR", m_strEWDir, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "DISPLAY_DEPTH", m_numDisplayDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ALIGNMENT", m_strAlignment, 255, SQL_VARCHAR);
    RFX_Text(pFX, "MISRUN", m_strMisrun, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "POSX", m_numPosX, 255, SQL_VARCHAR, 0);
}

void CDirSurveyPointSet::Serialize(CArchive& ar)
{
    // The names and order match DoFieldExchange; MISRUN and POSX carry From marks.
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcText("DIR_SURVEY_ID", m_strDirSurveyID),
        ArcNum("MEASURED_DEPTH", m_numMeasuredDepth),
        ArcNum("TV_DEPTH", m_numTVDepth),
        ArcText("DERIVED_IND", m_strDerivedInd),
        ArcNum("DEVIATION_N", m_numDeviationN),
        ArcNum("DEVIATION_E", m_numDeviationE),
        ArcNum("DEVIATION_ANGLE", m_numDeviationAngle),
        ArcNum("DEVIATION_AZIMUTH", m_numDeviationAzimuth),
        ArcNum("DOG_LEG_SERVERITY", m_numDogLegServerity),
        ArcText("N_S_DIR", m_strNSDir),
        ArcNum("VERTICAL_SECTION", m_numVerticalSection),
        ArcText("E_W_DIR", m_strEWDir),
        ArcNum("DISPLAY_DEPTH", m_numDisplayDepth),
        ArcText("ALIGNMENT", m_strAlignment),
        ArcText("MISRUN", m_strMisrun).From("3.2"),
        ArcNum("POSX", m_numPosX).From("10.0.0.2"),
    };
    SerializeRecord(*this, ar, record);
    // Only loading stores the read values back through KeepColumnValues; storing leaves the record
    // as it is.
    if (ar.IsLoading())
        KeepColumnValues(*this, record);
}

std::string CDirSurveyPointSet::SurveyFilter(const std::string& strUWI,
                                             const std::string& strSurveyID)
{
    // Both values pass through SqlQuote before they enter the filter text.
    return "UWI = " + SqlQuote(strUWI) + " AND DIR_SURVEY_ID = " + SqlQuote(strSurveyID);
}

const char* const CDirSurveyPointSet::kByDepth = "MEASURED_DEPTH ASC";

bool CDirSurveyPointSet::ReopenByDepth()
{
    // m_strSort keeps this order, so later Reopen calls use it too.
    m_strSort = kByDepth;
    return Reopen();
}

bool CDirSurveyPointSet::Reopen()
{
    try {
        // An open set is closed first, so Open runs again with the current filter and sort.
        if (IsOpen())
            Close();
        Open(CRecordset::snapshot, nullptr, CRecordset::none);
    } catch (const CDBException&) {
        return false;
    }
    return IsOpen();
}

void CDirSurveyPointSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // A filter is built only when both the survey ID and the depth text are set; otherwise it
    // stays empty. For example, ID "A" and depth "1234.50" add " AND MEASURED_DEPTH = " followed
    // by SqlNumber("1234.50").
    if (!m_strDirSurveyID.empty() && !m_numMeasuredDepth.m_strText.empty())
        m_strKeyFilter = SurveyFilter(m_strUWI, m_strDirSurveyID) +
                         " AND MEASURED_DEPTH = " + SqlNumber(m_numMeasuredDepth.m_strText);
}

int CDirSurveyPointSet::GetTransferLevel()
{
    // Levels below 1 give 2; for example, 0 gives 2 and 3 stays 3.
    return m_nTransferLevel >= 1 ? m_nTransferLevel : 2;
}
