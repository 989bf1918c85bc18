// Steering zones: the segment profile of the primary well and the zone
// ribbons along its vertical section; the depth interpolations over stations.
#include "scene/ExtOpenGl.h"

#include "data/DatabaseErrorBox.h"
#include "data/DirSurveyPointSet.h"
#include "data/SteeringRows.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "scene/StationColumns.h"
#include "scene/StationPlacement.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;
constexpr int kMaxZonePairs = 1000;

double Radians(double dDegrees)
{
    return dDegrees * kPi / 180.0;
}

// Steering-data errors are shown, task-modal and without owner, with the
// driver's text and its state as caption. While a frame is drawn a broken
// connection is not: every frame would show it again, and the ribbons keep
// what was read; the next command that needs the database says so.
void ShowSteeringError(CDatabase* pConnection, const CDBException& e, bool bDrawing)
{
    if (bDrawing && e.m_bConnectionLost)
        return;
    DatabaseErrorBox(pConnection, e, MB_OK | MB_TASKMODAL);
}

// The point set of a survey when it can be walked.
CDirSurveyPointSet* OpenPoints(CGL_Surveys* pSurvey)
{
    if (!pSurvey || !pSurvey->m_pPointSet || !pSurvey->m_pPointSet->IsOpen())
        return nullptr;
    return pSurvey->m_pPointSet.get();
}

// Linear interpolation over one station interval; an interval of zero
// length gives the station's own value.
double Interpolate(double dMD, double dPrevMD, double dPrevValue, double dMDAt, double dValue)
{
    if (dMDAt == dPrevMD)
        return dValue;
    return dPrevValue + (dValue - dPrevValue) * (dMD - dPrevMD) / (dMDAt - dPrevMD);
}

} // namespace

void CExtOpenGl::LoadSegments()
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    if (!pSurvey || !pSurvey->m_pPointSet)
        return;

    m_nZonePairs = 0;
    int n = 0;
    if (!pSurvey->m_pPointSet->m_pDatabase)
        return;
    const RowsRead<SegmentRow> segments =
        ReadSegments(pSurvey->m_pPointSet->m_pDatabase, pSurvey->m_pPointSet->m_strUWI);
    if (segments.error) {
        ShowSteeringError(pSurvey->m_pPointSet->m_pDatabase, *segments.error, false);
        // Nothing to draw when the statement did not run; rows read before
        // a later error are drawn.
        if (!segments.bOpened)
            return;
    }

    // The depth lookups below read the stations once.
    CStationLookups lookups(*this);
    auto store = [this, &n](double s, double o) {
        m_fZonePairs[n][0] = static_cast<float>(s);
        m_fZonePairs[n][1] = static_cast<float>(o);
        ++n;
    };

    double cum = 0.0;
    double prevTop = 0.0;
    double prevThrow = 0.0;
    double prevAngle = 0.0;
    double lastBase = 0.0;
    bool bFirst = true;
    for (const SegmentRow& row : segments.rows) {
        // A segment without its two depths has no place in the profile.
        if (std::isnan(row.dMDTop) || std::isnan(row.dMDBase))
            continue;
        // A row adds at most two pairs and the closing pair one more.
        if (kMaxZonePairs - n < 3)
            break;
        const double top = row.dMDTop;
        const double dThrow = row.dThrow;
        lastBase = row.dMDBase;
        if (bFirst) {
            store(VertSectionAtMd(top), 0.0);
            bFirst = false;
        } else {
            cum += (VertSectionAtMd(top) - VertSectionAtMd(prevTop)) *
                   std::sin(Radians(prevAngle - 90.0));
            if (dThrow != prevThrow) {
                // A vertical step where the throw changes.
                const double s = VertSectionAtMd(top);
                store(s, (cum + prevThrow) * m_dblVscale);
                store(s, (cum + dThrow) * m_dblVscale);
            } else {
                store(VertSectionAtMd(top), (cum + prevThrow) * m_dblVscale);
            }
        }
        prevTop = top;
        prevThrow = dThrow;
        prevAngle = row.dAngle;
    }

    if (n > 0) {
        const double cumEnd = (VertSectionAtMd(lastBase) - VertSectionAtMd(prevTop)) *
                                  std::sin(Radians(prevAngle - 90.0)) +
                              cum;
        store(VertSectionAtMd(lastBase), (cumEnd + prevThrow) * m_dblVscale);
    }
    m_nZonePairs = n;
    m_dblZoneScale = m_dblVscale;
}

