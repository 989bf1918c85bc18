// The table export archive: table sections, the DELETE statement a section
// carries, archive versions and the symbol files that travel with it.
#include "data/ArchiveRecord.h"
#include "data/DirSurveySet.h"
#include "data/ExtRecordset.h"
#include "data/PercentSet.h"
#include "data/SqlQuote.h"
#include "data/TaskModalMessageBox.h"
#include "platform/file/FileJournal.h"
#include "platform/msgbox/MessageBox.h"

#include <wx/window.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Everything up to and including the first "." is the owner.
std::string WithoutOwner(const std::string& t)
{
    std::size_t dot = t.find('.');
    return dot == std::string::npos ? t : t.substr(dot + 1);
}

// A survey header holds at most this many IDs in its DELETE statement.
constexpr int kMaxSurveyIDs = 40;

} // namespace

std::string CExtRecordset::GetArchiveTableName()
{
    const std::string& held = GetTableName();
    return held.empty() ? GetDefaultSQL() : held;
}

void CExtRecordset::Serialize(CArchive& /*ar*/) {}

bool CExtRecordset::ExportTable(CArchive& ar, bool bInsert, wxWindow* pStatusWnd)
{
    if (pStatusWnd != nullptr)
        pStatusWnd->SetLabel(wxString());
    if (ar.IsLoading())
        return false;
    try {
        if (IsOpen())
            Close();
        // Without a connection there is nothing to write. The section holds
        // what the database holds now, also rows another program added
        // since the table was last read: loading the section back deletes
        // the rows it lacks.
        if (!Open(snapshot, nullptr, readDatabase))
            return false;
        unsigned long nRows = 0;
        while (!IsEOF()) {
            ++nRows;
            MoveNext();
        }
        if (nRows > 0xFFFF) {
            // The count has 16 bits; a section that left rows out would lose
            // them without a word.
            std::string text = "The table " + GetArchiveTableName() + " holds " +
                               std::to_string(nRows) +
                               " rows; a table section holds at most 65535.";
            Close();
            TaskModalMessageBox(nullptr, text.c_str(), "", MB_ICONWARNING);
            return false;
        }

        ar << std::string("[TABLE]") << ArchiveSectionName(GetArchiveTableName())
           << (bInsert ? GetDeleteSQL() : std::string("DELETE"))
           << std::string(bInsert ? "INSERT" : "UPDATE") << static_cast<std::uint16_t>(nRows);

        if (nRows != 0) {
            MoveFirst();
            unsigned long nWritten = 0;
            while (nWritten < nRows && !IsEOF()) {
                if (pStatusWnd != nullptr)
                    pStatusWnd->SetLabel(
                        wxString::FromUTF8("Record [" + std::to_string(nWritten + 1) + "]..."));
                Serialize(ar);
                ++nWritten;
                MoveNext();
            }
        }
        Close();
        return true;
    } catch (const CDBException& e) {
        TaskModalMessageBox(nullptr, e.m_strError.c_str(), "", MB_ICONWARNING);
        return false;
    }
}

std::string CExtRecordset::GetDeleteSQL()
{
    std::string t = GetArchiveTableName();
    auto deleteFiltered = [this](const std::string& table) {
        std::string sql = "DELETE FROM " + table;
        if (!m_strFilter.empty())
            sql += " WHERE " + m_strFilter;
        return sql;
    };

    if (t.find("DIGITAL_") != std::string::npos)
        return deleteFiltered(WithoutOwner(t));
    if (t == "QX_ANNOTATION")
        t = "QX_RTF_ANNOTATION";
    if (t == "QX_RTF_ANNOTATION")
        return deleteFiltered(t);

    if (t == "QX_DIRECTIONAL_SURVEY") {
        if (m_strTransferUWI.empty())
            return std::string();
        CDirSurveySet surveys;
        surveys.m_pDatabase = m_pDatabase;
        surveys.m_strFilter = "UWI = " + SqlQuote(m_strTransferUWI);
        try {
            if (!surveys.Open(snapshot, nullptr, readDatabase))
                return std::string();
            if (surveys.IsBOF() && surveys.IsEOF())
                return "DELETE FROM " + t + "  WHERE UWI = ''";
            std::string sql = "DELETE FROM " + t + "  WHERE UWI = " + SqlQuote(m_strTransferUWI) +
                              " AND ((ID = " + SqlQuote(surveys.m_strID) + ")";
            int nIDs = 1;
            for (surveys.MoveNext(); !surveys.IsEOF() && nIDs < kMaxSurveyIDs;
                 surveys.MoveNext(), ++nIDs)
                sql += " OR (ID = " + SqlQuote(surveys.m_strID) + ")";
            sql += ")";
            surveys.Close();
            return sql;
        } catch (const CDBException& e) {
            // Also a failure while walking the list: a partial list would
            // leave surveys behind, so no statement at all.
            TaskModalMessageBox(nullptr, e.m_strError.c_str(), "", MB_OK);
            return std::string();
        }
    }

    if (t == "QX_DIRECTIONAL_SURVEY_POINT")
        return "DELETE FROM " + t + "  WHERE UWI = " + SqlQuote(m_strTransferUWI);

    if (t == "QX_PERCENT_LAYER") {
        if (m_strTransferUWI.empty())
            return std::string();
        CPercentSet layers;
        layers.m_pDatabase = m_pDatabase;
        layers.m_strFilter = "UWI = " + SqlQuote(m_strTransferUWI);
        try {
            if (!layers.Open(snapshot, nullptr, readDatabase))
                return std::string();
            bool bRows = !(layers.IsBOF() && layers.IsEOF());
            layers.Close();
            if (!bRows)
                return "DELETE FROM " + t + "  WHERE UWI = ''";
            return "DELETE FROM " + t + "  WHERE UWI = " + SqlQuote(m_strTransferUWI);
        } catch (const CDBException& e) {
            TaskModalMessageBox(nullptr, e.m_strError.c_str(), "", MB_OK);
            return std::string();
        }
    }

    if (t == "QX_PERCENT_FILL")
        return "DELETE FROM " + t + "  WHERE LOG_ID = " + SqlQuote(m_strLogID);

    t = ArchiveSectionName(t);
    if (t == "QX_CHOICE_LIST" || t == "QX_SYMBOL" || t == "QX_SYMBOL_REFERENCE")
        return "[RETAIN]";
    return deleteFiltered(t);
}

