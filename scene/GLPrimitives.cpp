#include "scene/GLPrimitives.h"

#include "platform/gl/GLWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifndef GL_DEPTH_CLAMP
#define GL_DEPTH_CLAMP 0x864F
#endif

CGLPrimitives::~CGLPrimitives()
{
    // Display lists go with their contexts; the quadric is GLU's memory only.
    if (m_pQuadric)
        gluDeleteQuadric(m_pQuadric);
}

CGLPrimitives::Context& CGLPrimitives::Current()
{
    CGLRenderContext* pContext = GLGetCurrentContext();
    if (m_pCurrent && m_pCurrent->pContext == pContext)
        return *m_pCurrent;
    Context* pFound = nullptr;
    for (Context& c : m_contexts)
        if (c.pContext == pContext)
            pFound = &c;
    if (!pFound) {
        m_contexts.push_back(Context());
        pFound = &m_contexts.back();
        pFound->pContext = pContext;
    }
    BeginUse(*pFound);
    m_pCurrent = pFound;
    return *pFound;
}

void CGLPrimitives::BeginUse(Context& ctx)
{
    // Back in a context after a frame or after another context: one made
    // anew where an old one was has none of the old lists; a list no sphere
    // drew since the context was last taken up is no longer drawn; and the
    // width may have been set by others.
    const std::uint64_t nLast = ctx.nUse++;
    for (auto it = ctx.sphereLists.begin(); it != ctx.sphereLists.end();) {
        const SphereList& sphere = it->second;
        if (!glIsList(sphere.list)) {
            it = ctx.sphereLists.erase(it);
        } else if (sphere.nLastUse < nLast) {
            glDeleteLists(sphere.list, 1);
            it = ctx.sphereLists.erase(it);
        } else {
            ++it;
        }
    }
    ctx.bWidthKnown = false;
}

void CGLPrimitives::BeginFrame()
{
    m_pCurrent = nullptr;
    m_nSpheresDrawn = 0;
}

std::size_t CGLPrimitives::SphereListCount() const
{
    std::size_t n = 0;
    for (const Context& c : m_contexts)
        n += c.sphereLists.size();
    return n;
}

void CGLPrimitives::ForgetContext(const CGLRenderContext* pContext)
{
    m_pCurrent = nullptr;
    m_contexts.erase(std::remove_if(m_contexts.begin(), m_contexts.end(),
                                    [&](const Context& c) { return c.pContext == pContext; }),
                     m_contexts.end());
}

void CGLPrimitives::SetWidth(float fWidth)
{
    // A width of 0 or less is refused by OpenGL; the last width then stays.
    if (fWidth > 0.0f) {
        Context& ctx = Current();
        if (!ctx.bWidthKnown || ctx.fWidth != fWidth) {
            glLineWidth(fWidth);
            ctx.fWidth = fWidth;
            ctx.bWidthKnown = true;
        }
    }
}

CGLPrimitives::CCullScope::CCullScope(CGLPrimitives& primitives) : m_primitives(primitives)
{
    ViewVolume& v = primitives.m_volume;
    GLdouble model[16] = {}, projection[16] = {};
    GLint viewport[4] = {};
    GLfloat fLineWidth = 1.0f, fPointSize = 1.0f;
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_LINE_WIDTH, &fLineWidth);
    glGetFloatv(GL_POINT_SIZE, &fPointSize);
    // Matrices are column-major: element (row, column) is m[column * 4 + row].
    bool bFinite = true;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            double d = 0.0;
            for (int k = 0; k < 4; ++k)
                d += projection[k * 4 + row] * model[col * 4 + k];
            v.clip[row][col] = d;
            bFinite = bFinite && std::isfinite(d);
        }
        v.norms[row] = std::sqrt(v.clip[row][0] * v.clip[row][0] +
                                 v.clip[row][1] * v.clip[row][1] +
                                 v.clip[row][2] * v.clip[row][2]);
    }
    v.dWidth = viewport[2];
    v.dHeight = viewport[3];
    v.fWidthInForce = std::max(fLineWidth, fPointSize);
    // Depth clamping turns the near and far planes off; an OpenGL without
    // it would record an error for the question.
    Context& ctx = primitives.Current();
    if (!ctx.hasDepthClamp) {
        const auto* pszExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        ctx.hasDepthClamp = pszExtensions && std::strstr(pszExtensions, "_depth_clamp");
    }
    v.bDepthClamp = *ctx.hasDepthClamp && glIsEnabled(GL_DEPTH_CLAMP) == GL_TRUE;
    // Feedback and selection see every primitive as drawn; without a usable
    // viewport (no context) nothing is left out either.
    GLint nRenderMode = 0;
    glGetIntegerv(GL_RENDER_MODE, &nRenderMode);
    primitives.m_bCulling =
        nRenderMode == GL_RENDER && bFinite && v.dWidth > 0 && v.dHeight > 0;
    primitives.m_lastSphere = DrawnSphere();
}

