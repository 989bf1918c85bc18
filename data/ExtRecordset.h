// The base of every record set of the well database.
#pragma once

#include "data/DynaRecordset.h"
#include "data/NumField.h"
#include "data/RecordFieldExchange.h"
#include "platform/archive/Archive.h"

#include <string>
#include <vector>

class CFileJournal;
class wxWindow;

class CExtRecordset : public CDynaRecordset {
public:
    explicit CExtRecordset(CDatabase* pDatabase = nullptr);
    ~CExtRecordset() override;

    // No connection: false. A connection that asks for dynasets gets one.
    bool Open(unsigned nOpenType = AFX_DB_USE_DEFAULT_TYPE, const char* lpszSQL = nullptr,
              unsigned long dwOptions = none) override;
    void AddNew() override;
    bool Update() override;
    std::string GetDefaultConnect() override { return std::string(); }
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Slots of the table transfer; the bases do what a plain set needs.
    virtual std::string GetColumnCaption(const std::string& strColumn);
    virtual std::string GetKeyText();
    virtual std::string GetDescription();
    virtual bool AssignNewID();
    virtual void OnRecordMove();
    virtual void MoveRelative(long nRows);
    virtual void OnRecordCleared();
    virtual void SetKeyFilter();
    virtual int GetTransferLevel();
    virtual bool IsNewRecord();
    // Update with a warning box in place of an exception.
    virtual bool TryUpdate();
    virtual std::string GetDeleteSQL();
    // Writes the rows the set selects as one table section (TableArchive.cpp).
    virtual bool ExportTable(CArchive& ar, bool bInsert, wxWindow* pStatusWnd);
    // One row record: written from the current row, or read into the set.
    // The base record is empty.
    virtual void Serialize(CArchive& ar);

    // The framework's SetFieldNull, then OnRecordCleared for all fields.
    void SetFieldNull(void* pField, bool bNull = true);

    // Versions a.b.c.d of the archive being read (TableArchive.cpp).
    bool CompareVersion(const std::string& strVersion, const std::string& strOperator) const;
    void ParseVersion(int& nPart1, int& nPart2, int& nPart3, int& nPart4,
                      const std::string* pVersion = nullptr) const;
    // False for a missing or implausible date (see TableArchive.cpp).
    static bool CheckTimestamp(const TIMESTAMP_STRUCT* pTs);
    // Symbol files that travel in an archive.
    static bool ReadFileBytes(CByteArray& arr, const std::string& strPath);
    static bool EqualBytes(const CByteArray& a, const CByteArray& b);
    bool WriteSymbolFile(const CByteArray& arr, const std::string& strPath);

    // The table listing: five texts bound only while m_bListTables is set.
    std::string m_strTableQualifier;
    std::string m_strTableOwner;
    std::string m_strListedTableName;
    std::string m_strTableType;
    std::string m_strTableRemarks;
    bool m_bListTables = false;

    // Transfer state; none of it takes part in reading or writing rows.
    int m_nTransferLevel = -1;
    std::string m_strKeyFilter;
    std::string m_strArchiveVersion;
    std::vector<std::string> m_arrColumnNames;
    std::string m_strTransferUWI;
    std::string m_strLoadedUWI;
    std::string m_strLoadedWellName;
    std::string m_strLogID;
    bool m_bReplaceNext = false;
    CMapStringToString m_mapColumnValues;
    // While a loader sets it, every file the rows read write is noted here
    // first, so that a section given up takes its files back.
    CFileJournal* m_pFileJournal = nullptr;

protected:
    // The table name as the open set holds it, else GetDefaultSQL.
    std::string GetArchiveTableName();
};

// Reads one text into str, cut to nCapacity characters (the buffer of the
// bound column it goes to).
CArchive& ReadBoundString(CArchive& ar, std::string& str,
                          std::size_t nCapacity = std::string::npos);

// The connect string every table set answers.
constexpr const char* kQuarlexConnect = "ODBC;DSN=QUARLEX;";
