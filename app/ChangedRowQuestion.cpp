#include "app/ChangedRowQuestion.h"

#include "data/NumField.h"
#include "data/SurveyCoordsSet.h"
#include "data/WellRows.h"
#include "platform/msgbox/MessageBox.h"

namespace {

// A column's stored value as the user reads it: a number without the zeros
// its column's decimals add.
std::string Readable(const CCoordRowState& row, std::size_t nColumn)
{
    std::string text = row.Column(nColumn);
    if (text.empty())
        return "none";
    if (CSurveyCoordsSet::RowColumns()[nColumn]->pNumber) {
        CNumField number;
        number.m_strText = text;
        number.TrimZeros();
        text = number.m_strText;
    }
    return text;
}

// True when the user wants their values written where the database's now
// differ from them.
bool AskToWriteOver(CDatabase* pDatabase, const std::string& strUWI, const char* pszWhat,
                    const CCoordRowWrite& found, const CCoordRowState& mine,
                    std::string (*caption)(std::size_t))
{
    const std::string well = WellNamed(pDatabase, strUWI);
    std::string text;
    if (found.bDeleted) {
        text = std::string("Another program deleted the ") + pszWhat + " of the well " + well +
               " from the database since it was shown here.\n\n"
               "Yes: save your values as the well's " + pszWhat + ".\n"
               "No: keep it deleted.";
    } else {
        text = std::string("Another program changed the ") + pszWhat + " of the well " + well +
               " in the database since it was shown here, in fields you changed too:\n";
        for (std::size_t c : found.conflicts)
            text += "\n" + caption(c) + ": yours " + Readable(mine, c) + ", the database's " +
                    Readable(found.row, c);
        text += "\n\nYes: save your values in these fields.\n"
                "No: keep the database's values and show them.";
        if (found.nEdited > found.conflicts.size())
            text += "\n\nThe other fields you changed are saved either way.";
    }
    // No is the default: nothing another program wrote is lost by a key
    // pressed in haste.
    return MessageBoxA(nullptr, text.c_str(), "Changed by Another Program",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

std::string WellNamed(CDatabase* pDatabase, const std::string& strUWI)
{
    // A well that cannot be read: the UWI names it well enough.
    const RowsRead<WellRow> wells = ReadWell(pDatabase, strUWI);
    const std::string name = wells.rows.empty() ? std::string() : wells.rows.front().strName;
    return name.empty() ? "UWI " + strUWI : name + " (UWI " + strUWI + ")";
}

bool SaveEditAsking(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                    const char* pszWhat, CCoordRowEdit& edit,
                    std::string (*caption)(std::size_t))
{
    CSurveyCoordsSet assigned;
    if (edit.mine)
        edit.mine(assigned);
    const CCoordRowState mine = assigned.RowState(true);
    bool bAllMine = true;
    for (;;) {
        const CCoordRowWrite save = CSurveyCoordsSet::WriteEdit(pDatabase, strUWI, nCoordType, edit);
        edit.rowShown = save.row;
        if (save.outcome != CCoordRowWrite::RowChanged)
            return bAllMine;
        const bool bMine = AskToWriteOver(pDatabase, strUWI, pszWhat, save, mine, caption);
        if (save.bDeleted && !bMine)
            return false;
        // Yes: written over the row the question showed (a deleted one made
        // anew). No: those fields keep the database's values; the user's
        // others are written all the same.
        if (!bMine) {
            bAllMine = false;
            edit.keepTheirs.insert(edit.keepTheirs.end(), save.conflicts.begin(),
                                   save.conflicts.end());
        }
    }
}
