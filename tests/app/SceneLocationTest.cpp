// A well's surface location between the location forms and the scene: every
// field put into a survey object comes back from it as it went in, in each
// coordinate mode.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/SceneLocation.h"
#include "data/SurfaceLocation.h"
#include "scene/ExtOpenGl.h"

namespace {

// Every field of a location, to be compared whole.
auto Fields(const CSurfaceLocation& l)
{
    return std::make_tuple(l.m_dblEast, l.m_dblNorth, l.m_strBlock, l.m_nUnit, l.m_strQrtUnit,
                           l.m_bDLS, l.m_bNTS, l.m_dblRoad, l.m_nTwn, l.m_nSec, l.m_nSeries,
                           l.m_strArea, l.m_nSheet, l.m_strCorner, l.m_dblNSCorner,
                           l.m_dblEWCorner, l.m_nRange, l.m_nMeridian, l.m_dblDegN, l.m_dblMinN,
                           l.m_dblSecN, l.m_bDMS, l.m_dblDegW, l.m_dblMinW, l.m_dblSecW);
}

TEST(SceneLocation, EveryFieldGoesIntoTheSurveyAndComesBack)
{
    struct Mode {
        const char* name;
        int bDLS, bNTS;
    };
    for (const Mode& m : {Mode{"DLS", 1, 0}, Mode{"NTS", 0, 1}, Mode{"local", 0, 0}}) {
        SCOPED_TRACE(m.name);
        // Each value differs from what a new survey holds and from the
        // location's own defaults; the distances are single-precision
        // numbers, as the scene keeps them.
        CSurfaceLocation location;
        location.m_dblEast = 123.25;
        location.m_dblNorth = 456.5;
        location.m_strBlock = "c";
        location.m_nUnit = 42;
        location.m_strQrtUnit = "d";
        location.m_bDLS = m.bDLS;
        location.m_bNTS = m.bNTS;
        location.m_dblRoad = 30.5;
        location.m_nTwn = 59;
        location.m_nSec = 15;
        location.m_nSeries = 94;
        location.m_strArea = "b";
        location.m_nSheet = 7;
        location.m_strCorner = "NW";
        location.m_dblNSCorner = 12.5;
        location.m_dblEWCorner = -3.75;
        location.m_nRange = 12;
        location.m_nMeridian = 4;
        location.m_dblDegN = 54.5;
        location.m_dblMinN = 12;
        location.m_dblSecN = 30.125;
        location.m_bDMS = 1;   // the page always opens with "DMS Format" checked
        location.m_dblDegW = 115.25;
        location.m_dblMinW = 1.5;
        location.m_dblSecW = 2.25;

        CExtOpenGl gl;
        CGL_Surveys survey(nullptr, nullptr);
        PlaceSurvey(survey, location);
        SetCoordinateMode(gl, location);
        EXPECT_EQ(Fields(LocationOfSurvey(survey, gl)), Fields(location));
    }
}

}  // namespace
