// Steering zones: the segment profile of the primary well and the zone
// ribbons along its vertical section; the depth interpolations over stations.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::LoadSegments()
{
    // Builds the segment profile of the current survey.
}

void CExtOpenGl::DrawSteeringZones()
{
    // Draws the zone's top and base ribbons.
}

double CExtOpenGl::VertSectionAtMd(double)
{
    // Vertical section at a measured depth, current survey.
    return -1.0;
}

double CExtOpenGl::MdToTvd(double)
{
    // True vertical depth at a measured depth, survey 0.
    return -1.0;
}

double CExtOpenGl::InterpolateDepth(double)
{
    // Vertical section at a measured depth, survey 0, for the lithology.
    return 0.0;
}
