// NTS grid, survey placement and the survey spacing check.
//
// A well's NTS location (series, map area, sheet, block, unit, corner and
// two distances from that corner) becomes latitude and longitude bounds of
// its block; the block is drawn as 10 x 10 units centred on the scene origin
// and the well's surface location is placed in it. Latitudes are degrees
// north, longitudes degrees west, both positive. Block sizes come out in
// metres and are drawn in the scene's unit (feet for an imperial database).
#include "scene/ExtOpenGl.h"

#include "platform/gl/GlutFonts.h"
#include "scene/SceneUnits.h"
#include "scene/UnlitScope.h"

#include <GL/gl.h>
#include <cmath>
#include <strings.h>

#include <string>

namespace {

const double kPi = 3.1415926535;
// A block is 5' of latitude by 7.5' of longitude, a unit 0.5' by 0.75'.
const double kBlockHeightDeg = 0.08333333333333333;
const double kBlockWidthDeg = 0.125;
const double kUnitHeightDeg = 0.008333333333333333;
const double kUnitWidthDeg = 0.0125;
const double kSpacingLimit = 10000.0;

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

CGL_Surveys* SurveyAt(const CExtOpenGl& gl, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(gl.m_arrSurveys.size()))
        return nullptr;
    return gl.m_arrSurveys[nIndex].get();
}

// Latitude (or longitude) from degrees, minutes and seconds; minutes and
// seconds count only when positive.
double Degrees(double dDeg, double dMin, double dSec)
{
    double d = dDeg;
    if (dMin > 0.0)
        d += dMin / 60.0;
    if (dSec > 0.0)
        d += dSec / 3600.0;
    return d;
}

// The current survey's block: north-west corner, south latitude and the
// three sizes in metres.
struct NtsBlock {
    double dNorth = 0.0;
    double dWest = 0.0;
    double dSouth = 0.0;
    double dWidthN = 0.0;
    double dWidthS = 0.0;
    double dHeight = 0.0;
};

NtsBlock CurrentBlock(CExtOpenGl& gl)
{
    NtsBlock blk;
    double dEast = 0.0, dSouth = 0.0;
    gl.GetSeriesBounds(&dEast, &blk.dWest, &blk.dNorth, &dSouth);
    gl.ApplyAreaOffset(&blk.dNorth, &blk.dWest);
    gl.ApplySheetOffset(&blk.dNorth, &blk.dWest);
    gl.ApplyBlockOffset(&blk.dNorth, &blk.dWest);
    blk.dSouth = blk.dNorth - kBlockHeightDeg;

    double dLatN = 0.0, dLongN = 0.0, dLatS = 0.0, dLongS = 0.0;
    gl.MetresPerDegree(blk.dNorth, &dLatN, &dLongN);
    gl.MetresPerDegree(blk.dSouth, &dLatS, &dLongS);
    blk.dWidthN = dLongN / 60.0 * 7.5;
    blk.dWidthS = dLongS / 60.0 * 7.5;
    blk.dHeight = (dLatN + dLatS) * 0.5 / 60.0 * 5.0;
    return blk;
}

// North-south height of a block measured along its south edge.
double SouthEdgeHeight(CExtOpenGl& gl, const NtsBlock& blk)
{
    double dLat = 0.0, dLong = 0.0;
    gl.MetresPerDegree(blk.dSouth, &dLat, &dLong);
    return dLat / 60.0 * 5.0;
}

bool UnitNumbersShown(const CExtOpenGl& gl)
{
    return IsOverheadViewport(gl.m_nViewType, gl.m_nProjectionMode, false);
}

}   // namespace

void CExtOpenGl::MetresPerDegree(double dLatDeg, double* pdLatMetres, double* pdLongMetres)
{
    const double phi = dLatDeg * kPi / 180.0;
    if (pdLatMetres)
        *pdLatMetres = 111132.92 - 559.82 * std::cos(2.0 * phi) + 1.175 * std::cos(4.0 * phi)
                       - 0.0023 * std::cos(6.0 * phi);
    if (pdLongMetres)
        *pdLongMetres = 111412.84 * std::cos(phi) - 93.5 * std::cos(3.0 * phi)
                        + 0.118 * std::cos(5.0 * phi);
}

