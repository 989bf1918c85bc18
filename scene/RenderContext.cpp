// The window's rendering context and the composition of one frame.
#include "scene/ExtOpenGl.h"

#include "data/DirSurveyPointSet.h"
#include "platform/odbc/Database.h"
#include "scene/StationPlacement.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

namespace {

// What the window asks of its pixels: double-buffered RGBA with 8 bits a
// channel and no alpha, 64-bit accumulation, 32-bit depth, 8-bit stencil.
GLPixelFormat WindowPixelFormat()
{
    GLPixelFormat pfd;
    pfd.bDrawToWindow = true;
    pfd.bDrawToBitmap = false;
    pfd.bDoubleBuffer = true;
    pfd.nColorBits = 32;
    pfd.nRedBits = pfd.nGreenBits = pfd.nBlueBits = 8;
    pfd.nAlphaBits = 0;
    pfd.nAccumBits = 64;
    pfd.nAccumRedBits = pfd.nAccumGreenBits = pfd.nAccumBlueBits = 16;
    pfd.nAccumAlphaBits = 0;
    pfd.nDepthBits = 32;
    pfd.nStencilBits = 8;
    return pfd;
}

} // namespace

bool CExtOpenGl::SetWindow(CGLWindow* hWnd)
{
    if (!hWnd)
        return false;
    if (m_hRC) {
        if (GLGetCurrentContext() == m_hRC.get())
            GLMakeNoneCurrent();
        m_primitives.ForgetContext(m_hRC.get());
        m_hRC.reset();
    }
    m_hWnd = hWnd;
    m_hDC = hWnd;
    if (!SetWindowPixelFormat())
        return false;
    m_hRC = m_hDC->CreateContext();
    if (!m_hRC)
        return false;
    // A canvas that is not shown yet cannot take its context; Redraw makes
    // it current once it can.
    return m_hRC->MakeCurrent();
}

bool CExtOpenGl::SetWindowPixelFormat()
{
    if (!m_hDC)
        return false;
    if (m_hDC->SetPixelFormat(WindowPixelFormat()))
        return true;
    // Nothing close offered: the platform's plainest double-buffered format.
    GLPixelFormat plain;
    plain.nAccumBits = plain.nAccumRedBits = plain.nAccumGreenBits = plain.nAccumBlueBits = 0;
    plain.nDepthBits = 16;
    plain.nStencilBits = 0;
    return m_hDC->SetPixelFormat(plain);
}

void CExtOpenGl::Redraw(int nViewType)
{
    // A database that cannot be read leaves the picture as it was read.
    const CDatabase::CDrawingScope drawing;
    m_nViewType = nViewType;
    m_bFirstSurvey = 1;
    m_primitives.BeginFrame();
    CGLWaitCursor wait(m_pView ? m_pView : m_hWnd);

    if (m_arrSurveys.empty() || !m_arrSurveys[0])
        return;

    // The window context is current for the whole run on Windows; on GTK a
    // canvas takes it only once shown, and a screenshot makes its own
    // context current for the frame.
    if (!m_bScreenshot && m_hRC && GLGetCurrentContext() != m_hRC.get())
        m_hRC->MakeCurrent();

    // What another program changed is worked out before anything is
    // measured or drawn; the frame then draws the rows found here.
    FollowChangedRows();
    struct FrameRows {
        bool& bOpen;
        explicit FrameRows(bool& b) : bOpen(b) { bOpen = true; }
        ~FrameRows() { bOpen = false; }
    } frameRows(m_bFrameRowsOpen);

    CGL_Surveys* pFirst = m_arrSurveys[0].get();
    const bool bNew = !pFirst->m_bExtentsDone;
    if (pFirst->m_pPointSet && pFirst->m_pPointSet->IsOpen() &&
        (bNew || pFirst->m_placedIn != PathModeOf(*this))) {
        m_bExtentsPass = 1;
        for (double& d : m_dblGridExtend)
            d = 0.0;
        // The NTS path starts where the grid places the wellhead: place it
        // before measuring, so that the first frame's grid already follows
        // the path.
        m_nCurrentSurvey = 0;
        if (!m_bLocalMode && !m_bDlsMode)
            SetNtsOrigin();
        DrawWellPath(pFirst->m_pPointSet.get(), false);
        pFirst->m_placedIn = PathModeOf(*this);
        m_bExtentsPass = 0;
        if (bNew)
            LoadSegments();
    }
    MeasureAddedSurveys();
    Render(nViewType);
}

void CExtOpenGl::MeasureAddedSurveys()
{
    // The cameras centre on every survey shown: a survey added since the
    // last frame is measured before they are set up, as survey 0 is.
    const int nCount = static_cast<int>(m_arrSurveys.size());
    for (int i = 1; i < nCount; ++i) {
        CGL_Surveys* pSurvey = m_arrSurveys[i].get();
        if (!pSurvey || (pSurvey->m_bExtentsDone && pSurvey->m_placedIn == PathModeOf(*this)) ||
            !pSurvey->m_pPointSet || !pSurvey->m_pPointSet->IsOpen())
            continue;
        // Its offsets from survey 0 place it, as in the drawing pass; one
        // too far away is not drawn.
        if (!CheckSurveySpacing(i))
            continue;
        m_bExtentsPass = 1;
        m_bFirstSurvey = 0;
        m_nCurrentSurvey = i;
        DrawWellPath(pSurvey->m_pPointSet.get(), false);
        pSurvey->m_placedIn = PathModeOf(*this);
    }
    m_bExtentsPass = 0;
    m_bFirstSurvey = 1;
    m_nCurrentSurvey = 0;
}

