// Row records read back into the table sets: version gates, the fix-ups
// made while reading, key filters, new IDs, symbol files.
#include "data/DirSurveyPointSet.h"
#include "data/FormationSet.h"
#include "data/LithRockTypeSet.h"
#include "data/ProjectSet.h"
#include "data/SegmentSet.h"
#include "data/SymbolRefSet.h"
#include "data/SymbolSet.h"
#include "data/WellSet.h"
#include "platform/msgbox/MessageBox.h"
#include "tests/data/SymbolFolderFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace fs = std::filesystem;

namespace {

using archivetest::Bytes;
using archivetest::Get;
using archivetest::Put;

// Adds nothing to CExtRecordset; the tests use it wherever only the base class's version
// comparison, version parsing or symbol-file writing is exercised, with no table of its own behind
// it.
class VersionSet : public CExtRecordset {};

TEST(ArchiveVersions, AtLeast)
{
    // The archive field goes into m_strArchiveVersion and the gate is the argument; atLeast is the
    // expected answer to archive >= gate.
    struct Case {
        const char* archive;
        const char* gate;
        bool atLeast;
    } cases[] = {
        {"3.25", "3.2", true},      {"3.25", "3.3", false},       {"10.0.1.0", "10.0.0.2", false},
        {"10.0.0.2", "10.0.0.2", true}, {"2016.0.2.0", "12.0.0.0", true},
        {"2016.0.2.0", "2016.0.2.0", true}, {"2016.0.2.0", "10.0.0.14", true},
        {"12", "12.0.0.0", true},   {"12", "12.0.0.1", false},    {"3.1", "3.2", false},
        {"", "1.92", false},        {"3.2", "", false},           {"1.92", "1.92", true},
        {" 9.0.0.9x", "9.0.0.9", true},
    };
    // A fresh set for each case, so no version left by an earlier case can decide the next one.
    for (const Case& c : cases) {
        VersionSet set;
        set.m_strArchiveVersion = c.archive;
        EXPECT_EQ(set.CompareVersion(c.gate, ">="), c.atLeast) << c.archive << " vs " << c.gate;
    }
    // "2016.0.2.0" is not below "1.0", so the "<" operator must answer false; this checks that the
    // operator argument is honoured and not taken to mean ">=".
    VersionSet set;
    set.m_strArchiveVersion = "2016.0.2.0";
    EXPECT_FALSE(set.CompareVersion("1.0", "<"));
    // ParseVersion reads "7.x.3" as 7, 0, 3, 0: the part that is no number becomes 0, and so does
    // the fourth part, which is absent.
    int a, b, c, d;
    std::string v = "7.x.3";
    set.ParseVersion(a, b, c, d, &v);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 0);
}

// The cases show which fields CheckTimestamp judges: 1900 is rejected and 1901 accepted; day 32,
// hour 25 and minute 60 fail, while hour 24 with minute 59 passes, and month 13 with second 99
// passes too.
TEST(ArchiveTimestamps, ImplausibleDatesAreRejected)
{
    // The year is taken from the local clock at run time, so the bound moves with the calendar:
    // next year is accepted and the year after it is rejected.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SQLSMALLINT year = static_cast<SQLSMALLINT>(local.tm_year + 1900);
    struct Case {
        TIMESTAMP_STRUCT ts;
        bool ok;
    } cases[] = {
        {{2001, 2, 3, 4, 5, 6, 0}, true},     {{1900, 1, 1, 0, 0, 0, 0}, false},
        {{1901, 1, 1, 0, 0, 0, 0}, true},     {{2001, 1, 32, 0, 0, 0, 0}, false},
        {{2001, 1, 1, 25, 0, 0, 0}, false},   {{2001, 1, 1, 24, 59, 0, 0}, true},
        {{2001, 1, 1, 0, 60, 0, 0}, false},   {{2001, 13, 1, 0, 0, 99, 0}, true},
        {{static_cast<SQLSMALLINT>(year + 1), 1, 1, 0, 0, 0, 0}, true},
        {{static_cast<SQLSMALLINT>(year + 2), 1, 1, 0, 0, 0, 0}, false},
    };
    // The failure message prints only the year and the day, which is enough to tell the cases
    // apart.
    for (const Case& c : cases)
        EXPECT_EQ(CExtRecordset::CheckTimestamp(&c.ts), c.ok) << c.ts.year << "-" << c.ts.day;
    // A null timestamp must be answered with false.
    EXPECT_FALSE(CExtRecordset::CheckTimestamp(nullptr));
}

