// What of the scene can reach the viewport in force: a cheap test on the CPU
// that lets a drawer leave out what OpenGL would clip away whole, so that
// thousands of stations beside the picture cost no draw call. It only ever
// says "not seen" of geometry that gives no pixel: the viewport is widened by
// a margin (wide lines reach beyond the clipped segment by half their width),
// and a point counts as beyond a side only when it is beyond by more than
// the rounding of OpenGL's own single-precision transform.
//
// Taken from the matrices and viewport of the current context when a drawer
// starts; valid while they stay.
#pragma once

class CViewVolume {
public:
    // fMarginPixels: half the widest line the drawer draws, or more.
    static CViewVolume FromCurrentGL(float fMarginPixels);

    // The sides of the view volume a point lies surely beyond, one bit
    // each; 0 when it may be seen.
    unsigned Outcode(double x, double y, double z) const { return SphereOutcode(x, y, z, 0.0); }
    // Of a sphere of radius r about the point.
    unsigned SphereOutcode(double x, double y, double z, double r) const;
    // A segment (or a sphere) gives no pixel when both ends lie beyond the
    // same side.
    static bool MaySee(unsigned nCode1, unsigned nCode2) { return (nCode1 & nCode2) == 0; }

private:
    // The point in clip coordinates is m p; it lies beyond side i when
    // sign_i c_i - k_i w exceeds what the rounding of OpenGL's own
    // transform could make of it (kRounding times the size of the terms).
    // k is 1 plus the margin on x and y, 1 on z.
    double m_m[4][4] = {};
    double m_k[3] = {1.0, 1.0, 1.0};
    double m_tolerance[3] = {};  // per axis: the rounding per unit of point size
    double m_normal[6] = {};     // |a| of each side's plane, for spheres
    bool m_bValid = false;
};
