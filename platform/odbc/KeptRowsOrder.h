// Kept rows put in the order an ORDER BY gives, in memory, where that order
// is certain; elsewhere the database sorts.
//
// A well's stations are read in the order the database holds them (what
// Select Survey, the NTS path and the depth lookups walk) and drawn by
// measured depth in the DLS and local modes. Sorting the kept rows spares a
// second read of the whole well, but only where every database would give
// the same order: one numeric column, ascending, every row holding a finite
// number, no two rows the same. Then the order is the one order of those
// numbers, whatever sort the database uses. Ties (whose order each database
// leaves to its sort), NULLs (first on SQLite, last on PostgreSQL), a text
// column (compared as text, "100" before "20"), a text in a numeric column
// or any other form of sort go to the database.
#pragma once

#include "platform/odbc/Snapshot.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// The column of a sort "<column>" or "<column> ASC" (letter case and
// surrounding blanks aside); none for any other sort.
std::optional<std::string> AscendingSortColumn(const std::string& sort);

// rows in ascending order of column nColumn, whose number is the derived
// number nDerived; rows itself when they are in that order already; null
// when the order is not certain (see above) or the rows stopped short.
std::shared_ptr<const CSnapshot> KeptRowsInOrder(const std::shared_ptr<const CSnapshot>& rows,
                                                 std::size_t nColumn, std::size_t nDerived);
