// Rows kept in memory by the record sets never stand in for rows the
// database holds once they may differ: a write through the connection, a
// different statement, Requery, and the re-reading of New Survey and Add
// Survey (ForgetSnapshots) all read the database; re-opening the same
// statement is served from memory while the rows are younger than the
// connection's re-check age, and after that while the database says that
// nothing was committed since they were read. On a database shaped like the
// users' own (NUMERIC depths, CHAR(n) UWIs).
#include "data/DatabaseErrorBox.h"
#include "data/DirSurveyPointSet.h"
#include "data/SqlQuote.h"
#include "data/SurveyCoordsSet.h"
#include "platform/msgbox/MessageBox.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WellShapes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using tvtest::Shape;

constexpr const char* kWellA = "100061505910W500";
constexpr std::chrono::milliseconds kLongAge = std::chrono::hours(1);
constexpr std::chrono::milliseconds kAgePassed{0};
constexpr const char* kWellB = "102061505910W500";

class KeptRowsTest : public tvtest::DatabaseTest {
protected:
    KeptRowsTest() : DatabaseTest(Shape::Real) {}

    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped())
            return;
        // Kept rows are not checked again unless a test says their age passed.
        m_conn->SetRecheckAge(kLongAge);
        // Stored out of depth order, so that the order of a read shows.
        m_db->InsertSurveyPoints(kWellA, "SYSTEM",
                                 {{1000, 950, 10, 20, 5, 30, 25}, {0, 0, 0, 0, 0, 0, 0},
                                  {500, 499.5, 2, 3, 1, 30, 4}});
        m_db->InsertSurveyPoints(kWellB, "SYSTEM", {{0, 0, 0, 0, 0, 0, 0}, {700, 690, 5, 5, 2, 40, 7}});
    }

    static std::string WellFilter(const char* uwi)
    {
        return "UWI = " + SqlQuote(uwi) + " AND DIR_SURVEY_ID = 'SYSTEM'";
    }

    // Measured depths of the set's rows from where it stands; each row's
    // text and parsed value must agree.
    static std::vector<double> Depths(CDirSurveyPointSet& set)
    {
        std::vector<double> mds;
        for (; !set.IsEOF(); set.MoveNext()) {
            double parsed = -1;
            EXPECT_TRUE(CNumField::ParseNumber(set.m_numMeasuredDepth.m_strText.c_str(), parsed));
            EXPECT_EQ(parsed, set.m_numMeasuredDepth.GetValue(-1));
            mds.push_back(set.m_numMeasuredDepth.GetValue(-1));
        }
        return mds;
    }

    // Another program's station, written on a connection of its own.
    void StationFromElsewhere(double md)
    {
        m_db->InsertSurveyPoints(kWellA, "SYSTEM", {{md, md - 10, 1, 1, 1, 30, 1}});
    }

    // Marks the row the set stands on through the member of column: that
    // row, the one at dMD, and no other holds the mark in the database.
    void ExpectEditedAlone(CDirSurveyPointSet& set, std::string& member, const char* column,
                           double dMD)
    {
        set.Edit();
        member = "L";
        ASSERT_TRUE(set.Update());
        const auto rows = m_db->Query(
            std::string("SELECT MEASURED_DEPTH FROM QX_DIRECTIONAL_SURVEY_POINT WHERE ") + column +
            " = 'L'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::stod(*rows[0][0]), dMD);
    }

    // A station written through the viewer's own connection.
    void StationThroughTheConnection(double md)
    {
        CDirSurveyPointSet writer;
        writer.m_pDatabase = m_conn.get();
        writer.m_strFilter = WellFilter(kWellA);
        writer.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        writer.AddNew();
        writer.m_strUWI = kWellA;
        writer.m_strDirSurveyID = "SYSTEM";
        writer.m_numMeasuredDepth.SetText(std::to_string(static_cast<int>(md)));
        writer.m_numTVDepth.SetText("1400");
        ASSERT_TRUE(writer.Update());
    }
};

