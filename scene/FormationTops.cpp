// Formation tops of the primary well.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::LoadFormationTops()
{
    // Reads the formation tops of survey 0.
}

void CExtOpenGl::ClearFormationTops()
{
    m_arrFormationTops.clear();
}
