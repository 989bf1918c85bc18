/*
 * Records what a frame draws, so it can be compared or replayed. Each wrapped GL, GLU or GLUT call
 * reaches a __wrap_ function here, which notes the call in one shared CaptureState and then
 * forwards it to the matching __real_ function, so drawing itself is unchanged. Between
 * CCapturedFrame::Begin and End, line primitives, wire-frame spheres (directly or through display
 * lists) and bitmap texts become eye-space segments and window-placed texts, grouped into passes
 * by viewport, scissor, depth test and projection. Anything not understood is counted in
 * m_nUncaptured. Draw replays a captured frame.
 */
#include "bench/FrameCapture.h"

#include "platform/gl/GLWindow.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

// The real GL entry points behind the wrapped names.
extern "C" {
// Each __real_ name reaches the library function itself; the wrappers below call it after or
// before recording.
void __real_glBegin(GLenum mode);
void __real_glEnd();
void __real_glVertex2i(GLint x, GLint y);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void __real_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void __real_glColor3d(GLdouble r, GLdouble g, GLdouble b);
void __real_glColor3ub(GLubyte r, GLubyte g, GLubyte b);
void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a);
void __real_glRasterPos3f(GLfloat x, GLfloat y, GLfloat z);
void __real_glRasterPos3d(GLdouble x, GLdouble y, GLdouble z);
void __real_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __real_glNewList(GLuint list, GLenum mode);
void __real_glEndList();
void __real_glCallList(GLuint list);
void __real_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* ptr);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks);
void __real_gluQuadricDrawStyle(GLUquadric* quad, GLenum draw);
void __real_glutBitmapCharacter(void* font, int character);
}

