/*
 * Decides which columns a save writes and which of them need the user's answer, by comparing four
 * states of one coordinate row column by column. User changes are shown against mine; another
 * writer's changes are base against rowNow. A linked column group is widened to count as changed
 * by both sides when its mark flipped. Columns in keepTheirs are then dropped.
 */
#include "data/CoordRowMerge.h"

#include <algorithm>

#include "data/SurveyCoordsSet.h"

namespace {

bool Marked(const CCoordRowState& row, const CCoordRowLink& link)
{
    return row.Exists() && row.Column(link.nMarkColumn) == link.strMark;
}

// The values a form was filled with stand for a row that was not there, or
// not read, when it was filled.
bool Differs(const CCoordRowState& a, const CCoordRowState& b, std::size_t c)
{
    return a.Column(c) != b.Column(c);
}

}  // namespace

CCoordRowMerge MergeCoordRow(const CCoordRowState& shown, const CCoordRowState& mine,
                             const CCoordRowState& rowShown, const CCoordRowState& rowNow,
                             const std::vector<std::size_t>& keepTheirs,
                             const CCoordRowLink* pLink)
{
    const std::size_t nColumns = CSurveyCoordsSet::RowColumns().size();
    // A row that was absent or not read (NotRead also reports Exists false) leaves the form's
    // values as the base.
    const CCoordRowState& base = rowShown.Exists() ? rowShown : shown;
    std::vector<bool> byUser(nColumns), byOther(nColumns);
    for (std::size_t c = 0; c < nColumns; ++c) {
        byUser[c] = Differs(shown, mine, c);
        // Without a current row nothing counts as changed by the other side; the deletion is
        // reported through bDeleted instead.
        byOther[c] = rowNow.Exists() && Differs(base, rowNow, c);
    }
    if (pLink) {
        const auto any = [pLink](const std::vector<bool>& changed) {
            return std::any_of(pLink->columns.begin(), pLink->columns.end(),
                               [&changed](std::size_t c) { return bool(changed[c]); });
        };
        const bool bFormChanged = Marked(shown, *pLink) != Marked(mine, *pLink) ||
                                  (rowNow.Exists() && Marked(base, *pLink) != Marked(rowNow, *pLink));
        if (bFormChanged && any(byUser) && any(byOther))
            for (std::size_t c : pLink->columns)
                byUser[c] = byOther[c] = true;
    }

    CCoordRowMerge merge;
    merge.bDeleted = rowShown.Exists() && !rowNow.Exists();
    for (std::size_t c = 0; c < nColumns; ++c) {
        if (!byUser[c] || std::find(keepTheirs.begin(), keepTheirs.end(), c) != keepTheirs.end())
            continue;
        merge.edited.push_back(c);
        // For example, with shown "1" and mine "2", a rowNow of "2" is edited with no conflict,
        // while a rowNow of "3" is a conflict.
        if (merge.bDeleted || (byOther[c] && Differs(rowNow, mine, c)))
            merge.conflicts.push_back(c);
    }
    return merge;
}
