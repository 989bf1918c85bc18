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
// The command a toolbar button sends (as a command number): its own, or for
// a repeated button the command it repeats.
int ToolCommandFromId(int nToolId);
// The range of tool ids given to repeated buttons.
constexpr int kFirstRepeatToolId = 31000;
constexpr int kLastRepeatToolId = 31099;
// The program's icon.
wxIcon LoadAppIcon(int nID);
// wx keeps menu and tool ids below 32767, while the program's commands are
// numbered from 32771 up to 59393. The wx id of a command is the command
// less 30000 from 32768 on (smaller ids stay as they are), which keeps every
// command clear of wx's stock ids (4999..5999 would be commands from 34999,
// and no command lies there).
constexpr int kWxCommandOffset = 30000;
constexpr int WxId(int nCommand)
{
    return nCommand >= 32768 ? nCommand - kWxCommandOffset : nCommand;
}
constexpr int CommandFromWxId(int nWxId)
{
    return nWxId >= 32768 - kWxCommandOffset && nWxId < 65536 - kWxCommandOffset
               ? nWxId + kWxCommandOffset
               : nWxId;
}
// wx key code of a virtual key of the accelerator tables.
int WxKeyFromVirtualKey(int vk);
