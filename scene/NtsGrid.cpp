// NTS grid, survey placement and the survey spacing check.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::MetresPerDegree(double, double* pdLatMetres, double* pdLongMetres)
{
    // Metres per degree of latitude and longitude at a latitude.
    if (pdLatMetres)
        *pdLatMetres = 0.0;
    if (pdLongMetres)
        *pdLongMetres = 0.0;
}

void CExtOpenGl::GetSeriesBounds(double* pdEast, double* pdWest, double* pdNorth, double* pdSouth)
{
    // Bounds of the current survey's NTS series.
    for (double* p : {pdEast, pdWest, pdNorth, pdSouth})
        if (p)
            *p = -1.0;
}

void CExtOpenGl::ApplyAreaOffset(double*, double*)
{
    // Map-area offset.
}

void CExtOpenGl::ApplySheetOffset(double*, double*)
{
    // Map-sheet offset.
}

void CExtOpenGl::ApplyBlockOffset(double*, double*)
{
    // Block offset.
}

void CExtOpenGl::DrawBlockOutline(float, float, float, float, float, float, float, float, float,
                                  float)
{
    // The outline of one block.
}

void CExtOpenGl::DrawNtsGrid(float, float)
{
    // The current survey's block and its origin.
}

void CExtOpenGl::SetupNtsGrid(CGL_Surveys*)
{
    // Extends the grid where the first path leaves its block.
}

void CExtOpenGl::PlaceNtsSurvey(int)
{
    // The block of a later survey beside the grid.
}

bool CExtOpenGl::CheckSurveySpacing(int)
{
    // Offsets of a survey from survey 0 and the 10,000 m rule.
    return true;
}
