// A well's coordinate row of one kind (QX_SURVEY_COORDS) as a writer last
// saw it: none, its columns in the form they are stored in (numbers at
// their column's decimals, texts as they are, NULL as an empty text), or
// not known (it could not be read). Two states are equal when writing one
// over the other would change nothing. A save compares, column by column,
// the row the database holds now with the one a page was filled from (what
// did another program change since?), and what the page holds now with what
// it was filled with (what did the user change?).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CCoordRowState {
public:
    // No row.
    CCoordRowState() = default;
    // A row with these columns (in the set's column order, UWI and the
    // row's kind left out: CSurveyCoordsSet::RowColumns).
    explicit CCoordRowState(std::vector<std::string> columns)
        : m_bExists(true), m_columns(std::move(columns))
    {
    }
    // A row that could not be read: whether there is one is not known.
    static CCoordRowState NotRead()
    {
        CCoordRowState state;
        state.m_bRead = false;
        return state;
    }

    bool Exists() const { return m_bExists; }
    bool IsRead() const { return m_bRead; }
    // A column's stored text; empty for a state without a row.
    const std::string& Column(std::size_t nColumn) const
    {
        static const std::string none;
        return nColumn < m_columns.size() ? m_columns[nColumn] : none;
    }

    bool operator==(const CCoordRowState& other) const
    {
        return m_bExists == other.m_bExists && m_bRead == other.m_bRead &&
               m_columns == other.m_columns;
    }
    bool operator!=(const CCoordRowState& other) const { return !(*this == other); }

private:
    bool m_bExists = false;
    bool m_bRead = true;
    std::vector<std::string> m_columns;
};
