#include "data/SymbolRefSet.h"

CSymbolRefSet::CSymbolRefSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_nFields = 4;
}

CSymbolRefSet::~CSymbolRefSet() = default;

std::string CSymbolRefSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSymbolRefSet::GetDefaultSQL()
{
    return "QX_SYMBOL_REFERENCE";
}

void CSymbolRefSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "REF_SHORT_FORM", m_strRefShortForm, 255, SQL_VARCHAR);
    RFX_Text(pFX, "REF_CATEGORY", m_strRefCategory, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CATEGORY", m_strCategory, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SHORT_FORM", m_strShortForm, 255, SQL_VARCHAR);
}
