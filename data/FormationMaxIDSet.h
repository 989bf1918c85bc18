// The greatest formation ID of the wells the filter selects (one row; NULL
// when there is none).
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CFormationMaxIDSet : public CExtRecordset {
public:
    explicit CFormationMaxIDSet(CDatabase* pDatabase = nullptr);
    ~CFormationMaxIDSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    CNumField m_numMaxID;
};
