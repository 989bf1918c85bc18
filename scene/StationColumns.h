// The stations of one point set as the depth lookups read them: measured
// depth, true vertical depth and vertical section, in the order the set was
// opened, of the stations the scene places (StationUsable: one without a
// measured depth, or beyond reach, is left out). One pass over the set
// fills them, in place of a walk over the set for every lookup.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CDirSurveyPointSet;

struct StationColumns {
    std::vector<double> md;
    std::vector<double> tvd;
    std::vector<double> vs;
    // The row of the set (from 0) each station was read from, and the rows
    // read, those left out with them.
    std::vector<long> row;
    long nRows = 0;
    // Every row was read; a database error ends the pass early.
    bool bComplete = false;
    // Measured depths never fall from one station to the next, so the
    // lookups may search instead of walking.
    bool bAscending = true;

    // Reads the set from its first row to its end; the set is left past its
    // last row. dReach: StationReach.
    static StationColumns Read(CDirSurveyPointSet& points, double dReach);

    std::size_t Count() const { return md.size(); }
    // The first station i (in set order) whose interval from the station
    // before it (the first station is its own) holds dMD; -1 for none.
    long FirstInterval(double dMD) const;
    // The last station i whose interval holds dMD, where the interval of
    // the first station starts at measured depth 0; -1 for none.
    long LastIntervalFromZero(double dMD) const;
    // The first station i > 0 whose interval holds dMD and starts below
    // measured depth 0; -1 for none.
    long FirstIntervalBelowZero(double dMD) const;
};

// The stations of the point sets the depth lookups read, each set read once
// while a lookup scope lives (CExtOpenGl::CStationLookups: the loaders of
// the zone profile and of the lithology hold one around their lookups, and
// each lookup one of its own). They are kept by the point set, and are gone
// when the last scope ends: the next lookups read the set as it stands then.
class CKeptStationColumns {
public:
    void BeginScope() { ++m_nScopes; }
    void EndScope()
    {
        if (--m_nScopes == 0)
            m_kept.clear();
    }
    // The stations of a set, read now or as kept in this scope (dReach: the
    // scene's StationReach, the same throughout a scope).
    const StationColumns& Of(CDirSurveyPointSet& points, double dReach);

private:
    int m_nScopes = 0;
    std::vector<std::pair<const CDirSurveyPointSet*, std::unique_ptr<StationColumns>>> m_kept;
};
