// The rows of one statement read into plain values, for code that should
// not walk a record set itself. A database error ends the reading; the rows
// read before it stay, and the error is handed back for the caller to show
// or to ignore.
#pragma once

#include "platform/odbc/DBException.h"
#include "platform/odbc/Recordset.h"

#include <optional>
#include <vector>

template <class Row>
struct RowsRead {
    std::vector<Row> rows;
    bool bOpened = false;                  // the statement ran
    std::optional<CDBException> error;     // what ended the reading early
};

// Opens set as a snapshot with the filter and sort it was given and turns
// each row into a Row with toRow(set). dwOptions are the open options
// (CRecordset::readDatabase where what is read decides a write).
template <class Row, class Set, class ToRow>
RowsRead<Row> ReadRows(Set& set, ToRow toRow, unsigned long dwOptions = CRecordset::none)
{
    RowsRead<Row> out;
    try {
        out.bOpened = set.Open(CRecordset::snapshot, nullptr, dwOptions);
        if (out.bOpened) {
            for (; !set.IsEOF(); set.MoveNext())
                out.rows.push_back(toRow(set));
        }
    } catch (const CDBException& e) {
        out.error = e;
    }
    return out;
}
