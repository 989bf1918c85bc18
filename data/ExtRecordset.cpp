/*
 * Shared behaviour of the well database's record sets. Open chooses the cursor type from the
 * connection. AddNew, and SetFieldNull on all fields, call OnRecordCleared. The transfer hooks
 * give neutral answers: empty texts, level 1, every record new, ID assignment succeeding.
 * TryUpdate turns a database error into a warning box and false.
 */
#include "data/ExtRecordset.h"

#include "data/DynaDatabase.h"
#include "data/TaskModalMessageBox.h"
#include "platform/msgbox/MessageBox.h"

CExtRecordset::CExtRecordset(CDatabase* pDatabase) : CDynaRecordset(pDatabase) {}

CExtRecordset::~CExtRecordset()
{
    if (IsOpen())
        Close();
}

bool CExtRecordset::Open(unsigned nOpenType, const char* lpszSQL, unsigned long dwOptions)
{
    if (m_pDatabase == nullptr)
        return false;
    // A connection that is not a CDynaDatabase keeps the cursor type the caller asked for.
    auto* dyna = dynamic_cast<CDynaDatabase*>(m_pDatabase);
    if (dyna != nullptr && dyna->m_bDynaset)
        return CDynaRecordset::Open(dynaset, lpszSQL, dwOptions);
    return CDynaRecordset::Open(nOpenType, lpszSQL, dwOptions);
}

void CExtRecordset::AddNew()
{
    CDynaRecordset::AddNew();
    // The hook runs after the framework clears the fields, so a derived set can give the new row
    // its own defaults.
    OnRecordCleared();
    m_bDeleted = false;
}

bool CExtRecordset::Update()
{
    return CDynaRecordset::Update();
}

void CExtRecordset::DoFieldExchange(CFieldExchange* pFX)
{
    // The table listing of the transfer binds its columns here; a plain set
    // binds nothing.
    if (!m_bListTables)
        return;
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "table_qualifier", m_strTableQualifier, 255, SQL_VARCHAR);
    RFX_Text(pFX, "table_owner", m_strTableOwner, 255, SQL_VARCHAR);
    RFX_Text(pFX, "table_name", m_strListedTableName, 255, SQL_VARCHAR);
    RFX_Text(pFX, "table_type", m_strTableType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "remarks", m_strTableRemarks, 255, SQL_VARCHAR);
}

std::string CExtRecordset::GetColumnCaption(const std::string& /*strColumn*/)
{
    return std::string();
}

std::string CExtRecordset::GetKeyText()
{
    return std::string();
}

std::string CExtRecordset::GetDescription()
{
    return std::string();
}

bool CExtRecordset::AssignNewID()
{
    return true;
}

void CExtRecordset::OnRecordMove() {}

void CExtRecordset::MoveRelative(long nRows)
{
    // An empty set (both BOF and EOF) is not moved; its field flags are reset instead.
    if (IsBOF() && IsEOF()) {
        ResetFieldFlags();
        return;
    }
    Move(nRows, SQL_FETCH_RELATIVE);
    // OnRecordMove runs only when the move lands on a row; moving past either end skips it.
    if (!IsBOF() && !IsEOF())
        OnRecordMove();
}

void CExtRecordset::OnRecordCleared() {}

void CExtRecordset::SetKeyFilter()
{
    m_strKeyFilter = m_strFilter;
}

int CExtRecordset::GetTransferLevel()
{
    return 1;
}

bool CExtRecordset::IsNewRecord()
{
    return true;
}

bool CExtRecordset::TryUpdate()
{
    // Outside an edit or AddNew there is nothing to write, so it returns false without calling
    // Update.
    if (m_nEditMode != edit && m_nEditMode != addnew)
        return false;
    try {
        Update();
    } catch (const CDBException& e) {
        TaskModalMessageBox(nullptr, e.m_strError.c_str(), "", MB_ICONWARNING);
        return false;
    }
    return true;
}

void CExtRecordset::SetFieldNull(void* pField, bool bNull)
{
    CDynaRecordset::SetFieldNull(pField, bNull);
    // A null pField stands for every field, and only that case calls the hook.
    if (pField == nullptr)
        OnRecordCleared();
}