// Texts as a record holds them, then a marker that must come right after.
std::string Record(const std::vector<std::string>& texts)
{
    // Each text is written as a string through a storing CArchive, followed by "NEXT". A reader
    // that takes exactly its record's columns leaves the stream on that marker, so reading "NEXT"
    // afterwards shows that it read neither too little nor too much.
    std::stringstream ss;
    CArchive ar(ss, CArchive::store);
    for (const std::string& t : texts)
        ar << t;
    ar << std::string("NEXT");
    return ss.str();
}

// Parameterised by database kind (see the instantiation at the end), so every record test runs
// against each kind from AllKinds.
class ArchiveRecordsTest : public tvtest::DatabaseTest {
protected:
    // The set is bound to the fixture's connection and given the archive version, which its
    // Serialize consults, before it opens a snapshot; AddNew then gives Serialize a new row's
    // fields to fill.
    template <typename Set>
    void OpenForRows(Set& set, const char* version)
    {
        set.m_pDatabase = m_conn.get();
        set.m_strArchiveVersion = version;
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        set.AddNew();
    }
};

// The fifteen texts end with ALIGNMENT "L". Version 3.1 reads all fifteen, 3.2 reads one more
// (MISRUN), and 2016.0.2.0 reads two more (MISRUN and POSX). An empty version reads the same
// fifteen as 3.1.
TEST_P(ArchiveRecordsTest, OlderRecordsLackTheirLaterColumns)
{
    // A point record of 3.1 ends after ALIGNMENT; 3.2 adds MISRUN.
    std::vector<std::string> fifteen = {"100", "SYSTEM", "10.5", "10", "", "1", "2", "3.5",
                                        "45", "0.5", "N", "7", "E", "10", "L"};
    struct Case {
        const char* version;
        std::vector<std::string> extra;
        const char* misrun;
        const char* posx;
    } cases[] = {
        {"3.1", {}, "", ""},
        {"3.2", {"Y"}, "Y", ""},
        {"2016.0.2.0", {"Y", "4.5"}, "Y", "4.5"},
        {"", {}, "", ""},
    };
    // MISRUN and POSX are preset to "old" so that the test also shows a column missing from an
    // older record being cleared to empty rather than left as it was.
    for (const Case& c : cases) {
        std::vector<std::string> texts = fifteen;
        texts.insert(texts.end(), c.extra.begin(), c.extra.end());
        std::stringstream ss(Record(texts));
        CArchive in(ss, CArchive::load);
        CDirSurveyPointSet set;
        OpenForRows(set, c.version);
        set.m_strMisrun = "old";
        set.m_numPosX.m_strText = "old";
        set.Serialize(in);
        EXPECT_EQ(set.m_strAlignment, "L") << c.version;
        EXPECT_EQ(set.m_strMisrun, c.misrun) << c.version;
        EXPECT_EQ(set.m_numPosX.m_strText, c.posx) << c.version;
        std::string next;
        in >> next;
        EXPECT_EQ(next, "NEXT") << c.version;
        EXPECT_EQ(set.m_mapColumnValues["MEASURED_DEPTH"], "10.5");
        EXPECT_EQ(set.m_mapColumnValues["MISRUN"], c.misrun);
        // Whatever the version, the set lists all 17 column names with POSX last and keeps
        // transfer level 2; only the number of values read changes.
        ASSERT_EQ(set.m_arrColumnNames.size(), 17u);
        EXPECT_EQ(set.m_arrColumnNames[16], "POSX");
        EXPECT_EQ(set.GetTransferLevel(), 2);
    }
}

