// The stations of a well path as the path drawers place them. A frame
// walks each path once per viewport; working the stations out once and
// keeping them while the point set reads the same kept rows with the same
// placement spares every later walk the reading, converting and placing of
// every station: those walks only choose what to draw.
//
// What is kept, and its key, are this class's own: a walk hands over the
// set, the mode, the frame and whether it shows depth texts, and gets the
// stations either read anew or as kept.
#pragma once

#include "scene/StationPlacement.h"

#include <cstddef>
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

// Where the last station placed lies from its wellhead.
struct PathEnd {
    double dNorth = -1.0;
    double dEast = -1.0;
    double dVertSection = 0.0;
};

class CPathGeometry {
public:
    // Whether station nStation carries a depth text in this mode.
    static bool HasDepthText(std::size_t nStation, PathMode mode)
    {
        return mode == PathMode::Nts ? nStation > 0 && nStation % 10 == 0
                                     : nStation % 10 == 9;
    }

    // The stations of the set from the row it stands on, read anew or, when
    // they were worked out from the same kept rows with the same mode and
    // frame (and with depth texts where bTexts asks for them) and the set
    // stands on their first row, as kept; either way the set is left after
    // its last row, as reading them leaves it.
    void Update(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                bool bTexts);

    // No station, as when reading stopped before the first; nothing kept,
    // and the memory of what was kept given back.
    void Clear();

    // Every station from the row the set stood on to its end, as placed in
    // the frame, in the order read; a station the frame cannot place
    // (beyond its reach, without a measured depth, or with a depth or
    // deviation that is no number: StationUsable) is left out.
    const std::vector<PathPoint>& Points() const { return m_points; }
    // The segments of stations nFirst up to nEnd (one past the last), six
    // floats each: x, y, z of the station before and of the station. The
    // segment of the first station, and of the first after one left out
    // (the path has a gap there), ends where it starts.
    const float* Segments(std::size_t nFirst) const { return m_segments.data() + 6 * nFirst; }
    // The depth text of a station that carries one in the mode read
    // (HasDepthText): "<md>MD,<tvd>TVD", the columns as fetched with the
    // digits of the database's display (CNumField::DisplayText); empty when
    // read without texts.
    const std::string& DepthText(std::size_t nStation) const;
    // The deviations and vertical section of the last station placed.
    const PathEnd& End() const { return m_end; }
    // False when reading stopped at a row that could not be read.
    bool ReadToEnd() const { return m_bReadToEnd; }

    // The memory the kept stations take, roughly.
    std::size_t Bytes() const;

private:
    // What the kept stations were worked out from. They are served again
    // only to a walk over the same rows with an equal key.
    struct Key {
        // The kept rows read (empty for rows read from the driver, or rows
        // whose reading stopped short: then nothing is served again). A
        // snapshot that is gone cannot be matched by another one made where
        // it was: the weak pointer says it is gone.
        std::weak_ptr<const CSnapshot> rows;
        std::size_t nRows = 0;   // how many rows were read, placed or not
        PathMode mode = PathMode::Local;
        StationFrame frame;
        bool bTexts = false;   // the depth texts were read too
    };

    void Read(CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame, bool bTexts);
    bool Matches(const CDirSurveyPointSet& points, PathMode mode, const StationFrame& frame,
                 bool bTexts) const;

    Key m_key;
    std::vector<PathPoint> m_points;
    std::vector<float> m_segments;
    // By station index / 10.
    std::vector<std::string> m_depthTexts;
    PathEnd m_end;
    bool m_bReadToEnd = false;
};