CGLPrimitives::CCullScope::~CCullScope()
{
    m_primitives.m_bCulling = false;
    m_primitives.m_lastSphere = DrawnSphere();
}

template <class Beyond>
bool CGLPrimitives::BeyondOnePlane(const ViewVolume& v, float fWidth, Beyond beyond)
{
    // Wide lines may be drawn a little beyond the viewport (guard bands):
    // for x and y what is left out must also lie beyond a plane moved
    // outwards by half the width and a few pixels more.
    const double dMargin = 4.0 + 0.5 * std::max(fWidth, v.fWidthInForce);
    const double sx = 1.0 + 2.0 * dMargin / v.dWidth;
    const double sy = 1.0 + 2.0 * dMargin / v.dHeight;
    for (const double sign : {1.0, -1.0}) {
        if (beyond(0, sign, 1.0) && beyond(0, sign, sx))
            return true;
        if (beyond(1, sign, 1.0) && beyond(1, sign, sy))
            return true;
        if (!v.bDepthClamp && beyond(2, sign, 1.0))
            return true;
    }
    return false;
}

bool CGLPrimitives::Outside(const float* pPoints, int nPoints, double dRadius, float fWidth) const
{
    const ViewVolume& v = m_volume;
    double c[2][4];
    double dScale = 0.0;
    for (int j = 0; j < nPoints; ++j) {
        const float* p = pPoints + 3 * j;
        for (int row = 0; row < 4; ++row) {
            c[j][row] = v.clip[row][0] * p[0] + v.clip[row][1] * p[1] + v.clip[row][2] * p[2] +
                        v.clip[row][3];
            dScale += std::fabs(c[j][row]);
        }
    }
    // OpenGL works in single precision: what is nearly on a plane is kept.
    const double dTolerance =
        1e-5 * (dScale + dRadius * (v.norms[0] + v.norms[1] + v.norms[2] + v.norms[3])) + 1e-30;
    // Outside the plane sign * clip[k] + s * clip[w] >= 0 at every point.
    return BeyondOnePlane(v, fWidth, [&](int k, double sign, double s) {
        for (int j = 0; j < nPoints; ++j)
            if (sign * c[j][k] + s * c[j][3] + dRadius * (v.norms[k] + s * v.norms[3]) +
                    dTolerance >= 0.0)
                return false;
        return true;
    });
}

