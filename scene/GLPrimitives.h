// What the drawing primitives keep between calls so that a frame costs
// OpenGL little more than its geometry: one GLU quadric for the engine, each
// sphere tessellated once into a display list (per radius, slices and draw
// style, in each rendering context), and the line width set only when it
// changes (a width change ends the batch of lines OpenGL collects, so lines
// of one width travel together).
//
// A path's segments of one colour and width go in one GL_LINES primitive
// (Lines): each pair of points stays a segment of its own, so the pixels
// are those of one Line call per segment. They are not joined into a strip,
// which would move pixels where the segments meet.
#pragma once

#include <map>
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

    // One line segment; a width of 0 or less keeps the width in force.
    void Line(float x1, float y1, float z1, float x2, float y2, float z2, float r, float g,
              float b, float fWidth);
    // Line segments in one primitive, one colour and width: vertices holds
    // x, y, z of the two ends of each segment in turn; a width of 0 or less
    // keeps the width in force.
    void Lines(const std::vector<float>& vertices, float r, float g, float b, float fWidth);
    // A sphere at (x, y, z), slices and stacks nSlices, as lines or filled;
    // its lines take the width in force.
    void Sphere(float x, float y, float z, float r, float g, float b, float fRadius, int nSlices,
                bool bWireFrame);
    // The width of the lines that follow; 0 or less keeps the width in force.
    void SetLineWidth(float fWidth);
    // A sphere left out (it lies beside the viewport) leaves the normal in
    // force that drawing it would have left: the last of its tessellation,
    // which lit lines drawn next are shaded with. False when that normal is
    // not known yet in this context (the sphere was never drawn in it): the
    // caller draws the sphere then.
    bool SphereLeftOut(float fRadius, int nSlices, bool bWireFrame);

private:
    // What is kept per rendering context.
    struct SphereList {
        unsigned list = 0;
        bool bNormalKnown = false;
        float normal[3] = {0.0f, 0.0f, 1.0f};   // the last normal it sets
    };
    struct Context {
        CGLRenderContext* pContext = nullptr;
        std::map<std::tuple<float, int, bool>, SphereList> sphereLists;
        bool bWidthKnown = false;
        float fWidth = 1.0f;
    };
    Context& Current();

    std::vector<Context> m_contexts;
    Context* m_pCurrent = nullptr;
    GLUquadric* m_pQuadric = nullptr;
};
