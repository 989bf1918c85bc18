// DLS section grid and the DLS scene.
//
// The first survey's section sits at the scene origin with up to three rows
// of sections north and south and up to three sections east and west in each
// row; every section shows its 16 LSDs. Rows in a correction township are
// shifted west by the township's correction offset. Grid lengths are single
// precision, in the scene's unit (metres, or feet for an imperial database).
#include "scene/ExtOpenGl.h"

#include "data/NumField.h"
#include "platform/gl/GlutFonts.h"
#include "scene/DlsSections.h"
#include "scene/SceneUnits.h"
#include "scene/UnlitScope.h"

#include <GL/gl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using dls::Dir;
using dls::Neighbour;
using dls::RoadNorthOf;
using dls::RoadSouthOf;

const int kMaxCount = 3;

// The grid's lengths in scene units: one mile sections, quarter-mile LSDs.
struct DlsLengths {
    explicit DlsLengths(const CExtOpenGl& gl)
    {
        const double f = SceneUnitsPerMetre(gl.m_bMetric);
        section = static_cast<float>(1609.344 * f);
        half = static_cast<float>(804.672 * f);
        lsd = static_cast<float>(402.336 * f);
        lsdCentre = static_cast<float>(603.504 * f);   // south-east LSD from the section centre
        labelShift = static_cast<float>(201.168 * f);  // half an LSD
        metre = f;
    }
    float section, half, lsd, lsdCentre, labelShift;
    double metre;   // scene units per metre (road allowances are metres)
};

bool GridNumbersShown(const CExtOpenGl& gl)
{
    if (!gl.m_bGridNumbers)
        return false;
    return IsOverheadViewport(gl.m_nViewType, gl.m_nProjectionMode, true);
}

int ClampCount(int n)
{
    return std::clamp(n, 0, kMaxCount);
}

}   // namespace

bool CExtOpenGl::SetTownshipOffset(int nTownship)
{
    m_nTownshipOffset = 0;
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()))
        return false;
    CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();
    if (!pSurvey)
        return false;
    // Correction townships 3, 7, 11, ..., 123: 225 feet per range, in the
    // scene's unit.
    if (nTownship < 3 || nTownship > 126 || (nTownship - 3) % 4 != 0)
        return false;
    m_nTownshipOffset = m_bMetric ? static_cast<int>(pSurvey->m_location.m_nRange * 225 / 3.2808)
                                  : pSurvey->m_location.m_nRange * 225;
    return true;
}

void CExtOpenGl::DrawSectionSquare(float x, float y, float z, float fDepth, float fWidth,
                                   float r, float g, float b, float fLineWidth)
{
    DrawLine(x, y, z, x + fWidth, y, z, r, g, b, fLineWidth);
    if (z < m_fMinZ)
        m_fMinZ = z;
    DrawLine(x + fWidth, y, z, x + fWidth, y, z + fDepth, r, g, b, fLineWidth);
    if (x + fWidth > m_fMaxX)
        m_fMaxX = x + fWidth;
    DrawLine(x + fWidth, y, z + fDepth, x, y, z + fDepth, r, g, b, fLineWidth);
    if (z + fDepth > m_fMaxZ)
        m_fMaxZ = z + fDepth;
    DrawLine(x, y, z + fDepth, x, y, z, r, g, b, fLineWidth);
    if (x < m_fMinX)
        m_fMinX = x;
}

void CExtOpenGl::DrawRangeLabel(CNumField number, float x, float z)
{
    if (!GridNumbersShown(*this))
        return;
    glColor3ub(0, 0, 255);
    glRasterPos3f(x, 0.0f, z);
    GLDrawBitmapText(number.m_strText.c_str(), 5);
}

void CExtOpenGl::DrawTownshipLabel(CNumField number, float x, float z)
{
    if (!GridNumbersShown(*this))
        return;
    glColor3ub(255, 0, 0);
    glRasterPos3f(x, 0.0f, z);
    GLDrawBitmapText(number.m_strText.c_str(), 5);
}