TEST_P(KeptRowsTest, KeptRowsAreServedOnlyWhileTheyCannotBeStale)
{
    enum class Look { Reopen, OtherSet, OtherFilter, SortAscending, SortDescending, Requery };
    struct Case {
        const char* name;
        std::function<void()> between;
        Look look;
        std::vector<double> depths;
        std::chrono::milliseconds age = kLongAge;   // the re-check age at the look
    };
    const Case cases[] = {
        {"nothing changed: the same rows", nullptr, Look::Reopen, {1000, 0, 500}},
        {"a station written through the connection shows",
         [this] { StationThroughTheConnection(1500); }, Look::Reopen,
         {1000, 0, 500, 1500}},
        {"a write to another table through the connection drops every kept row",
         [this] {
             StationFromElsewhere(1600);
             ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kWellA, 1,
                                                    [](CSurveyCoordsSet& s) { s.m_numEast.SetValue(12); }));
         },
         Look::Reopen, {1000, 0, 500, 1600}},
        {"another filter reads the other well", nullptr, Look::OtherFilter, {0, 700}},
        {"another sort reads the rows in its order", nullptr, Look::SortAscending, {0, 500, 1000}},
        {"the opposite sort as well", nullptr, Look::SortDescending, {1000, 500, 0}},
        {"Requery reaches the database", [this] { StationFromElsewhere(2000); },
         Look::Requery, {1000, 0, 500, 2000}},
        {"New Survey and Add Survey read again",
         [this] {
             StationFromElsewhere(2100);
             m_conn->ForgetSnapshots();
         },
         Look::Reopen, {1000, 0, 500, 2100}},
        // A change made elsewhere is seen by a re-open, of the same set or
        // of another set of the same statement, once the kept rows are older
        // than the re-check age; until then it waits.
        {"another program's station waits while the rows are young",
         [this] { StationFromElsewhere(2200); }, Look::Reopen, {1000, 0, 500}},
        {"also for another set of the same statement",
         [this] { StationFromElsewhere(2300); }, Look::OtherSet, {1000, 0, 500}},
        {"another program's station shows once the rows are old",
         [this] { StationFromElsewhere(2400); }, Look::Reopen, {1000, 0, 500, 2400}, kAgePassed},
        {"also in another set of the same statement",
         [this] { StationFromElsewhere(2500); }, Look::OtherSet, {1000, 0, 500, 2500}, kAgePassed},
        {"another program's edited station shows once the rows are old",
         [this] {
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET MEASURED_DEPTH = 510 "
                        "WHERE MEASURED_DEPTH = 500");
         },
         Look::Reopen, {1000, 0, 510}, kAgePassed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE MEASURED_DEPTH > 1000");
        m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET MEASURED_DEPTH = 500 "
                   "WHERE MEASURED_DEPTH = 510");
        m_conn->SetRecheckAge(kLongAge);
        m_conn->ForgetSnapshots();
        CDirSurveyPointSet set;
        set.m_pDatabase = m_conn.get();
        set.m_strFilter = WellFilter(kWellA);
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_EQ(Depths(set), (std::vector<double>{1000, 0, 500}));
        if (c.between)
            c.between();
        m_conn->SetRecheckAge(c.age);

        CDirSurveyPointSet other;
        other.m_pDatabase = m_conn.get();
        other.m_strFilter = set.m_strFilter;
        CDirSurveyPointSet* looked = &set;
        switch (c.look) {
        case Look::Reopen:
            set.Close();
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            break;
        case Look::OtherSet:
            other.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            looked = &other;
            break;
        case Look::OtherFilter:
            set.Close();
            set.m_strFilter = WellFilter(kWellB);
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            break;
        case Look::SortAscending:
        case Look::SortDescending:
            set.Close();
            set.m_strSort = c.look == Look::SortAscending ? "MEASURED_DEPTH ASC" : "MEASURED_DEPTH DESC";
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            break;
        case Look::Requery:
            set.Requery();
            break;
        }
        EXPECT_EQ(Depths(*looked), c.depths);
        // Kept rows move both ways and end where a cursor would.
        looked->MoveLast();
        EXPECT_EQ(looked->m_numMeasuredDepth.GetValue(-1), c.depths.back());
        looked->MovePrev();
        EXPECT_EQ(looked->m_numMeasuredDepth.GetValue(-1), c.depths[c.depths.size() - 2]);
        looked->Move(1, SQL_FETCH_ABSOLUTE);
        EXPECT_EQ(looked->m_numMeasuredDepth.GetValue(-1), c.depths.front());
        EXPECT_EQ(looked->m_strUWI, looked == &set && c.look == Look::OtherFilter ? kWellB : kWellA);
    }
}

