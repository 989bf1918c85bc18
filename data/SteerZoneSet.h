// The lines of the wells' steering zones; TOP_OF_ZONE 1 marks the zone's top,
// BASE_OF_ZONE 1 its base.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

class CSteerZoneSet : public CExtRecordset {
public:
    explicit CSteerZoneSet(CDatabase* pDatabase = nullptr);
    ~CSteerZoneSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;

    std::string m_strUWI;
    CNumField m_numRSDDepth;
    CNumField m_numClr;
    CNumField m_numLineSize;
    CNumField m_numLineType;
    std::string m_strLblTxt;
    CNumField m_numTopOfZone;
    CNumField m_numBaseOfZone;
};