namespace {

// A position as passed to GL, in object coordinates, with the colour current when it was added.
struct Vertex {
    float x, y, z;
    float r, g, b;
};

// The gluSphere arguments plus the quadric's draw style at the time of the call, enough to rebuild
// its wire lines.
struct SphereSpec {
    double radius;
    int slices, stacks;
    GLenum style;
};

struct CaptureState {
    bool bOn = false;
    CCapturedFrame frame;
    // Kept even while capture is off, so a colour set before Begin still colours the first
    // captured vertices.
    float colour[3] = {1, 1, 1};
    GLenum mode = 0;
    bool bInPrimitive = false;
    std::vector<Vertex> vertices;
    // Filled whether or not capture is on, since quadrics are usually styled once, long before a
    // frame.
    std::map<GLUquadric*, GLenum> styles;
    // The display list being compiled, 0 outside glNewList/glEndList.
    GLuint compiling = 0;
    GLenum compileMode = 0;
    // Spheres per display list, kept across captures so a list compiled before Begin can be
    // replayed during one.
    std::map<GLuint, std::vector<SphereSpec>> lists;
    // The client vertex array.
    GLint arraySize = 0;
    GLenum arrayType = 0;
    GLsizei arrayStride = 0;
    const void* arrayPointer = nullptr;
    // The text that glutBitmapCharacter appends to; null when no valid raster position opened one.
    CCapturedFrame::Pass::Text* pText = nullptr;
};

CaptureState& State()
{
    // A function-local static is built on first use, whichever wrapper runs first.
    static CaptureState state;
    return state;
}

// Applies a column-major 4x4 matrix (GL's layout) to the point with w = 1 and drops w; with m[12]
// = 5 and otherwise identity, (1, 2, 3) becomes (6, 2, 3).
void Transform(const float* m, float x, float y, float z, float* out)
{
    out[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
    out[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
    out[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
}

// The pass of the GL state now in force (a new one when it changed).
CCapturedFrame::Pass& CurrentPass()
{
    CCapturedFrame::Pass p;
    glGetIntegerv(GL_VIEWPORT, p.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, p.scissor);
    p.bScissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    p.bDepthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glGetFloatv(GL_PROJECTION_MATRIX, p.projection);
    auto& passes = State().frame.m_passes;
    // Only the last pass is compared, so returning to an earlier state opens a new pass rather
    // than reusing the old one.
    if (!passes.empty()) {
        const auto& last = passes.back();
        if (std::memcmp(last.viewport, p.viewport, sizeof p.viewport) == 0 &&
            std::memcmp(last.scissor, p.scissor, sizeof p.scissor) == 0 &&
            last.bScissor == p.bScissor && last.bDepthTest == p.bDepthTest &&
            std::memcmp(last.projection, p.projection, sizeof p.projection) == 0)
            return passes.back();
    }
    passes.push_back(p);
    // Characters drawn after a pass change no longer go to the previous pass's text.
    State().pText = nullptr;
    return passes.back();
}

// Line segments of a primitive, placed in eye coordinates.
void EmitLines(GLenum mode, const std::vector<Vertex>& v)
{
    CaptureState& st = State();
    std::vector<std::pair<size_t, size_t>> segments;
    // GL_LINES pairs vertices, so 5 vertices give (0,1) and (2,3) and the odd one is dropped; a
    // strip of 4 gives three segments, and a loop adds (3,0).
    if (mode == GL_LINES) {
        for (size_t i = 0; i + 1 < v.size(); i += 2)
            segments.push_back({i, i + 1});
    } else if (mode == GL_LINE_STRIP || mode == GL_LINE_LOOP) {
        for (size_t i = 0; i + 1 < v.size(); ++i)
            segments.push_back({i, i + 1});
        if (mode == GL_LINE_LOOP && v.size() > 2)
            segments.push_back({v.size() - 1, 0});
    } else {
        // Triangles, points and other modes are not turned into lines, only counted.
        ++st.frame.m_nUncaptured;
        return;
    }
    if (segments.empty())
        return;
    // Read after the primitive ended, so the modelview and width are those in force at glEnd.
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    float width = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    CCapturedFrame::Pass& pass = CurrentPass();
    for (const auto& s : segments) {
        const Vertex& a = v[s.first];
        const Vertex& b = v[s.second];
        // Segments are grouped by width and the colour of their second vertex, so a segment
        // between two colours takes its end's colour.
        auto& out = pass.lines[{width, b.r, b.g, b.b}];
        float p[3];
        Transform(modelview, a.x, a.y, a.z, p);
        out.insert(out.end(), p, p + 3);
        Transform(modelview, b.x, b.y, b.z, p);
        out.insert(out.end(), p, p + 3);
        ++st.frame.m_nSegments;
    }
}

void AddVertex(float x, float y, float z)
{
    CaptureState& st = State();
    // Only vertices inside glBegin/glEnd during a capture are kept; glDrawArrays builds its own
    // list.
    if (st.bOn && st.bInPrimitive)
        st.vertices.push_back({x, y, z, st.colour[0], st.colour[1], st.colour[2]});
}

void SetColour(float r, float g, float b)
{
    CaptureState& st = State();
    st.colour[0] = r;
    st.colour[1] = g;
    st.colour[2] = b;
}

// The lines GLU draws for a wire-frame sphere (latitude strips, then
// longitude strips), in the current colour and modelview.
void EmitSphere(const SphereSpec& s)
{
    CaptureState& st = State();
    // Filled and point spheres are not rebuilt as lines, only counted.
    if (s.style != GLU_LINE && s.style != GLU_SILHOUETTE) {
        ++st.frame.m_nUncaptured;
        return;
    }
    const double pi = 3.14159265358979323846;
    const int slices = s.slices, stacks = s.stacks;
    std::vector<double> sinA(slices + 1), cosA(slices + 1), sinB(stacks + 1), cosB(stacks + 1);
    for (int i = 0; i < slices; ++i) {
        sinA[i] = std::sin(2 * pi * i / slices);
        cosA[i] = std::cos(2 * pi * i / slices);
    }
    for (int j = 0; j <= stacks; ++j) {
        sinB[j] = s.radius * std::sin(pi * j / stacks);
        cosB[j] = s.radius * std::cos(pi * j / stacks);
    }
    // Poles and the seam are set exactly, so the strips meet without rounding gaps; sin(pi) alone
    // is not exactly 0.
    sinB[0] = 0;
    sinB[stacks] = 0;
    sinA[slices] = sinA[0];
    cosA[slices] = cosA[0];
    std::vector<Vertex> strip;
    auto vertex = [&](double x, double y, double z) {
        strip.push_back({float(x), float(y), float(z), st.colour[0], st.colour[1], st.colour[2]});
    };
    // Latitude rings skip the poles, then meridians run pole to pole; slices 4, stacks 2 give one
    // equator ring of 4 segments and four meridians of 2, 12 segments in all.
    for (int j = 1; j < stacks; ++j) {
        strip.clear();
        for (int i = 0; i <= slices; ++i)
            vertex(sinB[j] * sinA[i], sinB[j] * cosA[i], cosB[j]);
        EmitLines(GL_LINE_STRIP, strip);
    }
    for (int i = 0; i < slices; ++i) {
        strip.clear();
        for (int j = 0; j <= stacks; ++j)
            vertex(sinA[i] * sinB[j], cosA[i] * sinB[j], cosB[j]);
        EmitLines(GL_LINE_STRIP, strip);
    }
}

} // namespace

extern "C" {

void __wrap_glBegin(GLenum mode)
{
    CaptureState& st = State();
    // Collection starts afresh at each glBegin; with capture off nothing is gathered.
    if (st.bOn) {
        st.mode = mode;
        st.bInPrimitive = true;
        st.vertices.clear();
    }
    __real_glBegin(mode);
}

void __wrap_glEnd()
{
    // The real glEnd comes first, as GL state queries in EmitLines are not allowed between glBegin
    // and glEnd.
    __real_glEnd();
    CaptureState& st = State();
    if (st.bOn && st.bInPrimitive) {
        st.bInPrimitive = false;
        // A primitive compiled into a list is not drawn now and its content is not remembered;
        // with GL_COMPILE_AND_EXECUTE it is emitted as drawn.
        if (st.compiling && st.compileMode == GL_COMPILE)
            ++st.frame.m_nUncaptured;   // only spheres are known inside lists
        else
            EmitLines(st.mode, st.vertices);
    }
}

void __wrap_glVertex2i(GLint x, GLint y)
{
    AddVertex(float(x), float(y), 0.0f);
    __real_glVertex2i(x, y);
}

void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    AddVertex(x, y, z);
    __real_glVertex3f(x, y, z);
}

void __wrap_glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    AddVertex(float(x), float(y), float(z));
    __real_glVertex3d(x, y, z);
}

void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    SetColour(r, g, b);
    __real_glColor3f(r, g, b);
}

void __wrap_glColor3d(GLdouble r, GLdouble g, GLdouble b)
{
    SetColour(float(r), float(g), float(b));
    __real_glColor3d(r, g, b);
}

void __wrap_glColor3ub(GLubyte r, GLubyte g, GLubyte b)
{
    // Bytes scale to 0..1: 255 gives 1.0, 128 about 0.502.
    SetColour(r / 255.0f, g / 255.0f, b / 255.0f);
    __real_glColor3ub(r, g, b);
}

void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    SetColour(r, g, b);
    __real_glColor4f(r, g, b, a);
}

