// Floor grid, grid walls, wall labels and depth scale.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::DrawFloorGrid()
{
    // The local mode's floor grid.
}

void CExtOpenGl::DrawGridWalls()
{
    // The grid walls of the current survey.
}

void CExtOpenGl::DrawWallLabels()
{
    // The compass labels beside the grid.
}

void CExtOpenGl::DrawDepthScale()
{
    // The depth numbers beside the current survey's wellhead.
}
