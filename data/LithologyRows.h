// The lithology of a well as plain rows, and the rock symbol a rock name
// stands for.
#pragma once

#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct LithologyRow {
    double dTopDepth = 0.0;    // measured depths; NaN where NULL or no number
    double dBaseDepth = 0.0;
    std::string strRock;       // the major rock type and its modifier
};

// The lithology intervals in order of top depth.
RowsRead<LithologyRow> ReadLithology(CDatabase* pDatabase, const std::string& strUWI);

struct RockSymbol {
    std::string strShortForm;  // the rock name, or the symbol a reference turns it into
    std::string strFile;       // the symbol's FILENAME; empty when there is none
};

// A symbol reference may turn a rock name into a symbol's short form; the
// rock symbol of that form names its file. Database errors are thrown.
RockSymbol FindRockSymbol(CDatabase* pDatabase, const std::string& strRock);
