#include "data/RecordFieldExchange.h"

#include "platform/odbc/Recordset.h"

void RFX_NumField(CFieldExchange* pFX, const char* szColumn, CNumField& field, int nMaxLength,
                  int nColumnType, short nScale)
{
    RFX_Text(pFX, szColumn, field.m_strText, nMaxLength, nColumnType, nScale);
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    switch (pFX->m_nOperation) {
    case CFieldExchange::BindFieldForUpdate:
        // An empty text is written as NULL, never as an empty string.
        if (field.m_strText.empty() && pFX->m_prs->IsFieldDirty(&field.m_strText))
            pFX->m_prs->SetFieldNull(&field.m_strText, true);
        break;
    case CFieldExchange::Fixup:
        if (!pFX->m_prs->IsFieldNull(&field.m_strText)) {
            field.TrimZeros();
            // A whole number arrives without a point (PostgreSQL sends 1500,
            // not 1500.0) and TrimZeros leaves it unparsed; the value must
            // still follow the row just fetched.
            field.Parse();
        } else

            field.m_strText.clear();
        break;
    default:
        break;
    }
}

void RFX_TextField(CFieldExchange* pFX, const char* szColumn, std::string& value, int nMaxLength,
                   int nColumnType)
{
    RFX_Text(pFX, szColumn, value, nMaxLength, nColumnType, 0);
}

void RFX_DateField(CFieldExchange* pFX, const char* szColumn, TIMESTAMP_STRUCT& value)
{
    RFX_Date(pFX, szColumn, value);
}
