#include "app/ChangedRowQuestion.h"

#include "data/SurveyCoordsSet.h"
#include "data/WellSet.h"
#include "data/SqlQuote.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"

namespace {

// True when the user wants their values written over the row another
// program left.
bool AskToWriteOver(CDatabase* pDatabase, const std::string& strUWI, const char* pszWhat,
                    const CCoordRowState& rowNow)
{
    const std::string well = WellNamed(pDatabase, strUWI);
    const std::string text =
        std::string("Another program ") + (rowNow.Exists() ? "changed" : "deleted") + " the " +
        pszWhat + " of the well " + well +
        " in the database since it was shown here.\n\n"
        "Yes: save your values over it.\n"
        "No: keep what the database holds" +
        (rowNow.Exists() ? " and show it." : ".");
    // No is the default: nothing another program wrote is lost by a key
    // pressed in haste.
    return MessageBoxA(nullptr, text.c_str(), "Changed by Another Program",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

std::string WellNamed(CDatabase* pDatabase, const std::string& strUWI)
{
    std::string name;
    try {
        CWellSet well;
        well.m_pDatabase = pDatabase;
        well.m_strFilter = "UWI = " + SqlQuote(strUWI);
        if (well.Open(CRecordset::snapshot, nullptr, CRecordset::none) && !well.IsEOF())
            name = well.m_strWellName;
    } catch (const CDBException&) {
        // The UWI names the well well enough.
    }
    return name.empty() ? "UWI " + strUWI : name + " (UWI " + strUWI + ")";
}

bool SaveOverRowShown(CDatabase* pDatabase, const std::string& strUWI, const char* pszWhat,
                      CCoordRowState& rowShown,
                      const std::function<CCoordRowWrite(const CCoordRowState&)>& saveOver)
{
    for (;;) {
        const CCoordRowWrite save = saveOver(rowShown);
        rowShown = save.row;
        if (save.outcome != CCoordRowWrite::RowChanged)
            return true;
        // Asked again should the row change once more while the user reads.
        if (!AskToWriteOver(pDatabase, strUWI, pszWhat, save.row))
            return false;
    }
}
