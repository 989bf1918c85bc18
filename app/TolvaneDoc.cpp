/*
 * A document class that keeps the toolkit's default new-document behaviour.
 */
#include "app/TolvaneDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTolvaneDoc, wxDocument);

CTolvaneDoc::CTolvaneDoc() = default;

CTolvaneDoc::~CTolvaneDoc() = default;

bool CTolvaneDoc::OnNewDocument()
{
    return wxDocument::OnNewDocument();
}
