#include "data/TableSectionLoader.h"

#include "data/ArchiveRecord.h"
#include "platform/file/FileJournal.h"
#include "platform/odbc/Transaction.h"

#include <memory>

namespace {

[[noreturn]] void Fail(const std::string& text)
{
    throw CArchiveException(CArchiveException::badSchema, text);
}

} // namespace

bool LoadTableSection(CArchive& ar, CExtRecordset& set, std::string& strError)
{
    strError.clear();
    if (!ar.IsLoading()) {
        strError = "The archive is open for writing, not for reading.";
        return false;
    }
    if (set.m_pDatabase == nullptr || !set.m_pDatabase->IsOpen()) {
        strError = "There is no open database to load the table into.";
        return false;
    }
    if (set.IsOpen())
        set.Close();

    // The files the rows write (the symbols' pictures) are noted first, so
    // that a section given up leaves none of them behind either.
    CFileJournal files;
    struct JournalGuard {
        CExtRecordset& set;
        CFileJournal* pBefore;
        ~JournalGuard() { set.m_pFileJournal = pBefore; }
    } journalGuard{set, set.m_pFileJournal};
    set.m_pFileJournal = &files;

    std::unique_ptr<CTransaction> tx;
    try {
        std::string strMarker, strTable, strStatement, strMode;
        std::uint16_t nRows = 0;
        ar >> strMarker;
        if (strMarker != "[TABLE]")
            Fail("The archive holds no table section at this point.");
        ar >> strTable;
        std::string strExpected = ArchiveSectionName(set.GetDefaultSQL());
        if (strTable != strExpected)
            Fail("The table section holds the table " + strTable + ", not " + strExpected + ".");
        ar >> strStatement >> strMode >> nRows;
        if (strMode == "UPDATE")
            Fail("The section of " + strTable +
                    " updates rows by their keys; only sections that insert rows are loaded.");
        if (strMode != "INSERT")
            Fail("The section of " + strTable + " has the unknown mode \"" + strMode + "\".");
        bool bRetain = strStatement == "[RETAIN]";

        tx = std::make_unique<CTransaction>(*set.m_pDatabase);
        if (!bRetain && !strStatement.empty()) {
            std::string strOwn = set.GetDeleteSQL();
            if (!strOwn.empty() && strOwn != "[RETAIN]")
                set.m_pDatabase->ExecuteSQL(strOwn);
        }
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        for (unsigned i = 0; i < nRows; ++i) {
            set.AddNew();
            set.Serialize(ar);
            // A file the row carries that could not be written (or was
            // refused) gives up the section, as a row the database refuses.
            if (files.Failed())
                Fail("Row " + std::to_string(i + 1) + " of " + strTable + ": " + files.Failure());
            if (bRetain && !set.IsNewRecord()) {
                set.CancelUpdate();
                continue;
            }
            // A row the database refuses is shown to the user (TryUpdate)
            // and gives up the whole section.
            if (set.GetEditMode() != CRecordset::noMode && !set.TryUpdate())
                Fail("Row " + std::to_string(i + 1) + " of " + strTable +
                        " could not be written.");
            if (set.GetEditMode() != CRecordset::noMode)
                set.CancelUpdate();   // a row without a value writes nothing
        }
        set.Close();
        tx->Commit();
        files.Clear();
        return true;
    } catch (const CArchiveException& e) {
        strError = e.m_strError;
    } catch (const CDBException& e) {
        strError = e.m_strError;
    } catch (const std::exception& e) {
        // Any other failure (a file, memory) gives the section up as well.
        strError = e.what();
    }
    if (set.IsOpen())
        set.Close();
    if (tx)
        tx->Rollback();
    files.Undo();
    return false;
}
