// Lithology intervals and the rock-symbol textures they are drawn with.
#pragma once

#include "data/NumField.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct LithInterval {
    CNumField m_numTop;
    CNumField m_numBase;
    std::string m_strSymbol;
};

struct SymbolTexture {
    std::string m_strFile;
};

// A lithology row of the primary well as New Survey read it: its top and
// base along the hole, and the symbol files its rock name leads to, for the
// column (the name looked up in lower case) and for the strip (as stored).
struct LithRow {
    double dTopMD = 0.0;
    double dBaseMD = 0.0;
    std::string strColumnSymbol;
    std::string strStripSymbol;
};

// What New Survey read of the primary well's lithology. The column and the
// strip are placed from it (CExtOpenGl::PlaceLithology) at New Survey and
// again whenever the depth datum or the well's stations change, without
// reading the rows again.
struct LithologyRead {
    std::vector<LithRow> rows;
    // The column's rows: those read before a symbol lookup failed.
    std::size_t nColumnRows = 0;
    // The strip is shown: the rows were read and every symbol bitmap made.
    bool bStrip = false;
    // The texture made for each readable symbol file of the column's rows,
    // whatever depth they lie at.
    std::map<std::string, unsigned int> textures;
    // The depth datum the column was last placed at.
    float fPlacedDatum = 0.0f;
};
