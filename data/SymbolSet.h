// The symbols, each identified by SHORT_FORM within CATEGORY; FILENAME names the
// file that holds its picture.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CSymbolSet : public CExtRecordset {
public:
    explicit CSymbolSet(CDatabase* pDatabase = nullptr);
    ~CSymbolSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    bool IsNewRecord() override;
    // The symbol's two files, from the two folders, into the byte arrays.
    void ReadSymbolFiles();

    std::string m_strShortForm;
    std::string m_strCategory;
    std::string m_strLongForm;
    std::string m_strFilename;
    CNumField m_numOriginalScale;
    CNumField m_numWidth;
    CNumField m_numHeight;
    std::string m_strRepeatable;
    CNumField m_numMinScreenScale;
    CNumField m_numMinPrinterScale;
    std::string m_strAlignment;
    std::string m_strScalingX;
    std::string m_strScalingY;
    std::string m_strBackgroundColor;
    std::string m_strSymbolType;
    std::string m_strUDC;

    // The folders the symbol's two files are read from and written to (the
    // second one's path holds "symbolm"), and the files' contents.
    std::string m_strSymbolFolder;
    std::string m_strSymbolmFolder;
    CByteArray m_arrSymbolBytes;
    CByteArray m_arrSymbolmBytes;
};
