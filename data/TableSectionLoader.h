// A loader for table sections: reads one section written by ExportTable
// back into the table of a set of the same table, all or nothing.
//
// The set comes with its connection, filter and transfer members set as
// for ExportTable (m_strTransferUWI, m_strLogID, m_strArchiveVersion). The
// statement in the archive is only taken as a marker: when it asks for the
// old rows to go, the set's own GetDeleteSQL is run, never text from the
// file. "[RETAIN]" keeps the table's rows and adds only rows that are new
// (IsNewRecord). A row the database refuses is shown (TryUpdate) and gives
// up the section, and so does a symbol file of a row that could not be
// written or whose name was refused. Sections in update mode are not loaded.
#pragma once

#include "data/ExtRecordset.h"

#include <string>

// True when the whole section is in the table. Otherwise nothing of it was
// written, neither rows nor the symbol files its rows carry (each file is as
// it was before), and strError says why (a truncated or corrupt archive,
// another table, a database error).
bool LoadTableSection(CArchive& ar, CExtRecordset& set, std::string& strError);