// Old kept rows cost one question to the database while nothing changed,
// and stay the same rows (what readers worked out from them stays with
// them) until a change reaches their own statement; a dynaset connection
// keeps its rows the same way.
TEST_P(KeptRowsTest, OldKeptRowsAreCheckedAndStayWhileUnchanged)
{
    for (const bool bDynaset : {false, true}) {
        SCOPED_TRACE(bDynaset ? "dynaset" : "snapshot");
        auto conn = m_db->Connect(bDynaset);
        conn->SetRecheckAge(kLongAge);
        CDirSurveyPointSet set;
        set.m_pDatabase = conn.get();
        set.m_strFilter = WellFilter(kWellA);
        auto reopen = [&set] {
            set.Close();
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            return set.GetKeptRows();
        };
        // What a re-open costs: its statements, and whether it kept the rows.
        struct Look {
            unsigned long nStatements;
            bool bSameRows;
        };
        auto look = [&](const std::function<void()>& between, std::chrono::milliseconds age) {
            const auto before = set.GetKeptRows();
            if (between)
                between();
            conn->SetRecheckAge(age);
            const unsigned long n = conn->GetStatementCount();
            const auto after = reopen();
            return Look{conn->GetStatementCount() - n, after == before};
        };

        const auto first = reopen();
        ASSERT_TRUE(first) << "the rows are kept";
        EXPECT_EQ(set.GetOpenType(), static_cast<unsigned>(bDynaset ? CRecordset::dynaset
                                                                      : CRecordset::snapshot));
        Look l = look(nullptr, kLongAge);
        EXPECT_EQ(l.nStatements, 0u) << "young rows come from memory";
        EXPECT_TRUE(l.bSameRows);
        // A server's snapshot also moves with the transactions of other
        // sessions (the other tests on the test command's server): looked
        // at again until none ended in between.
        for (int n = 0; n < 50; ++n) {
            l = look(nullptr, kAgePassed);
            if (l.nStatements == 1u)
                break;
        }
        EXPECT_EQ(l.nStatements, 1u) << "old rows: one question, nothing changed";
        EXPECT_TRUE(l.bSameRows);
        l = look([this] { m_db->InsertSurveyPoints(kWellB, "SYSTEM", {{900, 890, 0, 0, 0, 0, 0}}); },
                 kAgePassed);
        EXPECT_EQ(l.nStatements, 2u) << "a change elsewhere: the statement is read again";
        EXPECT_TRUE(l.bSameRows) << "and its rows, the same, stay";
        l = look([this] { StationFromElsewhere(1700); }, kAgePassed);
        EXPECT_EQ(l.nStatements, 2u);
        EXPECT_FALSE(l.bSameRows) << "a change of its own rows is read";
        EXPECT_EQ(Depths(set), (std::vector<double>{1000, 0, 500, 1700}));
        set.Close();
        m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE MEASURED_DEPTH IN (900, 1700)");
    }
}

