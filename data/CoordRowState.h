// A well's coordinate row of one kind (QX_SURVEY_COORDS) as a writer last
// saw it: none, or its columns in the form they are stored in: numbers at
// their column's decimals, texts as they are, NULL as an empty text. Two
// states are equal when writing one over the other would change nothing.
// A save compares the row the database holds now with the one a page was
// filled from (did another program change it since?), and what the page
// holds now with what it was filled with (did the user change anything?).
#pragma once

#include <string>
#include <vector>

class CCoordRowState {
public:
    // No row.
    CCoordRowState() = default;
    // A row with these columns (in the set's column order, UWI and the
    // row's kind left out).
    explicit CCoordRowState(std::vector<std::string> columns)
        : m_bExists(true), m_columns(std::move(columns))
    {
    }

    bool Exists() const { return m_bExists; }

    bool operator==(const CCoordRowState& other) const
    {
        return m_bExists == other.m_bExists && m_columns == other.m_columns;
    }
    bool operator!=(const CCoordRowState& other) const { return !(*this == other); }

private:
    bool m_bExists = false;
    std::vector<std::string> m_columns;
};