void CExtOpenGl::DrawSection(float x, float z, const std::string& strNumber)
{
    const DlsLengths len(*this);
    const float kSection = len.section, kHalfSection = len.half, kLsd = len.lsd;
    const float fMajor = static_cast<float>(m_nLineSizeMajor);
    const float fMinor = static_cast<float>(m_nLineSizeMinor);
    DrawSectionSquare(x - kHalfSection, 0.0f, z - kHalfSection, kSection, kSection, 0.5f, 0.5f,
                      0.5f, fMajor);

    // LSD squares row by row from the north-west.
    float fRow = 0.0f;
    for (int j = 0; j < 4; ++j, fRow += kLsd) {
        float fCol = 0.0f;
        for (int i = 0; i < 4; ++i, fCol += kLsd)
            DrawSectionSquare(x - kHalfSection + fCol, 0.0f, z - kHalfSection + fRow, kLsd, kLsd,
                              0.5f, 0.5f, 0.5f, fMinor);
    }

    if (!GridNumbersShown(*this))
        return;
    // LSD numbers snake from the south-east corner: 1-4 westwards, 5-8
    // eastwards, and so on northwards.
    float lx = x + len.lsdCentre;
    float lz = z + len.lsdCentre;
    float fStep = -kLsd;
    for (int n = 1; n <= 16; ++n) {
        glColor3fv(m_fTextColor);
        glRasterPos3f(lx, 0.5f, lz);
        GLDrawBitmapText(std::to_string(n).c_str(), 7);
        if (n % 4 == 0) {
            lz -= kLsd;
            fStep = -fStep;
        } else {
            lx += fStep;
        }
    }
    glColor3fv(m_fTextColor);
    glRasterPos3f(x, 0.5f, z);
    GLDrawBitmapText(strNumber.c_str(), 8);
}

void CExtOpenGl::DrawSectionRow(double x, double z, int nSection, int /*nTownship*/, int nRange,
                                double dRoad)
{
    const DlsLengths len(*this);
    const float kSection = len.section;
    const float fx = static_cast<float>(x);
    const float fz = static_cast<float>(z);
    DrawSection(fx, fz, std::to_string(nSection));

    const float s = static_cast<float>(dRoad * len.metre) + kSection;
    // Range labels sit at fixed spots whatever the row's position.
    int nPrev = nSection;
    for (int k = 1; k <= kMaxCount && m_nColWest >= k; ++k) {
        bool bCrossed = false;
        nPrev = Neighbour(nPrev, Dir::West, &bCrossed);
        DrawSection(fx - k * s, fz, std::to_string(nPrev));
        if (bCrossed)
            DrawRangeLabel(CNumField(nRange + 1, 0), -(k - 0.5f) * kSection - len.labelShift,
                           0.0f);
    }
    nPrev = nSection;
    for (int k = 1; k <= kMaxCount && m_nColEast >= k; ++k) {
        bool bCrossed = false;
        nPrev = Neighbour(nPrev, Dir::East, &bCrossed);
        DrawSection(fx + k * s, fz, std::to_string(nPrev));
        if (bCrossed)
            DrawRangeLabel(CNumField(nRange - 1, 0), (k - 0.5f) * kSection, 0.0f);
    }
}

