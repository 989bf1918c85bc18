// Cameras: the camera table, projection and model-view matrices per mode,
// the scene centre and the quadrant tests.
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Used for every degree-to-radian conversion in the expected matrices; the comparison tolerance
// absorbs its rounding.
constexpr double kPi = 3.1415926535;

// Column-major 4x4, as OpenGL keeps it.
struct Mat {
    // Starts as identity, so Translate, the rotations and the projections set only the elements
    // that differ.
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Element (row, c) is m[c*4+row]; in r = a*b, b acts first on a column vector, so products read
// left to right in the order the GL calls multiply.
Mat operator*(const Mat& a, const Mat& b)
{
    Mat r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// The offset goes in the fourth column, elements 12 to 14, as glTranslate places it.
Mat Translate(double x, double y, double z)
{
    Mat t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

// Rotation about x laid out as glRotate(deg, 1, 0, 0) builds it: m[6] = sin is row 2 of column 1.
Mat RotateX(double deg)
{
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    Mat r;
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// Rotation about y as glRotate(deg, 0, 1, 0): m[2] = -sin and m[8] = sin.
Mat RotateY(double deg)
{
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    Mat r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

// The matrix glOrtho builds from left, right, bottom, top, near and far.
Mat Ortho(double l, double r, double b, double t, double n, double f)
{
    Mat o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

// The matrix gluPerspective builds: g is cot(fovy/2), since dividing fovy*pi by 360 halves the
// angle while converting it; m[11] = -1 and m[15] = 0 make w the negated eye z.
Mat Perspective(double fovy, double aspect, double n, double f)
{
    const double g = 1.0 / std::tan(fovy * kPi / 360.0);
    Mat p;
    p.m[0] = g / aspect;
    p.m[5] = g;
    p.m[10] = (f + n) / (n - f);
    p.m[11] = -1;
    p.m[14] = 2 * f * n / (n - f);
    p.m[15] = 0;
    return p;
}

// GL returns single-precision floats, so every comparison against these doubles needs a tolerance.
Mat Read(GLenum which)
{
    GLfloat f[16];
    glGetFloatv(which, f);
    Mat r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = f[i];
    return r;
}

// The tolerance scales with the size of each expected element: an expected -1000 allows 1000 *
// tol, while entries below 1 keep tol absolute.
void ExpectNear(const Mat& expected, const Mat& actual, double tol)
{
    for (int i = 0; i < 16; ++i) {
        const double scale = std::max(1.0, std::fabs(expected.m[i]));
        EXPECT_NEAR(expected.m[i], actual.m[i], tol * scale) << "element " << i;
    }
}

// A 100x100 offscreen scene with one survey, so SetupProjection has a current survey to centre on.
struct CameraScene : OffscreenScene {
    CameraScene() : OffscreenScene(100, 100)
    {
        pSurvey = engine.AddSurvey(nullptr, nullptr);
    }
    CGL_Surveys* pSurvey;
};

} // namespace

// A fresh engine: five rows, zoom 5000 in column 2, per-row heights in column 3, and zeros in
// columns 0, 1, 4, 5 and 6.
TEST(CameraTable, ConstructionValuesAndRowSelection)
{
    CExtOpenGl e;
    const float heights[5] = {0, 500, 100, 500, 500};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(5000.0f, e.m_spins[r][2]);
        EXPECT_EQ(heights[r], e.m_spins[r][3]);
        for (int c : {0, 1, 4, 5, 6})
            EXPECT_EQ(0.0f, e.m_spins[r][c]);
    }
    // Row r gets r + 1 in column 0, so GetSpin's result names the row chosen: mode 6 gives row 4,
    // 12 row 2, 14 row 3, 18 row 1, 16 row 0, and 0 and 5 fall back to row 0.
    for (int r = 0; r < 5; ++r)
        e.m_spins[r][0] = static_cast<float>(r + 1);
    EXPECT_EQ(5.0f, e.GetSpin(6, 0));
    EXPECT_EQ(3.0f, e.GetSpin(12, 0));
    EXPECT_EQ(4.0f, e.GetSpin(14, 0));
    EXPECT_EQ(2.0f, e.GetSpin(18, 0));
    EXPECT_EQ(1.0f, e.GetSpin(16, 0));
    EXPECT_EQ(1.0f, e.GetSpin(0, 0));
    EXPECT_EQ(1.0f, e.GetSpin(5, 0));
}

TEST(Camera, VerticalSectionYawAndOffsetFollowTheAzimuth)
{
    // The section is seen square-on with the azimuth to the right: the yaw
    // is the azimuth less 90 degrees, and the offset moves the camera along
    // the azimuth, for every azimuth.
    const struct { double az; float yaw; } cases[] = {
        {0, 270}, {30, 300}, {90, 0}, {135, 45}, {300, 210}, {359, 269}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.az);
        // A fresh scene for each azimuth, so nothing carries over between cases.
        CameraScene s;
        s.pSurvey->m_dblVertSectionPlane = c.az;
        s.pSurvey->m_dblOriginX = 10;
        s.pSurvey->m_dblStationX = 30;    // centre x 20
        s.pSurvey->m_dblOriginZ = -40;
        s.pSurvey->m_dblStationZ = 0;     // centre z -20
        s.engine.m_spins[2][4] = 100;     // offset
        s.engine.m_spins[2][3] = 250;     // height
        // Mode 12 reads row 2 of the camera table.
        s.engine.SetupProjection(100, 100, false, 12);
        EXPECT_FLOAT_EQ(c.yaw, s.engine.m_spins[2][0]);
        const double t = c.az * kPi / 180;
        // Yaw turn, then the centre (20, -20) pushed along the azimuth by the offset, then height
        // 250 down and 2 back. For az 90, sin is 1 and cos 0, so x moves by -120 and z by +20.
        const Mat expected = RotateY(c.yaw) *
                             Translate(-(std::sin(t) * 100 + 20), 0, -(-std::cos(t) * 100 - 20)) *
                             Translate(0, -250, -2);
        const Mat m = Read(GL_MODELVIEW_MATRIX);
        ExpectNear(expected, m, 1e-5);
        // A step along the azimuth runs to the right on the screen, and
        // keeps its length.
        auto eye = [&](double x, double z, int row) {
            // Eye-space coordinate (row 0 for x, 2 for z) of a point at height 0, from columns 0,
            // 2 and 3.
            return m.m[row] * x + m.m[row + 8] * z + m.m[row + 12];
        };
        const double dx = std::sin(t) * 100, dz = -std::cos(t) * 100;
        EXPECT_NEAR(100.0, eye(20 + dx, -20 + dz, 0) - eye(20, -20, 0), 1e-3);
        EXPECT_NEAR(0.0, eye(20 + dx, -20 + dz, 2) - eye(20, -20, 2), 1e-3);
        // Half-width of the ortho box: zoom 5000 / 20 = 250.
        const double a = 5000.0 / 20.0;
        ExpectNear(Ortho(-a, a, -a, a, -100000, 100000), Read(GL_PROJECTION_MATRIX), 1e-5);
    }
}

TEST(Camera, CrossSectionTurnsByTheAzimuth)
{
    CameraScene s;
    s.pSurvey->m_dblVertSectionPlane = 135;
    s.engine.m_spins[3][4] = 50;
    s.engine.m_spins[3][2] = 2000;
    // Mode 14 reads row 3; the 100x50 viewport has aspect 2.
    s.engine.SetupProjection(100, 50, false, 14);
    EXPECT_FLOAT_EQ(135.0f, s.engine.m_spins[3][0]);
    const double az = 135 * kPi / 180;
    // Yaw equals the azimuth, and the offset runs along (cos, sin) rather than the vertical
    // section's (sin, -cos); 500 is row 3's default height.
    const Mat expected = RotateY(135) *
                         Translate(-(std::cos(az) * 50), 0, -(std::sin(az) * 50)) *
                         Translate(0, -500, -2);
    ExpectNear(expected, Read(GL_MODELVIEW_MATRIX), 1e-5);
    // Zoom 2000 / 20 = 100, doubled for aspect 2 to a half-size of 200.
    const double a = 2000.0 / 20.0 * 2.0;   // aspect 2
    ExpectNear(Ortho(-a, a, -a, a, -100000, 100000), Read(GL_PROJECTION_MATRIX), 1e-5);
}

TEST(Camera, PlanViewLooksDownWithNorthUp)
{
    CameraScene s;
    s.pSurvey->m_dblStationX = 400;
    s.pSurvey->m_dblStationZ = -300;   // centre (200, -150)
    s.engine.m_spins[0][0] = 30;    // yaw
    s.engine.m_spins[0][1] = 10;    // pitch
    s.engine.m_spins[0][3] = 70;    // north-south shift
    s.engine.m_spins[0][4] = -40;   // east-west shift
    s.engine.m_spins[0][2] = 3000;
    s.engine.SetupProjection(100, 100, false, 16);
    // Look down with a 90 degree turn about x, then pitch, then yaw. The centre is shifted by
    // column 4 in x and column 3 in z: 200 - (-40) = 240 and -150 - 70 = -220. There is no height
    // term, only the look-at step of 2.
    const Mat expected = RotateX(90) * RotateX(10) * RotateY(30) *
                         Translate(-(200 - -40), 0, -(-150 - 70)) * Translate(0, 0, -2);
    ExpectNear(expected, Read(GL_MODELVIEW_MATRIX), 1e-5);
    const double a = 3000.0 / 20.0;
    ExpectNear(Ortho(-a, a, -a, a, -100000, 100000), Read(GL_PROJECTION_MATRIX), 1e-5);

    // Without turns, north (-z) is up on the screen and east to the right.
    s.engine.m_spins[0][0] = s.engine.m_spins[0][1] = 0;
    // With yaw, pitch and shifts at zero, only the look-down turn and the centring remain.
    s.engine.m_spins[0][3] = s.engine.m_spins[0][4] = 0;
    s.engine.SetupProjection(100, 100, false, 16);
    const Mat m = Read(GL_MODELVIEW_MATRIX);
    auto eye = [&](double x, double z, int row) {
        return m.m[row] * x + m.m[row + 8] * z + m.m[row + 12];
    };
    // A point 100 north of another lies 100 higher on the screen, and one
    // 100 east lies 100 to the right.
    EXPECT_NEAR(100.0, eye(200, -250, 1) - eye(200, -150, 1), 1e-3);
    EXPECT_NEAR(0.0, eye(200, -250, 0) - eye(200, -150, 0), 1e-3);
    EXPECT_NEAR(100.0, eye(300, -150, 0) - eye(200, -150, 0), 1e-3);
    // The centre sits in the middle, but for the look-at's shift of 2.
    EXPECT_NEAR(0.0, eye(200, -150, 0), 1e-3);
    EXPECT_NEAR(2.0, eye(200, -150, 1), 1e-3);
}

TEST(Camera, UserDefinedPerspective)
{
    CameraScene s;
    s.engine.m_spins[1][0] = 30;
    s.engine.m_spins[1][1] = 20;
    s.engine.m_spins[1][2] = 4000;
    s.engine.m_spins[1][3] = 600;
    s.engine.m_spins[1][5] = 10;
    s.engine.m_spins[1][6] = -20;
    // Perspective with mode 18 reads row 1; the 80x80 viewport has aspect 1.
    s.engine.SetupProjection(80, 80, true, 18);
    // 60 degree field, near 1 and far 50000 for this scene.
    ExpectNear(Perspective(60, 1, 1, 50000), Read(GL_PROJECTION_MATRIX), 1e-5);
    // The eye moves back by zoom 4000 and down by height 600, after pitch 20 and yaw 30. It turns
    // about the centre (0, 0) moved by columns 5 and 6, to x 10 and z -20.
    const Mat expected = Translate(0, -600, -4000) * RotateX(20) * RotateY(30) *
                         Translate(-10, 0, 20);
    ExpectNear(expected, Read(GL_MODELVIEW_MATRIX), 1e-5);
}

TEST(Camera, SceneCentreWeighsLaterSurveysMore)
{
    CameraScene s;
    s.pSurvey->m_dblStationX = 400;
    s.pSurvey->m_dblStationZ = -300;
    // One survey: the midpoint of its start and end.
    s.engine.m_spins[1][2] = 1000;
    s.engine.m_spins[1][3] = 0;
    // Height 0 leaves only the zoom and the centre: m[12] = -200, and m[14] = -1000 - (-150).
    s.engine.SetupProjection(10, 10, true, 18);
    Mat m = Read(GL_MODELVIEW_MATRIX);
    EXPECT_NEAR(-200.0, m.m[12], 1e-3);
    EXPECT_NEAR(-1000.0 + 150.0, m.m[14], 1e-3);

    // Three surveys: c0/4 + c1/4 + c2/2.
    CGL_Surveys* p1 = s.engine.AddSurvey(nullptr, nullptr);
    // Origin and station both at x 1000 put this survey's midpoint at (1000, 0).
    p1->m_dblOriginX = 1000;
    p1->m_dblStationX = 1000;   // c1 = (1000, 0)
    CGL_Surveys* p2 = s.engine.AddSurvey(nullptr, nullptr);
    p2->m_dblStationZ = 800;    // c2 = (0, 400)
    // Weights 1/4, 1/4 and 1/2: x = 200/4 + 1000/4 + 0 = 300, and z = -150/4 + 0 + 400/2 = 162.5.
    s.engine.SetupProjection(10, 10, true, 18);
    m = Read(GL_MODELVIEW_MATRIX);
    EXPECT_NEAR(-(200.0 / 4 + 1000.0 / 4), m.m[12], 1e-3);
    EXPECT_NEAR(-1000.0 - (-150.0 / 4 + 400.0 / 2), m.m[14], 1e-3);
}

TEST(Camera, NoMatricesWithoutACurrentSurvey)
{
    OffscreenScene s(10, 10);
    // A marker translation: m[12] would no longer be 1 if SetupProjection touched the model-view
    // matrix.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    s.engine.SetupProjection(10, 10, false, 16);   // no survey at all
    EXPECT_FLOAT_EQ(1.0f, Read(GL_MODELVIEW_MATRIX).m[12]);
    s.engine.AddSurvey(nullptr, nullptr);
    // Index 1 with one survey is out of range and must act as no survey.
    s.engine.m_nCurrentSurvey = 1;   // past the end
    s.engine.SetupProjection(10, 10, false, 16);
    EXPECT_FLOAT_EQ(1.0f, Read(GL_MODELVIEW_MATRIX).m[12]);
}

TEST(Camera, ZoomZeroStillGivesAUsableProjection)
{
    for (int mode : {12, 14, 16}) {
        SCOPED_TRACE(mode);
        CameraScene s;
        // Zoom 0 in the plan, vertical and cross rows, where a box of zero size would divide by
        // zero.
        s.engine.m_spins[0][2] = s.engine.m_spins[2][2] = s.engine.m_spins[3][2] = 0;
        // Clears errors left by earlier GL calls, so the check below sees only this call's.
        while (glGetError() != GL_NO_ERROR) {
        }
        s.engine.SetupProjection(100, 100, false, mode);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
        // m[0] = m[5] = 20 means a half-width of 1/20, the box a zoom of 1 gives.
        const Mat p = Read(GL_PROJECTION_MATRIX);
        // A box of the smallest picture size, not a refused one.
        EXPECT_NEAR(20.0, p.m[0], 1e-4);
        EXPECT_NEAR(20.0, p.m[5], 1e-4);
    }
    // A negative zoom mirrors the picture, as the wheel allows.
    CameraScene s;
    // Zoom -120 gives a half-width of -6, so m[0] = 2 / -12 = -20/120: mirrored but finite.
    s.engine.m_spins[0][2] = -120;
    s.engine.SetupProjection(100, 100, false, 16);
    EXPECT_NEAR(-20.0 / 120.0, Read(GL_PROJECTION_MATRIX).m[0], 1e-6);
}

TEST(Camera, PerspectiveZoomZeroKeepsAFiniteCamera)
{
    CameraScene s;
    s.engine.m_spins[1][2] = 0;
    // Zoom 0 would put the eye on the point it turns about; every element must stay finite.
    s.engine.SetupProjection(100, 100, true, 18);
    const Mat m = Read(GL_MODELVIEW_MATRIX);
    for (double v : m.m)
        EXPECT_TRUE(std::isfinite(v));
    // The eye sits at the turning point looking north.
    ExpectNear(Translate(0, -500, 0), m, 1e-5);

    // The same check for the fly view's row 4.
    s.engine.m_spins[4][2] = 0;
    s.engine.RenderFlyView();
    for (double v : Read(GL_PROJECTION_MATRIX).m)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(Camera, FlyViewCameraAndWholeWindowViewport)
{
    // 120x60: the fly view sets the viewport to the whole window, with aspect 2.
    OffscreenScene s(120, 60);
    CGL_Surveys* p = s.engine.AddSurvey(nullptr, nullptr);
    p->m_dblStationX = 100;   // centre (50, 0)
    s.engine.m_spins[4][0] = 15;
    s.engine.m_spins[4][1] = 5;
    s.engine.m_spins[4][2] = 2500;
    s.engine.m_spins[4][3] = 300;
    s.engine.m_spins[4][5] = 7;
    s.engine.m_spins[4][6] = 9;
    s.engine.RenderFlyView();
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(120, vp[2]);
    EXPECT_EQ(60, vp[3]);
    // The fly view uses a 90 degree field and near 0.01.
    ExpectNear(Perspective(90, 2, 0.01, 50000), Read(GL_PROJECTION_MATRIX), 1e-5);
    // Column 5 (7) plus the centre x 50 gives 57, and column 6 gives z 9.
    const Mat expected = Translate(0, -300, -2500) * RotateX(5) * RotateY(15) *
                         Translate(-(7 + 50), 0, -9);
    ExpectNear(expected, Read(GL_MODELVIEW_MATRIX), 1e-5);
}

// The camera heights are kept for the unstretched scene: at the vertical
// scale 5 each camera looks at the depth it looked at (height h stands at
// (h - 20) x 5 + 20), and the perspective far plane reaches past the
// stretched scene (a 10,000 m datum: 50,000 units tall).
TEST(Camera, HeightsAndFarPlaneFollowTheVerticalScale)
{
    OffscreenScene s(100, 100);
    s.engine.AddSurvey(nullptr, nullptr);
    s.engine.m_fMaxTVD = 10000.0f;
    s.engine.m_dblVscale = 5.0;
    s.engine.m_spins[1][2] = 4000;
    s.engine.m_spins[1][3] = 600;
    // Height 600 stands at (600 - 20) * 5 + 20 = 2920; the far plane is zoom + height + 50000 +
    // 100.
    s.engine.SetupProjection(100, 100, true, 18);
    const double dFar = 4000 + 2920 + 50000 + 100;
    ExpectNear(Perspective(60, 1, 1, dFar), Read(GL_PROJECTION_MATRIX), 1e-5);
    ExpectNear(Translate(0, -2920, -4000), Read(GL_MODELVIEW_MATRIX), 1e-5);

    // Row 2 height 100 becomes (100 - 20) * 5 + 20 = 420 downward.
    s.engine.m_spins[2][3] = 100;
    s.engine.SetupProjection(100, 100, false, 12);
    EXPECT_NEAR(-(80 * 5 + 20), Read(GL_MODELVIEW_MATRIX).m[13], 1e-3);

    s.engine.m_spins[4][2] = 2500;
    s.engine.m_spins[4][3] = 300;
    // Fly height 300 becomes (300 - 20) * 5 + 20 = 1420.
    s.engine.RenderFlyView();
    ExpectNear(Perspective(90, 1, 0.01, 2500 + 1420 + 50000 + 100),
               Read(GL_PROJECTION_MATRIX), 1e-5);
    ExpectNear(Translate(0, -1420, -2500), Read(GL_MODELVIEW_MATRIX), 1e-5);
}

// --- quadrant tests ---

TEST(Quadrants, ScreenAndMouseQuadrantsOfTheSquare)
{
    // Window size, client point, and the expected screen and mouse results.
    struct Case {
        int w, h;
        POINT pt;
        int screen;
        int mouse;
    };
    // The square is the largest one that fits, at the left and at the bottom. Screen quadrants
    // give 16, 18, 12 or 14 for top-left, top-right, bottom-left and bottom-right, and 16 outside.
    // Mouse quadrants give 1 to 4 in the same order, and 100 outside.
    const Case cases[] = {
        {100, 100, {49, 10}, 16, 1},
        {100, 100, {50, 10}, 18, 2},
        {100, 100, {10, 50}, 12, 3},
        {100, 100, {50, 50}, 14, 4},
        {100, 100, {99, 99}, 14, 4},
        {101, 101, {50, 10}, 16, 1},    // the middle column: left wins
        {101, 101, {50, 60}, 12, 3},
        {150, 100, {120, 10}, 16, 100}, // right of the square
        {100, 150, {10, 10}, 16, 100},  // above the square
        {100, 150, {10, 60}, 16, 1},    // the square sits at the bottom
        {100, 150, {60, 149}, 14, 4},
        {100, 100, {100, 10}, 16, 100}, // right edge excluded
        {100, 100, {-1, 10}, 16, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " (" << c.pt.x << ", " << c.pt.y
                                        << ")");
        // The screen origin is moved, so the screen quadrant must convert to client coordinates
        // while m_ptMouse is already in them.
        COffscreenGLWindow wnd(c.w, c.h);
        wnd.SetScreenOrigin(300, 200);
        CExtOpenGl e;
        e.m_pView = &wnd;
        const POINT screen{c.pt.x + 300, c.pt.y + 200};
        EXPECT_EQ(c.screen, e.GetScreenQuadrant(screen));
        e.m_ptMouse = c.pt;
        EXPECT_EQ(c.mouse, e.GetMouseQuadrant());
    }
}

// GetMouseQuadrant leaves its square in m_rcSquare: for 150x100, the left 100x100.
TEST(Quadrants, SquareIsKeptInScratchRectangle)
{
    COffscreenGLWindow wnd(150, 100);
    CExtOpenGl e;
    e.m_pView = &wnd;
    e.GetMouseQuadrant();
    EXPECT_EQ(0, e.m_rcSquare.left);
    EXPECT_EQ(0, e.m_rcSquare.top);
    EXPECT_EQ(100, e.m_rcSquare.right);
    EXPECT_EQ(100, e.m_rcSquare.bottom);
}
