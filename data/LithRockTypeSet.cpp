/*
 * Binds the QX_LITH_MAJOR_ROCK_TYPE table's twenty columns to the members, once for ODBC field
 * exchange and once for the table export archive, both listing the columns in the same order.
 * Numeric columns travel as text through CNumField. After an archive load, Serialize fills in a
 * modifier for shale rows that have none and then hands all twenty column names to
 * KeepColumnValues. SetKeyFilter builds a filter on six columns that picks out one row.
 */
#include "data/LithRockTypeSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"

#include <algorithm>
#include <cctype>

CLithRockTypeSet::CLithRockTypeSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Both depths, the dip angle and both TVD extents get two decimals; SEQ_NO and
    // MAJOR_ROCK_TYPE_PCT keep CNumField's default of 0.
    m_numTopDepth.SetDecimals(2);
    m_numBaseDepth.SetDecimals(2);
    m_numDipAngle.SetDecimals(2);
    m_numTVDExtentTop.SetDecimals(2);
    m_numTVDExtentBase.SetDecimals(2);
    // This must equal the number of RFX calls in DoFieldExchange, which is twenty.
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
    // Numeric columns are bound as SQL_VARCHAR text into a CNumField rather than as doubles.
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
    // LITH_DESC is the only column bound with room for 40000 characters; every other column gets
    // 255.
    RFX_Text(pFX, "LITH_DESC", m_strLithDesc, 40000, SQL_VARCHAR);
    RFX_NumField(pFX, "DIP_ANGLE", m_numDipAngle, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "TOP_BEDDING_CONTACT", m_strTopBeddingContact, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BASE_BEDDING_CONTACT", m_strBaseBeddingContact, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "TVD_EXTENT_TOP", m_numTVDExtentTop, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "TVD_EXTENT_BASE", m_numTVDExtentBase, 255, SQL_VARCHAR, 0);
}

void CLithRockTypeSet::Serialize(CArchive& ar)
{
    // The entries are the same twenty columns in DoFieldExchange's order, each under its column
    // name. The last five carry From marks, and the two TVD extents also carry Absent texts of
    // -300 and 300.
    ArchiveRecord record = {
        ArcText("UWI", m_strUWI),
        ArcText("LITH_LOG_ID", m_strLithLogID),
        ArcNum("TOP_DEPTH", m_numTopDepth),
        ArcNum("BASE_DEPTH", m_numBaseDepth),
        ArcText("MAJOR_ROCK_TYPE", m_strMajorRockType),
        ArcText("ROCK_MODIFIER", m_strRockModifier),
        ArcText("BEDDING_TYPE", m_strBeddingType),
        ArcNum("SEQ_NO", m_numSeqNo),
        ArcNum("MAJOR_ROCK_TYPE_PCT", m_numMajorRockTypePct),
        ArcText("CAT_DISPLAY_IND", m_strCatDisplayInd),
        ArcText("DRILLED_SECTION", m_strDrilledSection),
        ArcText("BRIEF_CMT", m_strBriefCmt),
        ArcText("PREFIX_CMT", m_strPrefixCmt),
        ArcText("SUFFIX_CMT", m_strSuffixCmt),
        ArcText("LITH_DESC", m_strLithDesc, 40000),
        ArcNum("DIP_ANGLE", m_numDipAngle).From("3.3"),
        ArcText("TOP_BEDDING_CONTACT", m_strTopBeddingContact).From("5.0"),
        ArcText("BASE_BEDDING_CONTACT", m_strBaseBeddingContact).From("5.0"),
        ArcNum("TVD_EXTENT_TOP", m_numTVDExtentTop).From("10.0.0.4").Absent("-300"),
        ArcNum("TVD_EXTENT_BASE", m_numTVDExtentBase).From("10.0.0.4").Absent("300"),
    };
    SerializeRecord(*this, ar, record);
    // The shale fix-up and KeepColumnValues run only when loading; storing ends once the record is
    // written.
    if (!ar.IsLoading())
        return;
    // The comparison uses a lowercased copy, so "SH", "Sh" and "sh" all match while the stored
    // rock type keeps its case. For example, a row read as "Sh" with an empty modifier gets "m
    // gy"; a row that already has a modifier keeps it.
    std::string rock = m_strMajorRockType;
    std::transform(rock.begin(), rock.end(), rock.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (rock == "sh" && m_strRockModifier.empty())
        m_strRockModifier = "m gy";
    KeepColumnValues(*this, record,
                     {"UWI", "LITH_LOG_ID", "TOP_DEPTH", "BASE_DEPTH", "MAJOR_ROCK_TYPE",
                      "BEDDING_TYPE", "ROCK_MODIFIER", "SEQ_NO", "MAJOR_ROCK_TYPE_PCT",
                      "CAT_DISPLAY_IND", "DRILLED_SECTION", "PREFIX_CMT", "SUFFIX_CMT",
                      "BRIEF_CMT", "LITH_DESC", "DIP_ANGLE", "TOP_BEDDING_CONTACT",
                      "BASE_BEDDING_CONTACT", "TVD_EXTENT_TOP", "TVD_EXTENT_BASE"});
}

void CLithRockTypeSet::SetKeyFilter()
{
    // Clearing first means a row with an empty rock type leaves no filter, rather than the filter
    // built for an earlier row.
    m_strKeyFilter.clear();
    // Text columns are quoted with SqlQuote. The two depths are compared through SqlNumber of
    // their kept texts, so the filter matches the depth as the field's text holds it.
    if (!m_strMajorRockType.empty())
        m_strKeyFilter = "UWI = " + SqlQuote(m_strUWI) + " AND LITH_LOG_ID = " +
                         SqlQuote(m_strLithLogID) + " AND TOP_DEPTH = " +
                         SqlNumber(m_numTopDepth.m_strText) + "  AND BASE_DEPTH = " +
                         SqlNumber(m_numBaseDepth.m_strText) + "  AND MAJOR_ROCK_TYPE = " +
                         SqlQuote(m_strMajorRockType) + " AND BEDDING_TYPE = " +
                         SqlQuote(m_strBeddingType);
}

int CLithRockTypeSet::GetTransferLevel()
{
    // A transfer level below 1, such as 0, is answered as 2; a level of 1 or more is returned
    // unchanged.
    return m_nTransferLevel >= 1 ? m_nTransferLevel : 2;
}
