// Mouse and keyboard navigation: the input handlers turn, pan and zoom the
// camera rows and redraw.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::OnKeyDown(unsigned int, unsigned int, unsigned int)
{
    // Shift shows the marker sphere at the turning point.
}

void CExtOpenGl::OnKeyUp(unsigned int, unsigned int, unsigned int)
{
    // Arrow keys move the acting camera up, down and sideways.
}

void CExtOpenGl::OnLButtonDblClk(unsigned int, POINT)
{
    // Resets the cameras after the view's confirmation.
}

void CExtOpenGl::OnLButtonDown(unsigned int, POINT)
{
    // Records the mouse position.
}

void CExtOpenGl::OnRButtonDown(unsigned int, POINT)
{
    // Records the mouse position.
}

void CExtOpenGl::OnMouseMove(unsigned int, POINT)
{
    // Drags turn or pan the user-defined and fly views.
}

bool CExtOpenGl::OnMouseWheel(unsigned int, short, POINT)
{
    // The wheel zooms the camera of the view under the cursor.
    return true;
}

void CExtOpenGl::ResetDisplay()
{
    // The camera table back to its starting values.
}

void CExtOpenGl::MoveCameraHeight(float)
{
    // Raises or lowers the acting camera.
}

void CExtOpenGl::MoveCameraOffset(float)
{
    // Shifts the acting camera sideways.
}

void CExtOpenGl::RotateCamera(float, float)
{
    // Turns the acting camera.
}
