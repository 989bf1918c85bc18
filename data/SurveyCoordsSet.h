// The surface location (COORD_TYPE 1) and hard-boundary (COORD_TYPE 2) rows of the
// wells; the one table the viewer writes.
#pragma once

#include "data/CoordRowState.h"
#include "data/ExtRecordset.h"

#include <functional>
#include <string>

// The mark in MIN_N of a hard-boundary row (and in the scene's copy of the
// latitude minutes) for a boundary given in metres from the borehole:
// DEG_N then holds the metres north, DEG_W the metres east.
constexpr double kBoundaryInMetres = -987.0;

// What a save of a coordinate row found and did.
struct CCoordRowWrite {
    enum Outcome {
        Written,      // the row was added or edited
        Unchanged,    // it already held the writer's values: nothing written
        RowChanged,   // it is no longer the row the writer's values were
                      // made over (another program edited, added or
                      // deleted it since): nothing written
    };
    Outcome outcome = Unchanged;
    // The row after the save (Written, Unchanged), or as found (RowChanged).
    CCoordRowState row;
};

class CSurveyCoordsSet : public CExtRecordset {
public:
    explicit CSurveyCoordsSet(CDatabase* pDatabase = nullptr);
    ~CSurveyCoordsSet() override;

    std::string GetDefaultConnect() override;
    std::string GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The table export archive.
    void Serialize(CArchive& ar) override;
    void SetKeyFilter() override;

    // The filter of one well's row of one kind: UWI = '<uwi>' AND COORD_TYPE = n.
    static std::string MakeFilter(const std::string& strUWI, int nCoordType);

    using ColumnSetter = std::function<void(CSurveyCoordsSet&)>;

    // Writes the row of one kind for a well: the first such row the
    // database holds at that moment is edited, or a new one added when there
    // is none (other rows of that kind are left alone), whatever another
    // program did to the row since it was last read. setColumns assigns the
    // writer's columns; UWI and COORD_TYPE are set here. Nothing is written
    // when every column would keep its stored value (numbers compared at
    // their column's decimals). True when the row was written; CDBException
    // passes through to the caller.
    static bool WriteRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                         const ColumnSetter& setColumns);
    // The same, but only over the row the writer's values were made over
    // (pMadeOver; none for any row): where the database now holds another,
    // nothing is written and RowChanged says so, with the row found.
    // Deciding and writing are one step that holds the write lock
    // (CTransaction), so no other connection writes the row in between and
    // two saves at once leave one row, on a table without keys too. A save
    // that would change nothing asks for no lock (a read-only database
    // takes it as it is stored).
    static CCoordRowWrite WriteRowOver(CDatabase* pDatabase, const std::string& strUWI,
                                       int nCoordType, const ColumnSetter& setColumns,
                                       const CCoordRowState* pMadeOver);

    // The row the set stands on (none when it stands past the end), or
    // with bAssigned the columns as assigned to a set that was never
    // opened.
    CCoordRowState RowState(bool bAssigned = false) const;

private:
    // A row written by another program in the moment between the read and
    // the write makes the write read the row again, this many times at most.
    static constexpr int kWriteAttempts = 3;
    // One read and, with bWrite, one write; without, an edit that would
    // change something says so rather than write.
    static CCoordRowWrite WriteRowOnce(CDatabase* pDatabase, const std::string& strUWI,
                                       int nCoordType, const ColumnSetter& setColumns,
                                       const CCoordRowState* pMadeOver, bool bWrite,
                                       bool& bWouldWrite);

public:
    std::string m_strUWI;
    CNumField m_numEast;
    CNumField m_numNorth;
    CNumField m_numUnit;
    std::string m_strCorner;
    std::string m_strBlock;
    std::string m_strQrtUnit;
    CNumField m_numRoad;
    CNumField m_numTwn;
    CNumField m_numSec;
    CNumField m_numSeries;
    CNumField m_numSheet;
    CNumField m_numNSCorner;
    CNumField m_numEWCorner;
    std::string m_strArea;
    CNumField m_numDegN;
    CNumField m_numMinN;
    CNumField m_numSecN;
    CNumField m_numDegW;
    CNumField m_numMinW;
    CNumField m_numSecW;
    CNumField m_numMeridian;
    CNumField m_numRange;
    CNumField m_numCoordType;
};
