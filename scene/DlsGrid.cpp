// DLS section grid and the DLS scene.
#include "scene/ExtOpenGl.h"

#include "data/NumField.h"

void CExtOpenGl::DrawDlsScene()
{
    // The whole DLS-mode picture of one viewport.
}

bool CExtOpenGl::SetTownshipOffset(int)
{
    // The correction-line offset of a township.
    m_nTownshipOffset = 0;
    return false;
}

void CExtOpenGl::DrawSectionRow(double, double, int, int, int, double)
{
    // One row of sections.
}

void CExtOpenGl::DrawSection(float, float, const std::string&)
{
    // One section with its LSDs.
}

void CExtOpenGl::DrawSectionSquare(float, float, float, float, float, float, float, float, float)
{
    // A rectangle outline that widens the grid extents.
}

void CExtOpenGl::DrawRangeLabel(CNumField, float, float)
{
    // A range number.
}

void CExtOpenGl::DrawTownshipLabel(CNumField, float, float)
{
    // A township number.
}