void CExtOpenGl::GetSeriesBounds(double* pdEast, double* pdWest, double* pdNorth, double* pdSouth)
{
    double e = -1.0, w = -1.0, n = -1.0, s = -1.0;
    if (CGL_Surveys* pSurvey = SurveyAt(*this, m_nCurrentSurvey)) {
        switch (pSurvey->m_location.m_nSeries) {
        case 92: e = 120.0; w = 128.0; n = 52.0; s = 48.0; break;
        case 93: e = 120.0; w = 128.0; n = 56.0; s = 52.0; break;
        case 94: e = 120.0; w = 128.0; n = 60.0; s = 56.0; break;
        case 104: e = 128.0; w = 136.0; n = 60.0; s = 56.0; break;
        default: break;
        }
    }
    if (pdEast)
        *pdEast = e;
    if (pdWest)
        *pdWest = w;
    if (pdNorth)
        *pdNorth = n;
    if (pdSouth)
        *pdSouth = s;
}

void CExtOpenGl::ApplyAreaOffset(double* pdLat, double* pdLong)
{
    // Map areas are 1 degree by 2; A lies in the south-east, the rows run
    // D C B A, E F G H, L K J I, M N O P from south to north.
    struct AreaOffset {
        const char* pszLetter;
        double dLat, dLong;
    };
    static const AreaOffset kAreas[] = {
        {"A", 3, 6}, {"B", 3, 4}, {"C", 3, 2}, {"D", 3, 0},
        {"E", 2, 0}, {"F", 2, 2}, {"G", 2, 4}, {"H", 2, 6},
        {"I", 1, 6}, {"J", 1, 4}, {"K", 1, 2}, {"L", 1, 0},
        {"M", 0, 0}, {"N", 0, 2}, {"O", 0, 4}, {"P", 0, 6},
    };
    CGL_Surveys* pSurvey = SurveyAt(*this, m_nCurrentSurvey);
    if (!pSurvey || !pdLat || !pdLong)
        return;
    for (const AreaOffset& a : kAreas) {
        if (SameText(pSurvey->m_location.m_strArea, a.pszLetter)) {
            *pdLat -= a.dLat;
            *pdLong -= a.dLong;
            return;
        }
    }
}

void CExtOpenGl::ApplySheetOffset(double* pdLat, double* pdLong)
{
    // Sheets are 15' by 30'; rows 4 3 2 1, 5 6 7 8, 12 11 10 9, 13 14 15 16
    // from south to north. Indexed by sheet number.
    static const double kSheets[17][2] = {
        {0, 0},
        {0.75, 1.5}, {0.75, 1.0}, {0.75, 0.5}, {0.75, 0},
        {0.5, 0}, {0.5, 0.5}, {0.5, 1.0}, {0.5, 1.5},
        {0.25, 1.5}, {0.25, 1.0}, {0.25, 0.5}, {0.25, 0},
        {0, 0}, {0, 0.5}, {0, 1.0}, {0, 1.5},
    };
    CGL_Surveys* pSurvey = SurveyAt(*this, m_nCurrentSurvey);
    if (!pSurvey || !pdLat || !pdLong)
        return;
    const int nSheet = pSurvey->m_location.m_nSheet;
    if (nSheet < 1 || nSheet > 16)
        return;
    *pdLat -= kSheets[nSheet][0];
    *pdLong -= kSheets[nSheet][1];
}

void CExtOpenGl::ApplyBlockOffset(double* pdLat, double* pdLong)
{
    // Blocks are 5' by 7.5'; rows D C B A, E F G H, L K J I from south to
    // north. The latitude steps are 1/6 and 1/12 as single-precision values.
    const double kSix = 0.1666666716337204;
    const double kTwelve = 0.0833333358168602;
    struct BlockOffset {
        const char* pszLetter;
        double dLat, dLong;
    };
    static const BlockOffset kBlocks[] = {
        {"A", kSix, 0.375}, {"B", kSix, 0.25}, {"C", kSix, 0.125}, {"D", kSix, 0},
        {"E", kTwelve, 0}, {"F", kTwelve, 0.125}, {"G", kTwelve, 0.25}, {"H", kTwelve, 0.375},
        {"I", 0, 0.375}, {"J", 0, 0.25}, {"K", 0, 0.125}, {"L", 0, 0},
    };
    CGL_Surveys* pSurvey = SurveyAt(*this, m_nCurrentSurvey);
    if (!pSurvey || !pdLat || !pdLong)
        return;
    for (const BlockOffset& b : kBlocks) {
        if (SameText(pSurvey->m_location.m_strBlock, b.pszLetter)) {
            *pdLat -= b.dLat;
            *pdLong -= b.dLong;
            return;
        }
    }
}

