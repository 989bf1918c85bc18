/*
 * Appends a tab-separated description of a shown top-level window and its visible controls to the
 * file named by an environment variable. LogWindowLayoutSoon defers the write with CallAfter and a
 * weak reference, so a window that is destroyed or hidden before the event loop gets there is
 * skipped. WriteLayout writes the window line, then WriteControls walks the child tree depth
 * first. It emits a line for each child KindOf recognises, with the child's position summed up the
 * parent chain.
 */
#include "platform/dialog/WindowLayoutLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

const char* KindOf(wxWindow* w)
{
    // The tests run in this order and the first match wins; windows of no listed kind, such as
    // panels, give nullptr and are only descended into.
    if (dynamic_cast<wxComboBox*>(w))
        return "combo";
    if (dynamic_cast<wxTextCtrl*>(w))
        return "edit";
    if (dynamic_cast<wxButton*>(w))
        return "button";
    if (dynamic_cast<wxCheckBox*>(w))
        return "check";
    if (dynamic_cast<wxRadioButton*>(w))
        return "radio";
    if (dynamic_cast<wxStaticBox*>(w))
        return "group";
    if (dynamic_cast<wxStaticText*>(w))
        return "static";
    if (dynamic_cast<wxListBox*>(w))
        return "listbox";
    if (dynamic_cast<wxListCtrl*>(w))
        return "listview";
    if (dynamic_cast<wxNotebook*>(w))
        return "tabs";
    return nullptr;
}

// The control's place in the window's client area, from the positions the
// toolkit gave each parent on the way up.
wxPoint OffsetIn(wxWindow* w, wxTopLevelWindow* top)
{
    wxPoint p(0, 0);
    // Stops at top, so the window's own position is left out; a button at (5,8) in a panel at
    // (10,20) gives (15,28).
    for (wxWindow* cur = w; cur && cur != top; cur = cur->GetParent())
        p += cur->GetPosition();
    return p;
}

void WriteControls(std::FILE* f, wxWindow* parent, wxTopLevelWindow* top,
                   const std::string& caption)
{
    for (wxWindow* child : parent->GetChildren()) {
        // A hidden child is skipped with its whole subtree, and a child top-level window is not
        // walked into.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (const char* kind = KindOf(child)) {
            const wxPoint p = OffsetIn(child, top);
            const wxSize s = child->GetSize();
            std::fprintf(f, "control\t%s\t%s\t%d\t%d\t%d\t%d\t%d\n", caption.c_str(), kind,
                         child->GetId(), p.x, p.y, s.x, s.y);
        }
        // A combo box's own parts are not controls of the dialog.
        if (!dynamic_cast<wxComboBox*>(child) && !dynamic_cast<wxListCtrl*>(child))
            WriteControls(f, child, top, caption);
    }
}

void WriteLayout(wxTopLevelWindow* pWindow, const char* path)
{
    // Append mode lets the blocks of successive windows accumulate; a file that cannot be opened
    // means nothing is written.
    std::FILE* f = std::fopen(path, "a");
    if (!f)
        return;
    const std::string caption(pWindow->GetTitle().utf8_str());
    const wxSize client = pWindow->GetClientSize();
    // The control with the keyboard focus: the focused window or the
    // control it is part of (a combo box's entry).
    int nFocus = 0;
    // Walks from the focused window up to the dialog; focus outside the dialog, or on no
    // recognised control, leaves 0.
    for (wxWindow* w = wxWindow::FindFocus(); w && w != pWindow; w = w->GetParent())
        if (KindOf(w)) {
            nFocus = w->GetId();
            break;
        }
    std::fprintf(f, "window\t%s\t%d\t%d\t%d\t%d\n", caption.c_str(), client.x, client.y,
                 pWindow->GetCharHeight(), nFocus);
    WriteControls(f, pWindow, pWindow, caption);
    std::fclose(f);
}

}  // namespace

void LogWindowLayoutSoon(wxTopLevelWindow* pWindow)
{
    const char* path = std::getenv("TOLVANE_LAYOUT_LOG");
    // An unset or empty variable turns logging off.
    if (!pWindow || !path || !*path)
        return;
    // The path is copied because the callback runs later; the weak reference turns null if the
    // window is destroyed first.
    const std::string file(path);
    wxWeakRef<wxTopLevelWindow> ref(pWindow);
    pWindow->CallAfter([ref, file] {
        if (ref && ref->IsShown())
            WriteLayout(ref.get(), file.c_str());
    });
}
