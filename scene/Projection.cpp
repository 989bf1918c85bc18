// Cameras: the camera table, the projection of each viewport, the fly view
// and the multi-view quadrant tests.
#include "scene/ExtOpenGl.h"

#include "scene/SceneUnits.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926535;

double Radians(double dDegrees)
{
    return dDegrees * kPi / 180.0;
}

// Cuts a rectangle to a square at its bottom-left corner and tells which of
// the four quadrants holds the point: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right, -1 none.
int QuadrantOf(RECT& rc, POINT pt)
{
    if (rc.Width() < rc.Height())
        rc.top = rc.bottom - rc.Width();
    else
        rc.right = rc.left + rc.Height();
    const int hw = (rc.right - rc.left) / 2;
    const int hh = (rc.bottom - rc.top) / 2;
    const RECT boxes[4] = {
        {rc.left, rc.top, rc.right - hw, rc.bottom - hh},
        {rc.left + hw, rc.top, rc.right, rc.bottom - hh},
        {rc.left, rc.top + hh, rc.right - hw, rc.bottom},
        {rc.left + hw, rc.top + hh, rc.right, rc.bottom},
    };
    for (int i = 0; i < 4; ++i) {
        const RECT& b = boxes[i];
        if (pt.x >= b.left && pt.x < b.right && pt.y >= b.top && pt.y < b.bottom)
            return i;
    }
    return -1;
}

// The reach of the scene's heights, stretched by the vertical scale: from
// the floor up to ground level and a margin.
double SceneHeights(const CExtOpenGl& gl)
{
    return std::fabs(static_cast<double>(gl.m_fMaxTVD) * gl.m_dblVscale) + 100.0;
}

// Camera heights are kept for the unstretched scene: at any vertical scale
// the camera looks at the depth it looked at.
float CameraHeight(const CExtOpenGl& gl, float fHeight)
{
    return static_cast<float>(ScaledHeight(fHeight, gl.m_dblVscale));
}

// The perspective cameras see the scene from zoom units away: the far plane
// reaches past the scene behind the point they turn about, however far the
// wheel took them and however tall the vertical scale stretched the scene
// above or below the eye.
double PerspectiveFar(const CExtOpenGl& gl, float fZoom, float fEyeHeight)
{
    const double dZoom = std::fabs(static_cast<double>(fZoom));
    const double dReach = dZoom + std::fabs(static_cast<double>(fEyeHeight)) + SceneHeights(gl);
    const double dFar = std::max({50000.0, 2.0 * dZoom, dReach});
    return std::isfinite(dFar) ? dFar : 50000.0;
}

// An eye closer to its turning point than the usual near plane still sees
// what lies just beyond that point.
double PerspectiveNear(float fZoom)
{
    return std::clamp(std::fabs(static_cast<double>(fZoom)) / 2.0, 0.01, 1.0);
}

// Half the depth of the orthographic box: the scene's reach in every
// direction from the point the camera looks at, heights scaled included.
double OrthoDepth(const CExtOpenGl& gl, float fZoom)
{
    const double dHeights = SceneHeights(gl);
    double dDepth = std::max({100000.0, 10.0 * std::fabs(static_cast<double>(fZoom)), 2.0 * dHeights});
    if (!std::isfinite(dDepth))
        dDepth = 100000.0;
    return dDepth;
}

// A perspective camera's eye: zoom units south of the point it turns
// about, at its height, looking north. At zoom 0 the eye sits on the point
// it looks at and keeps looking north, as the camera did on its way there.
void LookFromEye(float fZoom, double dHeight)
{
    if (fZoom == 0.0f)
        gluLookAt(0.0, dHeight, 0.0, 0.0, dHeight, -1.0, 0.0, 1.0, 0.0);
    else
        gluLookAt(0.0, dHeight, fZoom, 0.0, dHeight, 0.0, 0.0, 1.0, 0.0);
}

// A camera's pitch about x, then its yaw about y.
void TurnCamera(float fPitch, float fYaw)
{
    glRotatef(fPitch, 1.0f, 0.0f, 0.0f);
    glRotatef(fYaw, 0.0f, 1.0f, 0.0f);
}

} // namespace

void CExtOpenGl::TurnAsCamera(int nProjectionMode, double dEyeHeight)
{
    LookFromEye(GetSpin(nProjectionMode, 2), dEyeHeight);
    TurnCamera(GetSpin(nProjectionMode, 1), GetSpin(nProjectionMode, 0));
}