// Twenty-two empty texts plus two make the 24 values a 1.0 formation record holds. The absent
// numeric columns come back as "0", "0.00", "1" and "0", while POSX and CLR stay empty.
TEST_P(ArchiveRecordsTest, AbsentColumnsTakeTheirStandInValues)
{
    // A formation record of 1.0: no SEQ_NO, THICKNESS, DISPLAY_TYPE, ...
    std::vector<std::string> texts(22, "");
    texts[0] = "F1";
    texts.push_back("eval");
    texts.push_back("concl");
    std::stringstream ss(Record(texts));
    CArchive in(ss, CArchive::load);
    CFormationSet set;
    OpenForRows(set, "1.0");
    set.Serialize(in);
    EXPECT_EQ(set.m_numSeqNo.m_strText, "0");
    EXPECT_EQ(set.m_strEvaluation, "eval");
    EXPECT_EQ(set.m_strConclusion, "concl");
    EXPECT_EQ(set.m_numThickness.m_strText, "0.00");
    EXPECT_EQ(set.m_numDisplayType.m_strText, "1");
    EXPECT_EQ(set.m_numPosX.m_strText, "");
    EXPECT_EQ(set.m_numDisplay.m_strText, "0");
    EXPECT_EQ(set.m_numClr.m_strText, "");
    std::string next;
    in >> next;
    EXPECT_EQ(next, "NEXT");

    // A lithology record of 5.0 has the bedding contacts but no TVD extents.
    std::vector<std::string> lith(18, "");
    lith[0] = "100";
    lith[4] = "SH";
    lith[16] = "sharp";
    std::stringstream ls(Record(lith));
    CArchive lin(ls, CArchive::load);
    CLithRockTypeSet rocks;
    OpenForRows(rocks, "5.0");
    rocks.Serialize(lin);
    EXPECT_EQ(rocks.m_strTopBeddingContact, "sharp");
    EXPECT_EQ(rocks.m_numTVDExtentTop.m_strText, "-300");
    EXPECT_EQ(rocks.m_numTVDExtentBase.m_strText, "300");
    // A shale without a modifier is medium grey.
    EXPECT_EQ(rocks.m_strRockModifier, "m gy");
    EXPECT_EQ(rocks.m_arrColumnNames[5], "BEDDING_TYPE");
    EXPECT_EQ(rocks.m_arrColumnNames[11], "PREFIX_CMT");
    EXPECT_EQ(rocks.m_arrColumnNames[13], "BRIEF_CMT");
}

// The major rock type is written as "Sh" here and as "SH" in the previous test, and both receive
// the modifier, so the shale check does not depend on letter case. A modifier that is already
// given, "dk gy", is kept.
TEST_P(ArchiveRecordsTest, ReadingFixesUpRows)
{
    // Lithology: only a shale without a modifier gets one.
    for (auto [modifier, expected] : {std::pair<const char*, const char*>{"", "m gy"},
                                      {"dk gy", "dk gy"}}) {
        CLithRockTypeSet source;
        source.m_strUWI = "100";
        source.m_strMajorRockType = "Sh";
        source.m_strRockModifier = modifier;
        // The storing archive lives in its own scope, so it is gone before the loading archive
        // starts reading the same stream.
        std::stringstream ss;
        {
            CArchive out(ss, CArchive::store);
            source.Serialize(out);
        }
        CArchive in(ss, CArchive::load);
        CLithRockTypeSet set;
        OpenForRows(set, "2016.0.2.0");
        set.Serialize(in);
        EXPECT_EQ(set.m_strRockModifier, expected);
    }

    // Wells: trailing blanks go, the loaded UWI and name are kept, a bad
    // date is NULL.
    CWellSet well;
    // A trailing space and tab are trimmed from the UWI, and the loaded copies of the UWI and name
    // are stored trimmed as well. A 1900 spud date fails the timestamp check and reads as year 0
    // and NULL; month 13 passes that check, so it is kept.
    well.m_strUWI = "100 \t";
    well.m_strWellName = "Wildcat  ";
    well.m_tsSpudDate = {1900, 1, 1, 0, 0, 0, 0};
    well.m_tsRigReleaseDate = {2010, 13, 2, 0, 0, 0, 0};
    std::stringstream ss;
    {
        CArchive out(ss, CArchive::store);
        well.Serialize(out);
    }
    CArchive in(ss, CArchive::load);
    CWellSet set;
    OpenForRows(set, "2016.0.2.0");
    set.Serialize(in);
    EXPECT_EQ(set.m_strUWI, "100");
    EXPECT_EQ(set.m_strLoadedUWI, "100");
    EXPECT_EQ(set.m_strLoadedWellName, "Wildcat");
    EXPECT_EQ(set.m_tsSpudDate.year, 0);
    EXPECT_TRUE(set.IsFieldNull(&set.m_tsSpudDate));
    EXPECT_EQ(set.m_tsRigReleaseDate.month, 13);
    // KB elevation was never set on the source, and it reads back as "-1".
    EXPECT_EQ(set.m_numKBElev.m_strText, "-1");
}