void CExtOpenGl::DrawBlockOutline(float x, float y, float z, float fHeight, float fWidthN,
                                  float fWidthS, float r, float g, float b, float fLineWidth)
{
    // The south edge is wider (meridians converge northwards) and centred
    // under the north edge.
    const float d = (fWidthS - fWidthN) / 2.0f;
    DrawLine(x, y, z, x + fWidthN, y, z, r, g, b, fLineWidth);
    if (z < m_fMinZ)
        m_fMinZ = z;
    DrawLine(x + fWidthN, y, z, x + fWidthS - d, y, z + fHeight, r, g, b, fLineWidth);
    if (x + fWidthS > m_fMaxX)
        m_fMaxX = x + fWidthS;
    DrawLine(x + fWidthS - d, y, z + fHeight, x - d, y, z + fHeight, r, g, b, fLineWidth);
    if (z + fHeight > m_fMaxZ)
        m_fMaxZ = z + fHeight;
    DrawLine(x - d, y, z + fHeight, x, y, z, r, g, b, fLineWidth);
    if (x - d < m_fMinX)
        m_fMinX = x - d;
}

void CExtOpenGl::DrawNtsGrid(float x, float z)
{
    if (!m_pView)
        return;
    if (!SurveyAt(*this, m_nCurrentSurvey))
        return;
    const CUnlitScope unlit;

    const NtsBlock blk = CurrentBlock(*this);
    const double S = blk.dSouth;
    const double f = SceneUnitsPerMetre(m_bMetric);
    const double wN = blk.dWidthN * f;
    const double wS = blk.dWidthS * f;
    const double H = blk.dHeight * f;
    m_dblBlockWidthN = wN;
    m_dblBlockWidthS = wS;
    m_dblBlockHeight = H;

    DrawBlockOutline(static_cast<float>(x - wN / 2), 0.0f, static_cast<float>(z - H / 2),
                     static_cast<float>(H), static_cast<float>(wN), static_cast<float>(wS),
                     0.5f, 0.5f, 0.5f, static_cast<float>(m_nLineSizeMajor));

    // Unit meridians, each followed by its quarter-unit line.
    const float fMinor = static_cast<float>(m_nLineSizeMinor);
    for (int i = 0; i < 10; ++i) {
        const double xn = x - wN / 2 + i * wN / 10;
        const double xs = x - wS / 2 + i * wS / 10;
        DrawLine(static_cast<float>(xn), 0.0f, static_cast<float>(z - H / 2),
                 static_cast<float>(xs), 0.0f, static_cast<float>(z + H / 2),
                 0.5f, 0.5f, 0.5f, fMinor);
        DrawLine(static_cast<float>(xn + wN / 20), 0.0f, static_cast<float>(z - H / 2),
                 static_cast<float>(xs + wN / 20), 0.0f, static_cast<float>(z + H / 2),
                 0.2f, 0.2f, 0.2f, 1.0f);
    }
    // Unit rows, each followed by its quarter-unit line.
    for (int j = 0; j < 10; ++j) {
        const double zr = z - H / 2 + j * H / 10;
        DrawLine(static_cast<float>(x - wN / 2), 0.0f, static_cast<float>(zr),
                 static_cast<float>(x + wS / 2), 0.0f, static_cast<float>(zr),
                 0.5f, 0.5f, 0.5f, fMinor);
        DrawLine(static_cast<float>(x - wN / 2), 0.0f, static_cast<float>(zr + H / 20),
                 static_cast<float>(x + wS / 2), 0.0f, static_cast<float>(zr + H / 20),
                 0.2f, 0.2f, 0.2f, 1.0f);
    }

    SetNtsOrigin();

    // Unit numbers, always about the scene origin.
    if (!UnitNumbersShown(*this))
        return;
    glColor3f(0.5f, 0.5f, 0.5f);
    int nNumber = 1;
    for (int r = 1; r <= 10; ++r) {
        double mRowLong = 0.0;
        MetresPerDegree(static_cast<float>(S + (r - 1) / 120.0), nullptr, &mRowLong);
        const double u =
            static_cast<double>(static_cast<float>(mRowLong / 60.0 * 7.5)) / 10.0 * f;
        const double zn = H / 2 - r * H / 10 + H / 20;
        for (int k = 1; k <= 10; ++k, ++nNumber) {
            const double xn = wN / 2 - k * u + u / 2;
            glRasterPos3f(static_cast<float>(xn), 0.5f, static_cast<float>(zn));
            GLDrawBitmapText(std::to_string(nNumber).c_str(), 7);
        }
    }
}

