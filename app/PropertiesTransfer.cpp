#include "app/PropertiesTransfer.h"

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/SceneLocation.h"
#include "data/SurveyCoordsSet.h"
#include "platform/WinTypes.h"
#include "scene/ExtOpenGl.h"

namespace {

template <typename T>
void ColourToFloats(COLORREF c, T (&rgb)[3])
{
    rgb[0] = T(GetRValue(c) / 255.0);
    rgb[1] = T(GetGValue(c) / 255.0);
    rgb[2] = T(GetBValue(c) / 255.0);
}

// Settings of the whole scene that follow the primary well only.
void SceneWideFromGrid(const CPropPageGrid& grid, CExtOpenGl& gl)
{
    ColourToFloats(grid.m_nBGColor, gl.m_fBGColor);
    ColourToFloats(grid.m_nTextColor, gl.m_fTextColor);
    gl.m_nLineSizeMajor = grid.m_nLineSizeMajor;
    gl.m_nLineSizeMinor = grid.m_nLineSizeMinor;
    gl.m_bShowWireFrame = grid.m_bShowWireFrame;
    gl.m_flLithEW = grid.m_flLithEW;
    gl.m_flLithNS = grid.m_flLithNS;
    gl.m_nColumnSize = int(grid.m_nColumnSize);
    gl.m_bNorthWall = grid.m_bNorthWall;
    gl.m_bSouthWall = grid.m_bSouthWall;
    gl.m_bEastWall = grid.m_bEastWall;
    gl.m_bWestWall = grid.m_bWestWall;
    gl.m_bWallCorners = grid.m_bWallCorners;
    gl.m_flOpacity = grid.m_flOpacity;
    gl.m_bShowTextMarkers = grid.m_bShowTextMarkers;
    gl.m_strNorthLabel = grid.m_strNorthLabel;
    gl.m_strSouthLabel = grid.m_strSouthLabel;
    gl.m_strEastLabel = grid.m_strEastLabel;
    gl.m_strWestLabel = grid.m_strWestLabel;
    gl.m_Nx = grid.m_Nx;
    gl.m_Ny = grid.m_Ny;
    gl.m_Sx = grid.m_Sx;
    gl.m_Sy = grid.m_Sy;
    gl.m_Ex = grid.m_Ex;
    gl.m_Ey = grid.m_Ey;
    gl.m_Wx = grid.m_Wx;
    gl.m_Wy = grid.m_Wy;
}

// The edited survey's own display settings.
void SurveyFromGrid(const CPropPageGrid& grid, CGL_Surveys& survey)
{
    survey.m_flPointSize = grid.m_flPointSize;
    ColourToFloats(grid.m_nColor, survey.m_dblColor);
    survey.m_bShowAzimuth = grid.m_bShowAzimuth;
    survey.m_bShowPrognosis = grid.m_bShowPrognosis;
    survey.m_nPointDisplay = grid.m_bPointDisplay ? 1 : 2;
    survey.m_flScaleEW = grid.m_flScaleEW;
    survey.m_flScaleNS = grid.m_flScaleNS;
    survey.m_dblScale = grid.m_dblScale;
    survey.m_bScale = grid.m_bScale;
    survey.m_bTops = grid.m_bTops;
    survey.m_dblLogTopEW = grid.m_dblLogTopEW;
    survey.m_dblLogTopNS = grid.m_dblLogTopNS;
    survey.m_bShowHB = grid.m_bShowHB;
}

// The hard boundary belongs to the primary well, whoever was edited. In
// metres only the north and east distances and the mark change.
void BoundaryFromGrid(const CPropPageGrid& grid, CExtOpenGl& gl)
{
    if (grid.m_nHBMode == 1) {
        gl.m_dblHBLatDeg = grid.m_dblHBNorth;
        gl.m_dblHBLongDeg = grid.m_dblHBEast;
        gl.m_dblHBLatMin = kBoundaryInMetres;
        return;
    }
    gl.m_dblHBLatDeg = grid.m_dblHBLatDeg;
    gl.m_dblHBLatMin = grid.m_dblHBLatMin;
    gl.m_dblHBLatSec = grid.m_dblHBLatSec;
    gl.m_dblHBLongDeg = grid.m_dblHBLongDeg;
    gl.m_dblHBLongMin = grid.m_dblHBLongMin;
    gl.m_dblHBLongSec = grid.m_dblHBLongSec;
}

}  // namespace

void PagesFromScene(const CExtOpenGl& gl, const CGL_Surveys& survey, CPropPageGrid& grid,
                    CPropPageCoords& coords)
{
    grid.m_dblHBLatDeg = gl.m_dblHBLatDeg;
    grid.m_dblHBLatMin = gl.m_dblHBLatMin;
    grid.m_dblHBLatSec = gl.m_dblHBLatSec;
    grid.m_dblHBLongDeg = gl.m_dblHBLongDeg;
    grid.m_dblHBLongMin = gl.m_dblHBLongMin;
    grid.m_dblHBLongSec = gl.m_dblHBLongSec;
    if (gl.m_dblHBLatMin == kBoundaryInMetres) {
        grid.m_nHBMode = 1;
        grid.m_dblHBNorth = gl.m_dblHBLatDeg;
        grid.m_dblHBEast = gl.m_dblHBLongDeg;
    }
    grid.m_dblVscale = gl.m_dblVscale;
    grid.m_dblZoneOpacity = gl.m_dblZoneOpacity;
    grid.m_bShowZones = gl.m_bShowZones;

    coords.m_location = LocationOfSurvey(survey, gl);
}

bool SceneFromPages(const CPropPageGrid& grid, const CPropPageCoords& coords, bool bPrimary,
                    CExtOpenGl& gl, CGL_Surveys& survey)
{
    if (bPrimary) {
        SceneWideFromGrid(grid, gl);
        SetCoordinateMode(gl, coords.m_location);
    }
    PlaceSurvey(survey, coords.m_location);
    SurveyFromGrid(grid, survey);

    // Scene-wide whichever survey was edited: grid numbers and extent.
    gl.m_bGridNumbers = grid.m_bGridNumbers;
    gl.m_fMinZ = 0;
    gl.m_fMaxZ = 0;
    gl.m_fMinX = 0;
    gl.m_fMaxX = 0;
    gl.m_nColEast = grid.m_nColEast;
    gl.m_nColWest = grid.m_nColWest;
    gl.m_nRowNorth = grid.m_nRowNorth;
    gl.m_nRowSouth = grid.m_nRowSouth;

    BoundaryFromGrid(grid, gl);

    const bool bVscaleChanged = gl.m_dblVscale != grid.m_dblVscale;
    gl.m_dblVscale = grid.m_dblVscale;
    gl.m_dblZoneOpacity = grid.m_dblZoneOpacity;
    gl.m_bShowZones = grid.m_bShowZones;
    return bVscaleChanged;
}
