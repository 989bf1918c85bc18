// A well's surface location between the location forms (Select Survey, the
// Surface Coordinates page) and the scene's survey objects.
#pragma once

class CExtOpenGl;
class CGL_Surveys;
struct CSurfaceLocation;

// The location a survey object holds, as the Surface Coordinates page
// shows it. The system chosen follows the scene's coordinate mode; the
// unit is at least 1.
CSurfaceLocation LocationOfSurvey(const CGL_Surveys& survey, const CExtOpenGl& gl);

// The stored location of a survey's well (its COORD_TYPE 1 row) as the
// Surface Coordinates page shows it: the system chosen follows the
// scene's coordinate mode; the unit is at least 1.
CSurfaceLocation LocationForPage(const CSurfaceLocation& stored, const CExtOpenGl& gl);

// Puts a confirmed location into a survey object: its DLS and NTS places
// (distances in single precision, as the scene keeps them), latitude and
// longitude.
void PlaceSurvey(CGL_Surveys& survey, const CSurfaceLocation& location);

// The scene's coordinate mode from the system chosen: NTS grid, DLS
// sections, or the local floor grid when neither is.
void SetCoordinateMode(CExtOpenGl& gl, const CSurfaceLocation& location);
