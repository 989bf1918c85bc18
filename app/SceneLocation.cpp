#include "app/SceneLocation.h"

#include "data/SurfaceLocation.h"
#include "scene/ExtOpenGl.h"

CSurfaceLocation LocationOfSurvey(const CGL_Surveys& s, const CExtOpenGl& gl)
{
    CSurfaceLocation loc = s.m_location;
    // The page shows the distances as the scene keeps them.
    loc.m_dblRoad = double(float(loc.m_dblRoad));
    loc.m_dblNSCorner = double(float(loc.m_dblNSCorner));
    loc.m_dblEWCorner = double(float(loc.m_dblEWCorner));
    return LocationForPage(loc, gl);
}

CSurfaceLocation LocationForPage(const CSurfaceLocation& stored, const CExtOpenGl& gl)
{
    CSurfaceLocation loc = stored;
    if (loc.m_nUnit < 1)
        loc.m_nUnit = 1;
    // "DMS Format" is checked whenever the page opens.
    loc.m_bDMS = 1;
    loc.m_bDLS = gl.m_bDlsMode ? 1 : 0;
    loc.m_bNTS = !gl.m_bDlsMode && !gl.m_bLocalMode ? 1 : 0;
    return loc;
}

void PlaceSurvey(CGL_Surveys& s, const CSurfaceLocation& loc)
{
    s.SetSurfaceLocation(loc);
}

void SetCoordinateMode(CExtOpenGl& gl, const CSurfaceLocation& loc)
{
    gl.m_bDlsMode = !loc.m_bNTS && loc.m_bDLS ? 1 : 0;
    gl.m_bLocalMode = !loc.m_bNTS && !loc.m_bDLS ? 1 : 0;
}
