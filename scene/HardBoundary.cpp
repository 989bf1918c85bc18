// The hard boundary of the primary well and the distances to it.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::DrawHardBoundary(double, double)
{
    // Draws the boundary lines and stores the distances.
}
