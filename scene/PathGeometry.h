// The stations of a well path as the path drawers place them. A frame
// walks each path once per viewport; working the stations out once and
// keeping them while the point set reads the same kept rows with the same
// placement spares every later walk the reading, converting and placing of
// every station: those walks only choose what to draw.
#pragma once

#include "scene/StationPlacement.h"

#include <memory>
#include <string>
#include <vector>

class CDirSurveyPointSet;
class CSnapshot;

struct PathPoint {
    double x = -1.0;
    double y = 0.0;
    double z = -1.0;
    double md = 0.0;
};

class CPathGeometry {
public:
    // Every station from the row the set stands on to its end, as placed
    // in frame, in the order read; a station the frame cannot place (beyond
    // its reach) is left out.
    std::vector<PathPoint> m_points;
    // Per station, the segment from the station before it to it (x, y, z
    // of both ends); the segment of the first station, and of the first
    // after one left out (the path has a gap there), ends where it starts.
    std::vector<float> m_segments;
    // "<md>MD,<tvd>TVD" of the stations that carry a depth text (every
    // tenth, which one depends on the mode), by station index / 10; only
    // when read with texts.
    std::vector<std::string> m_depthTexts;
    // The deviations and vertical section of the last station placed.
    double m_dLastN = -1.0;
    double m_dLastE = -1.0;
    double m_dLastVS = 0.0;
    // False when reading stopped at a row that could not be read.
    bool m_bNormalEnd = false;

    // Whether station nStation carries a depth text in this mode.
    static bool HasDepthText(std::size_t nStation, PathMode mode)
    {
        return mode == PathMode::Nts ? nStation > 0 && nStation % 10 == 0
                                     : nStation % 10 == 9;
    }

    // The stations of the set from the row it stands on, read anew or, when
    // they were worked out from the same kept rows with the same placement
    // and the set stands on their first row, as kept; either way the set is
    // left after its last row, as reading them leaves it.
    void Update(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                bool bTexts);

    // No station, as when reading stopped before the first.
    void Clear();

private:
    void Read(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame, bool bTexts);
    bool Matches(const CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                 bool bTexts) const;

    // What the stations were worked out from (empty for rows read from the
    // driver, or rows whose reading stopped short).
    std::weak_ptr<const CSnapshot> m_rows;
    std::size_t m_nRows = 0;   // the rows read, placed or not
    PathMode m_mode = PathMode::Local;
    StationFrame m_frame;
    bool m_bTexts = false;
};
