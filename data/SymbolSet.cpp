#include "data/SymbolSet.h"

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
    RFX_Text(pFX, "FILENAME", m_strFilename, 255, SQL_VARCHAR);
    // A name from a fixed-width column arrives without its trailing blanks.
    m_strFilename.erase(m_strFilename.find_last_not_of(" \t\r\n\v\f") + 1);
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
