#include "data/SurfaceLocation.h"

#include "data/SurveyCoordsSet.h"

namespace {
constexpr int kSurfaceLocationRow = 1;
}

bool CSurfaceLocation::Load(CDatabase* pDatabase, const std::string& strUWI,
                            unsigned long dwOptions, CCoordRowState* pRow)
{
    CSurveyCoordsSet set;
    set.m_pDatabase = pDatabase;
    set.m_strFilter = CSurveyCoordsSet::MakeFilter(strUWI, kSurfaceLocationRow);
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

void CSurfaceLocation::FromRow(const CSurveyCoordsSet& set)
{
    m_dblEast = set.m_numEast.GetValue(0);
    m_dblNorth = set.m_numNorth.GetValue(0);
    m_strBlock = set.m_strBlock;
    m_nUnit = int(set.m_numUnit.GetValue(0));
    m_strQrtUnit = set.m_strQrtUnit;
    m_dblRoad = set.m_numRoad.GetValue(0);
    m_nTwn = int(set.m_numTwn.GetValue(0));
    m_nSec = int(set.m_numSec.GetValue(0));
    m_nSeries = int(set.m_numSeries.GetValue(0));
    m_strArea = set.m_strArea;
    m_nSheet = int(set.m_numSheet.GetValue(0));
    m_strCorner = set.m_strCorner;
    m_dblNSCorner = set.m_numNSCorner.GetValue(0);
    m_dblEWCorner = set.m_numEWCorner.GetValue(0);
    m_nRange = int(set.m_numRange.GetValue(0));
    m_nMeridian = int(set.m_numMeridian.GetValue(0));
    m_dblDegN = set.m_numDegN.GetValue(0);
    m_dblMinN = set.m_numMinN.GetValue(0);
    m_dblSecN = set.m_numSecN.GetValue(0);
    m_dblDegW = set.m_numDegW.GetValue(0);
    m_dblMinW = set.m_numMinW.GetValue(0);
    m_dblSecW = set.m_numSecW.GetValue(0);
    m_bNTS = m_strBlock.empty() ? 0 : 1;
    m_bDLS = m_strBlock.empty() ? 1 : 0;
}

void CSurfaceLocation::ToRow(CSurveyCoordsSet& set) const
{
    set.m_numEast.SetValue(m_dblEast);
    set.m_numNorth.SetValue(m_dblNorth);
    set.m_strBlock = m_strBlock;
    set.m_numUnit.SetValue(m_nUnit);
    set.m_strQrtUnit = m_strQrtUnit;
    set.m_numRoad.SetValue(m_dblRoad);
    set.m_numTwn.SetValue(m_nTwn);
    set.m_numSec.SetValue(m_nSec);
    set.m_numSeries.SetValue(m_nSeries);
    set.m_strArea = m_strArea;
    set.m_numSheet.SetValue(m_nSheet);
    set.m_strCorner = m_strCorner;
    set.m_numNSCorner.SetValue(m_dblNSCorner);
    set.m_numEWCorner.SetValue(m_dblEWCorner);
    set.m_numRange.SetValue(m_nRange);
    set.m_numMeridian.SetValue(m_nMeridian);
    set.m_numDegN.SetValue(m_dblDegN);
    set.m_numMinN.SetValue(m_dblMinN);
    set.m_numSecN.SetValue(m_dblSecN);
    set.m_numDegW.SetValue(m_dblDegW);
    set.m_numMinW.SetValue(m_dblMinW);
    set.m_numSecW.SetValue(m_dblSecW);
}

bool CSurfaceLocation::Save(CDatabase* pDatabase, const std::string& strUWI) const
{
    return CSurveyCoordsSet::WriteRow(pDatabase, strUWI, kSurfaceLocationRow,
                                      [this](CSurveyCoordsSet& set) { ToRow(set); });
}

CCoordRowWrite CSurfaceLocation::SaveOver(CDatabase* pDatabase, const std::string& strUWI,
                                          const CCoordRowState& madeOver) const
{
    return CSurveyCoordsSet::WriteRowOver(pDatabase, strUWI, kSurfaceLocationRow,
                                          [this](CSurveyCoordsSet& set) { ToRow(set); },
                                          &madeOver);
}

CCoordRowState CSurfaceLocation::StoredAs() const
{
    CSurveyCoordsSet set;
    ToRow(set);
    return set.RowState(true);
}

bool CSurfaceLocation::SameRow(const CSurfaceLocation& o) const
{
    return m_dblEast == o.m_dblEast && m_dblNorth == o.m_dblNorth && m_strBlock == o.m_strBlock &&
           m_nUnit == o.m_nUnit && m_strQrtUnit == o.m_strQrtUnit && m_bDLS == o.m_bDLS &&
           m_bNTS == o.m_bNTS && m_dblRoad == o.m_dblRoad && m_nTwn == o.m_nTwn &&
           m_nSec == o.m_nSec && m_nSeries == o.m_nSeries && m_strArea == o.m_strArea &&
           m_nSheet == o.m_nSheet && m_strCorner == o.m_strCorner &&
           m_dblNSCorner == o.m_dblNSCorner && m_dblEWCorner == o.m_dblEWCorner &&
           m_nRange == o.m_nRange && m_nMeridian == o.m_nMeridian && m_dblDegN == o.m_dblDegN &&
           m_dblMinN == o.m_dblMinN && m_dblSecN == o.m_dblSecN && m_dblDegW == o.m_dblDegW &&
           m_dblMinW == o.m_dblMinW && m_dblSecW == o.m_dblSecW;
}
