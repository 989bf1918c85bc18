// The percent-fill layers of the wells; kept for the DELETE statement of a
// table section and for the rows a section carries.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CPercentSet : public CExtRecordset {
public:
    explicit CPercentSet(CDatabase* pDatabase = nullptr);
    ~CPercentSet() override;

    void Serialize(CArchive& ar) override;
    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
    void SetKeyFilter() override;

    std::string m_strID;
    std::string m_strUWI;
    CNumField m_numPctval;
    CNumField m_numTopDepth;
    CNumField m_numBaseDepth;
};