// The existing IDs for A'1 are 7 and 3, so the next free ID starts at the highest plus one: 8,
// then 9, then 10. B has no rows and starts at 1. The 99 stored in every record is ignored, and
// the apostrophe in the UWI has to survive the lookup.
TEST_P(ArchiveRecordsTest, FormationRowsTakeTheNextFreeIDs)
{
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A'1"}, {"ID", "7"}});
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A'1"}, {"ID", "3"}});
    std::stringstream ss;
    {
        CArchive out(ss, CArchive::store);
        for (const char* uwi : {"A'1", "A'1", "B", "A'1"}) {
            CFormationSet row;
            row.m_strUWI = uwi;
            row.m_numID.SetText("99");
            row.Serialize(out);
        }
    }
    CArchive in(ss, CArchive::load);
    CFormationSet set;
    OpenForRows(set, "2016.0.2.0");
    std::vector<std::string> ids;
    // AddNew before each Serialize makes every record a new row, which is what causes a new ID to
    // be assigned.
    for (int i = 0; i < 4; ++i) {
        set.AddNew();
        set.Serialize(in);
        ids.push_back(set.m_strUWI + ":" + set.m_numID.m_strText);
    }
    // m_mapLastID remembers the last ID handed out for each UWI; for A'1 that is 10.
    EXPECT_EQ(ids, (std::vector<std::string>{"A'1:8", "A'1:9", "B:1", "A'1:10"}));
    EXPECT_EQ(set.m_mapLastID["A'1"], "10");
}

// The loader's decisions read the database at that moment: an ID or a
// symbol another connection wrote after an earlier look is seen.
TEST_P(ArchiveRecordsTest, NextIDsAndNewSymbolsSeeWhatAnotherConnectionWrote)
{
    // Only InsertRow writes to the database here; Serialize assigns IDs without inserting any
    // rows. A 9 inserted after the first answer is seen, so the next answer is 10. A second set
    // sees the inserted 10 but not the 11 that the first set handed out, and also answers 11.
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A"}, {"ID", "7"}});
    std::stringstream ss;
    {
        CArchive out(ss, CArchive::store);
        CFormationSet row;
        row.m_strUWI = "A";
        for (int i = 0; i < 4; ++i)
            row.Serialize(out);
    }
    CArchive in(ss, CArchive::load);
    auto nextID = [&](CFormationSet& set) {
        set.AddNew();
        set.Serialize(in);
        return set.m_numID.m_strText;
    };
    CFormationSet set;
    OpenForRows(set, "2016.0.2.0");
    EXPECT_EQ(nextID(set), "8");
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A"}, {"ID", "9"}});
    EXPECT_EQ(nextID(set), "10") << "9 was taken meanwhile";
    EXPECT_EQ(nextID(set), "11");
    CFormationSet another;
    OpenForRows(another, "2016.0.2.0");
    m_db->InsertRow("QX_FORMATION", {{"UWI", "A"}, {"ID", "10"}});
    EXPECT_EQ(nextID(another), "11");

    // IsNewRecord looks at the table again on every call: the same symbol or reference is new
    // before the matching row is inserted and known after it.
    CSymbolSet symbol;
    symbol.m_pDatabase = m_conn.get();
    symbol.m_strShortForm = "ls";
    symbol.m_strCategory = "rock";
    EXPECT_TRUE(symbol.IsNewRecord());
    m_db->InsertRow("QX_SYMBOL", {{"SHORT_FORM", "ls"}, {"CATEGORY", "rock"}});
    EXPECT_FALSE(symbol.IsNewRecord());
    CSymbolRefSet ref;
    ref.m_pDatabase = m_conn.get();
    ref.m_strRefShortForm = "lime";
    EXPECT_TRUE(ref.IsNewRecord());
    m_db->InsertRow("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", "lime"}, {"SHORT_FORM", "ls"}});
    EXPECT_FALSE(ref.IsNewRecord());
}

