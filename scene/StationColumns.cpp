/*
 * One pass over a point set fills parallel columns for its usable stations, each tagged with its
 * set row, and three lookups find the station interval that holds a measured depth. While depths
 * never fall, the lookups use a binary search to start near the answer; otherwise they walk from
 * the first station. CKeptStationColumns::Of keeps one read per point set address, so repeated
 * lookups share it.
 */
#include "scene/StationColumns.h"

#include "data/DirSurveyPointSet.h"
#include "platform/odbc/DBException.h"
#include "scene/StationPlacement.h"

#include <algorithm>

StationColumns StationColumns::Read(CDirSurveyPointSet& points, double dReach)
{
    StationColumns s;
    try {
        // A set with no rows is both before its first row and past its last, so MoveFirst is
        // skipped then.
        if (!(points.IsBOF() && points.IsEOF()))
            points.MoveFirst();
        for (; !points.IsEOF(); points.MoveNext()) {
            // Counted before the usability test, so the stored row stays the set position even
            // past left-out rows.
            const long nRow = s.nRows++;
            // A station the scene does not place is no part of the lookups.
            const StationNumbers station = ReadStation(points);
            if (!StationUsable(dReach, station))
                continue;
            const double md = station.dMD;
            // Equal depths keep the order ascending; a single drop clears it for the rest of the
            // pass.
            if (!s.md.empty() && !(md >= s.md.back()))
                s.bAscending = false;
            s.md.push_back(md);
            s.tvd.push_back(station.dTVD);
            s.vs.push_back(points.m_numVerticalSection.GetValue(0.0));
            s.row.push_back(nRow);
        }
        // Reached only when the walk ends at EOF without a database error.
        s.bComplete = true;
    } catch (const CDBException&) {
        // The rows read so far are what the lookups see.
    }
    return s;
}

long StationColumns::FirstInterval(double dMD) const
{
    const std::size_t n = md.size();
    std::size_t i = 0;
    // Before the first depth at or below dMD no interval can end below it.
    if (bAscending)
        i = static_cast<std::size_t>(std::lower_bound(md.begin(), md.end(), dMD) - md.begin());
    for (; i < n; ++i) {
        // Station 0 has no station before it, so its interval is the single depth md[0]. With md
        // {100, 200, 300} and dMD 150, lower_bound gives 1, and 100 <= 150 <= 200 returns 1.
        const double prev = md[i == 0 ? 0 : i - 1];
        if (prev <= dMD && dMD <= md[i])
            return static_cast<long>(i);
        if (bAscending && prev > dMD)
            break;
    }
    return -1;
}

long StationColumns::LastIntervalFromZero(double dMD) const
{
    const std::size_t n = md.size();
    // Intervals after the first: only those starting at or above dMD count.
    std::size_t end = n;
    if (bAscending)
        end = std::min(n, static_cast<std::size_t>(
                              std::upper_bound(md.begin(), md.end(), dMD) - md.begin()) + 1);
    for (std::size_t i = end; i-- > 1;) {
        if (md[i - 1] <= dMD && dMD <= md[i])
            return static_cast<long>(i);
        if (bAscending && md[i] < dMD)
            break;
    }
    // Station 0's interval, from 0 to md[0], is tried last because it lies first.
    if (n > 0 && 0.0 <= dMD && dMD <= md[0])
        return 0;
    return -1;
}

long StationColumns::FirstIntervalBelowZero(double dMD) const
{
    const std::size_t n = md.size();
    std::size_t i = 1;
    if (bAscending)
        i = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::lower_bound(md.begin(), md.end(), dMD) - md.begin()));
    for (; i < n; ++i) {
        const double prev = md[i - 1];
        // The test prev > 0 drops every interval that starts at or above depth 0.
        if (prev > 0.0 && prev <= dMD && dMD <= md[i])
            return static_cast<long>(i);
        if (bAscending && prev > dMD)
            break;
    }
    return -1;
}

const StationColumns& CKeptStationColumns::Of(CDirSurveyPointSet& points, double dReach)
{
    for (const auto& entry : m_kept)
        if (entry.first == &points)
            return *entry.second;
    // Each entry owns its columns through a pointer, so references returned earlier stay valid
    // when the vector grows.
    m_kept.emplace_back(&points,
                        std::make_unique<StationColumns>(StationColumns::Read(points, dReach)));
    return *m_kept.back().second;
}
