// What the drawing primitives keep between calls so that a frame costs
// OpenGL little more than its geometry: one GLU quadric for the engine, each
// sphere tessellated once into a display list (per radius, slices and draw
// style, in each rendering context, for as long as frames draw it), and the
// line width set only when it changes (a width change ends the batch of
// lines OpenGL collects, so lines of one width travel together).
//
// A path's segments of one colour and width go in one GL_LINES primitive
// (Lines): each pair of points stays a segment of its own, so the pixels
// are those of one Line call per segment. They are not joined into a strip,
// which would move pixels where the segments meet.
//
// While a CCullScope lives, Line, Lines, Sphere and Spheres leave out what
// lies wholly outside the view volume, with a margin of pixels beyond the
// viewport for wide lines: OpenGL would clip it away entirely, so the
// picture is the same, but a path of a million stations of which a few
// are on screen costs OpenGL only those few. A primitive left out still
// sets the colour, normal and width it would have set, so that what is
// drawn after it is drawn as before.
//
// A path's spheres (Spheres) are also thinned in the scope, which lives
// for one path in one viewport: a sphere whose centre lies within 0.4 of a
// pixel (in every direction, depth too) of the last sphere of the same
// shape and colour drawn in the scope lands on the pixels that sphere
// covered, and is left out. Stations millimetres apart then cost what the
// path's pixels cost, not what its stations cost. A sphere of another
// shape or colour is never left out for that reason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class CGLRenderContext;
struct GLUquadric;

class CGLPrimitives {
public:
    CGLPrimitives() = default;
    ~CGLPrimitives();
    CGLPrimitives(const CGLPrimitives&) = delete;
    CGLPrimitives& operator=(const CGLPrimitives&) = delete;

    // A frame starts: the line width of the context is not known any more.
    void BeginFrame();
    // The spheres drawn since the frame began (not left out).
    std::size_t SpheresDrawn() const { return m_nSpheresDrawn; }

    // The sphere lists kept, in every rendering context.
    std::size_t SphereListCount() const;
    // pContext is about to be destroyed: what was kept for it goes (its
    // lists go with it).
    void ForgetContext(const CGLRenderContext* pContext);

    // One line segment; a width of 0 or less keeps the width in force.
    void Line(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
              float b, float fWidth);
    // Line segments in one primitive, one colour and width: vertices holds
    // x, y, z of the two ends of each segment in turn; a width of 0 or less
    // keeps the width in force.
    void Lines(const std::vector<float>& vertices, float r, float g, float b, float fWidth)
    {
        Lines(vertices.data(), vertices.size(), r, g, b, fWidth);
    }
    // The same from nFloats floats at pVertices.
    void Lines(const float* pVertices, std::size_t nFloats, float r, float g, float b,
               float fWidth);
    // A sphere at (x, y, z), slices and stacks nSlices, as lines or filled.
    void Sphere(float x, float y, float z, float r, float g, float b, float fRadius, int nSlices,
                bool bWireFrame);
    // The same sphere at nCount centres in turn (x, y, z each, the first at
    // pCentres, each nStride floats after the one before), thinned while a
    // CCullScope lives (above).
    void Spheres(const float* pCentres, std::size_t nStride, std::size_t nCount, float r, float g,
                 float b, float fRadius, int nSlices, bool bWireFrame);
    // Whether Spheres thins (on unless a test or benchmark compares the
    // picture with every sphere drawn).
    void SetSphereThinning(bool bThin) { m_bThinSpheres = bThin; }
    // The width of the lines that follow; 0 or less keeps the width in force.
    void SetWidth(float fWidth);
    // The normal that drawing such a sphere leaves current becomes the
    // current normal, as after a sphere drawn or left out; its list is kept
    // as a drawn sphere's is.
    void SetSphereNormal(float fRadius, int nSlices, bool bWireFrame);
    // True while a CCullScope lives and the line through the points (x, y,
    // z in turn) fWidth pixels wide (0: the width in force) lies wholly
    // outside the view volume: drawing it would give no pixel.
    bool LeftOut(const float* pPoints, int nPoints, float fWidth) const
    {
        return m_bCulling && Outside(pPoints, nPoints, 0.0, WidthInForce(fWidth));
    }

    // Culling against the matrices and viewport in force when the scope
    // starts; they must not change while it lives (balanced pushes and
    // pops, as Sphere's, are fine).
    class CCullScope {
    public:
        explicit CCullScope(CGLPrimitives& primitives);
        ~CCullScope();
        CCullScope(const CCullScope&) = delete;
        CCullScope& operator=(const CCullScope&) = delete;

