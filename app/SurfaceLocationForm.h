// The surface-location fields as the Select Survey dialog and the Surface
// Coordinates page show them: the same controls, ranges, letter checks and
// messages, and the same rules for which fields are enabled.
#pragma once

class CDataExchange;
class wxWindow;
struct CSurfaceLocation;

// Exchanges every location field with its control (ids of
// res/DialogsSurfaceLocation.h), each with its check. While saving with
// NTS chosen, the area, block and quarter-unit letters are checked too.
void ExchangeSurfaceLocation(CDataExchange* pDX, CSurfaceLocation& location);

// Fills the corner box with its four corners.
void FillCornerList(wxWindow* pForm);

// The NTS fields are enabled exactly while NTS is chosen, the DLS fields
// while DLS is; latitude and longitude stay enabled.
void EnableSystemControls(wxWindow* pForm, const CSurfaceLocation& location);
// The minute and second edits are enabled exactly while DMS is set.
void EnableDmsControls(wxWindow* pForm, const CSurfaceLocation& location);
