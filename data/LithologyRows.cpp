/*
 * ReadLithology reads one well's rock type rows sorted by TOP_DEPTH and turns each into a pair of
 * depths and a rock text. FindRockSymbol makes two lookups in order: a symbol reference that may
 * replace the rock name with a short form, then the symbol whose FILENAME belongs to that form.
 */
#include "data/LithologyRows.h"

#include "data/LithRockTypeSet.h"
#include "data/SqlQuote.h"
#include "data/SymbolRefSet.h"
#include "data/SymbolSet.h"

RowsRead<LithologyRow> ReadLithology(CDatabase* pDatabase, const std::string& strUWI)
{
    CLithRockTypeSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = "UWI = " + SqlQuote(strUWI);
    set.m_strSort = "TOP_DEPTH";
    return ReadRows<LithologyRow>(set, [](const CLithRockTypeSet& s) {
        std::string strRock = s.m_strMajorRockType;
        // A modifier is appended after a space, so "sh" with the modifier "m gy" becomes "sh m
        // gy"; an empty modifier leaves the rock type alone.
        if (!s.m_strRockModifier.empty())
            strRock += " " + s.m_strRockModifier;
        return LithologyRow{s.m_numTopDepth.NumberOrNaN(), s.m_numBaseDepth.NumberOrNaN(), strRock};
    });
}

RockSymbol FindRockSymbol(CDatabase* pDatabase, const std::string& strRock)
{
    // The lookup starts from the rock name itself, so when no reference row matches, the symbol is
    // searched under that name.
    RockSymbol found{strRock, std::string()};
    CSymbolRefSet ref;
    ref.m_pDatabase = pDatabase;
    ref.m_strFilter = "REF_SHORT_FORM = " + SqlQuote(strRock) +
                      " AND REF_CATEGORY = 'rock' AND CATEGORY = 'rock'";
    // If the reference set fails to open, the short form stays the rock name and the symbol lookup
    // still runs.
    if (ref.Open(CRecordset::snapshot, nullptr, CRecordset::none)) {
        if (!ref.IsEOF())
            found.strShortForm = ref.m_strShortForm;
        ref.Close();
    }
    CSymbolSet symbol;
    symbol.m_pDatabase = pDatabase;
    symbol.m_strFilter = "SHORT_FORM = " + SqlQuote(found.strShortForm) + " AND CATEGORY = 'rock'";
    if (symbol.Open(CRecordset::snapshot, nullptr, CRecordset::none)) {
        // With no matching symbol row, strFile stays empty.
        if (!symbol.IsEOF())
            found.strFile = symbol.m_strFilename;
        symbol.Close();
    }
    return found;
}
