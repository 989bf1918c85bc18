/*
 * Builds the controls of a dialog template on any parent window and returns the client size they
 * need. MakeControl makes each control at its dialog-unit place, converted with the parent's font.
 * A second pass measures the single-line controls to find one vertical growth factor, and a third
 * pass moves and sizes every control with it. The caller sizes the parent from the returned value;
 * this code does not resize it.
 */
#include "app/DialogTemplate.h"

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "res/Resource.h"
#include "res/ResourceTables.h"

namespace {

// Maps one template control to its wx window, turning the template's style bits into the matching
// wx styles. A null text becomes empty, and a kind outside the switch gives null, which the caller
// skips.
wxWindow* MakeControl(wxWindow* parent, const ControlRes& c, const wxPoint& pos,
                      const wxSize& size)
{
    const wxString text = wxString::FromUTF8(c.text ? c.text : "");
    // Static texts share the id -1; wx wants them to take a fresh id.
    const wxWindowID id = c.id == IDC_STATIC ? wxID_ANY : c.id;
    switch (c.kind) {
    case CtlKind::Static:
        return new wxStaticText(parent, id, text, pos, size,
                                (c.style & CS_RIGHT) ? wxALIGN_RIGHT | wxST_NO_AUTORESIZE
                                                     : wxST_NO_AUTORESIZE);
    case CtlKind::Icon: {
        const char* const* xpm = LoadIconXpm(c.id);
        wxBitmap bmp = xpm ? wxBitmap(xpm) : wxBitmap();
        return new wxStaticBitmap(parent, wxID_ANY, bmp, pos, wxDefaultSize);
    }
    // CS_MULTIPLESEL picks multiple selection over single, and CS_SORT adds sorting.
    case CtlKind::ListBox: {
        long style = (c.style & CS_MULTIPLESEL) ? wxLB_MULTIPLE : wxLB_SINGLE;
        if (c.style & CS_SORT)
            style |= wxLB_SORT;
        return new wxListBox(parent, id, pos, size, 0, nullptr, style);
    }
    // The password, read-only and multi-line bits combine freely. With none of them set, the
    // control is a plain single-line entry.
    case CtlKind::Edit: {
        long style = 0;
        if (c.style & CS_PASSWORD)
            style |= wxTE_PASSWORD;
        if (c.style & CS_READONLY)
            style |= wxTE_READONLY;
        if (c.style & CS_MULTILINE)
            style |= wxTE_MULTILINE;
        return new wxTextCtrl(parent, id, wxString(), pos, size, style);
    }
    case CtlKind::Button:
    case CtlKind::DefButton: {
        auto* b = new wxButton(parent, id, text, pos, size);
        if (c.kind == CtlKind::DefButton)
            b->SetDefault();
        return b;
    }
    case CtlKind::CheckBox:
        return new wxCheckBox(parent, id, text, pos, size,
                              (c.style & CS_LEFTTEXT) ? wxALIGN_RIGHT : 0);
    case CtlKind::GroupBox:
        return new wxStaticBox(parent, id, text, pos, size);
    // CS_GROUP starts a new radio group at this button, and the buttons that follow without it
    // join that group.
    case CtlKind::RadioButton:
        return new wxRadioButton(parent, id, text, pos, size,
                                 ((c.style & CS_GROUP) ? wxRB_GROUP : 0) |
                                     ((c.style & CS_LEFTTEXT) ? wxALIGN_RIGHT : 0));
    // A drop-down list becomes a read-only combo box, so the user can only pick listed items.
    // Otherwise the user can also type text.
    case CtlKind::ComboBox: {
        long style = (c.style & CS_DROPDOWNLIST) ? wxCB_READONLY : wxCB_DROPDOWN;
        if (c.style & CS_SORT)
            style |= wxCB_SORT;
        return new wxComboBox(parent, id, wxString(), pos, size, 0, nullptr, style);
    }
    // Always a report-mode list with a sunken border; CS_SINGLESEL limits it to one selected row.
    case CtlKind::ListView:
        return new wxListCtrl(parent, id, pos, size,
                              wxLC_REPORT | wxBORDER_SUNKEN |
                                  ((c.style & CS_SINGLESEL) ? wxLC_SINGLE_SEL : 0));
    // The root is hidden, so the top-level items added show as roots, and only one item can be
    // selected.
    case CtlKind::TreeView:
        return new wxTreeCtrl(parent, id, pos, size,
                              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT |
                                  wxTR_SINGLE | wxBORDER_SUNKEN);
    }
    return nullptr;
}

// Controls whose height the template fixes for a list, not for one line of
// text; they never set the vertical growth.
bool IsListLike(CtlKind kind)
{
    return kind == CtlKind::ListBox || kind == CtlKind::Icon || kind == CtlKind::ListView ||
           kind == CtlKind::TreeView || kind == CtlKind::GroupBox;
}

}  // namespace

// Each control is created with parent as its wx parent, which destroys it along with itself. The
// vector below holds only plain pointers for the later passes.
wxSize CreateTemplateControls(wxWindow* parent, const DialogRes& res)
{
    // Dialog units follow the parent's own font, so the template keeps its
    // proportions with the toolkit's default font. Where a control needs
    // more height than its template gives it (GTK entries and buttons are
    // taller than Windows ones), every vertical measure grows by the same
    // factor so that nothing overlaps.
    struct Made {
        wxWindow* wnd;
        const ControlRes* res;
    };
    // Pairs each window with its template entry by pointing into res.controls, so res must stay
    // alive through this call.
    std::vector<Made> made;
    for (const ControlRes& c : res.controls) {
        wxPoint pos = parent->ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = parent->ConvertDialogToPixels(wxSize(c.cx, c.cy));
        wxWindow* w = MakeControl(parent, c, pos, size);
        if (w)
            made.push_back({w, &c});
    }
    // Example: a button 14 units high that converts to 21 pixels but wants 28 makes yScale 28/21,
    // about 1.33. A control at y 60 pixels then goes to 80, and a 21-pixel height becomes 28.
    double yScale = 1.0;
    for (const Made& m : made) {
        // Hidden and list-like controls are left out. The have > 0 test guards against a
        // zero-height entry, and yScale only ever grows from 1.
        if ((m.res->style & CS_HIDDEN) || IsListLike(m.res->kind))
            continue;
        const int want = m.wnd->GetBestSize().y;
        const int have = parent->ConvertDialogToPixels(wxSize(0, m.res->cy)).y;
        if (have > 0 && want > have)
            yScale = std::max(yScale, double(want) / have);
    }
    // Positions are converted again from the template, not read back from the windows. Adding 0.5
    // before truncating rounds non-negative values to the nearest pixel.
    for (const Made& m : made) {
        const ControlRes& c = *m.res;
        wxPoint pos = parent->ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = parent->ConvertDialogToPixels(wxSize(c.cx, c.cy));
        pos.y = int(pos.y * yScale + 0.5);
        if (c.kind != CtlKind::Icon)
            size.y = int(size.y * yScale + 0.5);
        // Icons keep the bitmap size they took when made, since they were created with
        // wxDefaultSize.
        m.wnd->SetSize(wxRect(pos, c.kind == CtlKind::Icon ? m.wnd->GetSize() : size));
        // Hidden only after sizing, so a control shown later already has its place.
        if (c.style & CS_HIDDEN)
            m.wnd->Hide();
    }
    // The client height grows by the same factor, so the lowest controls still fit.
    wxSize client = parent->ConvertDialogToPixels(wxSize(res.cx, res.cy));
    client.y = int(client.y * yScale + 0.5);
    return client;
}
