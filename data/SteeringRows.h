// The steering data of a well as plain rows: its segments, the lines of
// its steering zones and its steering references, each read by one
// statement on the well's UWI.
#pragma once

#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct SegmentRow {
    // Measured depths; NaN where NULL or no number (no depth).
    double dMDTop = 0.0;
    double dMDBase = 0.0;
    double dAngle = 0.0;
    double dThrow = 0.0;
};

struct SteerZoneRow {
    double dRSDDepth = 0.0;
    double dColour = 0.0;      // a Windows RGB value
    double dTopOfZone = 0.0;   // 1 on the line that is the zone's top
    double dBaseOfZone = 0.0;  // 1 on the line that is the zone's base
};

struct SteerRefRow {
    double dTypeOffset = 0.0;
};

// The segments in order of top measured depth.
RowsRead<SegmentRow> ReadSegments(CDatabase* pDatabase, const std::string& strUWI);
// The zone lines, in the order the database gives them.
RowsRead<SteerZoneRow> ReadSteerZones(CDatabase* pDatabase, const std::string& strUWI);
RowsRead<SteerRefRow> ReadSteerRefs(CDatabase* pDatabase, const std::string& strUWI);
