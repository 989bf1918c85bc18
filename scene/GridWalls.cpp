// Floor grid, grid walls, wall labels and depth scale.
#include "scene/ExtOpenGl.h"

#include "data/NumField.h"
#include "scene/UnlitScope.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kGrey = 0.5f;
constexpr int kFontLabel = 7;   // Helvetica 12
// The most wall lines (per wall) and depth-scale numbers one drawing makes;
// beyond it the step widens by a whole factor, so that every line and
// number still stands at a true depth.
constexpr double kMaxSteps = 1000.0;

// A whole number the way a number field with no decimals shows it: halves
// go away from zero whatever the C library would do.
double WholeNumber(double dValue)
{
    double dWhole = 0.0;
    CNumField::ParseNumber(CNumField::FormatNumber(dValue, 0).c_str(), dWhole);
    return dWhole;
}

// The step of the depth lines over a range of dRange: the survey's step,
// widened when the range would need more than kMaxSteps of them; 0 when no
// line can be drawn (a step or range that is not a positive finite number).
double DepthStep(double dRange, double dStep)
{
    if (!std::isfinite(dRange) || dRange < 0.0 || !std::isfinite(dStep) || !(dStep > 0.0))
        return 0.0;
    const double dCount = dRange / dStep;
    if (dCount > kMaxSteps)
        dStep *= std::ceil(dCount / kMaxSteps);
    return std::isfinite(dStep) ? dStep : 0.0;
}

// Wall lines are a backdrop: they are drawn at the far end of the depth
// range and only where nothing else was drawn, so that a path at a wall
// line's depth shows in front of it whichever comes first.
class BackdropLines {
public:
    BackdropLines()
    {
        glGetIntegerv(GL_DEPTH_FUNC, &m_nFunc);
        glGetFloatv(GL_DEPTH_RANGE, m_range);
        glDepthRange(1.0, 1.0);
        glDepthFunc(GL_LEQUAL);
    }
    ~BackdropLines()
    {
        glDepthRange(m_range[0], m_range[1]);
        glDepthFunc(static_cast<GLenum>(m_nFunc));
    }
    BackdropLines(const BackdropLines&) = delete;
    BackdropLines& operator=(const BackdropLines&) = delete;

private:
    GLint m_nFunc = GL_LESS;
    GLfloat m_range[2] = {0.0f, 1.0f};
};

CGL_Surveys* CurrentSurvey(CExtOpenGl& gl)
{
    if (gl.m_nCurrentSurvey < 0 || gl.m_nCurrentSurvey >= static_cast<int>(gl.m_arrSurveys.size()))
        return nullptr;
    return gl.m_arrSurveys[gl.m_nCurrentSurvey].get();
}

} // namespace

void CExtOpenGl::DrawFloorGrid()
{
    glDisable(GL_TEXTURE_2D);
    const CUnlitScope unlit;
    const float a = m_bMetric ? 2500.0f : 7500.0f;
    DrawSquare(-a, 0.0f, -a, 2.0f * a, kGrey, kGrey, kGrey, static_cast<float>(m_nLineSizeMajor));

    const float c = a / 5.0f;
    const auto fMinor = static_cast<float>(m_nLineSizeMinor);
    for (float i = 0.0f; i < 2.0f * a; i += c) {
        const float z = -a + i;
        for (float j = 0.0f; j < 2.0f * a; j += c) {
            const float x0 = -a + j;
            const float x1 = x0 + c;
            DrawLine(x0, 0.0f, z, x1, 0.0f, z, kGrey, kGrey, kGrey, fMinor);
            if (z < m_fMinZ)
                m_fMinZ = z;
            DrawLine(x1, 0.0f, z, x1, 0.0f, z + c, kGrey, kGrey, kGrey, fMinor);
            if (x1 > m_fMaxX)
                m_fMaxX = x1;
            DrawLine(x1, 0.0f, z + c, x0, 0.0f, z + c, kGrey, kGrey, kGrey, fMinor);
            if (z + c > m_fMaxZ)
                m_fMaxZ = z + c;
            DrawLine(x0, 0.0f, z + c, x0, 0.0f, z, kGrey, kGrey, kGrey, fMinor);
            if (x0 < m_fMinX)
                m_fMinX = x0;
        }
    }
}

