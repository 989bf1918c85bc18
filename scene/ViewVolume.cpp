#include "scene/ViewVolume.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// OpenGL transforms in single precision: a few units in the last place of
// the largest term. A point must be beyond a side by far more than that.
constexpr double kRounding = 1e-4;

} // namespace

CViewVolume CViewVolume::FromCurrentGL(float fMarginPixels)
{
    CViewVolume v;
    GLdouble mv[16], pr[16];
    GLint vp[4] = {0, 0, 0, 0};
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] <= 0 || vp[3] <= 0)
        return v;   // nothing is known: everything may be seen

    // Rows of projection x modelview (column-major), from object
    // coordinates to clip coordinates.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += pr[k * 4 + r] * mv[c * 4 + k];
            v.m_m[r][c] = s;
        }

    // The margin in normalized device units, on each axis.
    const double dMargin = std::max(0.0f, fMarginPixels);
    v.m_k[0] = 1.0 + 2.0 * dMargin / vp[2];
    v.m_k[1] = 1.0 + 2.0 * dMargin / vp[3];
    v.m_k[2] = 1.0;
    double rowAbs[4] = {0.0, 0.0, 0.0, 0.0};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rowAbs[r] += std::fabs(v.m_m[r][c]);
    for (int a = 0; a < 3; ++a)
        v.m_tolerance[a] = kRounding * (rowAbs[a] + v.m_k[a] * rowAbs[3]);
    // Side 2a + b of axis a: beyond +a for b = 0, beyond -a for b = 1; as a
    // plane in object coordinates, its normal for spheres.
    for (int i = 0; i < 6; ++i) {
        const int a = i / 2;
        const double sign = i % 2 == 0 ? 1.0 : -1.0;
        double n2 = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double p = sign * v.m_m[a][c] - v.m_k[a] * v.m_m[3][c];
            n2 += p * p;
        }
        v.m_normal[i] = std::sqrt(n2);
    }
    v.m_bValid = true;
    return v;
}

unsigned CViewVolume::SphereOutcode(double x, double y, double z, double r) const
{
    if (!m_bValid)
        return 0;
    double c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = m_m[i][0] * x + m_m[i][1] * y + m_m[i][2] * z + m_m[i][3];
    const double dSize =
        std::max(std::max(std::fabs(x), std::fabs(y)), std::max(std::fabs(z), 1.0)) + r;
    unsigned nCode = 0;
    for (int a = 0; a < 3; ++a) {
        const double kw = m_k[a] * c[3];
        const double tol = dSize * m_tolerance[a];
        if (c[a] - kw > r * m_normal[2 * a] + tol)
            nCode |= 1u << (2 * a);
        if (-c[a] - kw > r * m_normal[2 * a + 1] + tol)
            nCode |= 1u << (2 * a + 1);
    }
    return nCode;
}
