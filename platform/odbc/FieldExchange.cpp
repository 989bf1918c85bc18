// The column exchange between a record set's members and its rows, and
// the fields' null and dirty flags.
#include "platform/odbc/Recordset.h"

#include <algorithm>

namespace {

// What a record set's text member gets from a fetched column: the text in
// the program's code page (CDatabase::FromDriverText; a text of ASCII alone
// is the same in every code page and is taken as it is, into the member's
// own buffer). A padded CHAR(n) value loses the blanks that pad it. At most
// nMaxLength bytes are kept, never half a character.
void TakeFetchedText(const CDatabase& db, const std::string& raw, bool padded, int nMaxLength,
                     std::string& text)
{
    // Bytes below 0x80 are the same in every code page, so such a text skips the conversion and is
    // copied straight into the member's own buffer.
    if (std::all_of(raw.begin(), raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        text.assign(raw);
    else
        text = db.FromDriverText(raw);
    // For an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so "   " becomes
    // empty.
    if (padded)
        text.erase(text.find_last_not_of(' ') + 1);
    // A nMaxLength of zero or less keeps the whole text.
    if (nMaxLength > 0 && text.size() > static_cast<size_t>(nMaxLength)) {
        size_t cut = static_cast<size_t>(nMaxLength);
        // Steps back over bytes of the form 10xxxxxx (UTF-8 continuation bytes) so the cut falls
        // on a character's first byte: "ab" then a two-byte character, capped at 3, has a
        // continuation byte at index 3, so the cut moves to 2 and leaves "ab".
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
}

// A trimmed text without the white space that ends it.
void TrimEnd(std::string& text)
{
    // As with padding, an all-white-space text wraps npos + 1 to 0 and becomes empty.
    text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
}

} // namespace

CRecordset::Field& CRecordset::FieldAt(CFieldExchange* pFX, const char* szName, FieldKind kind,
                                       void* pv, int nMaxLength)
{
    // The index advances on every call, naming or not, so each RFX_ call meets its field by
    // position alone.
    int index = pFX->m_nFieldIndex++;
    // Naming appends fields in call order; Prepare clears m_fields before this pass.
    if (pFX->m_nOperation == CFieldExchange::Name) {
        Field f;
        f.name = szName ? szName : "";
        f.kind = kind;
        f.pv = pv;
        f.maxLength = nMaxLength;
        m_fields.push_back(std::move(f));
        return m_fields.back();
    }
    // Later passes require the same call order: the field at this position must hold the same
    // member address, else the exchange throws.
    if (index < 0 || static_cast<size_t>(index) >= m_fields.size() || m_fields[index].pv != pv)
        throw CDBException(AFX_SQL_ERROR_EMPTY_COLUMN_LIST,
                           "The record set's columns changed while it was open.",
                           "State:07009,Native:0,Origin:");
    return m_fields[index];
}

void RFX_Text(CFieldExchange* pFX, const char* szName, std::string& value, int nMaxLength,
              int /*nColumnType*/, short /*nScale*/)
{
    // Parameters take no part in this exchange; only output columns are recorded.
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    pFX->m_prs->FieldAt(pFX, szName, CRecordset::FieldKind::Text, &value, nMaxLength);
}

void RFX_TrimmedText(CFieldExchange* pFX, const char* szName, std::string& value, int nMaxLength)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    CRecordset::Field& f =
        pFX->m_prs->FieldAt(pFX, szName, CRecordset::FieldKind::Text, &value, nMaxLength);
    f.trimsEnd = true;
    // Only a pass that prepares a write trims the member itself, so the written value has no
    // ending white space.
    if (pFX->m_nOperation == CFieldExchange::BindFieldForUpdate)
        TrimEnd(value);
}

void RFX_DerivedValue(CFieldExchange* pFX, double& value, DeriveNumber derive)
{
    // It attaches only while naming and only after a column exists, to the field named last; with
    // no field yet the call does nothing.
    if (pFX->m_nFieldType != CFieldExchange::outputColumn ||
        pFX->m_nOperation != CFieldExchange::Name || pFX->m_nFieldIndex == 0)
        return;
    CRecordset::Field& f = pFX->m_prs->m_fields[static_cast<size_t>(pFX->m_nFieldIndex - 1)];
    f.pDerived = &value;
    f.derive = derive;
}

void RFX_Date(CFieldExchange* pFX, const char* szName, TIMESTAMP_STRUCT& value)
{
    if (pFX->m_nFieldType != CFieldExchange::outputColumn)
        return;
    pFX->m_prs->FieldAt(pFX, szName, CRecordset::FieldKind::Date, &value, 0);
}

void CRecordset::FixUpFields()
{
    for (Field& f : m_fields) {
        // Flags come from the fetched row, and a freshly fetched member is not dirty.
        f.isNull = f.rawNull;
        f.isDirty = false;
        if (f.kind == FieldKind::Date) {
            *static_cast<TIMESTAMP_STRUCT*>(f.pv) = f.rawTs;
            continue;
        }
        auto& value = *static_cast<std::string*>(f.pv);
        // A non-empty exactText is taken as it is, without code page conversion or the length cap.
        if (f.exactText.empty())
            TakeFetchedText(*m_pDatabase, f.rawText, f.padded, f.maxLength, value);
        else
            value = f.exactText;
        if (f.trimsEnd)
            TrimEnd(value);
        // derive may rewrite the member's text through its reference before the number is stored;
        // pDerived is set alongside derive in RFX_DerivedValue.
        if (f.derive)
            *f.pDerived = f.derive(value, f.isNull);
    }
}

std::vector<std::string> CRecordset::GetFieldNames() const
{
    std::vector<std::string> names;
    for (const Field& f : m_fields)
        names.push_back(f.name);
    return names;
}

// The first field bound to that member, or nullptr.
CRecordset::Field* CRecordset::FindField(const void* pv)
{
    for (Field& f : m_fields)
        if (f.pv == pv)
            return &f;
    return nullptr;
}

const CRecordset::Field* CRecordset::FindField(const void* pv) const
{
    for (const Field& f : m_fields)
        if (f.pv == pv)
            return &f;
    return nullptr;
}

void CRecordset::SetFieldNull(void* pv, bool bNull)
{
    // A null pv applies the change to every field.
    for (Field& f : m_fields) {
        if (pv != nullptr && f.pv != pv)
            continue;
        if (bNull) {
            // A field already null is left alone, so it is not dirtied again.
            if (f.isNull)
                continue;
            f.isNull = true;
            f.isDirty = true;
            if (f.kind == FieldKind::Date)
                *static_cast<TIMESTAMP_STRUCT*>(f.pv) = TIMESTAMP_STRUCT{};
            else
                static_cast<std::string*>(f.pv)->clear();
        } else if (f.isNull) {
            // Clearing null leaves the member's value as it is; only a field that was null becomes
            // dirty.
            f.isNull = false;
            f.isDirty = true;
        }
    }
}

bool CRecordset::IsFieldNull(void* pv) const
{
    const Field* f = FindField(pv);
    // An address that names no field reads as not null.
    return f ? f->isNull : false;
}

void CRecordset::SetFieldDirty(void* pv, bool bDirty)
{
    for (Field& f : m_fields)
        if (pv == nullptr || f.pv == pv)
            f.isDirty = bDirty;
}

bool CRecordset::IsFieldDirty(void* pv) const
{
    const Field* f = FindField(pv);
    return f ? f->isDirty : false;
}

void CRecordset::ResetFieldFlags()
{
    for (Field& f : m_fields)
        f.isDirty = false;
    // Clearing the flags also leaves any edit mode.
    m_nEditMode = noMode;
}
