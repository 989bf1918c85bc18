// The fields of a value kept in a coordinate row (the surface location,
// the hard boundary) and the columns of QX_SURVEY_COORDS that store them:
// each value's one list, which its reading, its writing and its comparison
// (as the row it stores) all come from.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/SurveyCoordsSet.h"

template <class T>
struct CoordField {
    CoordField(const char* pszColumnName, double T::*member, const char* pszWhat)
        : nColumn(CSurveyCoordsSet::RowColumnIndex(pszColumnName)), pDouble(member),
          pszCaption(pszWhat)
    {
    }
    CoordField(const char* pszColumnName, int T::*member, const char* pszWhat)
        : nColumn(CSurveyCoordsSet::RowColumnIndex(pszColumnName)), pInt(member),
          pszCaption(pszWhat)
    {
    }
    CoordField(const char* pszColumnName, std::string T::*member, const char* pszWhat)
        : nColumn(CSurveyCoordsSet::RowColumnIndex(pszColumnName)), pText(member),
          pszCaption(pszWhat)
    {
    }

    // The column (CSurveyCoordsSet::RowColumns) and the member.
    std::size_t nColumn;
    double T::*pDouble = nullptr;
    int T::*pInt = nullptr;
    std::string T::*pText = nullptr;
    // The field as the user knows it ("Meters North of South Boundary").
    const char* pszCaption;
};

template <class T>
using CoordFieldList = std::vector<CoordField<T>>;

namespace coordfields {

inline const CSurveyCoordsSet::Column& ColumnOf(std::size_t nColumn)
{
    return *CSurveyCoordsSet::RowColumns().at(nColumn);
}

// A number field stored in a text column, or the other way round.
[[noreturn]] inline void Mismatch(std::size_t nColumn)
{
    throw std::logic_error(std::string("the field stored in ") + ColumnOf(nColumn).pszName +
                           " is not of its column's kind");
}

}  // namespace coordfields

// Every field from its column of the row the set holds: a NULL number (or
// one that is no number) as 0, integers truncated toward zero.
template <class T>
void ReadFields(const CoordFieldList<T>& fields, const CSurveyCoordsSet& set, T& value)
{
    for (const CoordField<T>& f : fields) {
        const CSurveyCoordsSet::Column& column = coordfields::ColumnOf(f.nColumn);
        if (f.pText) {
            if (!column.pText)
                coordfields::Mismatch(f.nColumn);
            value.*f.pText = set.*column.pText;
            continue;
        }
        if (!column.pNumber)
            coordfields::Mismatch(f.nColumn);
        const double number = (set.*column.pNumber).GetValue(0);
        if (f.pDouble)
            value.*f.pDouble = number;
        else
            value.*f.pInt = int(number);
    }
}

// Every field into its column (numbers at the column's decimals).
template <class T>
void WriteFields(const CoordFieldList<T>& fields, const T& value, CSurveyCoordsSet& set)
{
    for (const CoordField<T>& f : fields) {
        const CSurveyCoordsSet::Column& column = coordfields::ColumnOf(f.nColumn);
        if (f.pText) {
            if (!column.pText)
                coordfields::Mismatch(f.nColumn);
            set.*column.pText = value.*f.pText;
        } else if (!column.pNumber) {
            coordfields::Mismatch(f.nColumn);
        } else {
            (set.*column.pNumber).SetValue(f.pDouble ? value.*f.pDouble : double(value.*f.pInt));
        }
    }
}

// The caption of the field a column stores; the column's name for one the
// value does not store.
template <class T>
std::string FieldCaption(const CoordFieldList<T>& fields, std::size_t nColumn)
{
    for (const CoordField<T>& f : fields)
        if (f.nColumn == nColumn)
            return f.pszCaption;
    return coordfields::ColumnOf(nColumn).pszName;
}