// String keys are quoted with apostrophes doubled, a depth that parses as a number goes in bare,
// and one that does not is quoted like text. Without a DIR_SURVEY_ID the point filter is empty.
TEST_P(ArchiveRecordsTest, KeyFiltersQuoteTheirValues)
{
    CDirSurveyPointSet point;
    point.m_strUWI = "O'B";
    point.m_strDirSurveyID = "SYSTEM";
    point.m_numMeasuredDepth.m_strText = "100.5";
    point.SetKeyFilter();
    EXPECT_EQ(point.m_strKeyFilter,
              "UWI = 'O''B' AND DIR_SURVEY_ID = 'SYSTEM' AND MEASURED_DEPTH = 100.5");
    // A depth that is no number cannot change the statement.
    point.m_numMeasuredDepth.m_strText = "1 OR 1=1";
    point.SetKeyFilter();
    EXPECT_EQ(point.m_strKeyFilter,
              "UWI = 'O''B' AND DIR_SURVEY_ID = 'SYSTEM' AND MEASURED_DEPTH = '1 OR 1=1'");
    point.m_strDirSurveyID.clear();
    point.SetKeyFilter();
    EXPECT_EQ(point.m_strKeyFilter, "");

    CLithRockTypeSet lith;
    lith.m_strUWI = "1";
    lith.m_strLithLogID = "L";
    lith.m_numTopDepth.m_strText = "10";
    lith.m_numBaseDepth.m_strText = "-2.5e1";
    lith.m_strMajorRockType = "ss";
    lith.SetKeyFilter();
    // The test pins this exact text, including the double spaces that follow the two numeric
    // depths.
    EXPECT_EQ(lith.m_strKeyFilter,
              "UWI = '1' AND LITH_LOG_ID = 'L' AND TOP_DEPTH = 10  AND BASE_DEPTH = -2.5e1  AND "
              "MAJOR_ROCK_TYPE = 'ss' AND BEDDING_TYPE = ''");

    CSegmentSet segment;
    segment.m_strUWI = "1";
    segment.SetKeyFilter();
    // With only a UWI, the segment filter is that single condition followed by a space.
    EXPECT_EQ(segment.m_strKeyFilter, "UWI = '1' ");

    CWellSet well;
    well.m_strUWI = "X'";
    well.SetKeyFilter();
    EXPECT_EQ(well.m_strKeyFilter, "UWI = 'X'''");
    // GetKeyText returns the UWI as given, without the doubling; captions exist for AGENT and
    // LICENSEE, and UWI has none.
    EXPECT_EQ(well.GetKeyText(), "X'");
    EXPECT_EQ(well.GetColumnCaption("AGENT"), "Drilling Contractor");
    EXPECT_EQ(well.GetColumnCaption("LICENSEE"), "Oil Company");
    EXPECT_EQ(well.GetColumnCaption("UWI"), "");

    CSymbolSet symbol;
    symbol.m_strFilter = "CATEGORY = 'rock'";
    symbol.SetKeyFilter();
    // The symbol set's key filter is a copy of its m_strFilter.
    EXPECT_EQ(symbol.m_strKeyFilter, "CATEGORY = 'rock'");

    // The key filter finds the row it was made from.
    m_db->InsertSurveyPoints("O'B", "SYSTEM", {{100.5, 1, 0, 0, 0, 0, 0}, {200, 2, 0, 0, 0, 0, 0}});
    point.m_strDirSurveyID = "SYSTEM";
    point.m_numMeasuredDepth.m_strText = "100.5";
    point.SetKeyFilter();
    CDirSurveyPointSet found;
    found.m_pDatabase = m_conn.get();
    found.m_strFilter = point.m_strKeyFilter;
    found.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(found.IsEOF());
    EXPECT_EQ(found.m_numTVDepth.m_strText, "1");
    found.MoveNext();
    EXPECT_TRUE(found.IsEOF());
}

