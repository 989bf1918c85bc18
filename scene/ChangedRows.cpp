// What another program changes while wells are shown (the rig's survey feed
// appending stations, a colleague editing them or moving or deleting a
// surface location): found at the start of a frame, and everything worked out from
// those rows worked out again before the frame draws, as New Survey works
// it out. Rows that read the same keep everything worked out from them, so
// held keys and the wheel draw from memory.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/SurfaceLocation.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"
#include "scene/StationPlacement.h"

#include <chrono>

namespace {

// Opens the survey's stations again as its drawer walks them: the DLS and
// local drawers by measured depth, the NTS drawer in the order the set was
// opened in. True when they are other rows than those last worked out
// from; the first rows a survey's frames find are those the command that
// showed it worked out from. Rows read from the driver, not kept, cannot
// be compared and count as the same.
bool StationsChanged(CGL_Surveys& survey, PathMode mode)
{
    CDirSurveyPointSet& points = *survey.m_pPointSet;
    const bool bOpen = mode == PathMode::Nts ? points.Reopen() : points.ReopenByDepth();
    const std::shared_ptr<const CSnapshot>& rows = points.GetKeptRows();
    if (!bOpen || !rows)
        return false;
    RowsFollowed& followed = survey.m_rowsFollowed;
    const bool bChanged = followed.bStationsSeen && followed.stations.lock() != rows;
    followed.bStationsSeen = true;
    followed.stations = rows;
    return bChanged;
}

// Opens the survey's surface-location row again: on a connection that
// follows changes, the row kept (what another program commits comes in
// from its follower, and the frame reads nothing); elsewhere once the
// connection's re-check age has passed since the last reading (its kept
// row is then checked as the stations are). True when it differs from the
// row last read (moved, added, or deleted): the survey then stands where
// the row puts it, and a well whose row is gone where Select Survey puts a
// well without one. A row that cannot be read leaves the survey where it
// is.
bool LocationChanged(CGL_Surveys& survey)
{
    CDatabase* pDatabase = survey.m_pPointSet->m_pDatabase;
    const std::string& strUWI = survey.m_pSurveySet->m_strUWI;
    if (!pDatabase || strUWI.empty())
        return false;
    RowsFollowed& followed = survey.m_rowsFollowed;
    const auto now = std::chrono::steady_clock::now();
    const bool bRead = followed.locationRead != std::chrono::steady_clock::time_point{};
    if (bRead && !pDatabase->IsFollowing() && now - followed.locationRead < pDatabase->GetRecheckAge())
        return false;
    followed.locationRead = now;

    CSurfaceLocation location;
    CCoordRowState row;
    try {
        location.Load(pDatabase, strUWI, 0, &row);
    } catch (const CDBException&) {
        return false;
    }
    const bool bChanged = bRead && followed.location != row;
    followed.location = row;
    if (bChanged)
        survey.SetSurfaceLocation(location);
    return bChanged;
}

// The primary well's row came to stand for another system (a colleague
// deleted it, put it back, gave it an NTS block): the scene takes the
// coordinate mode New Survey takes from such a row. True when it changed.
bool FollowRowSystem(CExtOpenGl& gl, CSurfaceLocation::System before,
                     CSurfaceLocation::System now)
{
    if (before == now)
        return false;
    gl.m_bDlsMode = now == CSurfaceLocation::System::Dls ? 1 : 0;
    gl.m_bLocalMode = now == CSurfaceLocation::System::None ? 1 : 0;
    return true;
}

} // namespace

void CExtOpenGl::FollowChangedRows()
{
    PathMode mode = PathModeOf(*this);
    bool bDeepest = false;         // a survey's deepest station may have moved
    bool bFirstStations = false;   // the primary well's stations changed
    bool bFirstMoved = false;      // ... or its surface location
    for (std::size_t i = 0; i < m_arrSurveys.size(); ++i) {
        CGL_Surveys* pSurvey = m_arrSurveys[i].get();
        if (!pSurvey || !pSurvey->m_pSurveySet || !pSurvey->m_pPointSet ||
            !pSurvey->m_pPointSet->IsOpen())
            continue;
        const CSurfaceLocation::System systemBefore =
            CSurfaceLocation::SystemOf(pSurvey->m_rowsFollowed.location);
        const bool bLocation = LocationChanged(*pSurvey);
        // The primary well comes first: its stations, and every other
        // well's, are walked in the mode its row gives.
        if (bLocation && i == 0 &&
            FollowRowSystem(*this, systemBefore,
                            CSurfaceLocation::SystemOf(pSurvey->m_rowsFollowed.location)))
            mode = PathModeOf(*this);
        const bool bStations = StationsChanged(*pSurvey, mode);
        if (bStations) {
            try {
                pSurvey->m_fDeepestTVD =
                    DeepestStation(*pSurvey->m_pPointSet, StationReach(m_bMetric));
            } catch (const CDBException&) {
                // Kept rows move without error; the depth stays as it was.
            }
            bDeepest = true;
        }
        if (bStations || bLocation) {
            // Measured again before the cameras are set up.
            pSurvey->m_bExtentsDone = 0;
            if (i == 0) {
                bFirstStations = bStations;
                bFirstMoved = true;
            }
        }
    }
    if (bDeepest)
        SetDepthDatum();
    if (bFirstMoved) {
        // The land grids are framed anew around the primary well, as for
        // New Survey, and the wells placed from its start point are
        // measured again.
        for (double& d : m_dblGridExtend)
            d = 0.0;
        m_fMinZ = m_fMaxZ = m_fMinX = m_fMaxX = 0.0f;
        for (auto& pSurvey : m_arrSurveys)
            if (pSurvey)
                pSurvey->m_bExtentsDone = 0;
    }
    // The lithology read at New Survey, at the datum in force and along the
    // stations as they are now.
    const CGL_Surveys* pFirst = m_arrSurveys.empty() ? nullptr : m_arrSurveys[0].get();
    const bool bFirstOpen = pFirst && pFirst->m_pPointSet && pFirst->m_pPointSet->IsOpen();
    if (bFirstOpen && !m_lithologyRead.rows.empty() &&
        (bFirstStations || m_lithologyRead.fPlacedDatum != m_fMaxTVD))
        PlaceLithologyAlongStoredStations(*pFirst->m_pPointSet);
}

void CExtOpenGl::PlaceLithologyAlongStoredStations(CDirSurveyPointSet& points)
{
    // The depth lookups walk the stations in the order the set stands in:
    // New Survey places the lithology along them as the database holds
    // them, so where they stand in another order (the DLS and local
    // drawers' depth order), they are opened as held for the placing (from
    // the rows of this frame's reading), then as the drawers walk them.
    const std::string sort = points.m_strSort;
    if (sort.empty()) {
        PlaceLithology();
        return;
    }
    points.m_strSort.clear();
    if (points.Reopen())
        PlaceLithology();
    points.m_strSort = sort;
    points.Reopen();
}
