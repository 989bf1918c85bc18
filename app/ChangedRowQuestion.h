// A save of a coordinate row over what a page or dialog showed. Where
// another program changed the row in the database since it was shown (a
// colleague moved the location, deleted the boundary), nothing is written
// unasked: the user is asked, with the well named, whether to write their
// values over it or to keep what the database holds.
#pragma once

#include <functional>
#include <string>

#include "data/CoordRowState.h"

class CDatabase;
struct CCoordRowWrite;

// Saves through saveOver (a write made over the row it is given, such as
// CSurfaceLocation::SaveOver). rowShown is the row the user's values were
// made over; afterwards it is the row the database holds. pszWhat names
// the row ("surface location", "hard boundary"). True when the user's
// values are in the database (written, or there already); false when the
// user chose to keep the database's, which the caller then shows.
// CDBException passes through.
bool SaveOverRowShown(CDatabase* pDatabase, const std::string& strUWI, const char* pszWhat,
                      CCoordRowState& rowShown,
                      const std::function<CCoordRowWrite(const CCoordRowState&)>& saveOver);

// "QUARLEX CARSON 6-15 (UWI 100061505910W500)", or the UWI alone when the
// name cannot be read.
std::string WellNamed(CDatabase* pDatabase, const std::string& strUWI);
