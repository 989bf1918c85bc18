// What the drawing primitives keep between calls so that a frame costs
// OpenGL little more than its geometry: one GLU quadric for the engine, each
// sphere tessellated once into a display list (per radius, slices and draw
// style, in each rendering context), and the line width set only when it
// changes (a width change ends the batch of lines OpenGL collects, so lines
// of one width travel together).
//
// Each line segment stays a primitive of its own with its own colour, as
// the drawers give them: joining a path's segments into one primitive
// moves pixels (OpenGL clips per primitive, and a colour given once rounds
// differently from one given with each segment).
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
    // A sphere at (x, y, z), slices and stacks nSlices, as lines or filled.
    void Sphere(float x, float y, float z, float r, float g, float b, float fRadius, int nSlices,
                bool bWireFrame);

private:
    // What is kept per rendering context.
    struct Context {
        CGLRenderContext* pContext = nullptr;
        std::map<std::tuple<float, int, bool>, unsigned> sphereLists;
        bool bWidthKnown = false;
        float fWidth = 1.0f;
    };
    Context& Current();

    std::vector<Context> m_contexts;
    Context* m_pCurrent = nullptr;
    GLUquadric* m_pQuadric = nullptr;
};