void CExtOpenGl::DrawSteeringZones()
{
    if (!m_bShowZones)
        return;
    SetupLighting();

    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    if (!pSurvey)
        return;

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);

    if (m_nZonePairs <= 0)
        return;

    double dTopDepth = -1.0;
    double dBaseDepth = -1.0;
    int nTopColour = 0;
    int nBaseColour = 0;
    double dTypeOffset = 0.0;

    CDirSurveyPointSet* pPoints = pSurvey->m_pPointSet.get();
    if (pPoints && pPoints->m_pDatabase) {
        // The last line marked as the top (or the base) gives its depth
        // and colour; the first reference gives the type offset.
        const RowsRead<SteerZoneRow> zones = ReadSteerZones(pPoints->m_pDatabase, pPoints->m_strUWI);
        for (const SteerZoneRow& row : zones.rows) {
            if (row.dTopOfZone == 1.0) {
                dTopDepth = row.dRSDDepth;
                nTopColour = static_cast<int>(row.dColour);
            }
            if (row.dBaseOfZone == 1.0) {
                dBaseDepth = row.dRSDDepth;
                nBaseColour = static_cast<int>(row.dColour);
            }
        }
        if (zones.error) {
            ShowSteeringError(pPoints->m_pDatabase, *zones.error, true);
        } else {
            const RowsRead<SteerRefRow> refs = ReadSteerRefs(pPoints->m_pDatabase, pPoints->m_strUWI);
            if (!refs.rows.empty())
                dTypeOffset = refs.rows.front().dTypeOffset;
            if (refs.error)
                ShowSteeringError(pPoints->m_pDatabase, *refs.error, true);
        }
    }

    const double a = Radians(pSurvey->m_dblVertSectionPlane);
    double dB = pSurvey->m_dblVertSectionPlane - 90.0;
    if (dB < 0.0)
        dB += 360.0;
    const double b = Radians(dB);
    const double x0 = pSurvey->m_dblOriginX;
    const double z0 = pSurvey->m_dblOriginZ;

    struct Edge {
        double x, z;
    };
    auto edge = [&](int k, double dSide) {
        const double s = m_fZonePairs[k][0];
        return Edge{x0 + s * std::sin(a) + dSide * 1000.0 * std::sin(b),
                    z0 - (s * std::cos(a) + dSide * 1000.0 * std::cos(b))};
    };
    // The zone's top (or base) at pair k lies at the zone depth less the
    // type offset and the structural offset there, mapped as every depth
    // is. The stored offsets carry the scale the profile was built at.
    const double dBuiltScale = m_dblZoneScale > 0.0 ? m_dblZoneScale : 1.0;
    auto height = [&](int k, double dZoneDepth) {
        const double o = m_fZonePairs[k][1] / dBuiltScale;
        return DepthHeight(dZoneDepth - dTypeOffset - o);
    };
    double topRgb[3], baseRgb[3];
    ColourComponents(static_cast<COLORREF>(nTopColour), topRgb);
    ColourComponents(static_cast<COLORREF>(nBaseColour), baseRgb);
    static const double grey[3] = {0.5, 0.5, 0.5};
    auto quad = [&](int k, double dDepth, const double* rgb) {
        glColor4d(rgb[0], rgb[1], rgb[2], m_dblZoneOpacity);
        const Edge p0 = edge(k - 1, 1.0), p1 = edge(k, 1.0);
        const Edge m1 = edge(k, -1.0), m0 = edge(k - 1, -1.0);
        const double y0 = height(k - 1, dDepth), y1 = height(k, dDepth);
        glBegin(GL_QUADS);
        glVertex3d(p0.x, y0, p0.z);
        glVertex3d(p1.x, y1, p1.z);
        glVertex3d(m1.x, y1, m1.z);
        glVertex3d(m0.x, y0, m0.z);
        glEnd();
    };

    for (int k = 1; k < m_nZonePairs; ++k) {
        // Both quads of a step at a throw are grey.
        const bool bStep = m_fZonePairs[k - 1][0] == m_fZonePairs[k][0];
        quad(k, dTopDepth, bStep ? grey : topRgb);
        quad(k, dBaseDepth, bStep ? grey : baseRgb);
    }
}

