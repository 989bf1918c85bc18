// The frame of reference (the land grids, the walls, their numbers and
// labels, the depth scale) drawn in the colours it is given, whatever the
// scene is lit by: its shades never follow the light the zones give nor
// the normal the stations' spheres leave, so a grid looks the same with
// either station display, in the window and in its screenshot.
#pragma once

#include <GL/gl.h>

class CUnlitScope {
public:
    CUnlitScope() : m_bLit(glIsEnabled(GL_LIGHTING)) { glDisable(GL_LIGHTING); }
    ~CUnlitScope()
    {
        if (m_bLit)
            glEnable(GL_LIGHTING);
    }
    CUnlitScope(const CUnlitScope&) = delete;
    CUnlitScope& operator=(const CUnlitScope&) = delete;

private:
    GLboolean m_bLit;
};