CGLPrimitives::BoxSide CGLPrimitives::ClassifyBox(const float* lo, const float* hi,
                                                  float fWidth) const
{
    const ViewVolume& v = m_volume;
    // Clip coordinates are affine in the point: over the box each row's
    // extremes lie at corners.
    double cMin[4], cMax[4], cAbs[4];
    for (int row = 0; row < 4; ++row) {
        const auto& m = v.clip[row];
        double dMin = m[3], dMax = m[3];
        for (int k = 0; k < 3; ++k) {
            const double a = m[k] * lo[k], b = m[k] * hi[k];
            dMin += std::min(a, b);
            dMax += std::max(a, b);
        }
        cMin[row] = dMin;
        cMax[row] = dMax;
        cAbs[row] = std::max(std::fabs(dMin), std::fabs(dMax));
    }
    // Every point inside the view volume: no line is left out.
    bool bInside = true;
    for (int k = 0; k < 3 && bInside; ++k) {
        if (k == 2 && v.bDepthClamp)
            break;
        // sign * c[k] + c[w] >= 0 over the box, for both signs, from each
        // row's extremes apart: stricter than corner by corner, still right.
        bInside = cMin[k] + cMin[3] >= 0.0 && -cMax[k] + cMin[3] >= 0.0;
    }
    if (bInside)
        return BoxSide::Kept;
    // Every point beyond one plane, with at least the tolerance Outside
    // allows any segment of the box (two points, each row at most cAbs).
    const double dTolerance = 2e-5 * (cAbs[0] + cAbs[1] + cAbs[2] + cAbs[3]) + 1e-30;
    // The largest of sign * c[k] + s * c[w] over the box, below -tolerance.
    const bool bLeftOut = BeyondOnePlane(v, fWidth, [&](int k, double sign, double s) {
        const double dLargest = (sign > 0.0 ? cMax[k] : -cMin[k]) + s * cMax[3];
        return dLargest + dTolerance < 0.0;
    });
    return bLeftOut ? BoxSide::LeftOut : BoxSide::Mixed;
}

float CGLPrimitives::WidthInForce(float fWidth) const
{
    if (fWidth > 0.0f)
        return fWidth;
    const Context* pCtx = m_pCurrent;
    return pCtx && pCtx->bWidthKnown ? pCtx->fWidth : m_volume.fWidthInForce;
}

void CGLPrimitives::Line(float x1, float y1, float z1, float x2, float y2, float z2, float r,
                         float g, float b, float fWidth)
{
    SetWidth(fWidth);
    glColor3f(r, g, b);
    const float ends[6] = {x1, y1, z1, x2, y2, z2};
    if (LeftOut(ends, 2, fWidth))
        return;
    glBegin(GL_LINES);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glEnd();
}

void CGLPrimitives::Lines(const float* pVertices, std::size_t nFloats, float r, float g, float b,
                          float fWidth)
{
    const std::size_t nSegments = nFloats / 6;
    if (nSegments == 0)
        return;
    SetWidth(fWidth);
    glColor3f(r, g, b);
    const float* pDrawn = pVertices;
    std::size_t nDrawn = nSegments;
    if (m_bCulling) {
        // The segments kept, copied in runs; none when every one is kept.
        m_kept.clear();
        std::size_t nRunStart = 0;
        bool bAnyLeftOut = false;
        const float fCullWidth = WidthInForce(fWidth);
        auto leaveOut = [&](std::size_t nFirst, std::size_t nEnd) {
            if (nFirst > nRunStart)
                m_kept.insert(m_kept.end(), pVertices + 6 * nRunStart, pVertices + 6 * nFirst);
            nRunStart = nEnd;
            bAnyLeftOut = true;
        };
        // A path's segments are tested a few dozen at a time by their
        // bounding box; only where the box crosses the view volume's edge
        // is each segment tested.
        constexpr std::size_t kChunk = 32;
        for (std::size_t nChunk = 0; nChunk < nSegments; nChunk += kChunk) {
            const std::size_t nEnd = std::min(nSegments, nChunk + kChunk);
            float lo[3] = {pVertices[6 * nChunk], pVertices[6 * nChunk + 1],
                           pVertices[6 * nChunk + 2]};
            float hi[3] = {lo[0], lo[1], lo[2]};
            for (std::size_t i = 6 * nChunk; i < 6 * nEnd; i += 3)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], pVertices[i + k]);
                    hi[k] = std::max(hi[k], pVertices[i + k]);
                }
            const BoxSide side = ClassifyBox(lo, hi, fCullWidth);
            if (side == BoxSide::Kept)
                continue;
            if (side == BoxSide::LeftOut) {
                leaveOut(nChunk, nEnd);
                continue;
            }
            for (std::size_t i = nChunk; i < nEnd; ++i)
                if (Outside(pVertices + 6 * i, 2, 0.0, fCullWidth))
                    leaveOut(i, i + 1);
        }
        if (bAnyLeftOut) {
            m_kept.insert(m_kept.end(), pVertices + 6 * nRunStart, pVertices + 6 * nSegments);
            pDrawn = m_kept.data();
            nDrawn = m_kept.size() / 6;
        }
    }
    if (nDrawn == 0)
        return;
    // From the array itself, not vertex by vertex: the same segments.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, pDrawn);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(nDrawn * 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CGLPrimitives::Sphere(float x, float y, float z, float r, float g, float b, float fRadius,
                           int nSlices, bool bWireFrame)
{
    // No normal is set here: the list gives every vertex its own and leaves
    // the last one current. (One set here made every sphere draw about a
    // third slower on Mesa.)
    glColor3f(r, g, b);
    SphereList* pSphere = UseSphereList(fRadius, nSlices, bWireFrame);
    if (!pSphere)
        return;
    if (m_bCulling) {
        const float centre[3] = {x, y, z};
        if (Outside(centre, 1, std::fabs(double(fRadius)), WidthInForce(0.0f))) {
            // Lit lines and polygons drawn next take the current normal.
            LeaveNormalOf(*pSphere);
            return;
        }
    }
    glPushMatrix();
    glTranslatef(x, y, z);
    glCallList(pSphere->list);
    glPopMatrix();
    ++m_nSpheresDrawn;
}

