// Section numbering of a DLS township and the neighbours of a section.
#pragma once

namespace dls {

// Section numbers of a township, row 0 the southernmost, column 0 the
// westernmost (the numbers snake from 1 in the south-east to 36 in the
// north-east).
inline constexpr int kSections[6][6] = {
    {6, 5, 4, 3, 2, 1},
    {7, 8, 9, 10, 11, 12},
    {18, 17, 16, 15, 14, 13},
    {19, 20, 21, 22, 23, 24},
    {30, 29, 28, 27, 26, 25},
    {31, 32, 33, 34, 35, 36},
};

enum class Dir { North, South, West, East };

inline bool FindSection(int nSection, int* pRow, int* pCol)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (kSections[r][c] == nSection) {
                *pRow = r;
                *pCol = c;
                return true;
            }
    return false;
}

// The neighbouring section in a direction. *pCrossed tells whether the step
// left the township (north, south) or the range (west, east) and continued
// on the opposite side of the next one. A section outside 1-36 has the
// neighbour -1 everywhere and crosses nothing.
inline int Neighbour(int nSection, Dir dir, bool* pCrossed)
{
    *pCrossed = false;
    int r = 0, c = 0;
    if (!FindSection(nSection, &r, &c))
        return -1;
    switch (dir) {
    case Dir::North:
        if (++r > 5) {
            r = 0;
            *pCrossed = true;
        }
        break;
    case Dir::South:
        if (--r < 0) {
            r = 5;
            *pCrossed = true;
        }
        break;
    case Dir::West:
        if (--c < 0) {
            c = 5;
            *pCrossed = true;
        }
        break;
    case Dir::East:
        if (++c > 5) {
            c = 0;
            *pCrossed = true;
        }
        break;
    }
    return kSections[r][c];
}

inline bool InRow(int n, int nFirst)
{
    return n >= nFirst && n <= nFirst + 5;
}

// Rows 7-12, 19-24 and 31-36 have a road allowance along their north side;
// rows 1-6, 13-18 and 25-30 along their south side.
inline bool RoadNorthOf(int nSection)
{
    return InRow(nSection, 7) || InRow(nSection, 19) || InRow(nSection, 31);
}

inline bool RoadSouthOf(int nSection)
{
    return InRow(nSection, 1) || InRow(nSection, 13) || InRow(nSection, 25);
}

}   // namespace dls
