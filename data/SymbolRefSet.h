// Maps a referring short form and category to a symbol's short form and category.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CSymbolRefSet : public CExtRecordset {
public:
    explicit CSymbolRefSet(CDatabase* pDatabase = nullptr);
    ~CSymbolRefSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    bool IsNewRecord() override;

    std::string m_strRefShortForm;
    std::string m_strRefCategory;
    std::string m_strCategory;
    std::string m_strShortForm;
};
