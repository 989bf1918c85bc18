#include "app/PropertiesTransfer.h"

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/SceneLocation.h"
#include "app/SettingsKeys.h"
#include "data/HardBoundary.h"
#include "scene/ExtOpenGl.h"

CHardBoundary BoundaryOfPage(const CPropPageGrid& grid, const CHardBoundary& inForce)
{
    CHardBoundary boundary = inForce;
    if (grid.m_nHBMode == 1) {
        boundary.SetMetres(grid.m_dblHBNorth, grid.m_dblHBEast);
        return boundary;
    }
    boundary.m_dblLatDeg = grid.m_dblHBLatDeg;
    boundary.m_dblLatMin = grid.m_dblHBLatMin;
    boundary.m_dblLatSec = grid.m_dblHBLatSec;
    boundary.m_dblLongDeg = grid.m_dblHBLongDeg;
    boundary.m_dblLongMin = grid.m_dblHBLongMin;
    boundary.m_dblLongSec = grid.m_dblHBLongSec;
    return boundary;
}

void PagesFromScene(const CExtOpenGl& gl, const CGL_Surveys& survey, CPropPageGrid& grid,
                    CPropPageCoords& coords)
{
    const CHardBoundary& boundary = gl.m_hardBoundary;
    grid.m_dblHBLatDeg = boundary.m_dblLatDeg;
    grid.m_dblHBLatMin = boundary.m_dblLatMin;
    grid.m_dblHBLatSec = boundary.m_dblLatSec;
    grid.m_dblHBLongDeg = boundary.m_dblLongDeg;
    grid.m_dblHBLongMin = boundary.m_dblLongMin;
    grid.m_dblHBLongSec = boundary.m_dblLongSec;
    if (boundary.IsInMetres()) {
        grid.m_nHBMode = 1;
        grid.m_dblHBNorth = boundary.MetresNorth();
        grid.m_dblHBEast = boundary.MetresEast();
    }
    // The keys the page does not read from the file: the vertical scaling
    // and the zone settings in force.
    for (const SettingKey& key : SettingKeys())
        if (!key.pszPageDefault && key.scene.get)
            grid.SetSetting(key.pszKey, key.scene.get(gl, &survey));

    coords.m_location = LocationOfSurvey(survey, gl);
}

bool SceneFromPages(const CPropPageGrid& grid, const CPropPageCoords& coords, bool bPrimary,
                    CExtOpenGl& gl, CGL_Surveys& survey)
{
    const double dVscaleBefore = gl.m_dblVscale;
    const auto onPage = [&grid](const SettingKey& key) { return grid.Setting(key.pszKey); };
    // The whole scene's display settings and coordinate mode follow the
    // primary well only.
    if (bPrimary) {
        SceneFromSettings(SceneScope::PrimaryWell, onPage, gl, &survey);
        SetCoordinateMode(gl, coords.m_location);
    }
    PlaceSurvey(survey, coords.m_location);
    // The edited survey's own settings, and the grid numbers and counts,
    // vertical scaling and zones of the whole scene whoever was edited.
    SceneFromSettings(SceneScope::EachWell, onPage, gl, &survey);
    // The grid outline is measured again.
    gl.m_fMinZ = 0;
    gl.m_fMaxZ = 0;
    gl.m_fMinX = 0;
    gl.m_fMaxX = 0;
    // The hard boundary belongs to the primary well, whoever was edited.
    gl.m_hardBoundary = BoundaryOfPage(grid, gl.m_hardBoundary);
    return gl.m_dblVscale != dVscaleBefore;
}