void CExtOpenGl::SetNtsOrigin()
{
    CGL_Surveys* pSurvey = SurveyAt(*this, m_nCurrentSurvey);
    if (!pSurvey)
        return;
    const NtsBlock blk = CurrentBlock(*this);
    const double N = blk.dNorth;
    const double W = blk.dWest;

    // The survey's unit: rows are numbered from the south (1-10 in the
    // southernmost row), units within a row from the east.
    const int nUnit = pSurvey->m_location.m_nUnit;
    double n = N;
    for (int nEnd = 100; nEnd >= 10; nEnd -= 10) {
        if (nUnit > nEnd - 10 && nUnit <= nEnd)
            break;
        n -= kUnitHeightDeg;
    }
    const double s = n - kUnitHeightDeg;

    // Column digit: the last digit for 10-99, 0 for 100; 0 is the tenth
    // (westernmost) column.
    const std::string strUnit = std::to_string(nUnit);
    int c = 0;
    if (strUnit.size() == 1)
        c = strUnit[0] - '0';
    else if (nUnit != 100)
        c = strUnit[1] - '0';
    if (c < 0 || c > 9)
        c = 0;
    static const double kColumnOffset[10] = {0,      0.1125, 0.1,   0.0875, 0.075,
                                             0.0625, 0.05,   0.0375, 0.025, 0.0125};
    const double w = W - kColumnOffset[c];
    const double e = w - kUnitWidthDeg;

    // Surface location from the reference corner.
    double mLat = 0.0, mLongS = 0.0;
    MetresPerDegree(s, &mLat, &mLongS);
    const std::string& strCorner = pSurvey->m_location.m_strCorner;
    const bool bSouth = SameText(strCorner, "SE") || SameText(strCorner, "SW");
    const bool bNorth = SameText(strCorner, "NW") || SameText(strCorner, "NE");
    const bool bEast = SameText(strCorner, "SE") || SameText(strCorner, "NE");
    double lat = s;
    if (bSouth)
        lat = s + pSurvey->m_location.m_dblNSCorner / mLat;
    else if (bNorth)
        lat = n - pSurvey->m_location.m_dblNSCorner / mLat;
    double mLatAt = 0.0, mLong = 0.0;
    MetresPerDegree(lat, &mLatAt, &mLong);
    // An unknown corner places the well at the unit's south-east corner,
    // the corner the units are numbered from.
    double lon = e;
    if (bSouth || bNorth)
        lon = bEast ? e + pSurvey->m_location.m_dblEWCorner / mLong
                    : w - pSurvey->m_location.m_dblEWCorner / mLong;

    // Metres from the block's centre, then the scene's unit.
    const double f = SceneUnitsPerMetre(m_bMetric);
    pSurvey->m_dblOriginX =
        (static_cast<double>(static_cast<float>(static_cast<float>(W - lon) * mLong)) -
         blk.dWidthN / 2) *
        f;
    pSurvey->m_dblOriginZ =
        (static_cast<double>(static_cast<float>(static_cast<float>(N - lat) * mLatAt)) -
         blk.dHeight / 2) *
        f;
}

