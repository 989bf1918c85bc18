// The base of every record set of the well database.
#pragma once

#include "data/DynaRecordset.h"
#include "data/NumField.h"
#include "data/RecordFieldExchange.h"

#include <string>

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

    // The framework's SetFieldNull, then OnRecordCleared for all fields.
    void SetFieldNull(void* pField, bool bNull = true);

    std::string m_strKeyFilter;
    int m_nTransferLevel = -1;
};

// The connect string every table set answers.
constexpr const char* kQuarlexConnect = "ODBC;DSN=QUARLEX;";
