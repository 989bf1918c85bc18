/*
 * Reads the segments, steering zone lines and steering references of one well into plain rows.
 * Each function opens its record set on a UWI filter and hands it to ReadRows, which converts each
 * row through a lambda and catches database errors into the result.
 */
#include "data/SteeringRows.h"

#include "data/SegmentSet.h"
#include "data/SqlQuote.h"
#include "data/SteerRefSet.h"
#include "data/SteerZoneSet.h"

namespace {

// Unlike the sets' key filters, this filter has no trailing space.
std::string UWIFilter(const std::string& strUWI)
{
    return "UWI = " + SqlQuote(strUWI);
}

}  // namespace

RowsRead<SegmentRow> ReadSegments(CDatabase* pDatabase, const std::string& strUWI)
{
    CSegmentSet set(pDatabase);
    set.m_strFilter = UWIFilter(strUWI);
    // Only segments are sorted; zone lines and references come in database order.
    set.m_strSort = "MD_TOP_DEPTH";
    return ReadRows<SegmentRow>(set, [](const CSegmentSet& s) {
        // A missing depth becomes NaN so it can be told apart, but a missing angle or throw reads
        // as 0.0, the same as a stored zero.
        return SegmentRow{s.m_numMDTopDepth.NumberOrNaN(), s.m_numMDBaseDepth.NumberOrNaN(),
                          s.m_numSegAngle.GetValue(0.0), s.m_numSegThrow.GetValue(0.0)};
    });
}

RowsRead<SteerZoneRow> ReadSteerZones(CDatabase* pDatabase, const std::string& strUWI)
{
    CSteerZoneSet set(pDatabase);
    set.m_strFilter = UWIFilter(strUWI);
    return ReadRows<SteerZoneRow>(set, [](const CSteerZoneSet& s) {
        // Every zone value falls back to 0.0, so a NULL marker reads as 0 and never as 1.
        return SteerZoneRow{s.m_numRSDDepth.GetValue(0.0), s.m_numClr.GetValue(0.0),
                            s.m_numTopOfZone.GetValue(0.0), s.m_numBaseOfZone.GetValue(0.0)};
    });
}

RowsRead<SteerRefRow> ReadSteerRefs(CDatabase* pDatabase, const std::string& strUWI)
{
    CSteerRefSet set(pDatabase);
    set.m_strFilter = UWIFilter(strUWI);
    return ReadRows<SteerRefRow>(
        set, [](const CSteerRefSet& s) { return SteerRefRow{s.m_numTypeOffset.GetValue(0.0)}; });
}
