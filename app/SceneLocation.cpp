/*
 * Builds the location form's values from a scene survey object, sets the page's system checks from
 * the scene's coordinate mode, and writes confirmed values back. LocationOfSurvey copies the
 * object's fields and then applies LocationForPage; SetCoordinateMode reverses that mapping.
 */
#include "app/SceneLocation.h"

#include "data/SurfaceLocation.h"
#include "scene/ExtOpenGl.h"

CSurfaceLocation LocationOfSurvey(const CGL_Surveys& s, const CExtOpenGl& gl)
{
    CSurfaceLocation loc;
    loc.m_dblEast = s.m_dblEast;
    loc.m_dblNorth = s.m_dblNorth;
    // The road and corner distances are rounded to single precision, like the NTS corner offsets
    // below.
    loc.m_dblRoad = double(float(s.m_dblRoad));
    loc.m_nTwn = s.m_nTwn;
    loc.m_nSec = s.m_nSec;
    loc.m_nRange = s.m_nRange;
    loc.m_nMeridian = s.m_nMeridian;
    loc.m_strBlock = s.m_strBlock;
    loc.m_nUnit = s.m_nUnit;
    loc.m_strQrtUnit = s.m_strQrtUnit;
    loc.m_nSeries = s.m_nSeries;
    loc.m_strArea = s.m_strArea;
    loc.m_nSheet = s.m_nSheet;
    loc.m_strCorner = s.m_strCorner;
    loc.m_dblNSCorner = double(float(s.m_dblNSCorner));
    loc.m_dblEWCorner = double(float(s.m_dblEWCorner));
    loc.m_dblDegN = s.m_dblDegN;
    loc.m_dblMinN = s.m_dblMinN;
    loc.m_dblSecN = s.m_dblSecN;
    loc.m_dblDegW = s.m_dblDegW;
    loc.m_dblMinW = s.m_dblMinW;
    loc.m_dblSecW = s.m_dblSecW;
    return LocationForPage(loc, gl);
}

CSurfaceLocation LocationForPage(const CSurfaceLocation& stored, const CExtOpenGl& gl)
{
    CSurfaceLocation loc = stored;
    // A unit of zero or below becomes 1.
    if (loc.m_nUnit < 1)
        loc.m_nUnit = 1;
    // "DMS Format" is checked whenever the page opens.
    loc.m_bDMS = 1;
    loc.m_bDLS = gl.m_bDlsMode ? 1 : 0;
    // NTS is checked only when the scene is in neither DLS nor local mode.
    loc.m_bNTS = !gl.m_bDlsMode && !gl.m_bLocalMode ? 1 : 0;
    return loc;
}

void PlaceSurvey(CGL_Surveys& s, const CSurfaceLocation& loc)
{
    s.SetSurfaceLocation(loc);
}

void SetCoordinateMode(CExtOpenGl& gl, const CSurfaceLocation& loc)
{
    // NTS wins over DLS: with both checked, both flags end up 0, which means NTS. With neither
    // checked, local mode is set.
    gl.m_bDlsMode = !loc.m_bNTS && loc.m_bDLS ? 1 : 0;
    gl.m_bLocalMode = !loc.m_bNTS && !loc.m_bDLS ? 1 : 0;
}
