// The scene's two measures. Horizontally the scene is laid out in the unit
// of the well database (feet for an imperial database, metres otherwise), so
// that stations, which the database gives in its own unit, sit at their true
// size on the land grids, which are defined in metres. Vertically a true
// vertical depth maps to a height above the depth datum.
#pragma once

// Scene units per metre: 1, or feet per metre for an imperial database.
inline double SceneUnitsPerMetre(int bMetric)
{
    return bMetric ? 1.0 : 1.0 / 0.3048;
}

// The height of a true vertical depth: the datum (the deepest depth shown)
// sits at 20, depth 0 at the datum + 20; dScale stretches depths for the
// drawers that apply the vertical scale (1 for the others).
inline double SceneHeight(double dDatum, double dDepth, double dScale)
{
    return (dDatum - dDepth) * dScale + 20.0;
}
