// Where the stations of a well path land in the scene. Each survey's
// stations are placed from one reference point, the scene point of its
// wellhead (north and east deviation 0): x = x0 + E, z = z0 - N, and the
// true vertical depth becomes a height above the depth datum. The reference
// point depends on the coordinate mode: the NTS grid places survey 0's
// wellhead, the DLS location places it in its section, the local grid puts
// every wellhead at the origin; later surveys are placed from survey 0 by
// their offsets from it.
#pragma once

class CExtOpenGl;

// The three path drawers.
enum class PathMode { Nts, Dls, Local };

// The mode the engine's flags choose (the local flag wins over the DLS one).
PathMode PathModeOf(const CExtOpenGl& gl);

struct StationFrame {
    double x0 = 0.0;       // the wellhead in the scene
    double z0 = 0.0;
    double dDatum = 0.0;   // the depth at height 20
    double dScale = 1.0;   // the scene's vertical scale
};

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
