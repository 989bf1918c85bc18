// The view types and projection modes by name. The view keeps the view type
// it shows, the engine the one it draws and the projection of the viewport
// being drawn; all three stay plain integers, as the settings and the
// drawers' callers know them.
#pragma once

// The view types: the View menu's modes.
namespace ViewType {
constexpr int Plan = 1;
constexpr int UserDefined = 2;
constexpr int VerticalSection = 3;
constexpr int CrossSection = 4;
constexpr int Multi = 5;   // the four above, one in each quadrant
constexpr int Fly = 6;
// What GetMouseQuadrant gives for a point in no quadrant.
constexpr int NoQuadrant = 100;
} // namespace ViewType

// The projection of the viewport being drawn: one for each of the views 1
// to 4 and of the multi view's quadrants.
namespace ProjectionMode {
constexpr int VerticalSection = 12;
constexpr int CrossSection = 14;
constexpr int Plan = 16;
constexpr int UserDefined = 18;
// The fly view's camera row, asked for by its view type; no viewport is
// drawn in this mode (the fly view leaves the last mode in force).
constexpr int Fly = ViewType::Fly;
} // namespace ProjectionMode

// The plan and user-defined cameras: those that look at the scene from
// above.
inline bool LooksFromAbove(int nProjectionMode)
{
    return nProjectionMode == ProjectionMode::Plan ||
           nProjectionMode == ProjectionMode::UserDefined;
}

// Whether the viewport being drawn is the plan view or the multi view's
// plan quadrant; with bWithFly the fly view too.
inline bool IsPlanViewport(int nViewType, int nProjectionMode, bool bWithFly)
{
    return nViewType == ViewType::Plan ||
           (nViewType == ViewType::Multi && nProjectionMode == ProjectionMode::Plan) ||
           (bWithFly && nViewType == ViewType::Fly);
}

// Whether the viewport being drawn looks from above: the plan and
// user-defined views and their quadrants of the multi view; with bWithFly
// the fly view too.
inline bool IsOverheadViewport(int nViewType, int nProjectionMode, bool bWithFly)
{
    return nViewType == ViewType::Plan || nViewType == ViewType::UserDefined ||
           (bWithFly && nViewType == ViewType::Fly) ||
           (nViewType == ViewType::Multi && LooksFromAbove(nProjectionMode));
}
