// Where the stations of a well path land in the scene. Each survey's
// stations are placed from one reference point, the scene point of its
// wellhead (north and east deviation 0): x = x0 + E, z = z0 - N, and the
// true vertical depth becomes a height above the depth datum. The reference
// point depends on the coordinate mode: the NTS grid places survey 0's
// wellhead, the DLS location places it in its section, the local grid puts
// every wellhead at the origin; later surveys are placed from survey 0 by
// their offsets from it.
#pragma once

class CDirSurveyPointSet;
class CExtOpenGl;

// The three path drawers.
enum class PathMode { Nts, Dls, Local };

// The mode the engine's flags choose (the local flag wins over the DLS one).
PathMode PathModeOf(const CExtOpenGl& gl);

// How far from its wellhead a station may lie, in depth and in either
// deviation, for the scene to place it: 100 km in the database's unit. No
// well drilled comes near that (the deepest boreholes reach some 12 km, the
// longest laterals some 15 km), and within it single precision still holds the rest
// of a well to the centimetre when its deepest station sets the depth datum.
// A station beyond it (a damaged row: a depth of 1e12) is left out of the
// path, of its start and end points and of the depth datum.
double StationReach(int bMetric);

// Whether a station lies within dReach of its wellhead in depth and in both
// deviations (a value that is no number does not).
bool StationWithinReach(double dReach, double dTVD, double dNorth, double dEast);

// The numbers of a station as the scene reads them, in the well database's
// unit.
struct StationNumbers {
    double dMD = 0.0;
    double dTVD = 0.0;
    double dNorth = 0.0;
    double dEast = 0.0;
};

// The station a point set stands on. A measured depth that is NULL or holds
// no number (CNumField::GetNumber) is NaN: a station cannot be ordered or
// placed without one. A NULL depth or deviation reads as 0, one that holds
// no number as NaN.
StationNumbers ReadStation(const CDirSurveyPointSet& points);

// Whether the scene places a station: its measured depth is a number and
// it lies within reach. A station it does not place is a gap in every walk
// of its stations (the path, the datum, the depth lookups): not drawn,
// neither the path's start or end nor part of the datum, the extents or
// the camera's centre.
bool StationUsable(double dReach, const StationNumbers& station);

// The true vertical depth of the deepest station of an open point set that
// the scene places (StationUsable), read from its first row to its end; 0
// when none lies below 0. The set is left after its last row. CDBException
// passes through.
float DeepestStation(CDirSurveyPointSet& points, double dReach);

// Everything that places a survey's stations. Stations placed in one frame
// are kept for as long as the frame compares equal (CPathGeometry): a field
// added here must be compared by operator== too.
struct StationFrame {
    double x0 = 0.0;       // the wellhead in the scene
    double z0 = 0.0;
    double dDatum = 0.0;   // the depth at height 20
    double dScale = 1.0;   // the scene's vertical scale
    double dReach = StationReach(1);   // the stations placed (StationReach)
};

inline bool operator==(const StationFrame& a, const StationFrame& b)
{
    static_assert(sizeof(StationFrame) == 5 * sizeof(double),
                  "a field added to StationFrame must be compared here too");
    return a.x0 == b.x0 && a.z0 == b.z0 && a.dDatum == b.dDatum && a.dScale == b.dScale &&
           a.dReach == b.dReach;
}

inline bool operator!=(const StationFrame& a, const StationFrame& b)
{
    return !(a == b);
}

struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The frame of survey nSurvey in a mode; both it and survey 0 must exist.
// The DLS mode uses the township offset in force (the drawer sets it for
// the survey's own township before it walks).
StationFrame StationFrameOf(const CExtOpenGl& gl, int nSurvey, PathMode mode);

// A station given by its true vertical depth and its north and east
// deviations from the wellhead, all in the well database's unit.
ScenePoint PlaceStation(const StationFrame& frame, double dTVD, double dNorth, double dEast);
