/*
 * Exchanges a numeric column as text. The text is bound through RFX_Text, and the double is then
 * derived from it with DeriveFetched. For an update, a changed value is checked before the row
 * goes out.
 */
#include "data/RecordFieldExchange.h"

#include "platform/odbc/DBException.h"
#include "platform/odbc/Recordset.h"

void RFX_NumField(CFieldExchange* pFX, const char* szColumn, CNumField& field, int nMaxLength,
                  int nColumnType, short nScale)
{
    RFX_Text(pFX, szColumn, field.m_strText, nMaxLength, nColumnType, nScale);
    RFX_DerivedValue(pFX, field.m_dValue, &CNumField::DeriveFetched);
    // Parameters and other field types get only the plain text binding.
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    switch (pFX->m_nOperation) {
    case CFieldExchange::BindFieldForUpdate:
        // Unchanged fields are skipped, so a stored non-finite text is written back untouched.
        if (!pFX->m_prs->IsFieldDirty(&field.m_strText))
            break;
        if (field.m_strText.empty()) {
            // An empty text is written as NULL, never as an empty string.
            pFX->m_prs->SetFieldNull(&field.m_strText, true);
        } else if (CNumField::IsNonFinite(field.m_strText.c_str())) {
            // "nan", "inf" and the like never reach the database.
            throw CDBException(AFX_SQL_ERROR,
                               std::string("The value \"") + field.m_strText + "\" of " +
                                   szColumn + " is not a finite number; the row was not written.",
                               "State:22018,Native:0,Origin:");
        }
        break;
    default:
        break;
    }
}
