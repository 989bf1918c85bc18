// wx objects made from the resource tables.
#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/icon.h>

class wxMenu;
class wxMenuBar;
class wxToolBar;

// The menu bar of menu resource nID (each entry with its command prompt as
// help text).
wxMenuBar* LoadMenuBar(int nID);
// Popup nSubMenu of menu resource nID, for a context menu; nullptr when the
// resource has no such popup.
wxMenu* LoadPopupMenu(int nID, int nSubMenu);
// The accelerator table of resource nID.
wxAcceleratorTable LoadAccelTable(int nID);
// Fills a toolbar with the buttons of toolbar resource nID. Buttons that
// repeat a command get an id of their own (see ToolCommandFromId).
bool LoadToolBar(wxToolBar* pToolBar, int nID);
// The command a toolbar button sends: its own id, or for a repeated button
// the command it repeats.
int ToolCommandFromId(int nToolId);
// The program's icon.
wxIcon LoadAppIcon(int nID);
// wx key code of a virtual key of the accelerator tables.
int WxKeyFromVirtualKey(int vk);
