// The formation tops of a well as plain rows, each with the depths its
// display type shows it at and the text that names it there.
#pragma once

#include "data/RowsRead.h"

#include <string>

class CDatabase;

struct FormationTopRow {
    std::string strUWI;
    // "<formation> (<member>) <MD>MD / <TVD>TVD", "<formation> <TVD>TVD" for
    // a prognosis top, or "<formation>  Depths Missing"; the depths with the
    // digits of the database's display (CNumField::DisplayText).
    std::string strLabel;
    // Measured and true vertical depth; -10 for a top without depths, NaN
    // (both) for one whose depth holds no number (a text such as "1500,0":
    // CNumField::GetNumber). A NULL depth of a depth pair reads as 0.
    float fMD = -10.0f;
    float fTVD = -10.0f;
};

// A prognosis top (display type 0) shows its prognosis TVD, else its sample
// depths; a sample top (1) its sample depths; a log top (2) its log depths,
// else its sample depths.
RowsRead<FormationTopRow> ReadFormationTops(CDatabase* pDatabase, const std::string& strUWI);