namespace {

// How far apart, in pixels and in every direction, two spheres may land and
// still cover the same pixels for the picture: rasterizing one shifted by
// less than half a pixel lights, but for a few pixels at the edges of the
// path, pixels its neighbours along the path light. (Half a pixel left about
// 1 % of a dense path's pixels different from every sphere drawn, 0.4 about
// 0.6 %; each sphere drawn costs a few hundred line segments.)
constexpr double kThinPixels = 0.4;

// Spheres are culled and thinned a few dozen at a time by the box around
// their centres, as Lines culls segments.
constexpr std::size_t kSphereChunk = 32;

} // namespace

double CGLPrimitives::SamePixelsDistance2(const float* c) const
{
    const ViewVolume& v = m_volume;
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = v.clip[row][0] * c[0] + v.clip[row][1] * c[1] + v.clip[row][2] * c[2] +
                    v.clip[row][3];
    const double w = clip[3];
    if (!(w > 0.0))
        return 0.0;
    // A step d moves x / w by at most |d| (|row x| + |x / w| |row w|) / w,
    // and the window by half the viewport's size times that; the depth (z)
    // is held to the same number of pixels a unit as x and y.
    double dPixelsPerUnit = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double dHalfSize = k == 1 ? v.dHeight / 2.0 : v.dWidth / 2.0;
        const double d =
            (v.norms[k] + std::fabs(clip[k] / w) * v.norms[3]) / w * dHalfSize;
        dPixelsPerUnit = std::max(dPixelsPerUnit, d);
    }
    if (!(dPixelsPerUnit > 0.0) || !std::isfinite(dPixelsPerUnit))
        return 0.0;
    const double dDistance = kThinPixels / dPixelsPerUnit;
    return dDistance * dDistance;
}

