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
    unsigned Outcode(double x, double y, double z) const;
    // Of a sphere of radius r about the point.
    unsigned SphereOutcode(double x, double y, double z, double r) const;
    // A segment (or a sphere) gives no pixel when both ends lie beyond the
    // same side.
    static bool MaySee(unsigned nCode1, unsigned nCode2) { return (nCode1 & nCode2) == 0; }

private:
    // Each side as a plane in object coordinates: a point p lies beyond it
    // when a·p + d > tolerance. The planes of x and y sit beyond the
    // viewport by the margin; the tolerance grows with the point's size.
    struct Side {
        double a[3];
        double d;
        double dAbsSum;   // the sum of |a| and |d|, for the tolerance
        double dNormal;   // |a|, for spheres
    };
    Side m_sides[6] = {};
    bool m_bValid = false;
};
