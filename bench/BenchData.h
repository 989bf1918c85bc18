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
// number of rows, -1 when the statement failed. With bExactNumbers the
// statement also asks SQLite for the column of whole numbers that the
// viewer reads beside the driver's 15-digit texts (the same expression), so
// that the read does all the database work New Survey must have done.
long ReadStationsPlainly(CDatabase& db, const std::string& uwi, bool bExactNumbers = false);

} // namespace bench
