#include "data/LithRockTypeSet.h"

CLithRockTypeSet::CLithRockTypeSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_numTopDepth.SetDecimals(2);
    m_numBaseDepth.SetDecimals(2);
    m_numDipAngle.SetDecimals(2);
    m_numTVDExtentTop.SetDecimals(2);
    m_numTVDExtentBase.SetDecimals(2);
    m_nFields = 20;
}

CLithRockTypeSet::~CLithRockTypeSet() = default;

std::string CLithRockTypeSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CLithRockTypeSet::GetDefaultSQL()
{
    return "QX_LITH_MAJOR_ROCK_TYPE";
}

void CLithRockTypeSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "UWI", m_strUWI, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LITH_LOG_ID", m_strLithLogID, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TOP_DEPTH", m_numTopDepth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "BASE_DEPTH", m_numBaseDepth, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "MAJOR_ROCK_TYPE", m_strMajorRockType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "ROCK_MODIFIER", m_strRockModifier, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BEDDING_TYPE", m_strBeddingType, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "SEQ_NO", m_numSeqNo, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MAJOR_ROCK_TYPE_PCT", m_numMajorRockTypePct, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "CAT_DISPLAY_IND", m_strCatDisplayInd, 255, SQL_VARCHAR);
    RFX_Text(pFX, "DRILLED_SECTION", m_strDrilledSection, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BRIEF_CMT", m_strBriefCmt, 255, SQL_VARCHAR);
    RFX_Text(pFX, "PREFIX_CMT", m_strPrefixCmt, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SUFFIX_CMT", m_strSuffixCmt, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LITH_DESC", m_strLithDesc, 40000, SQL_VARCHAR);
    RFX_NumField(pFX, "DIP_ANGLE", m_numDipAngle, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "TOP_BEDDING_CONTACT", m_strTopBeddingContact, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_BEDDING_CONTACT", m_strBaseBeddingContact, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TVD_EXTENT_TOP", m_numTVDExtentTop, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TVD_EXTENT_BASE", m_numTVDExtentBase, 255, SQL_VARCHAR, 0);
}
