// The scene's two measures. Horizontally the scene is laid out in the unit
// of the well database (feet for an imperial database, metres otherwise), so
// that stations, which the database gives in its own unit, sit at their true
// size on the land grids, which are defined in metres. Vertically a true
// vertical depth maps to a height above the depth datum, stretched by the
// vertical scale.
#pragma once

// Scene units per metre: 1, or feet per metre for an imperial database.
inline double SceneUnitsPerMetre(int bMetric)
{
    return bMetric ? 1.0 : 1.0 / 0.3048;
}

// The height of a true vertical depth: the datum (the deepest depth shown)
// sits at 20, depth 0 at the datum + 20, and depths stretch by the scene's
// vertical scale dScale. Every drawer maps its depths through this one
// function with the same scale, in every coordinate mode, so that at any
// scale a station, a formation top, a wall line and a depth-scale number of
// one depth stand at one height.
inline double SceneHeight(double dDatum, double dDepth, double dScale)
{
    return (dDatum - dDepth) * dScale + 20.0;
}

// Where a height given for the unstretched scene (scale 1) stands at the
// vertical scale dScale: the height of the same depth. Camera heights are
// kept this way, so that a camera keeps looking at its depth when the
// scale changes.
inline double ScaledHeight(double dHeight, double dScale)
{
    return (dHeight - 20.0) * dScale + 20.0;
}
