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
// than the template gives them).
wxSize CreateTemplateControls(wxWindow* parent, const DialogRes& res);