void CExtOpenGl::Render(int nViewType)
{
    if (!m_pView)
        return;
    if (nViewType == ViewType::Fly) {
        RenderFlyView();
        return;
    }

    const RECT rc = m_pView->GetWindowRc();
    const int d = std::max(0, std::min(rc.Width(), rc.Height()));

    SetFrameStartState(ProjectionMode::UserDefined);
    glClearColor(m_fBGColor[0], m_fBGColor[1], m_fBGColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, d, 0.0, d);
    glViewport(0, 0, d, d);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3ub(1, 0, 0);

    if (m_nViewType == ViewType::Multi) {
        // One pixel wide and writing no depth: the views draw over them.
        glDisable(GL_DEPTH_TEST);
        m_primitives.SetWidth(1.0f);
        const int h = d / 2;
        glBegin(GL_LINES);
        glVertex2i(h, 0);
        glVertex2i(h, d);
        glVertex2i(0, h);
        glVertex2i(d, h);
        glEnd();
    }

    glEnable(GL_SCISSOR_TEST);

    auto viewportSteps = [this](int nMode, int nSide) {
        m_nProjectionMode = nMode;
        const bool bPerspective = nMode == ProjectionMode::UserDefined;
        SetupProjection(static_cast<float>(nSide), static_cast<float>(nSide), bPerspective, nMode);
        DrawScene();
        if (bPerspective) {
            DrawSteeringZones();
            if (m_bScreenshot)
                DrawScene();
        }
    };

    if (nViewType > ViewType::CrossSection) {
        const int q = (d + 1) / 2;
        const struct { int x, y, mode; } quadrants[4] = {
            {0, 0, ProjectionMode::VerticalSection},
            {q, 0, ProjectionMode::CrossSection},
            {0, q, ProjectionMode::Plan},
            {q, q, ProjectionMode::UserDefined}};
        for (const auto& quad : quadrants) {
            glViewport(quad.x, quad.y, q, q);
            glScissor(quad.x, quad.y, q, q);
            viewportSteps(quad.mode, q);
        }
    } else if (nViewType >= ViewType::Plan) {
        glViewport(0, 0, d, d);
        glScissor(0, 0, d, d);
        // The projection of each single view, by its view type.
        static const int modes[5] = {0, ProjectionMode::Plan, ProjectionMode::UserDefined,
                                     ProjectionMode::VerticalSection, ProjectionMode::CrossSection};
        viewportSteps(modes[nViewType], d);
    }

    glDisable(GL_SCISSOR_TEST);
    if (CGLWindow* pCurrent = GLGetCurrentWindow())
        pCurrent->SwapFrame();
}

void CExtOpenGl::DrawScene()
{
    if (m_bDlsMode) {
        DrawDlsScene();
        return;
    }

    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    m_nCurrentSurvey = 0;
    m_bFirstSurvey = 1;

    const int nCount = static_cast<int>(m_arrSurveys.size());
    for (int i = 0; i < nCount; ++i) {
        CGL_Surveys* pSurvey = m_arrSurveys[i].get();
        if (!pSurvey || (i > 0 && !CheckSurveySpacing(i)))
            break;
        m_bFirstSurvey = (i == 0);
        m_nCurrentSurvey = i;

        if (!m_bLocalMode) {
            if (i == 0) {
                DrawNtsGrid(0.0f, 0.0f);
                SetupNtsGrid(pSurvey);
                DrawGridWalls();
                DrawWellPath(pSurvey->m_pPointSet.get(), false);
                DrawPrognosisNts();
            } else {
                PlaceNtsSurvey(i);
                DrawWellPath(pSurvey->m_pPointSet.get(), false);
            }
        } else {
            if (i == 0) {
                DrawFloorGrid();
                DrawGridWalls();
                DrawWellPathLocal(pSurvey->m_pPointSet.get(), false);
                DrawPrognosisLocal();
            } else {
                DrawWellPathLocal(pSurvey->m_pPointSet.get(), false);
            }
        }

        if (i == nCount - 1 && !m_arrLithColumn.empty() && !m_arrSymbolTextures.empty())
            DrawLithologyColumn();

        DrawWallLabels();
        DrawDepthScale();
    }

    glFinish();
    m_nCurrentSurvey = 0;
}

void CExtOpenGl::SetFrameStartState(int nLightProjection)
{
    // What the clear writes through: every pixel and depth.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // What a drawer sets for itself and may leave behind, as OpenGL starts
    // a context (the depth test as the scenes draw).
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthRange(0.0, 1.0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_primitives.SetWidth(1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);

    // Lit lines take the normal in force: a scene that shows its stations
    // as spheres starts with the normal its spheres leave (they all leave
    // the same, whatever their size), as its every frame ends.
    for (const auto& pSurvey : m_arrSurveys) {
        if (pSurvey && pSurvey->m_nPointDisplay == 1) {
            m_primitives.SetSphereNormal(static_cast<float>(pSurvey->m_flPointSize),
                                         kStationSphereSlices, m_bShowWireFrame != 0);
            break;
        }
    }
    if (!m_bShowZones) {
        glDisable(GL_LIGHTING);
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    TurnAsCamera(nLightProjection, 0.0);
    SetupLighting();
    glPopMatrix();
}

void CExtOpenGl::SetupLighting()
{
    static const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    static const GLfloat position[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    static const GLfloat diffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    static const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_SMOOTH);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 100.0f);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}
