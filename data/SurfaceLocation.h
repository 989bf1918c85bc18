// A well's surface location as the user gives it: latitude and longitude,
// and a place in one of the two Canadian land-survey systems, the Dominion
// Land Survey (DLS) or the National Topographic System (NTS). The Select
// Survey dialog and the Surface Coordinates page edit it; it is stored as
// the well's COORD_TYPE 1 row of QX_SURVEY_COORDS. Its fields and their
// columns are one list (SurfaceLocation.cpp), which reading, writing and
// comparing (as the rows two locations store: StoredAs) all come from.
#pragma once

#include <cstddef>
#include <string>

#include "data/CoordRowState.h"

class CDatabase;
class CSurveyCoordsSet;
struct CCoordRowEdit;
struct CCoordRowWrite;

struct CSurfaceLocation {
    // The row's kind (COORD_TYPE).
    static constexpr int kCoordType = 1;

    // DLS: metres from the section's west and south boundaries.
    double m_dblEast = 0;
    double m_dblNorth = 0;
    // NTS: block letter, unit, quarter-unit letter.
    std::string m_strBlock;
    int m_nUnit = 1;
    std::string m_strQrtUnit;
    // Which system the user gave (at most one is set; the row does not say,
    // a stored BLOCK stands for NTS).
    int m_bDLS = 0;
    int m_bNTS = 0;
    // DLS: road allowance in metres (the single-precision 20.12 of old),
    // township and section.
    double m_dblRoad = double(20.12f);
    int m_nTwn = 1;
    int m_nSec = 1;
    // NTS: series (map number), area letter, sheet, the unit corner the
    // offsets start from and the offsets north-south and east-west.
    int m_nSeries = 100;
    std::string m_strArea = "A";
    int m_nSheet = 1;
    std::string m_strCorner = "SE";
    double m_dblNSCorner = 0;
    double m_dblEWCorner = 0;
    // DLS: range and meridian.
    int m_nRange = 1;
    int m_nMeridian = 1;
    // Latitude north in degrees, minutes and seconds.
    double m_dblDegN = 0;
    double m_dblMinN = 0;
    double m_dblSecN = 0;
    // Whether minutes and seconds are entered (the edits are enabled).
    int m_bDMS = 1;
    // Longitude west in degrees, minutes and seconds.
    double m_dblDegW = 0;
    double m_dblMinW = 0;
    double m_dblSecW = 0;

    // Reads the well's stored row over this location: every field from its
    // column (a NULL number as 0, integers truncated toward zero), then NTS
    // chosen when BLOCK is not empty, DLS otherwise. False, with the
    // location untouched, when the well has no row. dwOptions are the
    // record set's open options: CRecordset::readDatabase where what is read
    // decides a write. pRow, when given, receives the row as read (none
    // when there is none), for a later save over it. CDBException passes
    // through.
    bool Load(CDatabase* pDatabase, const std::string& strUWI, unsigned long dwOptions = 0,
              CCoordRowState* pRow = nullptr);
    // Writes every column of the well's row (edited, or added when there
    // is none); false when the row was not written. CDBException passes
    // through.
    bool Save(CDatabase* pDatabase, const std::string& strUWI) const;
    // The user's edit of a location: this location as the user leaves it,
    // over shown as the form showed it, made over rowShown (the row Load
    // gave the form, or not read), saved with CSurveyCoordsSet::WriteEdit:
    // the fields the user changed go over the row as the database holds it
    // then. pStored, when given, receives the row after the save.
    CCoordRowEdit EditOver(const CSurfaceLocation& shown, const CCoordRowState& rowShown,
                           CSurfaceLocation* pStored) const;

    // The row this location is stored as: equal for two locations that
    // store the same row (numbers at their column's decimals; which system
    // is chosen and the DMS check are no columns).
    CCoordRowState StoredAs() const;
    // The field a column of the row (CSurveyCoordsSet::RowColumns) holds,
    // as the forms name it.
    static std::string FieldCaption(std::size_t nColumn);
    // The system a stored row stands for, as a reader chooses it: none for
    // no row, NTS where BLOCK is not empty, DLS otherwise.
    enum class System { None, Dls, Nts };
    static System SystemOf(const CCoordRowState& row);

private:
    void FromRow(const CSurveyCoordsSet& set);
    void ToRow(CSurveyCoordsSet& set) const;
};
