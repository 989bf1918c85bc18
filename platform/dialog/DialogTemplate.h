// Builds the controls of a dialog template on any window: a modal dialog
// or a property page. Controls keep their ids, kinds, texts and tab order;
// positions come from the template's dialog units, converted with the
// parent's own font.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;
struct DialogRes;

// Creates every control of res on parent and returns the client size the
// template asks for (grown in height where GTK controls need more room
// than the template gives them). Combo boxes are one line tall: the
// template's height counts their drop-down list.
wxSize CreateTemplateControls(wxWindow* parent, const DialogRes& res);

// Prepares a dialog or property sheet before its controls are made: their
// frames and paddings as compact as the templates' measures assume, and a
// font small enough that a template of templateDlu dialog units, with
// extraPixels of the window's own around it, fits the screen's work area
// (the toolkit's font where it fits already). Dialog units follow the
// window's font, so the template keeps its proportions.
void PrepareTemplateWindow(wxWindow* topLevel, const wxSize& templateDlu,
                           const wxSize& extraPixels = wxSize(0, 0));
