// The Properties command's two halves of data: the pages filled from the
// scene before the sheet opens, and the scene taking the pages' values
// after OK. (The Display Settings page reads the rest of its fields from
// the settings file itself.)
#pragma once

class CExtOpenGl;
class CGL_Surveys;
class CPropPageCoords;
class CPropPageGrid;
struct CHardBoundary;

// The hard boundary (in metres or in latitude and longitude), the vertical
// scaling and zone settings, and the edited survey's surface location.
void PagesFromScene(const CExtOpenGl& gl, const CGL_Surveys& survey, CPropPageGrid& grid,
                    CPropPageCoords& coords);

// The hard boundary the Display Settings page holds, over the boundary in
// force: in metres only the north and east distances and the mark change.
CHardBoundary BoundaryOfPage(const CPropPageGrid& grid, const CHardBoundary& inForce);

// Every value of the two pages into the scene: the scene-wide settings and
// the coordinate mode only when the primary well (bPrimary) was edited; the
// edited survey's location and display settings; grid numbers, the grid
// extent (cleared), the hard boundary, vertical scaling and zones whoever
// was edited. True when the vertical scaling changed.
bool SceneFromPages(const CPropPageGrid& grid, const CPropPageCoords& coords, bool bPrimary,
                    CExtOpenGl& gl, CGL_Surveys& survey);
