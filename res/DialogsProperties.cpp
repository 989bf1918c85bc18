// Dialog templates of the Properties sheet's pages: Display Settings (107)
// and Surface Coordinates (139).
#include "res/Resource.h"
#include "res/ResourceTables.h"

const DialogRes* LoadPropertyPageDialogRes(int /*nID*/)
{
    return nullptr;
}
