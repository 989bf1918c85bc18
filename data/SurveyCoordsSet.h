// The surface location (COORD_TYPE 1) and hard-boundary (COORD_TYPE 2) rows of the
// wells; the one table the viewer writes.
#pragma once

#include "data/CoordRowMerge.h"
#include "data/CoordRowState.h"
#include "data/ExtRecordset.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// What a save of a coordinate row found and did.
struct CCoordRowWrite {
    enum Outcome {
        Written,      // the row was added or edited
        Unchanged,    // it already held the writer's values: nothing written
        RowChanged,   // another program changed what the user changed too,
                      // or deleted the row, since the user's form showed
                      // it: nothing written, the user is to be asked
    };
    CCoordRowWrite() = default;
    CCoordRowWrite(Outcome what, CCoordRowState rowThen) : outcome(what), row(std::move(rowThen))
    {
    }

    Outcome outcome = Unchanged;
    // The row after the save (Written, Unchanged), or as found (RowChanged).
    CCoordRowState row;
    // RowChanged: the columns
    // where the user's change and the other program's meet (every column
    // the user changed when the row was deleted), in column order.
    std::vector<std::size_t> conflicts;
    bool bDeleted = false;
    // How many columns the user changed, those in conflict among them.
    std::size_t nEdited = 0;
};

class CSurveyCoordsSet;

// A user's edit of a well's row of one kind, saved over the row as the
// database holds it when the save is made (CCoordRowMerge).
struct CCoordRowEdit {
    using ColumnSetter = std::function<void(CSurveyCoordsSet&)>;
    // The form's values as it showed them and as the user leaves them,
    // assigned as the form's writer assigns them to a row.
    ColumnSetter shown;
    ColumnSetter mine;
    // The row the database held when the form showed it: none, its
    // columns, or not read.
    CCoordRowState rowShown;
    // Columns where the user answered to keep what the database holds.
    std::vector<std::size_t> keepTheirs;
    // Columns that are one value where a mark comes or goes (the hard
    // boundary's metres form); none for the surface location.
    const CCoordRowLink* pLink = nullptr;
    // Handed the row as it is after the save (or as found where the save
    // stopped to ask), when there is one: the form shows it.
    std::function<void(const CSurveyCoordsSet&)> readRow;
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

    // One column of the table and the member that holds it: a text, or a
    // number kept at its column's decimals. The one list of the columns:
    // the exchange, the archive, a row's state and the writers' merge all
    // come from it.
    struct Column {
        const char* pszName;
        std::string CSurveyCoordsSet::*pText;
        CNumField CSurveyCoordsSet::*pNumber;
        int nDecimals;
    };
    // Every column, in the table's order.
    static const std::vector<Column>& Columns();
    // The columns a row's state holds, in order: all but UWI and
    // COORD_TYPE, which select the row.
    static const std::vector<const Column*>& RowColumns();
    // The index in RowColumns of a column named so; throws
    // std::out_of_range for a name that is none of them.
    static std::size_t RowColumnIndex(const std::string& strName);

    // The filter of one well's row of one kind: UWI = '<uwi>' AND COORD_TYPE = n.
    static std::string MakeFilter(const std::string& strUWI, int nCoordType);

    using ColumnSetter = CCoordRowEdit::ColumnSetter;

    // Writes the row of one kind for a well: the first such row the
    // database holds at that moment is edited, or a new one added when there
    // is none (other rows of that kind are left alone), whatever another
    // program did to the row since it was last read. setColumns assigns the
    // writer's columns; UWI and COORD_TYPE are set here. Nothing is written
    // when every column would keep its stored value (numbers compared at
    // their column's decimals). True when the row was written; CDBException
    // passes through to the caller. Deciding and writing hold the write
    // lock, as WriteEdit's do.
    static bool WriteRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType,
                         const ColumnSetter& setColumns);
    // Saves a user's edit over the row as the database holds it now: the
    // columns the user changed are written over it and every other column
    // keeps the database's value (a row added where there is none takes
    // every column of the user's form). Where the user's change meets
    // another program's, or the row shown was deleted, nothing is written:
    // RowChanged names the columns, for the user to be asked. Deciding and
    // writing are one step that holds the write lock (CTransaction), so no
    // other connection writes the row in between and two saves at once
    // leave one row, on a table without keys too; a save that would change
    // nothing asks for no lock (a read-only database takes it as it is
    // stored). CDBException passes through.
    static CCoordRowWrite WriteEdit(CDatabase* pDatabase, const std::string& strUWI,
                                    int nCoordType, const CCoordRowEdit& edit);

    // The row the set stands on (none when it stands past the end), or
    // with bAssigned the columns as assigned to a set that was never
    // opened.
    CCoordRowState RowState(bool bAssigned = false) const;

private:
    // A row written by another program in the moment between the read and
    // the write makes the write read the row again, this many times at most.
    static constexpr int kWriteAttempts = 3;
    // What one look at the row decides, and with bWrite does.
    using WriteOnce = std::function<CCoordRowWrite(bool bWrite, bool& bWouldWrite)>;
    // Looks without the lock, then, where something is to be written, looks
    // again and writes under it; a raced write is tried again.
    static CCoordRowWrite WriteLocked(CDatabase* pDatabase, const WriteOnce& once);
    // One read of the row, and with bWrite one write of it.
    static CCoordRowWrite WriteRowOnce(CDatabase* pDatabase, const std::string& strUWI,
                                       int nCoordType, const ColumnSetter& setColumns,
                                       bool bWrite, bool& bWouldWrite);
    static CCoordRowWrite WriteEditOnce(CDatabase* pDatabase, const std::string& strUWI,
                                        int nCoordType, const CCoordRowEdit& edit, bool bWrite,
                                        bool& bWouldWrite);
    // Opens the set on the well's row of the kind as the database holds it now.
    bool OpenRow(CDatabase* pDatabase, const std::string& strUWI, int nCoordType);
    // Writes the set's edit or new row: Written, or Unchanged where every
    // column keeps its stored value.
    CCoordRowWrite Finish(const CCoordRowState& found, bool bWrite, bool& bWouldWrite);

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