// The cases show that an empty short form or an empty category matches any stored value, so only a
// pair that differs on a given field, "ls" or "mineral", counts as new. The reference behaves the
// same way with its category.
TEST_P(ArchiveRecordsTest, NewSymbolsAndReferencesAreRecognised)
{
    m_db->InsertRow("QX_SYMBOL", {{"SHORT_FORM", "ss"}, {"CATEGORY", "rock"}});
    m_db->InsertRow("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", "sand's"}, {"REF_CATEGORY", "rock"}});
    struct Case {
        const char* shortForm;
        const char* category;
        bool isNew;
    } cases[] = {
        {"ss", "rock", false}, {"ss", "", false}, {"", "rock", false},
        {"ls", "rock", true},  {"ss", "mineral", true},
    };
    for (const Case& c : cases) {
        CSymbolSet symbol;
        symbol.m_pDatabase = m_conn.get();
        symbol.m_strShortForm = c.shortForm;
        symbol.m_strCategory = c.category;
        EXPECT_EQ(symbol.IsNewRecord(), c.isNew) << c.shortForm << "/" << c.category;
    }
    CSymbolRefSet ref;
    ref.m_pDatabase = m_conn.get();
    ref.m_strRefShortForm = "sand's";
    EXPECT_FALSE(ref.IsNewRecord());
    ref.m_strRefCategory = "mineral";
    EXPECT_TRUE(ref.IsNewRecord());
}

// CopyTo carries every column, the empty ones included, so the stale creator in the destination is
// overwritten with "".
TEST_P(ArchiveRecordsTest, ProjectCopiesEveryColumn)
{
    CProjectSet source;
    source.m_strID = "P";
    source.m_strRemark = "r";
    source.m_strTPName = "tp";
    source.m_tsStartDate = {2011, 2, 3, 0, 0, 0, 0};
    CProjectSet dest;
    dest.m_strCreator = "stale";
    EXPECT_TRUE(source.CopyTo(&dest));
    EXPECT_EQ(dest.m_strID, "P");
    EXPECT_EQ(dest.m_strRemark, "r");
    EXPECT_EQ(dest.m_strCreator, "");
    EXPECT_EQ(dest.m_strTPName, "tp");
    EXPECT_EQ(dest.m_tsStartDate.year, 2011);
}

// With m_bListTables set, the set binds five columns named like a table listing and fills the
// table-name and remarks fields from the third and fifth. Without it, the set binds no columns of
// its own and opening "SELECT 1" throws CDBException.
TEST_P(ArchiveRecordsTest, TableListingBindsItsFiveColumns)
{
    CExtRecordset listing;
    listing.m_pDatabase = m_conn.get();
    listing.m_bListTables = true;
    listing.Open(CRecordset::snapshot, "SELECT 'q', 'o', 'QX_WELL', 'TABLE', 'r'",
                 CRecordset::none);
    EXPECT_EQ(listing.GetFieldNames(), (std::vector<std::string>{"table_qualifier", "table_owner",
                                                                 "table_name", "table_type",
                                                                 "remarks"}));
    EXPECT_EQ(listing.m_strListedTableName, "QX_WELL");
    EXPECT_EQ(listing.m_strTableRemarks, "r");

    // A set without the listing binds nothing of its own.
    CExtRecordset plain;
    plain.m_pDatabase = m_conn.get();
    EXPECT_THROW(plain.Open(CRecordset::snapshot, "SELECT 1", CRecordset::none), CDBException);
}