double CExtOpenGl::VertSectionAtMd(double dMD)
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return -1.0;
    CDirSurveyPointSet* pPoints = OpenPoints(m_arrSurveys[m_nCurrentSurvey].get());
    if (!pPoints)
        return -1.0;
    CStationLookups lookups(*this);
    const StationColumns& s = m_keptStations.Of(*pPoints, StationReach(m_bMetric));
    const long i = s.FirstInterval(dMD);
    // The set stays on the matching station, or past the last one.
    try {
        pPoints->Move(i < 0 ? s.nRows + 1 : s.row[static_cast<std::size_t>(i)] + 1,
                      SQL_FETCH_ABSOLUTE);
    } catch (const CDBException&) {
    }
    if (i < 0)
        return -1.0;
    const auto k = static_cast<std::size_t>(i);
    const std::size_t prev = k == 0 ? 0 : k - 1;
    const double md = s.md[k], vs = s.vs[k];
    if (md == s.md[prev])
        return vs;
    return vs - (md - dMD) * (vs - s.vs[prev]) / (md - s.md[prev]);
}

double CExtOpenGl::MdToTvd(double dMD)
{
    CDirSurveyPointSet* pPoints = m_arrSurveys.empty() ? nullptr : OpenPoints(m_arrSurveys[0].get());
    if (!pPoints)
        return -1.0;
    CStationLookups lookups(*this);
    const StationColumns& s = m_keptStations.Of(*pPoints, StationReach(m_bMetric));
    if (!s.bComplete)
        return -1.0;
    double result = -1.0;
    // Every interval counts, the first from the wellhead (MD 0, TVD 0): the
    // last one that holds the depth wins.
    const long i = s.LastIntervalFromZero(dMD);
    if (i == 0)
        result = Interpolate(dMD, 0.0, 0.0, s.md[0], s.tvd[0]);
    else if (i > 0)
        result = Interpolate(dMD, s.md[i - 1], s.tvd[i - 1], s.md[i], s.tvd[i]);
    const std::size_t n = s.Count();
    if (result == -1.0 && n > 0) {
        if (dMD > s.md[n - 1])
            result = s.tvd[n - 1];
        if (s.md[0] > dMD)
            result = dMD;
    }
    try {
        pPoints->MoveFirst();
    } catch (const CDBException&) {
        return -1.0;
    }
    return result;
}

double CExtOpenGl::InterpolateDepth(double dMD)
{
    CDirSurveyPointSet* pPoints = m_arrSurveys.empty() ? nullptr : OpenPoints(m_arrSurveys[0].get());
    if (!pPoints)
        return -1.0;
    CStationLookups lookups(*this);
    const StationColumns& s = m_keptStations.Of(*pPoints, StationReach(m_bMetric));
    double result = 0.0;
    // An interval that starts at MD 0 (the wellhead) does not count.
    const long i = s.FirstIntervalBelowZero(dMD);
    if (i > 0)
        result = Interpolate(dMD, s.md[i - 1], s.vs[i - 1], s.md[i], s.vs[i]);
    else if (!s.bComplete)
        return 0.0;
    try {
        pPoints->MoveFirst();
    } catch (const CDBException&) {
        return 0.0;
    }
    return result > 0.0 ? result : 0.0;
}
