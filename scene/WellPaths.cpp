// Well paths, prognosis wells and the drawing primitives.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::DrawWellPath(CDirSurveyPointSet*, bool)
{
    // Dispatches to the drawer of the coordinate mode; draws the DLS mode.
}

void CExtOpenGl::DrawWellPathNts(CDirSurveyPointSet*, bool)
{
    // The path on the NTS grid.
}

void CExtOpenGl::DrawWellPathLocal(CDirSurveyPointSet*, bool)
{
    // The path on the local floor grid.
}

void CExtOpenGl::DrawPrognosisNts()
{
    // The prognosis well, NTS mode.
}

void CExtOpenGl::DrawPrognosisDls()
{
    // The prognosis well, DLS mode.
}

void CExtOpenGl::DrawPrognosisLocal()
{
    // The prognosis well, local mode.
}

void CExtOpenGl::DrawLine(float, float, float, float, float, float, float, float, float, float)
{
    // One line segment.
}

void CExtOpenGl::DrawSphere(float, float, float, float, float, float, float, int)
{
    // One sphere marker.
}

void CExtOpenGl::DrawSquare(float, float, float, float, float, float, float, float)
{
    // A square outline that widens the grid extents.
}

void CExtOpenGl::DrawLabel(const std::string&, float, float, float, int)
{
    // A text in a GLUT bitmap font.
}
