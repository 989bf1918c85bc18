// Reading a rock symbol: a placeable Windows metafile (a 22-byte header with
// the picture's box and units per inch, then a standard metafile).
#pragma once

#include "platform/metafile/MemoryDC.h"

#include <memory>
#include <string>

// Reads the metafile at strPath; null when the file cannot be opened, is
// shorter than its headers say, or is not a placeable metafile. Gives back
// the units per inch and the box's right and bottom as width and height.
// With a DC, sets its mapping so that the picture's box maps to its size in
// pixels at the DC's resolution.
std::unique_ptr<CMetaFile> LoadPlaceableMetafile(const std::string& strPath, int* pnInch,
                                                 int* pnWidth, int* pnHeight,
                                                 CMemoryDC* pDC = nullptr);
