/*
 * Moves a well's surface location to and from its COORD_TYPE 1 row of QX_SURVEY_COORDS through one
 * table of field, column and caption triples. ReadFields and WriteFields walk that table for
 * FromRow and ToRow, which back Load, Save, EditOver and StoredAs. FieldCaption and SystemOf
 * answer from the same table and the stored row.
 */
#include "data/SurfaceLocation.h"

#include "data/CoordFields.h"
#include "data/SurveyCoordsSet.h"

namespace {

using L = CSurfaceLocation;

// Every field of the location and the column that stores it, in the
// table's order, as the forms name them.
const CoordFieldList<CSurfaceLocation>& Fields()
{
    // Built once, on the first call, and shared by every read, write and caption lookup after
    // that.
    static const CoordFieldList<CSurfaceLocation> fields = {
        {"EAST", &L::m_dblEast, "Meters East of West Boundary"},
        {"NORTH", &L::m_dblNorth, "Meters North of South Boundary"},
        {"UNIT", &L::m_nUnit, "NTS Unit"},
        {"CORNER", &L::m_strCorner, "NTS Corner"},
        {"BLOCK", &L::m_strBlock, "NTS Block"},
        {"QRT_UNIT", &L::m_strQrtUnit, "NTS \xC2\xBC Unit"},
        {"ROAD", &L::m_dblRoad, "Road Allowance"},
        {"TWN", &L::m_nTwn, "Township"},
        {"SEC", &L::m_nSec, "Section"},
        {"SERIES", &L::m_nSeries, "NTS Series"},
        {"SHEET", &L::m_nSheet, "NTS Sheet"},
        {"NS_CORNER", &L::m_dblNSCorner, "NTS NS from the corner"},
        {"EW_CORNER", &L::m_dblEWCorner, "NTS EW from the corner"},
        {"AREA", &L::m_strArea, "NTS Area"},
        {"DEG_N", &L::m_dblDegN, "Latitude degrees"},
        {"MIN_N", &L::m_dblMinN, "Latitude minutes"},
        {"SEC_N", &L::m_dblSecN, "Latitude seconds"},
        {"DEG_W", &L::m_dblDegW, "Longitude degrees"},
        {"MIN_W", &L::m_dblMinW, "Longitude minutes"},
        {"SEC_W", &L::m_dblSecW, "Longitude seconds"},
        {"MERIDIAN", &L::m_nMeridian, "Meridian"},
        {"RANGE", &L::m_nRange, "Range"},
    };
    return fields;
}

}  // namespace

bool CSurfaceLocation::Load(CDatabase* pDatabase, const std::string& strUWI,
                            unsigned long dwOptions, CCoordRowState* pRow)
{
    CSurveyCoordsSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(strUWI, kCoordType);
    if (!set.Open(CRecordset::snapshot, nullptr, dwOptions))
        return false;
    // A row exists only when the set is neither before its start nor past its end.
    const bool bFound = !set.IsBOF() && !set.IsEOF();
    // pRow is filled even when no row was found, so the caller can tell an absent row from one it
    // read.
    if (pRow)
        *pRow = set.RowState();
    // With no row, every field keeps its value, defaults included.
    if (bFound)
        FromRow(set);
    set.Close();
    return bFound;
}

void CSurfaceLocation::FromRow(const CSurveyCoordsSet& set)
{
    ReadFields(Fields(), set, *this);
    // Exactly one of the two flags is set: NTS for a non-empty BLOCK, DLS for an empty one.
    m_bNTS = m_strBlock.empty() ? 0 : 1;
    m_bDLS = m_strBlock.empty() ? 1 : 0;
}

void CSurfaceLocation::ToRow(CSurveyCoordsSet& set) const
{
    WriteFields(Fields(), *this, set);
}

bool CSurfaceLocation::Save(CDatabase* pDatabase, const std::string& strUWI) const
{
    return CSurveyCoordsSet::WriteRow(pDatabase, strUWI, kCoordType,
                                      [this](CSurveyCoordsSet& set) { ToRow(set); });
}

CCoordRowEdit CSurfaceLocation::EditOver(const CSurfaceLocation& shown,
                                         const CCoordRowState& rowShown,
                                         CSurfaceLocation* pStored) const
{
    CCoordRowEdit edit;
    // shown is captured by value, so the edit does not depend on the caller's copy.
    edit.shown = [shown](CSurveyCoordsSet& set) { shown.ToRow(set); };
    // The lambda copies *this, so the edit stays valid after this location is gone.
    edit.mine = [mine = *this](CSurveyCoordsSet& set) { mine.ToRow(set); };
    edit.rowShown = rowShown;
    if (pStored)
        edit.readRow = [pStored](const CSurveyCoordsSet& set) { pStored->FromRow(set); };
    return edit;
}

CCoordRowState CSurfaceLocation::StoredAs() const
{
    CSurveyCoordsSet set;
    // ToRow fills a set that was never opened; only its fields are used to build the row state.
    ToRow(set);
    return set.RowState(true);
}

std::string CSurfaceLocation::FieldCaption(std::size_t nColumn)
{
    return ::FieldCaption(Fields(), nColumn);
}

CSurfaceLocation::System CSurfaceLocation::SystemOf(const CCoordRowState& row)
{
    if (!row.Exists())
        return System::None;
    // The BLOCK index is looked up once and kept for every later call.
    static const std::size_t nBlock = CSurveyCoordsSet::RowColumnIndex("BLOCK");
    return row.Column(nBlock).empty() ? System::Dls : System::Nts;
}