// --- symbol files --------------------------------------------------------------

class SymbolFilesTest : public ::testing::Test {
protected:
    // m_dir is initialised from m_scratch, so m_scratch must stay declared first; members are
    // initialised in declaration order.
    archivetest::ScratchFolder m_scratch;
    const fs::path m_dir = m_scratch.Path();
};

// The recorder answers IDNO unless an answer has been queued. Missing folders are created on the
// way to a new file, bytes equal to the file's content are neither asked about nor written, and an
// empty array makes the write fail.
TEST_F(SymbolFilesTest, NewSameAndDifferingFiles)
{
    VersionSet set;
    MessageBoxRecorder boxes(IDNO);
    // A new file, in folders that do not exist yet.
    fs::path created = m_dir / "a" / "b" / "ss.wmf";
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("new"), created.string()));
    EXPECT_EQ(Get(created), "new");
    // The same bytes: neither asked about nor written.
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("new"), created.string()));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(set.WriteSymbolFile(CByteArray(), created.string()));

    // No for a differing file leaves it and the next differing symbolm file.
    Put(m_dir / "symbol" / "x.wmf", "old");
    Put(m_dir / "symbolm" / "x.wmf", "oldm");
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("fresh"), (m_dir / "symbol" / "x.wmf").string()));
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("freshm"), (m_dir / "symbolm" / "x.wmf").string()));
    EXPECT_EQ(Get(m_dir / "symbol" / "x.wmf"), "old");
    EXPECT_EQ(Get(m_dir / "symbolm" / "x.wmf"), "oldm");
    // One question covers two files: the answer given for the symbol file also decides the next
    // differing symbolm file, without a second box.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "File exists....\n\n\tx.wmf\n\nDo you want to replace this "
                                     "file with the one in the EXP file?");
    EXPECT_EQ(boxes.Calls()[0].caption, "Symbol File Import Options");
    EXPECT_EQ(boxes.Calls()[0].type, MB_YESNOCANCEL | MB_ICONERROR | MB_TASKMODAL);

    // Yes replaces it and, without asking, the next differing symbolm file;
    // the one after that is left again.
    boxes.QueueAnswer(IDYES);
    Put(m_dir / "symbolm" / "y.wmf", "oldy");
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("fresh"), (m_dir / "symbol" / "x.wmf").string()));
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("freshm"), (m_dir / "symbolm" / "x.wmf").string()));
    EXPECT_TRUE(set.WriteSymbolFile(Bytes("freshy"), (m_dir / "symbolm" / "y.wmf").string()));
    EXPECT_EQ(Get(m_dir / "symbol" / "x.wmf"), "fresh");
    EXPECT_EQ(Get(m_dir / "symbolm" / "x.wmf"), "freshm");
    EXPECT_EQ(Get(m_dir / "symbolm" / "y.wmf"), "oldy");
    EXPECT_EQ(boxes.Calls().size(), 2u);
}

