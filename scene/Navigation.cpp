// Mouse and keyboard navigation: the input handlers turn, pan and zoom the
// camera rows and redraw.
#include "scene/ExtOpenGl.h"

#include "scene/InputCodes.h"

namespace {

constexpr int kNoRow = -1;

// Camera row of a view type; the multi view has none of its own.
int RowOfViewType(int nViewType)
{
    switch (nViewType) {
    case ViewType::Plan: return 0;
    case ViewType::UserDefined: return 1;
    case ViewType::VerticalSection: return 2;
    case ViewType::CrossSection: return 3;
    case ViewType::Fly: return 4;
    default: return kNoRow;
    }
}

// The row the keys and drags act on: in the multi view, the quadrant of the
// last recorded mouse position.
int ActingRow(CExtOpenGl& gl)
{
    if (gl.m_nViewType == ViewType::Multi)
        return RowOfViewType(gl.GetMouseQuadrant());
    return RowOfViewType(gl.m_nViewType);
}

// The row the wheel acts on: in the multi view, the quadrant under the
// cursor (screen coordinates).
int WheelRow(CExtOpenGl& gl, POINT ptScreen)
{
    if (gl.m_nViewType != ViewType::Multi)
        return RowOfViewType(gl.m_nViewType);
    switch (gl.GetScreenQuadrant(ptScreen)) {
    case ProjectionMode::Plan: return 0;
    case ProjectionMode::UserDefined: return 1;
    case ProjectionMode::VerticalSection: return 2;
    default: return 3;
    }
}

} // namespace

void CExtOpenGl::OnKeyDown(unsigned int nChar, unsigned int, unsigned int)
{
    // Held Shift repeats its press; the marker is shown once.
    if (nChar == VK_SHIFT && !m_bShiftDown) {
        m_bShiftDown = 1;
        RedrawForInput();
    }
}

void CExtOpenGl::OnKeyUp(unsigned int nChar, unsigned int, unsigned int)
{
    m_bShiftDown = 0;
    switch (nChar) {
    case VK_DOWN: MoveCameraHeight(100.0f); break;
    case VK_UP: MoveCameraHeight(-100.0f); break;
    case VK_RIGHT: MoveCameraOffset(100.0f); break;
    case VK_LEFT: MoveCameraOffset(-100.0f); break;
    default: break;
    }
    RedrawForInput();
}

void CExtOpenGl::OnLButtonDblClk(unsigned int, POINT)
{
    ResetDisplay();
    RedrawForInput();
}

void CExtOpenGl::OnLButtonDown(unsigned int, POINT point)
{
    m_ptMouse = point;
}

void CExtOpenGl::OnRButtonDown(unsigned int, POINT point)
{
    m_ptMouse = point;
}

void CExtOpenGl::OnMouseMove(unsigned int nFlags, POINT point)
{
    const int dx = point.x - m_ptMouse.x;
    const int dy = point.y - m_ptMouse.y;

    // In the multi view the quadrant is the one of the point recorded last,
    // so a drag keeps acting where it started.
    const int v = (m_nViewType == ViewType::Multi) ? GetMouseQuadrant() : m_nViewType;
    if (v != ViewType::UserDefined && v != ViewType::Fly)
        return;

    if (nFlags == (MK_LBUTTON | MK_SHIFT)) {
        const int nRow = (v == ViewType::Fly) ? 4 : 1;
        m_spins[nRow][5] += static_cast<float>(dx) * 10.0f;
        m_spins[nRow][6] += static_cast<float>(dy) * 10.0f;
        RedrawForInput();
    } else if (nFlags == MK_LBUTTON) {
        RotateCamera(static_cast<float>(dx), static_cast<float>(dy));
        RedrawForInput();
    }
    m_ptMouse = point;
}

bool CExtOpenGl::OnMouseWheel(unsigned int, short zDelta, POINT pt)
{
    const int nRow = WheelRow(*this, pt);
    if (nRow != kNoRow) {
        const float z = m_spins[nRow][2];
        float fStep = static_cast<float>(zDelta);
        // Far out the wheel moves faster, close in it moves finer.
        if (z > 10000.0f)
            fStep = fStep * 10.0f;
        else if ((z > 0.0f && z <= 120.0f) || (z >= -120.0f && z < 0.0f))
            fStep = fStep / 10.0f;
        m_spins[nRow][2] = z + fStep;
    }
    RedrawForInput();
    return true;
}

void CExtOpenGl::RedrawForInput()
{
    if (m_fnInputFrame)
        m_fnInputFrame();
    else
        Redraw(m_nViewType);
}

void CExtOpenGl::ResetDisplay()
{
    // Plan, user defined, vertical section, cross section; the pans stay.
    const float heights[4] = {0.0f, 500.0f, 100.0f, 500.0f};
    for (int r = 0; r < 4; ++r) {
        m_spins[r][0] = 0.0f;
        m_spins[r][1] = 0.0f;
        m_spins[r][2] = 5000.0f;
        m_spins[r][3] = heights[r];
        m_spins[r][4] = 0.0f;
    }
    // The fly view keeps where it is and only looks straight again.
    m_spins[4][0] = 0.0f;
    m_spins[4][1] = 0.0f;
}

void CExtOpenGl::MoveCameraHeight(float fStep)
{
    const int nRow = ActingRow(*this);
    if (nRow != kNoRow)
        m_spins[nRow][3] += fStep;
}

void CExtOpenGl::MoveCameraOffset(float fStep)
{
    // The fly view has no offset along a section.
    const int nRow = ActingRow(*this);
    if (nRow >= 0 && nRow <= 3)
        m_spins[nRow][4] += fStep;
}

void CExtOpenGl::RotateCamera(float dx, float dy)
{
    const int nRow = ActingRow(*this);
    if (nRow == kNoRow)
        return;
    m_spins[nRow][0] += dx / 10.0f;
    m_spins[nRow][1] += dy / 10.0f;
}