// A statement read again that breaks off after the rows it gave before is
// no "nothing changed": its error reaches the reader, and the rows kept
// from before are not served in its place. Read again as a re-open finds
// old rows changed, and as New Survey has every statement read again.
TEST_P(KeptRowsTest, AReadingThatFailsAfterTheSameRowsReportsItsError)
{
    // As many stations as the first block of rows a reading takes (eight),
    // so that a reading broken off at the station after them got exactly
    // the rows read before.
    const char* const uwi = "103061505910W500";
    std::vector<tvtest::Station> stations;
    for (int i = 0; i < 8; ++i)
        stations.push_back({100.0 * i, 100.0 * i, 0, 0, 0, 0, 0});
    m_db->InsertSurveyPoints(uwi, "SYSTEM", stations);
    // A station at 9999 m makes the statement fail where it is reached:
    // SQLite stops there with the rows before it read, PostgreSQL fails
    // the whole statement.
    const std::string failsAtTheNewStation =
        GetParam() == tvtest::DbKind::SQLite
            ? "abs(CASE WHEN MEASURED_DEPTH = 9999 THEN -9223372036854775807 - 1 ELSE 0 END) >= 0"
            : "1 / (MEASURED_DEPTH - 9999) IS NOT NULL";
    for (const bool bForget : {false, true}) {
        SCOPED_TRACE(bForget ? "every statement read again" : "old rows changed");
        m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE MEASURED_DEPTH = 9999");
        m_conn->SetRecheckAge(kLongAge);
        m_conn->ForgetSnapshots();
        CDirSurveyPointSet set;
        set.m_pDatabase = m_conn.get();
        set.m_strFilter = WellFilter(uwi) + " AND " + failsAtTheNewStation;
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_EQ(Depths(set).size(), stations.size());

        m_db->InsertSurveyPoints(uwi, "SYSTEM", {{9999, 9999, 0, 0, 0, 0, 0}});
        if (bForget)
            m_conn->ForgetSnapshots();
        else
            m_conn->SetRecheckAge(kAgePassed);
        bool bFailed = false;
        size_t nRows = 0;
        try {
            set.Close();
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            for (; !set.IsEOF(); set.MoveNext())
                ++nRows;
        } catch (const CDBException& e) {
            bFailed = true;
            EXPECT_FALSE(e.m_strError.empty());
        }
        EXPECT_TRUE(bFailed) << "the failed reading passed for the rows read before";
        if (GetParam() == tvtest::DbKind::SQLite) {
            EXPECT_EQ(nRows, stations.size()) << "the reading broke off elsewhere";
        }
    }
}

// A connection whose server ends it (as a stopped server does) goes on
// giving a frame the rows it read, however old; a command that reads the
// database meets the broken connection, and every box about it says what
// failed, what restores it and, after that, the driver's words.
TEST_P(KeptRowsTest, ABrokenConnectionDrawsWhatWasReadAndCommandsMeetIt)
{
    if (m_db->Kind() != tvtest::DbKind::PostgreSQL)
        GTEST_SKIP() << "a server connection";
    struct BackendSet : CRecordset {
        using CRecordset::CRecordset;
        void DoFieldExchange(CFieldExchange* pFX) override
        {
            pFX->SetFieldType(CFieldExchange::outputColumn);
            RFX_Text(pFX, "pid", pid);
        }
        std::string pid;
    } backend(m_conn.get());
    backend.Open(CRecordset::snapshot, "SELECT pg_backend_pid() AS pid");
    ASSERT_FALSE(backend.IsEOF());
    CDirSurveyPointSet set;
    set.m_pDatabase = m_conn.get();
    set.m_strFilter = WellFilter(kWellA);
    set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    const auto rows = set.GetKeptRows();

    m_db->Query("SELECT pg_terminate_backend(" + backend.pid + ")");
    m_conn->SetRecheckAge(kAgePassed);
    {
        const CDatabase::CDrawingScope frame;
        for (int n = 0; n < 2; ++n) {
            set.Close();
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            EXPECT_EQ(set.GetKeptRows(), rows);
            EXPECT_EQ(Depths(set), (std::vector<double>{1000, 0, 500}));
        }
    }
    EXPECT_TRUE(m_conn->IsLost());

    MessageBoxRecorder boxes;
    for (int n = 0; n < 2; ++n) {
        set.Close();
        try {
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            ADD_FAILURE() << "a command reads the database";
        } catch (const CDBException& e) {
            EXPECT_TRUE(e.m_bConnectionLost) << e.m_strError;
            DatabaseErrorBox(m_conn.get(), e, MB_ICONERROR, nullptr, "The well could not be read.");
        }
    }
    ASSERT_EQ(boxes.Calls().size(), 2u);
    for (const MessageBoxCall& box : boxes.Calls()) {
        EXPECT_EQ(box.caption, "Database Connection Lost");
        EXPECT_EQ(box.text.rfind("The well could not be read.\n\n", 0), 0u) << box.text;
        const size_t nRestore =
            box.text.find("File > Disconnect from Database, then File > Connect to Database");
        const size_t nDriver = box.text.find("The database driver said: ");
        EXPECT_NE(nRestore, std::string::npos) << box.text;
        EXPECT_TRUE(nDriver != std::string::npos && nDriver > nRestore) << box.text;
    }
    EXPECT_EQ(boxes.Calls()[0].text, boxes.Calls()[1].text) << "said again at the next command";
}