void CExtOpenGl::SetDefaultCameras()
{
    // Rows: plan, user defined, vertical section, cross section, fly.
    for (auto& row : m_spins)
        for (float& v : row)
            v = 0.0f;
    const float heights[5] = {0.0f, 500.0f, 100.0f, 500.0f, 500.0f};
    for (int r = 0; r < 5; ++r) {
        m_spins[r][2] = 5000.0f;
        m_spins[r][3] = heights[r];
    }
}

float CExtOpenGl::GetSpin(int nProjectionMode, int nColumn) const
{
    int nRow = 0;
    switch (nProjectionMode) {
    case ProjectionMode::Fly: nRow = 4; break;
    case ProjectionMode::VerticalSection: nRow = 2; break;
    case ProjectionMode::CrossSection: nRow = 3; break;
    case ProjectionMode::UserDefined: nRow = 1; break;
    default: nRow = 0; break;
    }
    if (nColumn < 0 || nColumn >= 7)
        return 0.0f;
    return m_spins[nRow][nColumn];
}

void CExtOpenGl::GetSceneCentre(int nFirst, float* pcx, float* pcz) const
{
    float cx = 0.0f;
    float cz = 0.0f;
    const int nCount = static_cast<int>(m_arrSurveys.size());
    if (nFirst >= 0 && nFirst < nCount && m_arrSurveys[nFirst]) {
        const CGL_Surveys* p = m_arrSurveys[nFirst].get();
        cx = static_cast<float>((p->m_dblOriginX + p->m_dblStationX) / 2.0);
        cz = static_cast<float>((p->m_dblOriginZ + p->m_dblStationZ) / 2.0);
        // Each later survey halves the weight of everything before it.
        for (int j = 1; j < nCount; ++j) {
            const CGL_Surveys* q = m_arrSurveys[j].get();
            if (!q)
                continue;
            const float jx = static_cast<float>((q->m_dblOriginX + q->m_dblStationX) / 2.0);
            const float jz = static_cast<float>((q->m_dblOriginZ + q->m_dblStationZ) / 2.0);
            cx = (cx + jx) / 2.0f;
            cz = (cz + jz) / 2.0f;
        }
    }
    *pcx = cx;
    *pcz = cz;
}