void __wrap_glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a)
{
    SetColour(float(r), float(g), float(b));
    __real_glColor4d(r, g, b, a);
}

static void StartText()
{
    CaptureState& st = State();
    // Every raster position call opens a new text at the window position and colour GL computed
    // for it; a clipped, invalid position leaves pText null so its characters are dropped.
    st.pText = nullptr;
    if (!st.bOn)
        return;
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid)
        return;
    float pos[4], colour[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    CCapturedFrame::Pass& pass = CurrentPass();
    // pFont stays null until a character arrives, and Draw skips texts without one.
    pass.texts.push_back({pos[0], pos[1], pos[2], colour[0], colour[1], colour[2], nullptr, ""});
    st.pText = &pass.texts.back();
    ++st.frame.m_nTexts;
}

void __wrap_glRasterPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    // The real call comes first so the queried raster position is the new one.
    __real_glRasterPos3f(x, y, z);
    StartText();
}

void __wrap_glRasterPos3d(GLdouble x, GLdouble y, GLdouble z)
{
    __real_glRasterPos3d(x, y, z);
    StartText();
}

void __wrap_glutBitmapCharacter(void* font, int character)
{
    CaptureState& st = State();
    if (st.bOn && st.pText) {
        st.pText->pFont = font;
        // Stored as char; Draw casts back through unsigned char, so codes 0 to 255 come out
        // unchanged.
        st.pText->chars += static_cast<char>(character);
    }
    __real_glutBitmapCharacter(font, character);
}

void __wrap_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    CaptureState& st = State();
    if (st.bOn) {
        st.frame.m_clearColour[0] = r;
        st.frame.m_clearColour[1] = g;
        st.frame.m_clearColour[2] = b;
        st.frame.m_clearColour[3] = a;
    }
    __real_glClearColor(r, g, b, a);
}

void __wrap_gluQuadricDrawStyle(GLUquadric* quad, GLenum draw)
{
    State().styles[quad] = draw;
    __real_gluQuadricDrawStyle(quad, draw);
}

void __wrap_gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks)
{
    CaptureState& st = State();
    const auto it = st.styles.find(quad);
    // A quadric never given a style is taken as GLU_FILL, GLU's default draw style.
    const SphereSpec spec{radius, slices, stacks,
                          it == st.styles.end() ? GLenum(GLU_FILL) : it->second};
    // A list made before the capture is drawn during it.
    if (st.compiling)
        st.lists[st.compiling].push_back(spec);
    // Inside a GL_COMPILE list the sphere is only remembered; it is emitted when the list is
    // called.
    if (st.bOn && (!st.compiling || st.compileMode == GL_COMPILE_AND_EXECUTE))
        EmitSphere(spec);
    __real_gluSphere(quad, radius, slices, stacks);
}

