#include "scene/GLPrimitives.h"

#include "platform/gl/GLWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>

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
    // Back in a context after a frame or after another context: one made
    // anew where an old one was has none of the old lists, and the width
    // may have been set by others.
    for (auto it = pFound->sphereLists.begin(); it != pFound->sphereLists.end();) {
        if (glIsList(it->second.list))
            ++it;
        else
            it = pFound->sphereLists.erase(it);
    }
    pFound->bWidthKnown = false;
    m_pCurrent = pFound;
    return *pFound;
}

void CGLPrimitives::BeginFrame()
{
    m_pCurrent = nullptr;
}

void CGLPrimitives::SetLineWidth(float fWidth)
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

void CGLPrimitives::Line(float x1, float y1, float z1, float x2, float y2, float z2, float r,
                         float g, float b, float fWidth)
{
    SetLineWidth(fWidth);
    glColor3f(r, g, b);
    glBegin(GL_LINES);
    glVertex3f(x1, y1, z1);
    glVertex3f(x2, y2, z2);
    glEnd();
}

void CGLPrimitives::Lines(const std::vector<float>& vertices, float r, float g, float b,
                          float fWidth)
{
    if (vertices.size() < 6)
        return;
    SetLineWidth(fWidth);
    glColor3f(r, g, b);
    // From the array itself, not vertex by vertex: the same segments.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 6 * 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CGLPrimitives::Sphere(float x, float y, float z, float r, float g, float b, float fRadius,
                           int nSlices, bool bWireFrame)
{
    glColor3f(r, g, b);
    glNormal3f(0.0f, 0.0f, 1.0f);
    if (!m_pQuadric) {
        m_pQuadric = gluNewQuadric();
        if (!m_pQuadric)
            return;
        gluQuadricNormals(m_pQuadric, GLU_SMOOTH);
    }
    Context& ctx = Current();
    const auto key = std::make_tuple(fRadius, nSlices, bWireFrame);
    auto it = ctx.sphereLists.find(key);
    if (it == ctx.sphereLists.end()) {
        const GLuint list = glGenLists(1);
        if (list == 0)
            return;
        gluQuadricDrawStyle(m_pQuadric, bWireFrame ? GLU_LINE : GLU_FILL);
        glNewList(list, GL_COMPILE);
        gluSphere(m_pQuadric, fRadius, nSlices, nSlices);
        glEndList();
        SphereList entry;
        entry.list = list;
        it = ctx.sphereLists.emplace(key, entry).first;
    }
    glPushMatrix();
    glTranslatef(x, y, z);
    glCallList(it->second.list);
    glPopMatrix();
    if (!it->second.bNormalKnown) {
        glGetFloatv(GL_CURRENT_NORMAL, it->second.normal);
        it->second.bNormalKnown = true;
    }
}

bool CGLPrimitives::SphereLeftOut(float fRadius, int nSlices, bool bWireFrame)
{
    Context& ctx = Current();
    const auto it = ctx.sphereLists.find(std::make_tuple(fRadius, nSlices, bWireFrame));
    if (it == ctx.sphereLists.end() || !it->second.bNormalKnown)
        return false;
    glNormal3fv(it->second.normal);
    return true;
}