void CGLPrimitives::Spheres(const float* pCentres, std::size_t nStride, std::size_t nCount,
                            float r, float g, float b, float fRadius, int nSlices, bool bWireFrame)
{
    if (nCount == 0)
        return;
    glColor3f(r, g, b);
    SphereList* pSphere = UseSphereList(fRadius, nSlices, bWireFrame);
    if (!pSphere)
        return;
    const SphereList& sphere = *pSphere;
    SphereKey key;
    key.fRadius = fRadius;
    key.nSlices = nSlices;
    key.bWireFrame = bWireFrame;
    auto draw = [&](const float* c) {
        glPushMatrix();
        glTranslatef(c[0], c[1], c[2]);
        glCallList(sphere.list);
        glPopMatrix();
        ++m_nSpheresDrawn;
    };
    if (!m_bCulling) {
        for (std::size_t i = 0; i < nCount; ++i)
            draw(pCentres + i * nStride);
        return;
    }
    const std::array<float, 3> colour = {r, g, b};
    DrawnSphere& last = m_lastSphere;
    const bool bThin = m_bThinSpheres;
    const double dRadius = std::fabs(double(fRadius));
    const float fWidth = WidthInForce(0.0f);
    bool bLastDrawn = false;
    for (std::size_t nChunk = 0; nChunk < nCount; nChunk += kSphereChunk) {
        const std::size_t nEnd = std::min(nCount, nChunk + kSphereChunk);
        // The box of the chunk's spheres: their centres' box grown by the
        // radius.
        float lo[3], hi[3];
        for (int k = 0; k < 3; ++k)
            lo[k] = hi[k] = pCentres[nChunk * nStride + k];
        for (std::size_t i = nChunk + 1; i < nEnd; ++i)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], pCentres[i * nStride + k]);
                hi[k] = std::max(hi[k], pCentres[i * nStride + k]);
            }
        for (int k = 0; k < 3; ++k) {
            lo[k] = static_cast<float>(lo[k] - dRadius);
            hi[k] = static_cast<float>(hi[k] + dRadius);
        }
        const BoxSide side = ClassifyBox(lo, hi, fWidth);
        if (side == BoxSide::LeftOut) {
            bLastDrawn = false;
            continue;
        }
        for (std::size_t i = nChunk; i < nEnd; ++i) {
            const float* c = pCentres + i * nStride;
            bLastDrawn = false;
            if (bThin && last.bAny && last.key == key && last.colour == colour) {
                const double dx = double(c[0]) - last.centre[0];
                const double dy = double(c[1]) - last.centre[1];
                const double dz = double(c[2]) - last.centre[2];
                if (dx * dx + dy * dy + dz * dz < last.dSamePixels2)
                    continue;
            }
            if (side == BoxSide::Mixed && Outside(c, 1, dRadius, fWidth))
                continue;
            draw(c);
            bLastDrawn = true;
            last.bAny = true;
            last.key = key;
            last.colour = colour;
            last.centre = {c[0], c[1], c[2]};
            last.dSamePixels2 = SamePixelsDistance2(c);
        }
    }
    // Lit lines and polygons drawn next take the normal the last sphere
    // would have left.
    if (!bLastDrawn)
        LeaveNormalOf(*pSphere);
}

void CGLPrimitives::SetSphereNormal(float fRadius, int nSlices, bool bWireFrame)
{
    if (SphereList* pSphere = UseSphereList(fRadius, nSlices, bWireFrame))
        LeaveNormalOf(*pSphere);
}

CGLPrimitives::SphereList* CGLPrimitives::UseSphereList(float fRadius, int nSlices,
                                                        bool bWireFrame)
{
    SphereKey key;
    key.fRadius = fRadius;
    key.nSlices = nSlices;
    key.bWireFrame = bWireFrame;
    SphereList* pSphere = SphereListOf(key);
    if (pSphere)
        pSphere->nLastUse = m_pCurrent->nUse;
    return pSphere;
}

void CGLPrimitives::LeaveNormalOf(SphereList& sphere)
{
    if (!sphere.bNormalKnown)
        LearnNormal(sphere);
    glNormal3fv(sphere.normal.data());
}

CGLPrimitives::SphereList* CGLPrimitives::SphereListOf(const SphereKey& key)
{
    if (!m_pQuadric) {
        m_pQuadric = gluNewQuadric();
        if (!m_pQuadric)
            return nullptr;
        gluQuadricNormals(m_pQuadric, GLU_SMOOTH);
    }
    Context& ctx = Current();
    auto it = ctx.sphereLists.find(key);
    if (it != ctx.sphereLists.end())
        return &it->second;
    const GLuint list = glGenLists(1);
    if (list == 0)
        return nullptr;
    gluQuadricDrawStyle(m_pQuadric, key.bWireFrame ? GLU_LINE : GLU_FILL);
    glNewList(list, GL_COMPILE);
    gluSphere(m_pQuadric, key.fRadius, key.nSlices, key.nSlices);
    glEndList();
    SphereList sphere;
    sphere.list = list;
    return &ctx.sphereLists.emplace(key, sphere).first->second;
}

void CGLPrimitives::LearnNormal(SphereList& sphere)
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilMask(0);
    glCallList(sphere.list);
    glPopAttrib();
    glGetFloatv(GL_CURRENT_NORMAL, sphere.normal.data());
    sphere.bNormalKnown = true;
}