// --- versions --------------------------------------------------------------

void CExtRecordset::ParseVersion(int& nPart1, int& nPart2, int& nPart3, int& nPart4,
                                 const std::string* pVersion) const
{
    std::string s = pVersion ? *pVersion : m_strArchiveVersion;
    std::string parts[4];
    for (int i = 0; i < 3; ++i) {
        std::size_t dot = s.find('.');
        if (dot == std::string::npos) {
            parts[i] = s;
            s.clear();
        } else {
            parts[i] = s.substr(0, dot);
            s.erase(0, dot + 1);
        }
    }
    parts[3] = s;
    int* out[4] = {&nPart1, &nPart2, &nPart3, &nPart4};
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        if (std::sscanf(parts[i].c_str(), "%d", &value) != 1)
            value = 0;
        *out[i] = value;
    }
}

bool CExtRecordset::CompareVersion(const std::string& strVersion,
                                   const std::string& strOperator) const
{
    if (strVersion.empty() || strOperator.empty() || m_strArchiveVersion.empty())
        return false;
    int a1, a2, a3, a4, t1, t2, t3, t4;
    ParseVersion(a1, a2, a3, a4);
    ParseVersion(t1, t2, t3, t4, &strVersion);
    // A one-digit second part counts in tenths against a two-digit one.
    if (a2 >= 10 && t2 < 10)
        t2 *= 10;
    if (strOperator != ">=")
        return false;
    if (a1 > t1)
        return true;
    if (a1 == t1 && a2 > t2)
        return true;
    return a1 == t1 && a2 == t2 && a3 >= t3 && a4 >= t4;
}

bool CExtRecordset::CheckTimestamp(const TIMESTAMP_STRUCT* pTs)
{
    if (pTs == nullptr)
        return false;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int nYear = local.tm_year + 1900;
    if (pTs->year <= 1900 || pTs->year > nYear + 1)
        return false;
    return pTs->day <= 31 && pTs->hour <= 24 && pTs->minute <= 59;
}

// --- symbol files ------------------------------------------------------------

bool CExtRecordset::ReadFileBytes(CByteArray& arr, const std::string& strPath)
{
    arr.clear();
    // Only a file opens: not a folder (which the system opens too, at an
    // absurd length), nor a path the system would see cut at a NUL.
    std::error_code ec;
    if (strPath.find('\0') != std::string::npos || !fs::is_regular_file(strPath, ec))
        return false;
    std::ifstream in(strPath, std::ios::binary);
    if (!in.is_open())
        return false;
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    in.seekg(0, std::ios::beg);
    if (len < 0 || !in) {
        AfxMessageBox("Failed to open " + strPath, MB_ICONERROR);
        return false;
    }
    arr.resize(static_cast<std::size_t>(len));
    if (len > 0)
        in.read(reinterpret_cast<char*>(arr.data()), len);
    if (in.bad()) {
        arr.clear();
        AfxMessageBox("Failed to open " + strPath, MB_ICONERROR);
        return false;
    }
    if (in.gcount() != len) {
        arr.clear();
        return false;
    }
    return true;
}