void CExtOpenGl::DrawDlsScene()
{
    m_nCurrentSurvey = 0;
    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;
    // As in the other modes: what lies in front hides what lies behind, not
    // what was drawn last (the walls come after the paths).
    glEnable(GL_DEPTH_TEST);
    CGL_Surveys* pFirst = m_arrSurveys[0].get();
    const int T = pFirst->m_location.m_nTwn;
    const int S0 = pFirst->m_location.m_nSec;
    const int R = pFirst->m_location.m_nRange;
    const double d = pFirst->m_location.m_dblRoad;
    const DlsLengths len(*this);
    const float kSection = len.section, kHalfSection = len.half;
    const float fRoad = static_cast<float>(d * len.metre);

    // Whether any township laid out below is a correction township, and
    // its offset (the same for every township of the survey's range).
    bool bCorrection = false;
    int nCorrection = 0;
    auto setOffset = [&](int nTownship) {
        if (SetTownshipOffset(nTownship)) {
            bCorrection = true;
            nCorrection = m_nTownshipOffset;
        }
    };

    // The grid and its numbers, in their own colours.
    std::optional<CUnlitScope> unlit(std::in_place);

    // The survey's own row.
    setOffset(T);
    DrawSectionRow(-m_nTownshipOffset, 0.0, S0, T, R, d);

    // Rows to the north; every step is worked out even when not drawn.
    float rN = RoadNorthOf(S0) ? fRoad : 0.0f;
    int nSection = S0;
    int nTownship = T;
    int nLabelled = T;
    for (int k = 1; k <= kMaxCount; ++k) {
        bool bCrossed = false;
        nSection = Neighbour(nSection, Dir::North, &bCrossed);
        if (bCrossed)
            ++nTownship;
        setOffset(nTownship);
        if (m_nRowNorth >= k) {
            DrawSectionRow(-m_nTownshipOffset, -k * kSection - rN, nSection, nTownship, R, d);
            if (nTownship != nLabelled) {
                DrawTownshipLabel(CNumField(nTownship, 0), 0.0f,
                                  -(k - 0.5f) * kSection - rN);
                nLabelled = nTownship;
            }
        }
        if (RoadNorthOf(nSection))
            rN += fRoad;
    }

    // Rows to the south.
    setOffset(T);
    float rS = RoadSouthOf(S0) ? fRoad : 0.0f;
    nSection = S0;
    nTownship = T;
    nLabelled = T;
    for (int k = 1; k <= kMaxCount; ++k) {
        bool bCrossed = false;
        nSection = Neighbour(nSection, Dir::South, &bCrossed);
        if (bCrossed)
            --nTownship;
        setOffset(nTownship);
        if (m_nRowSouth >= k) {
            DrawSectionRow(-m_nTownshipOffset, k * kSection + rS, nSection, nTownship, R, d);
            if (nTownship != nLabelled) {
                DrawTownshipLabel(CNumField(nTownship, 0), 0.0f,
                                  rS + (k - 0.5f) * kSection + len.labelShift);
                nLabelled = nTownship;
            }
        }
        if (RoadSouthOf(nSection))
            rS += fRoad;
    }

    unlit.reset();

    m_nCurrentSurvey = 0;
    m_bFirstSurvey = 1;
    DrawWallLabels();

    // Grid edges for the walls. Counts above three draw three, so the
    // edges stop there too.
    const float O = bCorrection ? static_cast<float>(nCorrection) : 0.0f;
    m_dblGridExtend[0] = -kHalfSection - ClampCount(m_nRowNorth) * kSection;
    m_dblGridExtend[2] = ClampCount(m_nRowSouth) * kSection + kHalfSection;
    m_dblGridExtend[1] = ClampCount(m_nColEast) * kSection + kHalfSection;
    m_dblGridExtend[3] = -kHalfSection - ClampCount(m_nColWest) * kSection - O;
    DrawDepthScale();

    for (size_t i = 0; i < m_arrSurveys.size(); ++i) {
        CGL_Surveys* pSurvey = m_arrSurveys[i].get();
        if (!pSurvey)
            break;
        if (i > 0 && !CheckSurveySpacing(static_cast<int>(i)))
            break;
        m_bFirstSurvey = (i == 0) ? 1 : 0;
        m_nCurrentSurvey = static_cast<int>(i);
        DrawWellPath(pSurvey->m_pPointSet.get(), false);
        if (i == 0) {
            DrawGridWalls();
            if (!m_arrLithColumn.empty() && !m_arrSymbolTextures.empty())
                DrawLithologyColumn();
            DrawGridWalls();
        }
    }
    m_nCurrentSurvey = 0;
    DrawPrognosisDls();
}
