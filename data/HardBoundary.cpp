#include "data/HardBoundary.h"

#include "data/CoordFields.h"
#include "data/SurveyCoordsSet.h"

namespace {

using B = CHardBoundary;

// The six values and the columns that store them, in the table's order.
const CoordFieldList<CHardBoundary>& Fields()
{
    static const CoordFieldList<CHardBoundary> fields = {
        {"DEG_N", &B::m_dblLatDeg, "Boundary latitude degrees (metres north)"},
        {"MIN_N", &B::m_dblLatMin, "Boundary latitude minutes (the metres mark)"},
        {"SEC_N", &B::m_dblLatSec, "Boundary latitude seconds"},
        {"DEG_W", &B::m_dblLongDeg, "Boundary longitude degrees (metres east)"},
        {"MIN_W", &B::m_dblLongMin, "Boundary longitude minutes"},
        {"SEC_W", &B::m_dblLongSec, "Boundary longitude seconds"},
    };
    return fields;
}

// The metres mark in MIN_N makes the six one value: a change of form on one
// side meets any change of the boundary on the other.
const CCoordRowLink& MetresLink()
{
    static const CCoordRowLink link = [] {
        CCoordRowLink l;
        l.nMarkColumn = CSurveyCoordsSet::RowColumnIndex("MIN_N");
        // As a row's state holds it: at the column's decimals.
        l.strMark = CNumField::FormatNumber(
            CHardBoundary::kMetresMark, CSurveyCoordsSet::RowColumns()[l.nMarkColumn]->nDecimals);
        for (const CoordField<CHardBoundary>& f : Fields())
            l.columns.push_back(f.nColumn);
        return l;
    }();
    return link;
}

// Degrees with their minutes and seconds, counted only where the minutes
// are above 0 (a minus mark, or minutes left at 0, leaves the degrees).
double Degrees(double dDeg, double dMin, double dSec)
{
    return dMin > 0.0 ? dSec / 60.0 / 60.0 + dMin / 60.0 + dDeg : dDeg;
}
}  // namespace

bool CHardBoundary::IsInMetres() const
{
    return m_dblLatMin == kMetresMark;
}

void CHardBoundary::SetMetres(double dNorth, double dEast)
{
    m_dblLatDeg = dNorth;
    m_dblLongDeg = dEast;
    m_dblLatMin = kMetresMark;
}

double CHardBoundary::LineLatitude() const
{
    return Degrees(m_dblLatDeg, m_dblLatMin, m_dblLatSec);
}

double CHardBoundary::LineLongitude() const
{
    return Degrees(m_dblLongDeg, m_dblLongMin, m_dblLongSec);
}

bool CHardBoundary::Load(CDatabase* pDatabase, const std::string& strUWI, unsigned long dwOptions,
                         CCoordRowState* pRow)
{
    CSurveyCoordsSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(strUWI, kCoordType);
    if (!set.Open(CRecordset::snapshot, nullptr, dwOptions))
        return false;
    const bool bFound = !set.IsBOF() && !set.IsEOF();
    if (pRow)
        *pRow = set.RowState();
    if (bFound)
        FromRow(set);
    set.Close();
    return bFound;
}

void CHardBoundary::FromRow(const CSurveyCoordsSet& set)
{
    ReadFields(Fields(), set, *this);
}

void CHardBoundary::ToRow(CSurveyCoordsSet& set) const
{
    WriteFields(Fields(), *this, set);
}

CCoordRowEdit CHardBoundary::EditOver(const CHardBoundary& shown, const CCoordRowState& rowShown,
                                      CHardBoundary* pStored) const
{
    CCoordRowEdit edit;
    edit.shown = [shown](CSurveyCoordsSet& set) { shown.ToRow(set); };
    edit.mine = [mine = *this](CSurveyCoordsSet& set) { mine.ToRow(set); };
    edit.rowShown = rowShown;
    edit.pLink = &MetresLink();
    if (pStored)
        edit.readRow = [pStored](const CSurveyCoordsSet& set) { pStored->FromRow(set); };
    return edit;
}

CCoordRowState CHardBoundary::StoredAs() const
{
    CSurveyCoordsSet set;
    ToRow(set);
    return set.RowState(true);
}

std::string CHardBoundary::FieldCaption(std::size_t nColumn)
{
    return ::FieldCaption(Fields(), nColumn);
}