void CExtOpenGl::SetupProjection(float fWidth, float fHeight, bool bPerspective,
                                 int nProjectionMode)
{
    if (m_nCurrentSurvey < 0 || m_nCurrentSurvey >= static_cast<int>(m_arrSurveys.size()) ||
        !m_arrSurveys[m_nCurrentSurvey])
        return;
    const CGL_Surveys* pSurvey = m_arrSurveys[m_nCurrentSurvey].get();

    const float fZoom = GetSpin(nProjectionMode, 2);
    const float fAspect = (fWidth > 0.0f && fHeight > 0.0f) ? fWidth / fHeight : 1.0f;

    // Eye height (perspective and sections): the turning point's height.
    const float fHeightEye = CameraHeight(*this, GetSpin(nProjectionMode, 3));

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (bPerspective) {
        gluPerspective(60.0, fAspect, PerspectiveNear(fZoom),
                       PerspectiveFar(*this, fZoom, fHeightEye));
    } else {
        // A zoom of 0 would make a box of no size, which OpenGL refuses
        // (the viewport would keep an identity projection): show the
        // smallest picture instead.
        const float fSize = (fZoom == 0.0f) ? 1.0f : fZoom;
        const float a = fSize / 20.0f * fAspect;
        // The depth range holds the whole scene whatever the zoom: the zoom
        // sizes the picture, it must not cut the scene away.
        const double dDepth = OrthoDepth(*this, fZoom);
        glOrtho(-a, a, -a, a, -dDepth, dDepth);
    }

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (bPerspective)
        LookFromEye(fZoom, fHeightEye);

    float cx = 0.0f;
    float cz = 0.0f;
    GetSceneCentre(m_nCurrentSurvey, &cx, &cz);
    const double az = pSurvey->m_dblVertSectionPlane;

    switch (nProjectionMode) {
    case ProjectionMode::VerticalSection: {
        // The section is seen square-on, the well heading along the
        // azimuth to the right, whatever the azimuth: the yaw follows it.
        float fYaw = std::fmod(static_cast<float>(az - 90.0), 360.0f);
        if (fYaw < 0.0f)
            fYaw += 360.0f;
        m_spins[2][0] = fYaw;
        glRotatef(fYaw, 0.0f, 1.0f, 0.0f);
        // The offset moves the camera along the section, to the right for
        // a positive offset.
        const double dOffset = m_spins[2][4];
        glTranslatef(static_cast<float>(-(std::sin(Radians(az)) * dOffset + cx)), 0.0f,
                     static_cast<float>(-(-std::cos(Radians(az)) * dOffset + cz)));
        break;
    }
    case ProjectionMode::CrossSection: {
        m_spins[3][0] = static_cast<float>(az);
        glRotatef(static_cast<float>(az), 0.0f, 1.0f, 0.0f);
        const double dOffset = m_spins[3][4];
        glTranslatef(static_cast<float>(-(std::cos(Radians(az)) * dOffset + cx)), 0.0f,
                     static_cast<float>(-(std::sin(Radians(az)) * dOffset + cz)));
        break;
    }
    case ProjectionMode::Plan:
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(m_spins[0][1], 1.0f, 0.0f, 0.0f);
        glRotatef(m_spins[0][0], 0.0f, 1.0f, 0.0f);
        glTranslatef(-(cx - m_spins[0][4]), 0.0f, -(cz - m_spins[0][3]));
        break;
    case ProjectionMode::UserDefined:
        TurnCamera(m_spins[1][1], m_spins[1][0]);
        if (m_bShiftDown)
            DrawSphere(0.0f, fHeightEye, 0.0f, 1.0f, 0.0f, 0.0f,
                       std::fabs(m_spins[1][2]) / 20.0f, 32);
        glTranslatef(-(m_spins[1][5] + cx), 0.0f, -(m_spins[1][6] + cz));
        break;
    default:
        break;
    }

    if (!bPerspective) {
        if (nProjectionMode == ProjectionMode::Plan) {
            gluLookAt(0.0, 0.0, 2.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        } else if (nProjectionMode == ProjectionMode::VerticalSection ||
                   nProjectionMode == ProjectionMode::CrossSection) {
            const double h = fHeightEye;
            gluLookAt(0.0, h, 2.0, 0.0, h, 0.0, 0.0, 1.0, 0.0);
        }
    }
}

void CExtOpenGl::RenderFlyView()
{
    SetFrameStartState(ProjectionMode::Fly);
    glClearColor(m_fBGColor[0], m_fBGColor[1], m_fBGColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const RECT rc = m_pView ? m_pView->GetWindowRc() : RECT{};
    const int w = rc.Width();
    const int h = rc.Height();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, w, h);
    const float fEye = CameraHeight(*this, m_spins[4][3]);
    gluPerspective(90.0, (w > 0 && h > 0) ? static_cast<double>(w) / h : 1.0, 0.01,
                   PerspectiveFar(*this, m_spins[4][2], fEye));

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    TurnAsCamera(ProjectionMode::Fly, fEye);

    float cx = 0.0f;
    float cz = 0.0f;
    GetSceneCentre(0, &cx, &cz);

    if (m_bShiftDown)
        DrawSphere(0.0f, fEye, 0.0f, 1.0f, 0.0f, 0.0f, std::fabs(m_spins[4][2]) / 20.0f, 32);
    glTranslatef(-(m_spins[4][5] + cx), 0.0f, -(m_spins[4][6] + cz));

    DrawScene();
    DrawSteeringZones();
    if (m_bScreenshot)
        DrawScene();

    if (CGLWindow* pCurrent = GLGetCurrentWindow())
        pCurrent->SwapFrame();
}

int CExtOpenGl::GetScreenQuadrant(POINT ptScreen)
{
    static const int modes[4] = {ProjectionMode::Plan, ProjectionMode::UserDefined,
                                 ProjectionMode::VerticalSection, ProjectionMode::CrossSection};
    if (!m_pView)
        return ProjectionMode::Plan;
    m_rcSquare = m_pView->GetWindowRc();
    const int n = QuadrantOf(m_rcSquare, ptScreen);
    return n < 0 ? ProjectionMode::Plan : modes[n];
}

int CExtOpenGl::GetMouseQuadrant()
{
    static const int views[4] = {ViewType::Plan, ViewType::UserDefined, ViewType::VerticalSection,
                                 ViewType::CrossSection};
    if (!m_pView)
        return ViewType::NoQuadrant;
    m_rcSquare = m_pView->GetClientRc();
    const int n = QuadrantOf(m_rcSquare, m_ptMouse);
    return n < 0 ? ViewType::NoQuadrant : views[n];
}
