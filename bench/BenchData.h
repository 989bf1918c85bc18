// Well databases for the benchmarks: throw-away SQLite databases (through
// the real driver manager, as the tests use them) filled with wells shaped
// like real ones.
#pragma once

#include "tests/support/TestDatabase.h"
#include "tests/support/WellShapes.h"

#include <string>
#include <vector>

namespace bench {

// The stations of a well's SYSTEM survey read once with the least work ODBC
// allows: one statement, every column bound, blocks of 256 rows. Returns the
// number of rows, -1 when the statement failed.
long ReadStationsPlainly(CDatabase& db, const std::string& uwi);

} // namespace bench
