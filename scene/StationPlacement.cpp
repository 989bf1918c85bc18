/*
 * Places survey stations in the scene. A reach bounds how far a station may lie, ReadStation takes
 * the numbers of the row the set stands on, and StationUsable decides whether that station is
 * placed. DeepestStation walks a whole set for the depth datum. StationFrameOf derives a survey's
 * reference point from the engine's mode and survey state, and PlaceStation applies that frame to
 * one station, so a frame is built once per survey and reused for all of its stations.
 */
#include "scene/StationPlacement.h"

#include "data/DirSurveyPointSet.h"
#include "scene/ExtOpenGl.h"
#include "scene/SceneUnits.h"

#include <algorithm>
#include <cmath>

double StationReach(int bMetric)
{
    // 100 000 metres, converted by the scene's units per metre.
    return 100000.0 * SceneUnitsPerMetre(bMetric);
}

bool StationWithinReach(double dReach, double dTVD, double dNorth, double dEast)
{
    // The bounds are inclusive, and a NaN fails every comparison, so it counts as out of reach.
    return std::fabs(dTVD) <= dReach && std::fabs(dNorth) <= dReach &&
           std::fabs(dEast) <= dReach;
}

StationNumbers ReadStation(const CDirSurveyPointSet& points)
{
    StationNumbers s;
    s.dMD = points.m_numMeasuredDepth.NumberOrNaN();
    s.dTVD = points.m_numTVDepth.GetNumber(0.0);
    s.dNorth = points.m_numDeviationN.GetNumber(0.0);
    s.dEast = points.m_numDeviationE.GetNumber(0.0);
    return s;
}

bool StationUsable(double dReach, const StationNumbers& station)
{
    // isfinite rejects infinite depths as well as NaN.
    return std::isfinite(station.dMD) &&
           StationWithinReach(dReach, station.dTVD, station.dNorth, station.dEast);
}

float DeepestStation(CDirSurveyPointSet& points, double dReach)
{
    float fDeepest = 0.0f;
    if (!points.IsOpen())
        return fDeepest;
    if (!(points.IsBOF() && points.IsEOF()))
        points.MoveFirst();
    // The subset lives for the whole walk and names the four text fields that ReadStation uses.
    CRecordset::CFieldSubset read(points, {&points.m_numMeasuredDepth.m_strText,
                                           &points.m_numTVDepth.m_strText,
                                           &points.m_numDeviationN.m_strText,
                                           &points.m_numDeviationE.m_strText});
    for (; !points.IsEOF(); points.MoveNext()) {
        const StationNumbers station = ReadStation(points);
        if (StationUsable(dReach, station))
            fDeepest = std::max(fDeepest, float(station.dTVD));
    }
    return fDeepest;
}

PathMode PathModeOf(const CExtOpenGl& gl)
{
    if (gl.m_bLocalMode)
        return PathMode::Local;
    return gl.m_bDlsMode ? PathMode::Dls : PathMode::Nts;
}

StationFrame StationFrameOf(const CExtOpenGl& gl, int nSurvey, PathMode mode)
{
    const CGL_Surveys& survey = *gl.m_arrSurveys[nSurvey];
    const CGL_Surveys& first = *gl.m_arrSurveys[0];
    // Section sides, surface locations and survey offsets are metres; the
    // scene is in the database's unit.
    const double f = SceneUnitsPerMetre(gl.m_bMetric);

    StationFrame frame;
    // Heights as every drawer maps depths, whatever the mode.
    frame.dDatum = gl.m_fMaxTVD;
    frame.dScale = gl.m_dblVscale;
    frame.dReach = StationReach(gl.m_bMetric);
    switch (mode) {
    case PathMode::Nts:
        if (nSurvey > 0) {
            // Survey 0's origin less the offsets in scene units: origin X 500 with an east-west
            // offset of 10 m and f 1 gives x0 490.
            frame.x0 = first.m_dblOriginX - survey.m_dblOffsetEW * f;
            frame.z0 = first.m_dblOriginZ - survey.m_dblOffsetNS * f;
        } else {
            frame.x0 = survey.m_dblOriginX;
            frame.z0 = survey.m_dblOriginZ;
        }
        break;
    case PathMode::Dls: {
        const double dLsd = gl.m_fLsdSize * f;
        const double dSection = gl.m_fSectionSize * f;
        const double dEast = survey.m_location.m_dblEast * f;
        const double dNorth = survey.m_location.m_dblNorth * f;
        // With dSection 1600, dNorth 400 and dEast 300, the full-section branch gives z0 = 1600 -
        // 400 - 800 = 400 and x0 = 300 - 800 = -500.
        if (gl.m_bQuarterSection) {
            frame.z0 = -dNorth;
            frame.x0 = dEast - dLsd;
        } else {
            frame.z0 = dSection - dNorth - dSection / 2.0;
            frame.x0 = dEast - dSection / 2.0;
        }
        // A survey's own section row is drawn shifted west in a correction
        // township.
        frame.x0 -= gl.m_nTownshipOffset;
        // A survey placed from survey 0 takes survey 0's start point, which
        // already carries the shift of survey 0's township.
        if (survey.m_dblOffsetNS != 0.0)
            frame.z0 = first.m_dblOriginZ - survey.m_dblOffsetNS * f;
        if (survey.m_dblOffsetEW != 0.0)
            frame.x0 = first.m_dblOriginX - survey.m_dblOffsetEW * f;
        break;
    }
    case PathMode::Local:
        // The frame's default x0 and z0 of 0 stand.
        break;
    }
    return frame;
}

ScenePoint PlaceStation(const StationFrame& frame, double dTVD, double dNorth, double dEast)
{
    ScenePoint p;
    p.x = frame.x0 + dEast;
    // A north deviation lowers z, so scene z grows southward; the height comes from SceneHeight
    // with the frame's datum and scale.
    p.z = frame.z0 - dNorth;
    p.y = SceneHeight(frame.dDatum, dTVD, frame.dScale);
    return p;
}
