/*
 * Turns the resource tables into wx menus, accelerators, toolbars and icons, mapping each command
 * number to a wx id with WxId. Menu entries and tool buttons take their help text and tooltip from
 * the command's prompt string. LoadToolBar gives a button that repeats an earlier command on the
 * same toolbar a fresh id from kFirstRepeatToolId on, and records it in a process-wide map.
 * ToolCommandFromId reads that map to turn a clicked tool id back into a command number; any other
 * id goes back through CommandFromWxId.
 */
#include "platform/dialog/ResourceLoader.h"

#include <map>

#include <wx/menu.h>
#include <wx/toolbar.h>

#include "res/ResourceTables.h"

namespace {

std::map<int, int>& RepeatedTools()
{
    // Shared by every LoadToolBar call and read by ToolCommandFromId; entries are added or
    // overwritten, never removed.
    static std::map<int, int> map;
    return map;
}

wxMenu* MakeMenu(const PopupRes& popup)
{
    auto* menu = new wxMenu;
    for (const MenuItemRes& item : popup.items) {
        // An id of 0 marks a separator in the menu table.
        if (item.id == 0) {
            menu->AppendSeparator();
            continue;
        }
        const std::string help = PromptStatusText(LoadStringRes(item.id));
        menu->Append(WxId(item.id), wxString::FromUTF8(item.text), wxString::FromUTF8(help),
                     item.bCheck ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

}  // namespace

wxMenuBar* LoadMenuBar(int nID)
{
    const auto& res = LoadMenuRes(nID);
    if (res.empty())
        return nullptr;
    auto* bar = new wxMenuBar;
    for (const PopupRes& popup : res)
        bar->Append(MakeMenu(popup), wxString::FromUTF8(popup.text));
    return bar;
}

wxMenu* LoadPopupMenu(int nID, int nSubMenu)
{
    const auto& res = LoadMenuRes(nID);
    // A negative index, one past the end, or an empty resource gives nullptr.
    if (nSubMenu < 0 || nSubMenu >= int(res.size()))
        return nullptr;
    return MakeMenu(res[nSubMenu]);
}

int WxKeyFromVirtualKey(int vk)
{
    // Keys not listed here pass through unchanged.
    switch (vk) {
    case VK_BACK:
        return WXK_BACK;
    case VK_INSERT:
        return WXK_INSERT;
    case VK_DELETE:
        return WXK_DELETE;
    case VK_F1:
        return WXK_F1;
    case VK_F6:
        return WXK_F6;
    default:
        return vk;  // letters and digits are their own codes
    }
}

wxAcceleratorTable LoadAccelTable(int nID)
{
    const auto& res = LoadAcceleratorsRes(nID);
    std::vector<wxAcceleratorEntry> entries;
    for (const AccelRes& a : res) {
        int flags = wxACCEL_NORMAL;
        if (a.flags & FCONTROL)
            flags |= wxACCEL_CTRL;
        if (a.flags & FSHIFT)
            flags |= wxACCEL_SHIFT;
        if (a.flags & FALT)
            flags |= wxACCEL_ALT;
        entries.emplace_back(flags, WxKeyFromVirtualKey(a.key), WxId(a.cmd));
    }
    // An empty resource gives a table with no entries.
    return wxAcceleratorTable(int(entries.size()), entries.data());
}

bool LoadToolBar(wxToolBar* pToolBar, int nID)
{
    const auto& res = LoadToolBarRes(nID);
    if (res.empty())
        return false;
    pToolBar->SetToolBitmapSize(wxSize(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT));
    // seen marks commands already placed on this toolbar; nextRepeat restarts at
    // kFirstRepeatToolId for each toolbar, so the shared map entry for a reused repeat id is
    // overwritten.
    std::map<int, int> seen;
    int nextRepeat = kFirstRepeatToolId;
    for (const ToolButtonRes& b : res) {
        if (b.id == 0) {
            pToolBar->AddSeparator();
            continue;
        }
        int toolId = WxId(b.id);
        // Example: command 32800 listed twice gets wx id 2800 for the first button and 31000 for
        // the second, and 31000 → 32800 is recorded.
        if (seen.count(b.id)) {
            toolId = nextRepeat++;
            RepeatedTools()[toolId] = b.id;
        }
        seen[b.id] = 1;
        const std::string prompt = LoadStringRes(b.id);
        pToolBar->AddTool(toolId, wxString(), wxBitmap(b.xpm), wxNullBitmap,
                          b.bCheck ? wxITEM_CHECK : wxITEM_NORMAL,
                          wxString::FromUTF8(PromptToolTip(prompt)),
                          wxString::FromUTF8(PromptStatusText(prompt)));
    }
    return pToolBar->Realize();
}

int ToolCommandFromId(int nToolId)
{
    auto it = RepeatedTools().find(nToolId);
    // Repeat ids must be looked up first: 31000 lies in the range CommandFromWxId shifts (2768 to
    // 35535), so without the map it would come back as 61000.
    return it == RepeatedTools().end() ? CommandFromWxId(nToolId) : it->second;
}

wxIcon LoadAppIcon(int nID)
{
    const char* const* xpm = LoadIconXpm(nID);
    wxIcon icon;
    // A missing XPM leaves the icon default-constructed.
    if (xpm)
        icon.CopyFromBitmap(wxBitmap(xpm));
    return icon;
}
