// The wells Select Survey offers, read by one statement, against the list
// the dialog used to build by asking each well's survey on its own: the same
// rows in the same order, on databases shaped like the users' own (CHAR(n)
// UWIs, Windows-1252 names, names that differ only in case or not at all,
// NULL names), on one without keys (a well row twice, a well with two
// SYSTEM surveys), and on a province's wells in the demo schema, whose
// indexes answer the statement alone.
#include "data/WellListRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WellListByWell.h"
#include "tests/support/WellShapes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using tvtest::Shape;
using tvtest::Value;

using tvtest::NameAndUwi;
using tvtest::OneQueryPerWell;
using tvtest::TiesByUwi;

std::vector<NameAndUwi> ListedWells(CDatabase* pDatabase)
{
    const RowsRead<WellListRow> read = ReadWellList(pDatabase);
    EXPECT_TRUE(read.bOpened);
    EXPECT_FALSE(read.error) << read.error->m_strError;
    std::vector<NameAndUwi> out;
    for (const WellListRow& r : read.rows)
        out.emplace_back(r.strName, r.strUWI);
    return out;
}

class WellListRowsTest : public tvtest::DatabaseTest {
protected:
    explicit WellListRowsTest(Shape shape = Shape::Real) : DatabaseTest(shape) {}

    void Survey(const std::string& uwi, const std::string& id, const Value& prognosis)
    {
        m_db->InsertSurvey(uwi, id, prognosis);
    }

    // The list of both statements on a connection that asks for snapshots
    // and on one that asks for dynasets (the command-line start's).
    void ExpectSameAsOneQueryPerWell(size_t nAtLeast)
    {
        for (bool bDynaset : {false, true}) {
            SCOPED_TRACE(bDynaset ? "dynaset" : "snapshot");
            auto conn = m_db->Connect(bDynaset);
            const std::vector<NameAndUwi> listed = ListedWells(conn.get());
            const std::vector<NameAndUwi> oneByOne = OneQueryPerWell(conn.get());
            EXPECT_GE(listed.size(), nAtLeast);
            EXPECT_EQ(TiesByUwi(listed), TiesByUwi(oneByOne));
        }
    }
};

// Wells of every kind a province's database holds, several hundred of them
// so that the database's sort meets long runs of equal names.
TEST_P(WellListRowsTest, SameWellsInTheSameOrderAsOneSurveyQueryPerWell)
{
    const std::vector<Value> names = {
        std::string("Pembina 1"),   std::string("PEMBINA 1"),
        std::string("pembina 1"),   std::string("\xC9TANG C\xD4T\xC9 6-15"),   // Windows-1252
        std::string("Zo\xEB 2"),    std::string("\xC6R\xD8 3"),
        std::string("alpha"),       std::string("Alpha "),
        std::string(""),            std::nullopt,
        std::string("O'Brien 3"),   std::string("Gamma"),
        std::string("Gamma  "),     std::string("100/06-15-059-10W5"),
        std::string("_UNDERSCORE"), std::string("zulu")};
    if (m_db->Kind() == tvtest::DbKind::SQLite)
        m_db->Exec("BEGIN");
    for (int k = 0; k < 400; ++k) {
        char buffer[32];
        // UWIs of 14 and 17 characters, which PostgreSQL's CHAR(20) pads.
        std::snprintf(buffer, sizeof buffer, k % 3 ? "1T%010dW5" : "1T%010dW500/0", k);
        const std::string uwi = buffer;
        m_db->InsertRow("QX_WELL", {{"UWI", uwi}, {"WELL_NAME", names[size_t(k) % names.size()]}});
        switch (k % 7) {
        case 0: Survey(uwi, "SYSTEM", std::string("N")); break;
        case 1: Survey(uwi, "SYSTEM", std::nullopt); break;
        case 2: Survey(uwi, "SYSTEM", std::string("y")); break;   // a prognosis
        case 3: Survey(uwi, "SYSTEM", std::string("Y")); break;
        case 4: Survey(uwi, "PLAN", std::nullopt); break;
        case 5: break;   // no survey at all
        case 6:
            // Several surveys: the definitive one among a plan and a prognosis.
            Survey(uwi, "PLAN", std::nullopt);
            Survey(uwi, "PROG", std::string("y"));
            Survey(uwi, "SYSTEM", std::string("N"));
            break;
        }
    }
    // Surveys that belong to no well row: another case of the UWI, the UWI
    // with blanks after it (PostgreSQL's CHAR(20) compares it equal), an
    // ID of another case, and a survey of a well that is not there.
    Survey("1t0000000005W5", "SYSTEM", std::nullopt);
    Survey("1T0000000019W5   ", "SYSTEM", std::nullopt);
    Survey("1T0000000026W5", "system", std::nullopt);
    Survey("1T9999999999W5", "SYSTEM", std::nullopt);
    if (m_db->Kind() == tvtest::DbKind::SQLite)
        m_db->Exec("COMMIT");

    ExpectSameAsOneQueryPerWell(200);
}

INSTANTIATE_TEST_SUITE_P(Db, WellListRowsTest, tvtest::AllKinds(), tvtest::KindName);

// A database without keys: a well row twice, a well with two definitive
// surveys, a well row without a UWI.
class WellListWithoutKeysTest : public WellListRowsTest {
protected:
    WellListWithoutKeysTest() : WellListRowsTest(Shape::Demo) {}
};

TEST_P(WellListWithoutKeysTest, EachWellRowOnceWhateverItsSurveys)
{
    m_db->InsertWell("U1", "Twice");
    m_db->InsertWell("U1", "Twice");
    Survey("U1", "SYSTEM", std::nullopt);
    m_db->InsertWell("U2", "Two surveys");
    Survey("U2", "SYSTEM", std::nullopt);
    Survey("U2", "SYSTEM", std::string("N"));
    m_db->InsertWell("U3", "A prognosis and a definitive one");
    Survey("U3", "SYSTEM", std::string("y"));
    Survey("U3", "SYSTEM", std::nullopt);
    m_db->InsertRow("QX_WELL", {{"UWI", std::nullopt}, {"WELL_NAME", std::string("No UWI")}});
    Survey("U4", "SYSTEM", std::nullopt);

    ExpectSameAsOneQueryPerWell(4);
    EXPECT_EQ(ListedWells(m_conn.get()),
              (std::vector<NameAndUwi>{{"A prognosis and a definitive one", "U3"},
                                       {"Twice", "U1"},
                                       {"Twice", "U1"},
                                       {"Two surveys", "U2"}}));
}

INSTANTIATE_TEST_SUITE_P(Db, WellListWithoutKeysTest, tvtest::AllKinds(), tvtest::KindName);

// Wells named in no order of their UWIs or of their writing, some names
// twice, three surveys each (a prognosis among them), some without a
// definitive survey: the list the statement reads from the demo schema's
// indexes.
class ProvinceWellListTest : public WellListRowsTest {
protected:
    ProvinceWellListTest() : WellListRowsTest(Shape::Demo) {}
};

TEST_P(ProvinceWellListTest, SameWellsInTheSameOrderAsOneSurveyQueryPerWell)
{
    const int nListed = tvtest::AddProvinceWells(*m_db, 600, 2);
    ExpectSameAsOneQueryPerWell(static_cast<size_t>(nListed));
    EXPECT_EQ(ListedWells(m_conn.get()).size(), static_cast<size_t>(nListed));
}

INSTANTIATE_TEST_SUITE_P(Db, ProvinceWellListTest, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