// A kept row is written back to the row it was read from: the texts as the
// driver gave them (NUMERIC "1000.00", a padded CHAR(n) UWI) find it.
TEST_P(KeptRowsTest, AKeptRowIsEditedInTheDatabase)
{
    CDirSurveyPointSet first;
    first.m_pDatabase = m_conn.get();
    first.m_strFilter = WellFilter(kWellA);
    first.m_strSort = "MEASURED_DEPTH DESC";
    first.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    CDirSurveyPointSet kept;   // served from the first set's rows
    kept.m_pDatabase = m_conn.get();
    kept.m_strFilter = first.m_strFilter;
    kept.m_strSort = first.m_strSort;
    kept.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_EQ(kept.m_numMeasuredDepth.GetValue(-1), 1000);
    ExpectEditedAlone(kept, kept.m_strAlignment, "ALIGNMENT", 1000.0);
}

// Every member of a station, texts and numbers.
std::vector<std::string> Members(const CDirSurveyPointSet& set)
{
    std::vector<std::string> out = {set.m_strUWI, set.m_strDirSurveyID, set.m_strDerivedInd,
                                    set.m_strNSDir, set.m_strEWDir, set.m_strAlignment,
                                    set.m_strMisrun};
    for (const CNumField* f :
         {&set.m_numMeasuredDepth, &set.m_numTVDepth, &set.m_numDeviationN, &set.m_numDeviationE,
          &set.m_numDeviationAngle, &set.m_numDeviationAzimuth, &set.m_numDogLegServerity,
          &set.m_numVerticalSection, &set.m_numDisplayDepth, &set.m_numPosX}) {
        out.push_back(f->m_strText);
        out.push_back(std::to_string(f->GetValue(-1)));
    }
    return out;
}

// A walk that fills only the numbers it reads sees the numbers (a NULL as
// the caller's default) and, where it asks, the texts of every row; when it
// ends, early or at the end, every member holds the row it stopped on. A
// walk over other numbers of the same kept rows at the same time sees its
// own.
TEST_P(KeptRowsTest, AWalkOverSomeFieldsEndsWithTheWholeRow)
{
    m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET TV_DEPTH = NULL, ALIGNMENT = 'H' "
               "WHERE MEASURED_DEPTH = 500");
    CDirSurveyPointSet whole, part, other;
    for (CDirSurveyPointSet* set : {&whole, &part, &other}) {
        set->m_pDatabase = m_conn.get();
        set->m_strFilter = WellFilter(kWellA);
        set->m_strSort = "MEASURED_DEPTH ASC";
    }
    for (const int nStop : {1, 3}) {
        SCOPED_TRACE(nStop);
        whole.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        part.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        other.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        {
            CRecordset::CFieldSubset read(part, {&part.m_numMeasuredDepth.m_strText,
                                                 &part.m_numTVDepth.m_strText});
            CRecordset::CFieldSubset readOther(other, {&other.m_numDeviationN.m_strText,
                                                       &other.m_numDeviationE.m_strText});
            for (int n = 0; n < nStop && !part.IsEOF(); ++n) {
                EXPECT_EQ(other.m_numDeviationN.GetValue(-1), whole.m_numDeviationN.GetValue(-1));
                EXPECT_EQ(other.m_numDeviationE.GetValue(-1), whole.m_numDeviationE.GetValue(-1));
                other.MoveNext();
                EXPECT_EQ(part.m_numMeasuredDepth.GetValue(-1), whole.m_numMeasuredDepth.GetValue(-1));
                EXPECT_EQ(part.m_numTVDepth.GetValue(-1), whole.m_numTVDepth.GetValue(-1));
                read.FillTexts({&part.m_numMeasuredDepth.m_strText, &part.m_numTVDepth.m_strText});
                EXPECT_EQ(part.m_numMeasuredDepth.m_strText, whole.m_numMeasuredDepth.m_strText);
                EXPECT_EQ(part.m_numTVDepth.m_strText, whole.m_numTVDepth.m_strText);
                part.MoveNext();
                whole.MoveNext();
            }
        }
        EXPECT_EQ(part.IsEOF(), whole.IsEOF());
        EXPECT_EQ(Members(part), Members(whole));
        part.Close();
        other.Close();
        whole.Close();
    }
}