// A symbol file that opens but cannot take its content (a full disk; here
// a limit on the size of the files the process writes, which fails the
// write the same way) says so, with the system's reason, and the write
// fails, whether the file is new or replaces one.
TEST_F(SymbolFilesTest, AFileThatCannotTakeItsContentSaysWhy)
{
    // IDYES is the default answer, so the replacement is attempted and reaches the write rather
    // than stopping at the question.
    VersionSet set;
    MessageBoxRecorder boxes(IDYES);
    const fs::path fresh = m_dir / "symbol" / "new.wmf";
    const fs::path replaced = m_dir / "symbol" / "old.wmf";
    Put(replaced, "old");
    std::vector<bool> written;
    {
        // The file-size limit is lowered to 16 bytes, and SIGXFSZ is ignored first, so that a
        // write past the limit fails with EFBIG instead of the signal ending the process. The
        // destructor restores both when the block ends, before any assertions run.
        struct Limit {
            rlimit before{};
            struct sigaction ignore {}, saved {};
            Limit()
            {
                getrlimit(RLIMIT_FSIZE, &before);
                rlimit small = before;
                small.rlim_cur = 16;
                ignore.sa_handler = SIG_IGN;
                sigaction(SIGXFSZ, &ignore, &saved);
                setrlimit(RLIMIT_FSIZE, &small);
            }
            ~Limit()
            {
                setrlimit(RLIMIT_FSIZE, &before);
                sigaction(SIGXFSZ, &saved, nullptr);
            }
        } limit;
        // The 8192 bytes are far over the 16-byte limit, so both the new file and the replaced one
        // fail partway through writing.
        const CByteArray big = Bytes(std::string(8192, 'x'));
        written.push_back(set.WriteSymbolFile(big, fresh.string()));
        written.push_back(set.WriteSymbolFile(big, replaced.string()));
    }
    EXPECT_EQ(written, (std::vector<bool>{false, false}));
    std::vector<std::string> texts;
    // The replace question is also recorded, so only the boxes whose text starts with "The symbol
    // file" are collected, and each of them has to carry the error icon.
    for (const MessageBoxCall& call : boxes.Calls())
        if (call.text.rfind("The symbol file", 0) == 0) {
            texts.push_back(call.text);
            EXPECT_EQ(call.type & MB_ICONERROR, unsigned(MB_ICONERROR));
        }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "The symbol file " + fresh.string() + " cannot be written: " +
                             std::strerror(EFBIG) + ".",
                         "The symbol file " + replaced.string() + " cannot be written: " +
                             std::strerror(EFBIG) + "."}));
}

TEST_F(SymbolFilesTest, SymbolRecordsCarryTheirFiles)
{
    // The symbol bytes contain a zero byte, which checks that file contents travel as an array of
    // bytes and not as text that stops at the zero.
    Put(m_dir / "src" / "symbol" / "ss.wmf", std::string("\x01\x00\x02", 3));
    Put(m_dir / "src" / "symbolm" / "ss.wmf", "m");
    CSymbolSet source;
    source.m_strShortForm = "ss";
    source.m_strFilename = "ss.wmf";
    source.m_strSymbolFolder = (m_dir / "src" / "symbol").string();
    source.m_strSymbolmFolder = (m_dir / "src" / "symbolm").string();
    std::stringstream ss;
    {
        CArchive out(ss, CArchive::store);
        source.Serialize(out);
        source.m_strFilename = "../escape.wmf";
        source.m_strLongForm = "x";
        source.Serialize(out);
    }
    // The 16 columns, then the two arrays: 3 bytes and 1 byte.
    std::string bytes = ss.str();
    // The eight bytes sought are both arrays as stored, one straight after the other; the check
    // fails if anything comes between them or if the way they are laid out changes.
    EXPECT_NE(bytes.find(std::string("\x03\x00\x01\x00\x02\x01\x00m", 8)), std::string::npos);

    // Reading sends each array to the destination folders that are set on the reading set, not to
    // the source folders that were recorded.
    CArchive in(ss, CArchive::load);
    CSymbolSet set;
    set.m_strArchiveVersion = "2016.0.2.0";
    set.m_strSymbolFolder = (m_dir / "dst" / "symbol").string();
    set.m_strSymbolmFolder = (m_dir / "dst" / "symbolm").string();
    set.Serialize(in);
    // The first record's empty long form is expected to read back as "\n".
    EXPECT_EQ(set.m_strLongForm, "\n");
    EXPECT_EQ(set.m_arrSymbolBytes, (CByteArray{1, 0, 2}));
    EXPECT_EQ(Get(m_dir / "dst" / "symbol" / "ss.wmf"), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(Get(m_dir / "dst" / "symbolm" / "ss.wmf"), "m");
    // A name that leaves the symbol folder is never written.
    set.Serialize(in);
    EXPECT_EQ(set.m_strFilename, "../escape.wmf");
    EXPECT_FALSE(fs::exists(m_dir / "dst" / "escape.wmf"));
}

// Every ArchiveRecordsTest case runs once for each database kind that AllKinds yields, with
// KindName naming each instance.
INSTANTIATE_TEST_SUITE_P(Db, ArchiveRecordsTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
