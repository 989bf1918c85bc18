#include "data/ProjectSet.h"

#include <ctime>

CProjectSet::CProjectSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_nFields = 19;
    // The dates of a new project: today, local time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TIMESTAMP_STRUCT today{};
    today.year = static_cast<SQLSMALLINT>(local.tm_year + 1900);
    today.month = static_cast<SQLUSMALLINT>(local.tm_mon + 1);
    today.day = static_cast<SQLUSMALLINT>(local.tm_mday);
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
