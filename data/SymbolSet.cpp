#include "data/SymbolSet.h"

#include "data/ArchiveRecord.h"
#include "data/SqlQuote.h"
#include "data/TaskModalMessageBox.h"
#include "platform/file/FileJournal.h"
#include "platform/msgbox/MessageBox.h"

#include <algorithm>

CSymbolSet::CSymbolSet(CDatabase* pDatabase) : CExtRecordset(pDatabase)
{
    m_nFields = 16;
}

CSymbolSet::~CSymbolSet() = default;

std::string CSymbolSet::GetDefaultConnect()
{
    return kQuarlexConnect;
}

std::string CSymbolSet::GetDefaultSQL()
{
    return "QX_SYMBOL";
}

void CSymbolSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "SHORT_FORM", m_strShortForm, 255, SQL_VARCHAR);
    RFX_Text(pFX, "CATEGORY", m_strCategory, 255, SQL_VARCHAR);
    RFX_Text(pFX, "LONG_FORM", m_strLongForm, 255, SQL_VARCHAR);
    // A name from a fixed-width column arrives without its trailing blanks,
    // and a name given one is written without them.
    RFX_TrimmedText(pFX, "FILENAME", m_strFilename);
    RFX_NumField(pFX, "ORIGINAL_SCALE", m_numOriginalScale, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "WIDTH", m_numWidth, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "HEIGHT", m_numHeight, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "REPEATABLE", m_strRepeatable, 255, SQL_VARCHAR);
    RFX_NumField(pFX, "MIN_SCREEN_SCALE", m_numMinScreenScale, 255, SQL_VARCHAR, 0);
    RFX_NumField(pFX, "MIN_PRINTER_SCALE", m_numMinPrinterScale, 255, SQL_VARCHAR, 0);
    RFX_Text(pFX, "ALIGNMENT", m_strAlignment, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SCALING_X", m_strScalingX, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SCALING_Y", m_strScalingY, 255, SQL_VARCHAR);
    RFX_Text(pFX, "BACKGROUND_COLOR", m_strBackgroundColor, 255, SQL_VARCHAR);
    RFX_Text(pFX, "SYMBOL_TYPE", m_strSymbolType, 255, SQL_VARCHAR);
    RFX_Text(pFX, "UDC", m_strUDC, 255, SQL_VARCHAR);
}

namespace {

// A name from an archive may only name a file inside the symbol folder, and
// hold no control character: a NUL ends the name the system sees early (it
// could name the folder itself), and the others are no part of a name.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos &&
           std::none_of(name.begin(), name.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u < 0x20 || u == 0x7F;
           });
}

} // namespace

void CSymbolSet::ReadSymbolFiles()
{
    m_arrSymbolBytes.clear();
    m_arrSymbolmBytes.clear();
    if (!m_strSymbolFolder.empty())
        ReadFileBytes(m_arrSymbolBytes, m_strSymbolFolder + "/" + m_strFilename);
    if (!m_strSymbolmFolder.empty())
        ReadFileBytes(m_arrSymbolmBytes, m_strSymbolmFolder + "/" + m_strFilename);
}

void CSymbolSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ReadSymbolFiles();
    ArchiveRecord record = {
        ArcText("SHORT_FORM", m_strShortForm),
        ArcText("CATEGORY", m_strCategory),
        ArcText("LONG_FORM", m_strLongForm),
        ArcText("FILENAME", m_strFilename),
        ArcNum("ORIGINAL_SCALE", m_numOriginalScale),
        ArcNum("WIDTH", m_numWidth),
        ArcNum("HEIGHT", m_numHeight),
        ArcText("REPEATABLE", m_strRepeatable),
        ArcNum("MIN_SCREEN_SCALE", m_numMinScreenScale),
        ArcNum("MIN_PRINTER_SCALE", m_numMinPrinterScale),
        ArcText("ALIGNMENT", m_strAlignment),
        ArcText("SCALING_X", m_strScalingX),
        ArcText("SCALING_Y", m_strScalingY),
        ArcText("BACKGROUND_COLOR", m_strBackgroundColor),
        ArcText("SYMBOL_TYPE", m_strSymbolType),
        ArcText("UDC", m_strUDC).From("10.0.0.8"),
    };
    SerializeRecord(*this, ar, record);
    if (ar.IsLoading() && m_strLongForm.empty())
        m_strLongForm = "\n";
    ar.SerializeBytes(m_arrSymbolBytes);
    ar.SerializeBytes(m_arrSymbolmBytes);
    if (!ar.IsLoading())
        return;
    if (!IsPlainFileName(m_strFilename)) {
        // Never written; a loader gives the section up rather than load a
        // symbol whose name it refused (an empty name is no name, unless
        // the row carries pictures).
        const bool bRefused = !m_strFilename.empty() || !m_arrSymbolBytes.empty() ||
                              !m_arrSymbolmBytes.empty();
        if (bRefused && m_pFileJournal != nullptr)
            m_pFileJournal->NoteFailure("The symbol " + m_strShortForm +
                                        " names its file with characters a file name may not "
                                        "hold, or with a path.");
        return;
    }
    if (!m_strSymbolFolder.empty())
        WriteSymbolFile(m_arrSymbolBytes, m_strSymbolFolder + "/" + m_strFilename);
    if (!m_strSymbolmFolder.empty())
        WriteSymbolFile(m_arrSymbolmBytes, m_strSymbolmFolder + "/" + m_strFilename);
}

bool CSymbolSet::IsNewRecord()
{
    CSymbolSet other;
    other.m_pDatabase = m_pDatabase;
    if (!m_strShortForm.empty())
        other.m_strFilter = "SHORT_FORM = " + SqlQuote(m_strShortForm);
    if (!m_strCategory.empty())
        other.m_strFilter += (other.m_strFilter.empty() ? "" : " AND ") +
                             std::string("CATEGORY = ") + SqlQuote(m_strCategory);
    try {
        // Whether the loader adds the row: the database as it is now.
        if (!other.Open(snapshot, nullptr, readDatabase))
            return true;
        bool bNew = other.IsBOF() && other.IsEOF();
        other.Close();
        return bNew;
    } catch (const CDBException& e) {
        TaskModalMessageBox(nullptr, e.m_strError.c_str(), e.m_strStateNativeOrigin.c_str(), MB_OK);
        if (other.IsOpen())
            other.Close();
        return true;
    }
}
