// Where a shown dialog put its controls, for tests that run the program as
// its own process. With TOLVANE_LAYOUT_LOG=<file> set, each dialog or
// property sheet appends, once it is laid out on screen, one block:
//   window TAB caption TAB width TAB height TAB character height TAB
//          id of the control with the keyboard focus (0 for none)
//   control TAB caption TAB kind TAB id TAB x TAB y TAB width TAB height
// one control line for each control shown, x and y relative to the
// window's client area. Without the variable nothing is written.
#pragma once

class wxTopLevelWindow;

// Writes the block for the window at the next idle time (its controls then
// have their final places and the focus is where the program put it).
void LogWindowLayoutSoon(wxTopLevelWindow* pWindow);