// More rows than a page of kept rows: each comes back as read straight from
// the driver, forwards and backwards (a column's text repeated row after
// row, NULLs between, whole numbers whose text the fix-up trims), and a row
// far down is edited as itself.
TEST_P(KeptRowsTest, ManyRowsComeBackAsTheDriverGivesThem)
{
    constexpr const char* kWellC = "103061505910W500";
    m_db->Exec("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 2499) "
               "INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
               "TV_DEPTH, DERIVED_IND, DEVIATION_N, ALIGNMENT) SELECT '" +
               std::string(kWellC) +
               "', 'SYSTEM', 1000 + i / 4.0, CASE WHEN i % 3 = 0 THEN NULL ELSE 500 END, 'N', "
               "1.5, CASE WHEN i % 1000 < 500 THEN 'H' END FROM s");
    CDirSurveyPointSet kept, driver;
    for (CDirSurveyPointSet* set : {&kept, &driver}) {
        set->m_pDatabase = m_conn.get();
        set->m_strFilter = WellFilter(kWellC);
        set->m_strSort = "MEASURED_DEPTH";
    }
    driver.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    std::vector<std::vector<std::string>> rows;
    for (; !driver.IsEOF(); driver.MoveNext())
        rows.push_back(Members(driver));
    ASSERT_EQ(rows.size(), 2500u);

    kept.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    size_t n = 0;
    for (; !kept.IsEOF() && n < rows.size(); kept.MoveNext(), ++n)
        ASSERT_EQ(Members(kept), rows[n]) << "row " << n;
    EXPECT_TRUE(kept.IsEOF());
    EXPECT_EQ(n, rows.size());
    kept.MoveLast();
    for (n = rows.size(); n-- > 0; kept.MovePrev())
        ASSERT_EQ(Members(kept), rows[n]) << "row " << n;

    kept.Move(2001, SQL_FETCH_ABSOLUTE);
    ASSERT_EQ(kept.m_numMeasuredDepth.m_strText, "1500");
    ExpectEditedAlone(kept, kept.m_strMisrun, "MISRUN", 1500.0);
}