bool CExtRecordset::EqualBytes(const CByteArray& a, const CByteArray& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

namespace {

// How replacing a file's content ended.
enum class Rewrite { Done, NotOpened, NotWritten };

// Replaces the file's content. nErrno: the system's reason for a failure
// (0 when it gave none).
Rewrite RewriteFile(const CByteArray& arr, const std::string& strPath, int& nErrno)
{
    errno = 0;
    std::FILE* file = std::fopen(strPath.c_str(), "wb");
    if (file == nullptr) {
        nErrno = errno;
        return Rewrite::NotOpened;
    }
    // A full disk may only show when the data is flushed or the file closed.
    bool bWritten = arr.empty() || std::fwrite(arr.data(), 1, arr.size(), file) == arr.size();
    if (!bWritten)
        nErrno = errno;
    if (std::fflush(file) != 0 && bWritten) {
        bWritten = false;
        nErrno = errno;
    }
    if (std::fclose(file) != 0 && bWritten) {
        bWritten = false;
        nErrno = errno;
    }
    return bWritten ? Rewrite::Done : Rewrite::NotWritten;
}

} // namespace

bool CExtRecordset::WriteSymbolFile(const CByteArray& arr, const std::string& strPath)
{
    if (arr.empty())
        return false;
    // Every failure below is noted for a loader, which gives the section up.
    auto fail = [this](const std::string& strWhat) {
        if (m_pFileJournal != nullptr)
            m_pFileJournal->NoteFailure(strWhat);
        return false;
    };
    // The system would see another path: the one up to the NUL.
    if (strPath.find('\0') != std::string::npos)
        return fail("A symbol file's path holds a NUL character.");
    std::string lower = strPath;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool bFollowUp = lower.find("symbolm") != std::string::npos;

    if (m_pFileJournal != nullptr && !m_pFileJournal->Before(strPath))
        return false;
    std::size_t slash = strPath.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : strPath.substr(0, slash);
    if (folder.empty())
        folder = "/";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        for (std::size_t at = strPath.find('/', 1); at != std::string::npos && at <= slash;
             at = strPath.find('/', at + 1))
            fs::create_directory(strPath.substr(0, at), ec);
        if (!fs::is_directory(folder, ec))
            return fail("The folder " + folder + " cannot be made.");
    }
    const std::string cannotWrite = "The symbol file " + strPath + " cannot be written.";
    // The array as the file's content. A file that opens but takes no
    // content (a full disk) is said so, with the system's reason.
    auto rewrite = [&]() {
        int nErrno = 0;
        switch (RewriteFile(arr, strPath, nErrno)) {
        case Rewrite::Done:
            return true;
        case Rewrite::NotOpened:
            return fail(cannotWrite);
        case Rewrite::NotWritten:
            break;
        }
        std::string text = cannotWrite;
        if (nErrno != 0) {
            text.pop_back();
            text += ": " + std::string(std::strerror(nErrno)) + ".";
        }
        AfxMessageBox(text, MB_ICONERROR);
        return fail(text);
    };

    try {
        {
            // Opened for writing, created when missing, its content kept.
            std::fstream file(strPath, std::ios::in | std::ios::out | std::ios::binary);
            if (!file.is_open()) {
                std::ofstream create(strPath, std::ios::binary | std::ios::app);
                if (!create.is_open())
                    return fail(cannotWrite);
            }
        }
        if (fs::file_size(strPath, ec) == 0 && !ec)
            return rewrite();

        CByteArray existing;
        if (!ReadFileBytes(existing, strPath))
            return fail("The symbol file " + strPath + " cannot be read.");
        if (EqualBytes(existing, arr))
            return true;

        if (bFollowUp) {
            if (m_bReplaceNext) {
                m_bReplaceNext = false;
                return rewrite();
            }
            return true;
        }

        m_bReplaceNext = false;
        std::string name = slash == std::string::npos ? strPath : strPath.substr(slash + 1);
        std::string text = "File exists....\n\n\t" + name +
                           "\n\nDo you want to replace this file with the one in the EXP file?";
        int answer = TaskModalMessageBox(nullptr, text.c_str(), "Symbol File Import Options",
                                         MB_YESNOCANCEL | MB_ICONERROR);
        if (answer == IDYES) {
            if (!rewrite())
                return false;
            m_bReplaceNext = true;
        }
        return true;
    } catch (const std::exception&) {
        // Memory for a file's content that could not be had.
        AfxMessageBox(cannotWrite, MB_ICONERROR);
        return fail(cannotWrite);
    }
}

CArchive& ReadBoundString(CArchive& ar, std::string& str, std::size_t nCapacity)
{
    ar >> str;
    if (str.size() > nCapacity) {
        // The buffer counts bytes; a character is never cut in two.
        std::size_t len = nCapacity;
        while (len > 0 && (static_cast<unsigned char>(str[len]) & 0xC0) == 0x80)
            --len;
        str.resize(len);
    }
    return ar;
}
