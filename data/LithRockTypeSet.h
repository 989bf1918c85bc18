// The lithology intervals of the wells (TOP_DEPTH to BASE_DEPTH, one major rock type).
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// One row of QX_LITH_MAJOR_ROCK_TYPE: a depth interval of a well's lithology log, with its rock,
// bedding and comment columns.
class CLithRockTypeSet : public CExtRecordset {
public:
    // With no database given, the caller sets m_pDatabase before opening, as ReadLithology does.
    explicit CLithRockTypeSet(CDatabase* pDatabase = nullptr);
    ~CLithRockTypeSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;
    int GetTransferLevel() override;

    std::string m_strUWI;
    std::string m_strLithLogID;
    // The depths, dip and TVD extents are numbers kept as text at two decimals, and an empty text
    // stands for NULL.
    CNumField m_numTopDepth;
    CNumField m_numBaseDepth;
    std::string m_strMajorRockType;
    std::string m_strRockModifier;
    std::string m_strBeddingType;
    CNumField m_numSeqNo;
    CNumField m_numMajorRockTypePct;
    std::string m_strCatDisplayInd;
    std::string m_strDrilledSection;
    std::string m_strBriefCmt;
    std::string m_strPrefixCmt;
    std::string m_strSuffixCmt;
    // This member is bound with room for up to 40000 characters.
    std::string m_strLithDesc;
    CNumField m_numDipAngle;
    std::string m_strTopBeddingContact;
    std::string m_strBaseBeddingContact;
    CNumField m_numTVDExtentTop;
    CNumField m_numTVDExtentBase;
};
