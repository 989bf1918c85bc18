#include "data/HardBoundary.h"

#include "data/SurveyCoordsSet.h"

namespace {
constexpr int kHardBoundaryRow = 2;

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
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(strUWI, kHardBoundaryRow);
    if (!set.Open(CRecordset::snapshot, nullptr, dwOptions))
        return false;
    const bool bFound = !set.IsBOF() && !set.IsEOF();
    if (pRow)
        *pRow = set.RowState();
    if (bFound) {
        m_dblLatDeg = set.m_numDegN.GetValue(0);
        m_dblLatMin = set.m_numMinN.GetValue(0);
        m_dblLatSec = set.m_numSecN.GetValue(0);
        m_dblLongDeg = set.m_numDegW.GetValue(0);
        m_dblLongMin = set.m_numMinW.GetValue(0);
        m_dblLongSec = set.m_numSecW.GetValue(0);
    }
    set.Close();
    return bFound;
}

void CHardBoundary::ToRow(CSurveyCoordsSet& set) const
{
    set.m_numDegN.SetValue(m_dblLatDeg);
    set.m_numMinN.SetValue(m_dblLatMin);
    set.m_numSecN.SetValue(m_dblLatSec);
    set.m_numDegW.SetValue(m_dblLongDeg);
    set.m_numMinW.SetValue(m_dblLongMin);
    set.m_numSecW.SetValue(m_dblLongSec);
}

CCoordRowWrite CHardBoundary::SaveOver(CDatabase* pDatabase, const std::string& strUWI,
                                       const CCoordRowState& madeOver) const
{
    return CSurveyCoordsSet::WriteRowOver(pDatabase, strUWI, kHardBoundaryRow,
                                          [this](CSurveyCoordsSet& set) { ToRow(set); },
                                          &madeOver);
}

CCoordRowState CHardBoundary::StoredAs() const
{
    CSurveyCoordsSet set;
    ToRow(set);
    return set.RowState(true);
}