void CExtOpenGl::DrawGridWalls()
{
    const CGL_Surveys* pSurvey = CurrentSurvey(*this);
    if (!pSurvey)
        return;

    // The walls reach from ground level down to the datum rounded to tens
    // (hundreds beyond 1000). A datum that is no finite number draws none.
    const double D = m_fMaxTVD;
    if (!std::isfinite(D))
        return;
    const double dWhole = WholeNumber(D);
    const double E = D > 1000.0 ? WholeNumber(dWhole / 100.0) * 100.0
                                : WholeNumber(dWhole / 10.0) * 10.0;

    double hx = 0.0, hz = 0.0;
    if (m_bLocalMode) {
        hx = hz = m_bMetric ? 2500.0 : 7500.0;
    } else if (!m_bDlsMode) {
        // The NTS block narrows to the north; the frame is a box around
        // its wider south edge.
        hz = m_dblBlockHeight / 2.0;
        hx = m_dblBlockWidthS / 2.0;
    }
    const auto zN = static_cast<float>(m_dblGridExtend[0] - hz);
    const auto zS = static_cast<float>(hz + m_dblGridExtend[2]);
    const auto xE = static_cast<float>(hx + m_dblGridExtend[1]);
    const auto xW = static_cast<float>(m_dblGridExtend[3] - hx);
    const auto fWidth = static_cast<float>(m_nLineSizeMinor);
    const BackdropLines backdrop;
    const CUnlitScope unlit;

    // A step of 0 or less (possible from a hand-edited settings file) would
    // never reach the top: no lines then.
    const double s = DepthStep(E, pSurvey->m_dblScale);
    if (s > 0.0) {
        for (double k = 0.0; k <= kMaxSteps; ++k) {
            const double u = k * s;
            if (!(u <= E))
                break;
            // The depth E - u, where the depth scale prints it.
            const auto y = static_cast<float>(DepthHeight(E - u));
            if (m_bNorthWall)
                DrawLine(xE, y, zN, xW, y, zN, kGrey, kGrey, kGrey, fWidth);
            if (m_bSouthWall)
                DrawLine(xE, y, zS, xW, y, zS, kGrey, kGrey, kGrey, fWidth);
            if (m_bEastWall)
                DrawLine(xE, y, zS, xE, y, zN, kGrey, kGrey, kGrey, fWidth);
            if (m_bWestWall)
                DrawLine(xW, y, zS, xW, y, zN, kGrey, kGrey, kGrey, fWidth);
        }
    }

    if (!m_bWallCorners)
        return;
    // From the floor up to ground level (depth 0).
    const auto yTop = static_cast<float>(DepthHeight(0.0));
    auto post = [&](float x, float z) {
        DrawLine(x, 0.0f, z, x, yTop, z, kGrey, kGrey, kGrey, fWidth);
    };
    if (m_bNorthWall) {
        post(xE, zN);
        post(xW, zN);
    }
    if (m_bSouthWall) {
        post(xW, zS);
        post(xE, zS);
    }
    if (m_bEastWall) {
        post(xE, zN);
        post(xE, zS);
    }
    if (m_bWestWall) {
        post(xW, zN);
        post(xW, zS);
    }
}

void CExtOpenGl::DrawWallLabels()
{
    glDisable(GL_TEXTURE_2D);
    const CUnlitScope unlit;
    if (!m_bFirstSurvey)
        return;
    if (!IsOverheadViewport(m_nViewType, m_nProjectionMode, true))
        return;
    const float mx = (m_fMinX + m_fMaxX) * 0.5f;
    const float mz = (m_fMinZ + m_fMaxZ) * 0.5f;
    DrawLabel(m_strNorthLabel, static_cast<float>(mx + m_Nx), 500.0f,
              static_cast<float>(m_fMinZ - m_Ny), kFontLabel);
    DrawLabel(m_strSouthLabel, static_cast<float>(mx + m_Sx), 500.0f,
              static_cast<float>(m_fMaxZ - m_Sy), kFontLabel);
    DrawLabel(m_strEastLabel, static_cast<float>(m_fMaxX + m_Ex), 500.0f,
              static_cast<float>(mz - m_Ey), kFontLabel);
    DrawLabel(m_strWestLabel, static_cast<float>(m_fMinX + m_Wx), 500.0f,
              static_cast<float>(mz - m_Wy), kFontLabel);
}

void CExtOpenGl::DrawDepthScale()
{
    glDisable(GL_TEXTURE_2D);
    const CUnlitScope unlit;
    const CGL_Surveys* pSurvey = CurrentSurvey(*this);
    if (!pSurvey || !pSurvey->m_bScale)
        return;
    if (IsPlanViewport(m_nViewType, m_nProjectionMode, false))
        return;

    const double D = m_fMaxTVD;
    if (!std::isfinite(D))
        return;
    const double d = WholeNumber(D);
    const double s = DepthStep(d, pSurvey->m_dblScale);
    if (d < 0.0 || !(s > 0.0))
        return;
    const auto x = static_cast<float>(pSurvey->m_dblOriginX + pSurvey->m_flScaleEW);
    const auto z = static_cast<float>(pSurvey->m_dblOriginZ - pSurvey->m_flScaleNS);
    for (double k = 0.0; k <= kMaxSteps; ++k) {
        const double e = k * s;
        if (!(e <= d))
            break;
        // The number d - e at the height of its depth.
        const auto y = static_cast<float>(DepthHeight(d - e));
        DrawLabel(CNumField::FormatNumber(d - e, 0), x, y, z, kFontLabel);
    }
}