void __wrap_glNewList(GLuint list, GLenum mode)
{
    CaptureState& st = State();
    st.compiling = list;
    st.compileMode = mode;
    // A recompiled list holds only its new spheres.
    st.lists[list].clear();
    __real_glNewList(list, mode);
}

void __wrap_glEndList()
{
    State().compiling = 0;
    __real_glEndList();
}

void __wrap_glCallList(GLuint list)
{
    CaptureState& st = State();
    if (st.bOn) {
        const auto it = st.lists.find(list);
        // A list never compiled is counted; one compiled without spheres adds nothing.
        if (it == st.lists.end())
            ++st.frame.m_nUncaptured;
        else
            for (const SphereSpec& spec : it->second)
                EmitSphere(spec);
    }
    __real_glCallList(list);
}

void __wrap_glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* ptr)
{
    CaptureState& st = State();
    // Kept with capture off too, so an array set before Begin can be read by a later glDrawArrays.
    st.arraySize = size;
    st.arrayType = type;
    st.arrayStride = stride;
    st.arrayPointer = ptr;
    __real_glVertexPointer(size, type, stride, ptr);
}

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    CaptureState& st = State();
    if (st.bOn) {
        // Only float arrays of at least 2 components are read; a 2-component array gets z = 0.
        if (st.arrayType != GL_FLOAT || st.arraySize < 2) {
            ++st.frame.m_nUncaptured;
        } else {
            // Stride 0 means tightly packed: 3 floats give 12 bytes, so vertex 2 starts at byte
            // 24.
            const GLsizei stride = st.arrayStride ? st.arrayStride : st.arraySize * GLsizei(sizeof(float));
            std::vector<Vertex> v;
            for (GLint i = first; i < first + count; ++i) {
                const auto* p = reinterpret_cast<const float*>(
                    static_cast<const char*>(st.arrayPointer) + size_t(i) * size_t(stride));
                // Each vertex takes the colour current at the draw call.
                v.push_back({p[0], p[1], st.arraySize > 2 ? p[2] : 0.0f, st.colour[0], st.colour[1],
                             st.colour[2]});
            }
            EmitLines(mode, v);
        }
    }
    __real_glDrawArrays(mode, first, count);
}

} // extern "C"

void CCapturedFrame::Begin()
{
    CaptureState& st = State();
    // Any earlier capture is discarded.
    st.frame = CCapturedFrame();
    st.bOn = true;
    st.pText = nullptr;
}

CCapturedFrame CCapturedFrame::End()
{
    CaptureState& st = State();
    st.bOn = false;
    st.pText = nullptr;
    // The frame is moved out; the state's copy is reset by the next Begin.
    return std::move(st.frame);
}

void CCapturedFrame::Draw(CGLWindow* pWindow) const
{
    glClearColor(m_clearColour[0], m_clearColour[1], m_clearColour[2], m_clearColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const Pass& pass : m_passes) {
        glViewport(pass.viewport[0], pass.viewport[1], pass.viewport[2], pass.viewport[3]);
        glScissor(pass.scissor[0], pass.scissor[1], pass.scissor[2], pass.scissor[3]);
        if (pass.bScissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        if (pass.bDepthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(pass.projection);
        glMatrixMode(GL_MODELVIEW);
        // Identity, because the captured points are already in eye coordinates; only the pass's
        // projection is applied.
        glLoadIdentity();
        for (const auto& [key, points] : pass.lines) {
            glLineWidth(std::get<0>(key));
            glColor3f(std::get<1>(key), std::get<2>(key), std::get<3>(key));
            glVertexPointer(3, GL_FLOAT, 0, points.data());
            // Every two stored points (6 floats) form one segment.
            glDrawArrays(GL_LINES, 0, GLsizei(points.size() / 3));
        }
        for (const Pass::Text& t : pass.texts) {
            if (!t.pFont)
                continue;
            glColor3f(t.r, t.g, t.b);
            // glWindowPos places the text at the recorded window position and depth without
            // passing through the matrices.
            glWindowPos3f(t.x, t.y, t.z);
            for (char c : t.chars)
                glutBitmapCharacter(t.pFont, static_cast<unsigned char>(c));
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_SCISSOR_TEST);
    // The drawing is complete before the buffers are swapped.
    glFinish();
    if (pWindow)
        pWindow->SwapFrame();
}
