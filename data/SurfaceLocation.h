// A well's surface location as the user gives it: latitude and longitude,
// and a place in one of the two Canadian land-survey systems, the Dominion
// Land Survey (DLS) or the National Topographic System (NTS). The Select
// Survey dialog and the Surface Coordinates page edit it; it is stored as
// the well's COORD_TYPE 1 row of QX_SURVEY_COORDS, every column each time.
// A field added here is read, written and compared (SameRow) too.
#pragma once

#include <string>

#include "data/CoordRowState.h"

class CDatabase;
class CSurveyCoordsSet;
struct CCoordRowWrite;

struct CSurfaceLocation {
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
    // Writes the well's row (edited, or added when there is none); false
    // when the row was not written. CDBException passes through.
    bool Save(CDatabase* pDatabase, const std::string& strUWI) const;
    // Writes the well's row only over the row this location was made over
    // (as Load gave it): CSurveyCoordsSet::WriteRowOver.
    CCoordRowWrite SaveOver(CDatabase* pDatabase, const std::string& strUWI,
                            const CCoordRowState& madeOver) const;

    // The row this location is stored as: equal for two locations that
    // store the same row (numbers at their column's decimals; which system
    // is chosen and the DMS check are no columns).
    CCoordRowState StoredAs() const;
    // Whether both hold the same row: every field Load reads alike.
    bool SameRow(const CSurfaceLocation& other) const;

private:
    void FromRow(const CSurveyCoordsSet& set);
    void ToRow(CSurveyCoordsSet& set) const;
};
