// The segments of the wells between two measured depths, with angle and throw.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CSegmentSet : public CExtRecordset {
public:
    explicit CSegmentSet(CDatabase* pDatabase = nullptr);
    ~CSegmentSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;

    std::string m_strUWI;
    CNumField m_numMDTopDepth;
    CNumField m_numMDBaseDepth;
    CNumField m_numRSDTopDepth;
    CNumField m_numRSDBaseDepth;
    CNumField m_numSegAngle;
    CNumField m_numSegAzimuth;
    CNumField m_numSegThrow;
    CNumField m_numSegColor;
    CNumField m_numSegOn;
};
