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
        if (glIsList(it->second))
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

void CGLPrimitives::Line(float x1, float y1, float z1, float x2, float y2, float z2, float r,
                         float g, float b, float fWidth)
{
    SetWidth(fWidth);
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
    SetWidth(fWidth);
    glColor3f(r, g, b);
    glBegin(GL_LINES);
    for (size_t i = 0; i + 6 <= vertices.size(); i += 6) {
        glVertex3f(vertices[i], vertices[i + 1], vertices[i + 2]);
        glVertex3f(vertices[i + 3], vertices[i + 4], vertices[i + 5]);
    }
    glEnd();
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
        it = ctx.sphereLists.emplace(key, list).first;
    }
    glPushMatrix();
    glTranslatef(x, y, z);
    glCallList(it->second);
    glPopMatrix();
}
