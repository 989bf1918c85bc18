// The document: it holds nothing of its own; what is displayed lives in the
// application object and the scene engine.
#pragma once

#include <wx/docview.h>

class CTolvaneDoc : public wxDocument {
public:
    CTolvaneDoc();
    ~CTolvaneDoc() override;

    bool OnNewDocument() override;

private:
    wxDECLARE_DYNAMIC_CLASS(CTolvaneDoc);
};
