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
    double m[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += pr[k * 4 + r] * mv[c * 4 + k];
            m[r][c] = s;
        }

    // The margin in normalized device units, on each axis.
    const double dMargin = std::max(0.0f, fMarginPixels);
    const double kx = 1.0 + 2.0 * dMargin / vp[2];
    const double ky = 1.0 + 2.0 * dMargin / vp[3];
    // Beyond a side: x > kx w, -x > kx w, y > ky w, -y > ky w, z > w, -z > w.
    const double sign[6] = {1, -1, 1, -1, 1, -1};
    const int row[6] = {0, 0, 1, 1, 2, 2};
    const double k[6] = {kx, kx, ky, ky, 1.0, 1.0};
    for (int i = 0; i < 6; ++i) {
        Side& s = v.m_sides[i];
        double plane[4];
        for (int c = 0; c < 4; ++c)
            plane[c] = sign[i] * m[row[i]][c] - k[i] * m[3][c];
        s.a[0] = plane[0];
        s.a[1] = plane[1];
        s.a[2] = plane[2];
        s.d = plane[3];
        s.dNormal = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        // The terms OpenGL adds up for the row and for w, whatever their
        // signs.
        s.dAbsSum = 0.0;
        for (int c = 0; c < 4; ++c)
            s.dAbsSum += std::fabs(m[row[i]][c]) + k[i] * std::fabs(m[3][c]);
    }
    v.m_bValid = true;
    return v;
}

unsigned CViewVolume::Outcode(double x, double y, double z) const
{
    return SphereOutcode(x, y, z, 0.0);
}

unsigned CViewVolume::SphereOutcode(double x, double y, double z, double r) const
{
    if (!m_bValid)
        return 0;
    const double dSize = std::max({std::fabs(x), std::fabs(y), std::fabs(z), 1.0});
    unsigned nCode = 0;
    for (int i = 0; i < 6; ++i) {
        const Side& s = m_sides[i];
        const double f = s.a[0] * x + s.a[1] * y + s.a[2] * z + s.d;
        if (f > r * s.dNormal + kRounding * s.dAbsSum * (dSize + r))
            nCode |= 1u << i;
    }
    return nCode;
}
