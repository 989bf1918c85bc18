// The steering references of the wells.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// A record set over QX_STEER_REF: one UWI text and seven numbers, each held as a CNumField and
// bound by RFX_NumField.
class CSteerRefSet : public CExtRecordset {
public:
    explicit CSteerRefSet(CDatabase* pDatabase = nullptr);
    ~CSteerRefSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    // Keys by UWI alone, matching every reference row of the well.
    void SetKeyFilter() override;

    std::string m_strUWI;
    CNumField m_numMDDepth;
    CNumField m_numVSDepth;
    CNumField m_numDipAngle;
    CNumField m_numAzimuth;
    CNumField m_numTypeOffset;
    // Like every number here, IN_ZONE and OUT_ZONE are kept at 2 decimals.
    CNumField m_numInZone;
    CNumField m_numOutZone;
};
