// One displayed survey (one well path) of the scene: its two record sets,
// its display settings, land location and placement in the scene.
//
// The survey owns its record sets: they go with it, and nothing else owns
// them. Removing a survey from the scene (Remove Survey, New Survey,
// Disconnect) is therefore one step, and no survey can refer to record
// sets that are gone.
#pragma once

#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/SurfaceLocation.h"
#include "scene/PathGeometry.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class CSnapshot;

// What the frames found in the rows another program may change while a
// survey is shown (the rig's survey feed appending stations, a colleague
// moving the surface location): a frame that finds them changed works out
// again what depends on them (CExtOpenGl::FollowChangedRows).
struct RowsFollowed {
    // The kept station rows the survey's deepest station, extents and, for
    // survey 0, the lithology's depths were worked out from. The first
    // frame takes the rows it finds as those the command that showed the
    // survey worked out from.
    bool bStationsSeen = false;
    std::weak_ptr<const CSnapshot> stations;
    // The surface-location row as last read, as it is stored (none before
    // the first reading or while the well has no row), and when: read again
    // once the connection's re-check age has passed, as kept station rows
    // are.
    CCoordRowState location;
    std::chrono::steady_clock::time_point locationRead{};
};

class CGL_Surveys {
public:
    // Takes both sets. A survey without a header set (the placeholder
    // before any well is chosen) keeps no set at all.
    CGL_Surveys(std::unique_ptr<CDirSurveySet> pSurveySet,
                std::unique_ptr<CDirSurveyPointSet> pPointSet);
    virtual ~CGL_Surveys();
    CGL_Surveys(const CGL_Surveys&) = delete;
    CGL_Surveys& operator=(const CGL_Surveys&) = delete;

    // The DLS and the NTS place of its location.
    void SetDlsLocation(int nTwn, int nRange, int nMeridian, int nSec, float fRoad,
                        float fEast, float fNorth);
    void SetNtsLocation(int nSeries, const std::string& strArea, int nSheet,
                        const std::string& strBlock, int nUnit,
                        const std::string& strQrtUnit, const std::string& strCorner,
                        float fNSCorner, float fEWCorner);
    // A whole surface location: its DLS and NTS places (distances in single
    // precision, as the scene keeps them), latitude and longitude; the
    // survey is placed anew (m_placedIn). The coordinate mode is the
    // scene's.
    void SetSurfaceLocation(const CSurfaceLocation& location);

    int m_bShowHB = 0;
    double m_dblToNSBoundary = -1.0;
    double m_dblToEWBoundary = -1.0;
    // The survey's header row and its stations; fixed for the survey's life.
    const std::unique_ptr<CDirSurveySet> m_pSurveySet;
    const std::unique_ptr<CDirSurveyPointSet> m_pPointSet;
    double m_dblVertSectionPlane = 0.0;
    // Where the well stands on the land: its DLS and NTS places, latitude
    // and longitude (which system the scene draws is its coordinate mode,
    // so the location's own choice and DMS check mean nothing here).
    CSurfaceLocation m_location = UnplacedLocation();
    int m_bShowAzimuth = 0;
    double m_dblColor[3] = {1.0, 0.0, 0.0};
    double m_flPointSize = 0.0;
    int m_bShowPrognosis = 0;
    int m_nPointDisplay = 0;
    double m_dblOriginX = 0.0;
    double m_dblOriginZ = 0.0;
    double m_dblStationX = 0.0;
    double m_dblStationZ = 0.0;
    int m_bExtentsDone = 0;
    // The coordinate mode a frame last measured it in; none since it was
    // placed anew (SetSurfaceLocation). A frame in another mode, or after it
    // was placed anew, measures its start and end again before it frames
    // the cameras and the land grids on them (the Properties sheet may
    // change the mode and the location); its zone profile is kept.
    std::optional<PathMode> m_placedIn;
    float m_flScaleEW = 0.0f;
    float m_flScaleNS = 0.0f;
    double m_dblScale = 10.0;
    int m_bScale = 0;
    int m_bTops = 0;
    double m_dblLogTopEW = 0.0;
    double m_dblLogTopNS = 0.0;
    double m_dblOffsetNS = 0.0;
    double m_dblOffsetEW = 0.0;
    // The true vertical depth of its deepest station the scene places, as
    // New Survey and Add Survey read it (0 until then, and for a well with
    // none below 0): what the depth datum is worked out from.
    float m_fDeepestTVD = 0.0f;
    // The stations of its path, and of its prognosis well's, as last drawn.
    CPathGeometry m_pathGeometry;
    CPathGeometry m_prognosisGeometry;
    RowsFollowed m_rowsFollowed;

private:
    // A survey's location before one is given: township 58, section 33,
    // range 10, meridian 5 and nothing else.
    static CSurfaceLocation UnplacedLocation();
};
