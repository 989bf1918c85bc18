// The hard boundary of the primary well as one value: a line of latitude
// (north-south limit) and one of longitude (east-west limit) in degrees,
// minutes and seconds, or, in its metres form, a distance north and one
// east of the borehole. It is stored as the well's COORD_TYPE 2 row of
// QX_SURVEY_COORDS, DEG_N to SEC_W in the order of the members; the scene
// draws it and the Properties command edits it. The metres form is told by
// its mark in the latitude minutes (kMetresMark): the scene, the view,
// the Properties transfer and the Display Settings page read and set it
// only through this type.
#pragma once

#include <cstddef>
#include <string>

#include "data/CoordRowState.h"

class CDatabase;
class CSurveyCoordsSet;
struct CCoordRowEdit;

struct CHardBoundary {
    // The row's kind (COORD_TYPE).
    static constexpr int kCoordType = 2;

    // The mark in MIN_N of the row (and in the latitude minutes) for a
    // boundary given in metres from the borehole: DEG_N then holds the
    // metres north, DEG_W the metres east.
    static constexpr double kMetresMark = -987.0;

    // -1 is "not given": no line for a latitude or a longitude of -1.
    double m_dblLatDeg = -1.0;
    double m_dblLatMin = -1.0;
    double m_dblLatSec = -1.0;
    double m_dblLongDeg = -1.0;
    double m_dblLongMin = -1.0;
    double m_dblLongSec = -1.0;

    // Whether a line is given: a north-south or an east-west one.
    bool IsGiven() const { return m_dblLatDeg != -1.0 || m_dblLongDeg != -1.0; }

    // The metres form: metres north (+) or south (-) and east (+) or west
    // (-) of the borehole, -1 where not given.
    bool IsInMetres() const;
    double MetresNorth() const { return m_dblLatDeg; }
    double MetresEast() const { return m_dblLongDeg; }
    // Puts the boundary in the metres form; the latitude seconds and the
    // longitude minutes and seconds keep what they held (and mean nothing).
    void SetMetres(double dNorth, double dEast);

    // The north-south line's latitude and the east-west line's longitude
    // (west) in degrees: the minutes and seconds are counted only where the
    // minutes are above 0, so in the metres form these are the metres.
    double LineLatitude() const;
    double LineLongitude() const;

    // Reads the well's stored boundary row over this value: every member
    // from its column (a NULL number as 0). False, with the value
    // untouched, when the well has no row. dwOptions are the record set's
    // open options (CRecordset::readDatabase where what is read decides a
    // write). pRow, when given, receives the row as read (none when there
    // is none), for a later save over it. CDBException passes through.
    bool Load(CDatabase* pDatabase, const std::string& strUWI, unsigned long dwOptions = 0,
              CCoordRowState* pRow = nullptr);
    // The user's edit of the boundary: this value as the user leaves it,
    // over shown as the form showed it, made over rowShown (the row Load
    // gave, or not read), saved with CSurveyCoordsSet::WriteEdit: the
    // columns the user changed go over the row as the database holds it
    // then (a row added leaves the location's columns NULL). Its six
    // columns are one value where the metres mark comes or goes on either
    // side. pStored, when given, receives the row after the save.
    CCoordRowEdit EditOver(const CHardBoundary& shown, const CCoordRowState& rowShown,
                           CHardBoundary* pStored) const;
    // The row this value is stored as (numbers at their column's decimals).
    CCoordRowState StoredAs() const;
    // The boundary value a column of the row holds, as the forms name it.
    static std::string FieldCaption(std::size_t nColumn);

private:
    void FromRow(const CSurveyCoordsSet& set);
    void ToRow(CSurveyCoordsSet& set) const;
};
