/*
 * Binds the four text columns of QX_SYMBOL_REFERENCE to the set's members for the record exchange
 * and the table export archive, both in one column order. IsNewRecord decides whether a loader
 * adds a row by reading the database through a second set on the same connection.
 */
#include "data/SymbolRefSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "data/TaskModalMessageBox.h"
#include "platform/msgbox/MessageBox.h"

CSymbolRefSet::CSymbolRefSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    // Must match the count of RFX_Text calls in DoFieldExchange.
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

void CSymbolRefSet::Serialize(CArchive& ar)
{
    ArchiveRecord record = {
        ArcText("REF_SHORT_FORM", m_strRefShortForm),
        ArcText("REF_CATEGORY", m_strRefCategory),
        ArcText("CATEGORY", m_strCategory),
        ArcText("SHORT_FORM", m_strShortForm),
    };
    SerializeRecord(*this, ar, record);
}

bool CSymbolRefSet::IsNewRecord()
{
    CSymbolRefSet other;
    other.m_pDatabase = m_pDatabase;
    // Each key column joins the filter only when it is non-empty; with both empty the filter stays
    // empty, so any row in the table makes the record count as not new.
    if (!m_strRefShortForm.empty())
        other.m_strFilter = "REF_SHORT_FORM = " + SqlQuote(m_strRefShortForm);
    if (!m_strRefCategory.empty())
        other.m_strFilter += (other.m_strFilter.empty() ? "" : " AND ") +
                             std::string("REF_CATEGORY = ") + SqlQuote(m_strRefCategory);
    try {
        // Whether the loader adds the row: the database as it is now.
        if (!other.Open(snapshot, nullptr, readDatabase))
            return true;
        bool bNew = other.IsBOF() && other.IsEOF();
        other.Close();
        return bNew;
    } catch (const CDBException& e) {
        // A database error is shown and the row counted as new, as a failed open is.
        TaskModalMessageBox(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_OK);
        if (other.IsOpen())
            other.Close();
        return true;
    }
}