// A well read in the order the database holds it and then by depth (the
// DLS and local drawers) is put in order in memory, from the same rows,
// where every database gives that one order: distinct numbers in a numeric
// column. Ties, NULLs, a text in the column, another form of sort, and rows
// that may be stale go to the database. Either way the rows are those the
// database's ORDER BY gives.
TEST_P(KeptRowsTest, TheOrderOfKeptRowsIsTheDatabasesOrder)
{
    struct Case {
        const char* name;
        std::function<void()> rows;   // the well's rows, before it is read
        const char* sort;
        bool bInMemory;
        bool bSameRows = false;   // in order already: the very same kept rows
        bool bSQLiteOnly = false;
        // Another program's change after the read in stored order, and the
        // age of the rows then.
        std::function<void()> after = nullptr;
        std::chrono::milliseconds age = kLongAge;
    };
    const Case cases[] = {
        {"stored out of order", nullptr, "MEASURED_DEPTH ASC", true},
        {"without ASC, another letter case", nullptr, "measured_depth", true},
        {"stored in order",
         [this] {
             m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE MEASURED_DEPTH = 0");
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET MEASURED_DEPTH = 1200 "
                        "WHERE MEASURED_DEPTH = 500");
         },
         "MEASURED_DEPTH ASC", true, true},
        {"two stations at one depth: the database's choice",
         [this] { StationFromElsewhere(500); }, "MEASURED_DEPTH ASC", false},
        {"a station without a depth: first or last as the database puts it",
         [this] {
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET MEASURED_DEPTH = NULL "
                        "WHERE MEASURED_DEPTH = 500");
         },
         "MEASURED_DEPTH ASC", false},
        {"a text in the numeric column sorts as the database sorts it",
         [this] {
             m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET MEASURED_DEPTH = '20 m' "
                        "WHERE MEASURED_DEPTH = 500");
         },
         "MEASURED_DEPTH ASC", false, false, true},
        {"descending", nullptr, "MEASURED_DEPTH DESC", false},
        {"two columns", nullptr, "MEASURED_DEPTH, TV_DEPTH", false},
        {"another program's station once the rows are old", nullptr, "MEASURED_DEPTH ASC", false,
         false, false, [this] { StationFromElsewhere(1500); }, kAgePassed},
    };
    for (const Case& c : cases) {
        if (c.bSQLiteOnly && GetParam() != tvtest::DbKind::SQLite)
            continue;
        SCOPED_TRACE(c.name);
        m_db->Exec("DELETE FROM QX_DIRECTIONAL_SURVEY_POINT WHERE UWI = '" + std::string(kWellA) +
                   "'");
        m_db->InsertSurveyPoints(kWellA, "SYSTEM",
                                 {{1000, 950, 10, 20, 5, 30, 25}, {0, 0, 0, 0, 0, 0, 0},
                                  {500, 499.5, 2, 3, 1, 30, 4}});
        if (c.rows)
            c.rows();
        m_conn->SetRecheckAge(kLongAge);
        m_conn->ForgetSnapshots();
        CDirSurveyPointSet set, database;
        for (CDirSurveyPointSet* s : {&set, &database}) {
            s->m_pDatabase = m_conn.get();
            s->m_strFilter = WellFilter(kWellA);
        }
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        const std::shared_ptr<const CSnapshot> stored = set.GetKeptRows();
        if (c.after)
            c.after();
        m_conn->SetRecheckAge(c.age);

        const unsigned long nBefore = m_conn->GetStatementCount();
        set.Close();
        set.m_strSort = c.sort;
        set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        EXPECT_EQ(m_conn->GetStatementCount() == nBefore, c.bInMemory);
        EXPECT_EQ(set.GetKeptRows() == stored, c.bSameRows);

        // What the database's ORDER BY gives, read from the driver.
        database.m_strSort = c.sort;
        database.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        std::vector<std::vector<std::string>> expected;
        for (; !database.IsEOF(); database.MoveNext())
            expected.push_back(Members(database));
        std::vector<std::vector<std::string>> got;
        for (; !set.IsEOF(); set.MoveNext())
            got.push_back(Members(set));
        EXPECT_EQ(got, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Db, KeptRowsTest, tvtest::AllKinds(), tvtest::KindName);

// One text longer than its column's width among 200,000 stations (SQLite
// keeps a 300-byte ALIGNMENT in a VARCHAR(255); PostgreSQL refuses it):
// the well is read by as many statements as without it, in memory within
// twice what the read without it takes, and its member takes the text as
// far as it holds texts (255 bytes).
TEST(LongTextAmongStations, CostsWhatItIs)
{
    std::string whyNot;
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, whyNot);
    if (!db)
        GTEST_SKIP() << whyNot;
    constexpr int kStations = 200000;
    tvtest::AddGeneratedWells(*db, 1, 1, kStations);
    const std::string strLong(300, 'L');

    struct Read {
        std::size_t nPeak = 0;
        unsigned long nStatements = 0;
        int nRows = 0;
        std::string strLongest;
    };
    auto read = [&]() {
        Read r;
        auto conn = db->Connect();   // nothing kept from before
        const unsigned long nBefore = conn->GetStatementCount();
        r.nPeak = tvtest::PeakMemoryGrowth([&] {
            CDirSurveyPointSet set;
            set.m_pDatabase = conn.get();
            set.m_strFilter = "UWI = " + SqlQuote(tvtest::GeneratedUwi(1)) +
                              " AND DIR_SURVEY_ID = 'SYSTEM'";
            set.Open(CRecordset::snapshot, nullptr, CRecordset::none);
            for (; !set.IsEOF(); set.MoveNext(), ++r.nRows)
                if (set.m_strAlignment.size() > r.strLongest.size())
                    r.strLongest = set.m_strAlignment;
        });
        r.nStatements = conn->GetStatementCount() - nBefore;
        return r;
    };
    const Read plain = read();
    ASSERT_EQ(plain.nRows, kStations);
    db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET ALIGNMENT = ? WHERE rowid = 123456",
             {strLong});
    const Read withLong = read();
    EXPECT_EQ(withLong.nRows, kStations);
    EXPECT_EQ(withLong.strLongest, strLong.substr(0, 255));
    EXPECT_EQ(withLong.nStatements, plain.nStatements) << "the statement runs once";
    EXPECT_LT(withLong.nPeak, 2 * plain.nPeak)
        << "peak memory " << withLong.nPeak << " against " << plain.nPeak;
}

} // namespace
