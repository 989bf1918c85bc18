// The projects; a project's primary well is the one whose UWI PRIMARY_UWI holds.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CProjectSet : public CExtRecordset {
public:
    explicit CProjectSet(CDatabase* pDatabase = nullptr);
    ~CProjectSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;
    // Copies every column of the current row into pDest.
    virtual bool CopyTo(CProjectSet* pDest);

    std::string m_strID;
    std::string m_strObjType;
    std::string m_strRemark;
    std::string m_strCreator;
    TIMESTAMP_STRUCT m_tsCreationDate{};
    TIMESTAMP_STRUCT m_tsStartDate{};
    TIMESTAMP_STRUCT m_tsEndDate{};
    std::string m_strClient;
    std::string m_strClientContact1;
    std::string m_strClientContact2;
    std::string m_strContractor;
    std::string m_strContractorContact1;
    std::string m_strContractorContact2;
    std::string m_strPrimaryUWI;
    std::string m_strMeasureUnits;
    std::string m_strInputLithTPID;
    std::string m_strOutputLithTPID;
    std::string m_strSurveySys;
    std::string m_strTPName;
};