void CExtOpenGl::SetupNtsGrid(CGL_Surveys* pSurvey)
{
    for (double& d : m_dblGridExtend)
        d = 0.0;
    if (!pSurvey || !SurveyAt(*this, m_nCurrentSurvey))
        return;

    const NtsBlock blk = CurrentBlock(*this);
    const double f = SceneUnitsPerMetre(m_bMetric);
    const double hS = SouthEdgeHeight(*this, blk) * f;
    const double wM = (blk.dWidthS + blk.dWidthN) / 2 * f;
    const double px = pSurvey->m_dblStationX;
    const double pz = pSurvey->m_dblStationZ;

    float dx = 0.0f, dz = 0.0f;
    if (px > wM / 2) {
        dx = static_cast<float>(wM);
        m_dblGridExtend[1] = dx;
    } else if (px < -wM / 2) {
        dx = -static_cast<float>(wM);
        m_dblGridExtend[3] = dx;
    }
    if (pz > hS / 2) {
        dz = static_cast<float>(hS);
        m_dblGridExtend[2] = dz;
    } else if (pz < -hS / 2) {
        dz = -static_cast<float>(hS);
        m_dblGridExtend[0] = dz;
    }

    // The path leaves its block: draw the neighbouring copies it crosses.
    if (dx != 0.0f)
        DrawNtsGrid(dx, 0.0f);
    if (dz != 0.0f)
        DrawNtsGrid(0.0f, dz);
    if (dx != 0.0f && dz != 0.0f)
        DrawNtsGrid(dx, dz);
}

void CExtOpenGl::PlaceNtsSurvey(int nIndex)
{
    CGL_Surveys* pFirst = SurveyAt(*this, 0);
    CGL_Surveys* pSurvey = SurveyAt(*this, nIndex);
    if (!pFirst || !pSurvey || !SurveyAt(*this, m_nCurrentSurvey))
        return;

    // Sizes of the later survey's own block (it is the current survey).
    const NtsBlock blk = CurrentBlock(*this);
    const double f = SceneUnitsPerMetre(m_bMetric);
    const double hS = SouthEdgeHeight(*this, blk) * f;
    const double hM = blk.dHeight * f;
    const double wM = (blk.dWidthS + blk.dWidthN) / 2 * f;

    // Beyond the centre line of the outermost block drawn on a side, the
    // survey's block is drawn half a block further out on that side. The
    // offsets are metres.
    const double z0 = pFirst->m_dblOriginZ;
    const double x0 = pFirst->m_dblOriginX;
    const double NS = pSurvey->m_dblOffsetNS * f;
    const double EW = pSurvey->m_dblOffsetEW * f;
    if (NS > 0 && NS > z0 - m_dblGridExtend[0])
        DrawNtsGrid(0.0f, static_cast<float>(m_dblGridExtend[0] - hS / 2));
    else if (NS < 0 && NS < z0 - m_dblGridExtend[2])
        DrawNtsGrid(0.0f, static_cast<float>(m_dblGridExtend[2] + hM / 2));
    if (EW > 0 && EW > x0 - m_dblGridExtend[3])
        DrawNtsGrid(static_cast<float>(m_dblGridExtend[3] - wM / 2), 0.0f);
    else if (EW < 0 && EW < x0 - m_dblGridExtend[1])
        DrawNtsGrid(static_cast<float>(m_dblGridExtend[1] + wM / 2), 0.0f);
}

bool CExtOpenGl::CheckSurveySpacing(int nIndex)
{
    if (m_arrSurveys.size() < 2)
        return true;
    CGL_Surveys* pFirst = SurveyAt(*this, 0);
    CGL_Surveys* pSurvey = SurveyAt(*this, nIndex);
    if (!pFirst || !pSurvey)
        return false;

    const CSurfaceLocation& first = pFirst->m_location;
    const CSurfaceLocation& here = pSurvey->m_location;
    const double lat0 = Degrees(first.m_dblDegN, first.m_dblMinN, first.m_dblSecN);
    const double lon0 = Degrees(first.m_dblDegW, first.m_dblMinW, first.m_dblSecW);
    const double lat = Degrees(here.m_dblDegN, here.m_dblMinN, here.m_dblSecN);
    const double lon = Degrees(here.m_dblDegW, here.m_dblMinW, here.m_dblSecW);

    double mLat = 0.0, mLong = 0.0;
    MetresPerDegree(lat0, &mLat, &mLong);
    // North positive, west positive (as the longitudes).
    pSurvey->m_dblOffsetNS = (lat - lat0) * mLat;
    pSurvey->m_dblOffsetEW = (lon - lon0) * mLong;

    const double ns = pSurvey->m_dblOffsetNS;
    const double ew = pSurvey->m_dblOffsetEW;
    return !(ns > kSpacingLimit || ns < -kSpacingLimit || ew > kSpacingLimit
             || ew < -kSpacingLimit);
}
