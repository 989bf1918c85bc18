/*
 * Binds the aggregate MAX(ID) as its one column (m_nFields 1). Opening it on QX_FORMATION with a
 * filter therefore yields a single row holding, as text, the highest ID the filter selects.
 */
#include "data/FormationMaxIDSet.h"

CFormationMaxIDSet::CFormationMaxIDSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_nFields = 1;
}

CFormationMaxIDSet::~CFormationMaxIDSet() = default;

std::string CFormationMaxIDSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CFormationMaxIDSet::GetDefaultSQL()
{
    return "QX_FORMATION";
}

void CFormationMaxIDSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_NumField(pFX, "MAX(ID)", m_numMaxID, 255, SQL_VARCHAR, 0);
}
