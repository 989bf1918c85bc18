// What a save of a user's edit writes over a coordinate row another program
// may have changed since the user's form showed it: the columns the user
// changed go over the row as it is now, every other column keeps what the
// database holds. Where the user's change and the other program's meet in
// one column (to different values), or the other program deleted the row,
// the user is asked first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/CoordRowState.h"

// Columns whose meaning one column's mark decides (the hard boundary's
// metres mark in MIN_N makes DEG_N and DEG_W metres): where the mark comes
// or goes on one side while the other side changed any of the columns, the
// columns are one value and both sides count as having changed them all.
struct CCoordRowLink {
    std::size_t nMarkColumn = 0;
    std::string strMark;               // the mark as the column stores it
    std::vector<std::size_t> columns;  // those it links, the mark's own too
};

struct CCoordRowMerge {
    // The columns the user changed (less those where the user chose to keep
    // the database's value), in column order.
    std::vector<std::size_t> edited;
    // Of those, the ones another program changed too, to another value than
    // the user's; every edited column when it deleted the row.
    std::vector<std::size_t> conflicts;
    // The row the form showed is gone.
    bool bDeleted = false;
};

// shown and mine: the user's values as the form showed them and as the user
// leaves them (every column the form writes, as stored). rowShown: the row
// the database held when the form showed it (none, or not read: then the
// form's values stand for it). rowNow: the row the database holds now.
// keepTheirs: columns where the user answered to keep the database's value.
CCoordRowMerge MergeCoordRow(const CCoordRowState& shown, const CCoordRowState& mine,
                             const CCoordRowState& rowShown, const CCoordRowState& rowNow,
                             const std::vector<std::size_t>& keepTheirs,
                             const CCoordRowLink* pLink);
