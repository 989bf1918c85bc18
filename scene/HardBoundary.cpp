// The hard boundary of the primary well and the distances to it.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "data/NumField.h"
#include "platform/gl/GlutFonts.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/SceneUnits.h"
#include "scene/StationPlacement.h"
#include "scene/WellSettings.h"

#include <GL/gl.h>

#include <string>

namespace {

constexpr int kTimesRoman10 = 4;

// GLUT's bitmap fonts are Latin-1: the degree sign is one byte.
const char* const kDegree = "\xB0";

void DrawBoundaryText(const std::string& strText, double x, double y, double z)
{
    glColor3f(0.0f, 0.0f, 0.0f);
    glRasterPos3d(x, y, z);
    GLDrawBitmapText(strText.c_str(), kTimesRoman10);
}

} // namespace

bool CExtOpenGl::HasHardBoundary() const
{
    return m_hardBoundary.IsGiven();
}

void CExtOpenGl::ClearHardBoundary()
{
    m_hardBoundary = CHardBoundary();
}

void CExtOpenGl::DrawHardBoundary(double dDevN, double dDevE)
{
    // The boundary belongs to the first survey and to the views from above.
    if (!m_bFirstSurvey)
        return;
    if (!HasHardBoundary())
        return;
    if (m_nViewType == ViewType::VerticalSection || m_nViewType == ViewType::CrossSection)
        return;
    if (m_nViewType == ViewType::Multi && !LooksFromAbove(m_nProjectionMode))
        return;
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return;
    CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    if (!pSurvey || !pSurvey->m_bShowHB || !m_arrSurveys[0])
        return;

    glDisable(GL_TEXTURE_2D);

    // Width and colour are read on every call so that a saved change shows
    // at the next paint.
    const std::string strSection =
        WellSection(pSurvey->m_pPointSet ? pSurvey->m_pPointSet->m_strUWI : std::string());
    const CWinAppProfile& profile = AfxGetProfile();
    const int nWidth = profile.GetProfileInt(strSection, kHardBoundaryLineSize.pszKey,
                                             kHardBoundaryLineSize.Default());
    const auto colour = static_cast<COLORREF>(profile.GetProfileInt(
        strSection, kHardBoundaryColour.pszKey, kHardBoundaryColour.Default()));
    float rgb[3];
    ColourComponents(colour, rgb);
    const auto [r, g, b] = rgb;

    const bool bMetres = m_hardBoundary.IsInMetres();
    // In the metres form these are the metres north and east.
    const double bLat = m_hardBoundary.LineLatitude();
    const double bLon = m_hardBoundary.LineLongitude();

    // The scene is in the database's unit; distances and the metres form
    // are metres.
    const double f = SceneUnitsPerMetre(m_bMetric);

    const CSurfaceLocation& s = pSurvey->m_location;
    const double sLat = s.m_dblSecN / 60.0 / 60.0 + s.m_dblMinN / 60.0 + s.m_dblDegN;
    const double sLon = s.m_dblSecW / 60.0 / 60.0 + s.m_dblMinW / 60.0 + s.m_dblDegW;
    double mLat = 0.0, mLong = 0.0;
    MetresPerDegree(sLat, &mLat, &mLong);

    // Distances from the station the path drawer measured from; north and
    // east positive (longitudes grow west).
    const double pLat = sLat + dDevN / f / mLat;
    const double pLon = sLon - dDevE / f / mLong;
    double dNS = (bLat - pLat) * mLat;
    double dEW = (pLon - bLon) * mLong;
    if (bLat != -1.0)
        pSurvey->m_dblToNSBoundary = dNS;
    if (bLon != -1.0)
        pSurvey->m_dblToEWBoundary = dEW;

    const double N = m_hardBoundary.MetresNorth();
    const double E = m_hardBoundary.MetresEast();
    if (bMetres) {
        dNS = -1.0;
        dEW = -1.0;
        if (N != -1.0) {
            pSurvey->m_dblToNSBoundary = (pSurvey->m_dblStationZ - pSurvey->m_dblOriginZ) / f + N;
            dNS = N;
        }
        if (E != -1.0) {
            pSurvey->m_dblToEWBoundary = E - (pSurvey->m_dblStationX - pSurvey->m_dblOriginX) / f;
            dEW = E;
        }
    }

    // Where the lines go. Latitude and longitude: that far from the station
    // measured from, which the path's wellhead and the deviations place.
    // Metres: that far from the start point.
    const double x0 = pSurvey->m_dblOriginX;
    const double z0 = pSurvey->m_dblOriginZ;
    double xLine = x0 + dEW * f;
    double zLine = z0 - dNS * f;
    if (!bMetres) {
        const ScenePoint from = PlaceStation(
            StationFrameOf(*this, m_nCurrentSurvey, PathModeOf(*this)), 0.0, dDevN, dDevE);
        xLine = from.x + dEW * f;
        zLine = from.z - dNS * f;
    }

    // Each text stands at its line.
    if (bLat != -1.0) {
        const std::string strText =
            bMetres ? " " + CNumField::FormatNumber(N, 2) + "m. from borehole"
                    : std::string(" Lat") + kDegree + " " + CNumField::FormatNumber(bLat, 2);
        DrawBoundaryText(strText, x0, 50.0, zLine - 50.0);
    }
    if (bLon != -1.0) {
        const std::string strText =
            bMetres ? " " + CNumField::FormatNumber(E, 2) + "m. from borehole"
                    : std::string(" Long") + kDegree + " " + CNumField::FormatNumber(bLon, 2);
        DrawBoundaryText(strText, xLine, 50.0, z0 - 50.0);
    }

    // 5 km either side of the start point.
    const double dHalf = 5000.0 * f;
    const float fWidth = static_cast<float>(nWidth);
    if (bLat != -1.0) {
        DrawLine(static_cast<float>(x0 - dHalf), 0.0f, static_cast<float>(zLine),
                 static_cast<float>(x0 + dHalf), 0.0f, static_cast<float>(zLine), r, g, b, fWidth);
    }
    if (bLon != -1.0) {
        DrawLine(static_cast<float>(xLine), 0.0f, static_cast<float>(z0 - dHalf),
                 static_cast<float>(xLine), 0.0f, static_cast<float>(z0 + dHalf), r, g, b, fWidth);
    }
}
