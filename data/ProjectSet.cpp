/*
 * Maps each row of QX_PROJECT, nineteen columns of texts and three dates, onto a record set. The
 * constructor dates a new project today. DoFieldExchange binds the columns, Serialize moves the
 * same fields through the table export archive, SetKeyFilter picks one project by ID, and CopyTo
 * copies the member values of the current row to another set.
 */
#include "data/ProjectSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

#include <ctime>

CProjectSet::CProjectSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Matches the nineteen columns DoFieldExchange binds.
    m_nFields = 19;
    // The dates of a new project: today, local time.
    std::time_t now = std::time(nullptr);
    // localtime_r fills this with local time and is the POSIX, thread-safe form of localtime.
    std::tm local{};
    localtime_r(&now, &local);
    TIMESTAMP_STRUCT today{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets. Hour, minute, second and
    // fraction stay 0 from the zero-initialised struct.
    today.year = static_cast<SQLSMALLINT>(local.tm_year + 1900);
    today.month = static_cast<SQLUSMALLINT>(local.tm_mon + 1);
    today.day = static_cast<SQLUSMALLINT>(local.tm_mday);
    // All three dates start as the same day; a fetched row overwrites them.
    m_tsCreationDate = today;
    m_tsStartDate = today;
    m_tsEndDate = today;
}

CProjectSet::~CProjectSet() = default;

std::string CProjectSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CProjectSet::GetDefaultSQL()
{
    return "QX_PROJECT";
}

void CProjectSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "ID", m_strID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "OBJ_TYPE", m_strObjType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "REMARK", m_strRemark, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CREATOR", m_strCreator, 255, SQL_VARCHAR);
    RFX_Date(pFX, "CREATION_DATE", m_tsCreationDate);
    RFX_Date(pFX, "START_DATE", m_tsStartDate);
    RFX_Date(pFX, "END_DATE", m_tsEndDate);
    RFX_Text(pFX, "CLIENT", m_strClient, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CLIENT_CONTACT_1", m_strClientContact1, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CLIENT_CONTACT_2", m_strClientContact2, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CONTRACTOR", m_strContractor, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CONTRACTOR_CONTACT_1", m_strContractorContact1, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CONTRACTOR_CONTACT_2", m_strContractorContact2, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PRIMARY_UWI", m_strPrimaryUWI, 255, SQL_VARCHAR);
    RFX_Text(pFX, "MEASURE_UNITS", m_strMeasureUnits, 255, SQL_VARCHAR);
    RFX_Text(pFX, "INPUT_LITH_TP_ID", m_strInputLithTPID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "OUTPUT_LITH_TP_ID", m_strOutputLithTPID, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SURVEY_SYS", m_strSurveySys, 255, SQL_VARCHAR);
    RFX_Text(pFX, "TP_NAME", m_strTPName, 255, SQL_VARCHAR);
}

void CProjectSet::Serialize(CArchive& ar)
{
    // The archive order (texts, then dates, then the two fields marked From) is its own and
    // differs from the column order in DoFieldExchange.
    ArchiveRecord record = {
        ArcText("ID", m_strID),
        ArcText("OBJ_TYPE", m_strObjType),
        ArcText("REMARK", m_strRemark),
        ArcText("CREATOR", m_strCreator),
        ArcText("CLIENT", m_strClient),
        ArcText("CLIENT_CONTACT_1", m_strClientContact1),
        ArcText("CLIENT_CONTACT_2", m_strClientContact2),
        ArcText("CONTRACTOR", m_strContractor),
        ArcText("CONTRACTOR_CONTACT_1", m_strContractorContact1),
        ArcText("CONTRACTOR_CONTACT_2", m_strContractorContact2),
        ArcText("PRIMARY_UWI", m_strPrimaryUWI),
        ArcText("MEASURE_UNITS", m_strMeasureUnits),
        ArcText("INPUT_LITH_TP_ID", m_strInputLithTPID),
        ArcText("OUTPUT_LITH_TP_ID", m_strOutputLithTPID),
        ArcDate("CREATION_DATE", m_tsCreationDate),
        ArcDate("START_DATE", m_tsStartDate),
        ArcDate("END_DATE", m_tsEndDate),
        ArcText("SURVEY_SYS", m_strSurveySys).From("3.2"),
        ArcText("TP_NAME", m_strTPName).From("12.0.0.0"),
    };
    SerializeRecord(*this, ar, record);
    // NullBadTimestamps runs over the three dates only after loading; writing leaves them as they
    // are.
    if (ar.IsLoading())
        NullBadTimestamps(*this, {&m_tsCreationDate, &m_tsStartDate, &m_tsEndDate});
}

void CProjectSet::SetKeyFilter()
{
    m_strKeyFilter.clear();
    // The ID alone keys a project; an empty ID leaves the filter empty, so it matches nothing by
    // key.
    if (!m_strID.empty())
        m_strKeyFilter = "ID = " + SqlQuote(m_strID);
}

// pDest is dereferenced without a check and must not be null. Only the member values are copied,
// not the open state of the set, and the result is always true.
bool CProjectSet::CopyTo(CProjectSet* pDest)
{
    // A NULL text column is held as an empty text, which is what it copies as.
    pDest->m_strID = m_strID;
    pDest->m_strObjType = m_strObjType;
    pDest->m_strRemark = m_strRemark;
    pDest->m_strCreator = m_strCreator;
    pDest->m_strClient = m_strClient;
    pDest->m_strClientContact1 = m_strClientContact1;
    pDest->m_strClientContact2 = m_strClientContact2;
    pDest->m_strContractor = m_strContractor;
    pDest->m_strContractorContact1 = m_strContractorContact1;
    pDest->m_strContractorContact2 = m_strContractorContact2;
    pDest->m_strPrimaryUWI = m_strPrimaryUWI;
    pDest->m_strMeasureUnits = m_strMeasureUnits;
    pDest->m_strInputLithTPID = m_strInputLithTPID;
    pDest->m_strOutputLithTPID = m_strOutputLithTPID;
    pDest->m_tsCreationDate = m_tsCreationDate;
    pDest->m_tsStartDate = m_tsStartDate;
    pDest->m_tsEndDate = m_tsEndDate;
    pDest->m_strSurveySys = m_strSurveySys;
    pDest->m_strTPName = m_strTPName;
    return true;
}
