// The header rows of directional surveys; the definitive survey has the ID "SYSTEM",
// a PROGNOSIS of 'y' marks a prognosis survey.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// What a well's definitive survey meets: ID 'SYSTEM', and PROGNOSIS not 'y'
// (a NULL PROGNOSIS is no prognosis). Columns of QX_DIRECTIONAL_SURVEY,
// unqualified.
std::string SystemSurveyCondition();

class CDirSurveySet : public CExtRecordset {
public:
    explicit CDirSurveySet(CDatabase* pDatabase = nullptr);
    ~CDirSurveySet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;

    // Opens the set anew (closed first when open) on one survey of a well:
    // UWI and ID. True when it has a row. CDBException passes through.
    bool OpenSurvey(const std::string& strUWI, const std::string& strID);
    // The same on the well's definitive survey (SystemSurveyCondition).
    bool OpenSystemSurvey(const std::string& strUWI);

    std::string m_strUWI;
    std::string m_strID;
    std::string m_strSurveyCompany;
    std::string m_strDirectionalDriller;
    std::string m_strMWDHand;
    std::string m_strSurveyType;
    std::string m_strSurveyMode;
    TIMESTAMP_STRUCT m_tsSurveyDate{};
    std::string m_strCalculationMethod;
    CNumField m_numVertSectionPlane;
    CNumField m_numKickOffDepth;
    CNumField m_numKickOffTVD;
    std::string m_strKickOffLongitude;
    std::string m_strKickOffLatitude;
    std::string m_strKickOffNS;
    std::string m_strKickOffEW;
    CNumField m_numTieInDepth;
    CNumField m_numTieInTVD;
    std::string m_strTieInLongitude;
    std::string m_strTieInLatitude;
    std::string m_strTieInNS;
    std::string m_strTieInEW;
    std::string m_strRemark;
    CNumField m_numKickoffInc;
    CNumField m_numKickoffAz;
    CNumField m_numKickoffE;
    CNumField m_numKickoffN;
    CNumField m_numKickoffVsec;
    CNumField m_numKickoffDogleg;
    CNumField m_numTieinDogleg;
    CNumField m_numTieinVsec;
    CNumField m_numTieinN;
    CNumField m_numTieinE;
    CNumField m_numTieinAz;
    CNumField m_numTieinInc;
    CNumField m_numDLSC;
    std::string m_strTVDID;
    std::string m_strUserCalc;
    std::string m_strUserCalcMethod;
    std::string m_strUserCalcFrom;
    std::string m_strPrognosis;
};
