#include "platform/dialog/DialogTemplate.h"

#include <algorithm>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "platform/dialog/OwnerDataListCtrl.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

namespace {

// Room left around a window for its title bar and frame, which the
// window manager adds outside the client area.
constexpr int kFrameAllowanceX = 20;
constexpr int kFrameAllowanceY = 50;
// Below this size a dialog font is no longer readable; a template that
// needs less stays larger than the screen.
constexpr double kSmallestPointSize = 6.0;

#ifdef __WXGTK3__
// GTK themes give entries, buttons and tabs paddings and minimum heights
// far beyond a template's one-line measures (a 34-pixel entry where the
// template has room for 20). Inside template windows they are as high as
// their text needs.
constexpr const char* kCompactCss =
    ".tolvane-template entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
    ".tolvane-template button { min-height: 0; min-width: 0; padding: 0px 6px; }\n"
    ".tolvane-template combobox button { padding: 0px 2px; }\n"
    ".tolvane-template checkbutton, .tolvane-template radiobutton"
    " { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    ".tolvane-template check, .tolvane-template radio { margin-top: 0; margin-bottom: 0; }\n"
    ".tolvane-template notebook > header > tabs > tab { min-height: 0; padding: 2px 8px; }\n";

void ApplyCompactStyle(wxWindow* topLevel)
{
    // One provider for the whole screen, kept for the program's life.
    static const bool bInstalled = [] {
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                                  GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        return true;
    }();
    (void)bInstalled;
    if (GtkWidget* w = topLevel->GetHandle())
        gtk_style_context_add_class(gtk_widget_get_style_context(w), "tolvane-template");
}
#else
void ApplyCompactStyle(wxWindow*) {}
#endif

// The work area of the screen the window will show on.
wxRect WorkArea(wxWindow* topLevel)
{
    wxWindow* anchor = topLevel->GetParent() ? topLevel->GetParent() : wxTheApp->GetTopWindow();
    int n = anchor ? wxDisplay::GetFromWindow(anchor) : wxNOT_FOUND;
    if (n == wxNOT_FOUND)
        n = 0;
    return wxDisplay(unsigned(n)).GetClientArea();
}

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
    case CtlKind::ListBox: {
        long style = (c.style & CS_MULTIPLESEL) ? wxLB_MULTIPLE : wxLB_SINGLE;
        if (c.style & CS_SORT)
            style |= wxLB_SORT;
        return new wxListBox(parent, id, pos, size, 0, nullptr, style);
    }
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
        // Exact fit: the toolkit's own text height, not its standard
        // button height, is what the template's height must hold.
        auto* b = new wxButton(parent, id, text, pos, size, wxBU_EXACTFIT);
        if (c.kind == CtlKind::DefButton)
            b->SetDefault();
        return b;
    }
    case CtlKind::CheckBox:
        return new wxCheckBox(parent, id, text, pos, size,
                              (c.style & CS_LEFTTEXT) ? wxALIGN_RIGHT : 0);
    case CtlKind::GroupBox:
        return new wxStaticBox(parent, id, text, pos, size);
    case CtlKind::RadioButton:
        return new wxRadioButton(parent, id, text, pos, size,
                                 ((c.style & CS_GROUP) ? wxRB_GROUP : 0) |
                                     ((c.style & CS_LEFTTEXT) ? wxALIGN_RIGHT : 0));
    case CtlKind::ComboBox: {
        long style = (c.style & CS_DROPDOWNLIST) ? wxCB_READONLY : wxCB_DROPDOWN;
        if (c.style & CS_SORT)
            style |= wxCB_SORT;
        // The toolkit's own height: one line, the list drops down below.
        return new wxComboBox(parent, id, wxString(), pos, wxSize(size.x, -1), 0, nullptr,
                              style);
    }
    case CtlKind::ListView: {
        const long style =
            wxLC_REPORT | wxBORDER_SUNKEN | ((c.style & CS_SINGLESEL) ? wxLC_SINGLE_SEL : 0);
        if (c.style & CS_OWNERDATA)
            return new COwnerDataListCtrl(parent, id, pos, size, style);
        return new wxListCtrl(parent, id, pos, size, style);
    }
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
           kind == CtlKind::TreeView || kind == CtlKind::GroupBox || kind == CtlKind::ComboBox;
}

// Controls that keep the size the toolkit gives them.
bool KeepsOwnHeight(CtlKind kind)
{
    return kind == CtlKind::Icon || kind == CtlKind::ComboBox;
}

}  // namespace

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
    std::vector<Made> made;
    for (const ControlRes& c : res.controls) {
        wxPoint pos = parent->ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = parent->ConvertDialogToPixels(wxSize(c.cx, c.cy));
        wxWindow* w = MakeControl(parent, c, pos, size);
        if (w)
            made.push_back({w, &c});
    }
    double yScale = 1.0;
    for (const Made& m : made) {
        if ((m.res->style & CS_HIDDEN) || IsListLike(m.res->kind))
            continue;
        const int want = m.wnd->GetBestSize().y;
        const int have = parent->ConvertDialogToPixels(wxSize(0, m.res->cy)).y;
        if (have > 0 && want > have)
            yScale = std::max(yScale, double(want) / have);
    }
    for (const Made& m : made) {
        const ControlRes& c = *m.res;
        wxPoint pos = parent->ConvertDialogToPixels(wxPoint(c.x, c.y));
        wxSize size = parent->ConvertDialogToPixels(wxSize(c.cx, c.cy));
        pos.y = int(pos.y * yScale + 0.5);
        if (KeepsOwnHeight(c.kind))
            size.y = c.kind == CtlKind::Icon ? m.wnd->GetSize().y : m.wnd->GetBestSize().y;
        else
            size.y = int(size.y * yScale + 0.5);
        if (c.kind == CtlKind::Icon)
            size.x = m.wnd->GetSize().x;
        m.wnd->SetSize(wxRect(pos, size));
        if (c.style & CS_HIDDEN)
            m.wnd->Hide();
    }
    wxSize client = parent->ConvertDialogToPixels(wxSize(res.cx, res.cy));
    client.y = int(client.y * yScale + 0.5);
    return client;
}

void PrepareTemplateWindow(wxWindow* topLevel, const wxSize& templateDlu,
                           const wxSize& extraPixels)
{
    ApplyCompactStyle(topLevel);
    const wxRect area = WorkArea(topLevel);
    const wxSize room(area.width - kFrameAllowanceX - extraPixels.x,
                      area.height - kFrameAllowanceY - extraPixels.y);
    const wxSize need = topLevel->ConvertDialogToPixels(templateDlu);
    if (need.x <= 0 || need.y <= 0 || room.x <= 0 || room.y <= 0)
        return;
    const double factor = std::min(double(room.x) / need.x, double(room.y) / need.y);
    if (factor >= 1.0)
        return;
    wxFont font = topLevel->GetFont();
    // A little under the exact factor: text sizes come in whole pixels.
    const double points =
        std::max(kSmallestPointSize, font.GetFractionalPointSize() * factor * 0.97);
    font.SetFractionalPointSize(points);
    topLevel->SetFont(font);
}