    private:
        CGLPrimitives& m_primitives;
    };

private:
    // What culling compares with: the matrix from object to clip
    // coordinates (rows), the length of the x, y, z part of each row, the
    // viewport's size, and the widest line or point in force at the start.
    struct ViewVolume {
        std::array<std::array<double, 4>, 4> clip{};
        std::array<double, 4> norms{};
        double dWidth = 0.0;
        double dHeight = 0.0;
        float fWidthInForce = 1.0f;
        bool bDepthClamp = false;
    };
    // Whether beyond(k, sign, s), "outside the plane sign * clip[k] +
    // s * clip[w] >= 0", holds for one side of the view volume: x or y at
    // its plane and at that plane moved outwards by the margin of a line
    // fWidth pixels wide (s above 1), z at its plane unless depth is
    // clamped.
    template <class Beyond>
    static bool BeyondOnePlane(const ViewVolume& v, float fWidth, Beyond beyond);
    // True when every point (x, y, z in turn), grown into a ball of
    // dRadius, lies outside one plane of the view volume, that plane moved
    // outwards by a margin for a line fWidth pixels wide.
    bool Outside(const float* pPoints, int nPoints, double dRadius, float fWidth) const;
    // Lines through points of an axis-aligned box (corners lo and hi)
    // fWidth pixels wide: every one kept, every one left out (as Outside
    // would say of each), or not known without looking at each.
    enum class BoxSide { Kept, LeftOut, Mixed };
    BoxSide ClassifyBox(const float* lo, const float* hi, float fWidth) const;
    // fWidth where it is above 0, else the width in force.
    float WidthInForce(float fWidth) const;

    // What a sphere's display list is kept by: everything that tessellates
    // it (its centre and colour are set around the list).
    struct SphereKey {
        float fRadius = 0.0f;
        int nSlices = 0;   // slices and stacks
        bool bWireFrame = false;

        bool operator<(const SphereKey& other) const
        {
            return std::tie(fRadius, nSlices, bWireFrame) <
                   std::tie(other.fRadius, other.nSlices, other.bWireFrame);
        }
        bool operator==(const SphereKey& other) const
        {
            return std::tie(fRadius, nSlices, bWireFrame) ==
                   std::tie(other.fRadius, other.nSlices, other.bWireFrame);
        }
    };
    // A sphere's display list, the normal that drawing it leaves current
    // (its last vertex's), which a sphere left out sets instead, and the
    // last use of its context in which a sphere drew it.
    struct SphereList {
        unsigned list = 0;
        bool bNormalKnown = false;
        std::array<float, 3> normal{};
        std::uint64_t nLastUse = 0;
    };
    // What is kept per rendering context, found by the context current
    // (Current). Each time a frame or another context makes it current
    // again (a new use of it), the lists that context no longer knows (one
    // made anew where an old one was has none) are dropped, those no sphere
    // drew in its last use are deleted (the shapes of wells no longer shown,
    // of point sizes no longer set), and the width is forgotten: others may
    // have set it.
    struct Context {
        CGLRenderContext* pContext = nullptr;
        std::uint64_t nUse = 0;
        std::map<SphereKey, SphereList> sphereLists;
        // The line width in force, once this class set it.
        bool bWidthKnown = false;
        float fWidth = 1.0f;
        // Whether the context's OpenGL knows depth clamping (asked once).
        std::optional<bool> hasDepthClamp;
    };
    // Learns what drawing the list leaves current, drawing it once with
    // every buffer write masked.
    static void LearnNormal(SphereList& sphere);
    Context& Current();
    // A new use of ctx, current now: the lists it lost or no longer draws go.
    static void BeginUse(Context& ctx);
    // The kept list of a sphere in the current context, made when missing;
    // null when none can be made.
    SphereList* SphereListOf(const SphereKey& key);
    // The same, kept as drawn in this use of the context.
    SphereList* UseSphereList(float fRadius, int nSlices, bool bWireFrame);
    // The normal that drawing the list leaves becomes the current normal.
    static void LeaveNormalOf(SphereList& sphere);

    // The last sphere Spheres drew in the cull scope, and how near its
    // centre a sphere of its shape and colour lands on its pixels (the
    // squared distance, in the units of the centres).
    struct DrawnSphere {
        bool bAny = false;
        SphereKey key;
        std::array<float, 3> colour{};
        std::array<float, 3> centre{};
        double dSamePixels2 = 0.0;
    };
    // The squared distance from centre c within which a sphere lands within
    // kThinPixels of where one at c lands; 0 where the eye is too near.
    double SamePixelsDistance2(const float* c) const;

    std::vector<Context> m_contexts;
    Context* m_pCurrent = nullptr;
    // The quadric every sphere list is made with: one for the engine, its
    // draw style set for each list made.
    GLUquadric* m_pQuadric = nullptr;
    bool m_bCulling = false;
    bool m_bThinSpheres = true;
    std::size_t m_nSpheresDrawn = 0;
    DrawnSphere m_lastSphere;
    ViewVolume m_volume;
    std::vector<float> m_kept;   // the segments of Lines not left out
};
