// A save of a user's edit of a coordinate row (the surface location, the
// hard boundary) over the row as the database holds it then. The fields
// the user changed are written over it and every other field keeps what
// the database holds, another program's change too. Where another program
// changed a field the user changed too (to another value), or deleted the
// row, nothing is written unasked: the user is asked, with the well and
// each such field named with both values, whether to write their values
// or to keep what the database holds.
#pragma once

#include <cstddef>
#include <string>

class CDatabase;
struct CCoordRowEdit;

// Saves edit (of the well's row of kind nCoordType) with
// CSurveyCoordsSet::WriteEdit, asking where another program's change meets
// the user's: Yes writes the user's values, No keeps the database's.
// Asked again should the row change once more while the user reads.
// pszWhat names the row ("surface location", "hard boundary"), caption a
// column's field. Afterwards edit.rowShown is the row the database holds
// (none where the user kept its deletion) and edit.readRow has been handed
// it. True when every value of the user's is in the database; false where
// the user kept some of the database's. CDBException passes through.
bool SaveEditAsking(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                    const char* pszWhat, CCoordRowEdit& edit,
                    std::string (*caption)(std::size_t nColumn));

// "QUARLEX CARSON 6-15 (UWI 100061505910W500)", or the UWI alone when the
// name cannot be read.
std::string WellNamed(CDatabase* pDatabase, const std::string& strUWI);
