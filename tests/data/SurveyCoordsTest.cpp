// The survey-coordinate rows: the one writer the location and boundary
// savers share.
#include "data/SurveyCoordsSet.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using tvtest::Value;

class SurveyCoordsTest : public tvtest::DatabaseTest {
protected:
    std::vector<tvtest::Row> Rows(const std::string& uwi)
    {
        return m_db->Query("SELECT UWI, COORD_TYPE, EAST, BLOCK, DEG_N, SEC_W FROM QX_SURVEY_COORDS "
                           "WHERE UWI = ? ORDER BY COORD_TYPE, EAST",
                           {uwi});
    }
    static double Num(const Value& v) { return v ? std::stod(*v) : -999; }
};

TEST_P(SurveyCoordsTest, InsertsThenEditsTheRowOfItsKind)
{
    const std::string uwi = "O'BRIEN";
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 1, [](CSurveyCoordsSet& s) {
        s.m_numEast.SetValue(120.5);
        s.m_strBlock = "";
        s.m_numDegN.SetValue(55.123456);
    }));
    auto rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][1]), 1);
    EXPECT_EQ(Num(rows[0][2]), 120.5);
    EXPECT_EQ(Num(rows[0][4]), 55.123456);

    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 1, [](CSurveyCoordsSet& s) {
        EXPECT_EQ(s.m_numEast.m_strText, "120.5");   // the stored row, trimmed
        s.m_numEast.SetValue(99);
    }));
    rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Num(rows[0][2]), 99);
    EXPECT_EQ(Num(rows[0][4]), 55.123456);   // untouched column kept

    // The boundary row is its own: only UWI, the six angles and the kind.
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 2, [](CSurveyCoordsSet& s) {
        s.m_numDegN.SetValue(55);
        s.m_numSecW.SetValue(12.345678);
    }));
    rows = Rows(uwi);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Num(rows[1][1]), 2);
    EXPECT_FALSE(rows[1][2].has_value());   // EAST stays NULL
    EXPECT_FALSE(rows[1][3].has_value());
    EXPECT_EQ(Num(rows[1][5]), 12.345678);
}

TEST_P(SurveyCoordsTest, EditsTheFirstOfDuplicateRowsAndLeavesTheOther)
{
    for (int i = 0; i < 2; ++i)
        m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", "W1"}, {"COORD_TYPE", "1"}, {"EAST", "5"}});
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W1", 1,
                                           [](CSurveyCoordsSet& s) { s.m_numEast.SetValue(7); }));
    auto rows = Rows("W1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Num(rows[0][2]), 5);
    EXPECT_EQ(Num(rows[1][2]), 7);
}

TEST_P(SurveyCoordsTest, EmptyNumericTextIsWrittenAsNull)
{
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", "W2"}, {"COORD_TYPE", "1"}, {"EAST", "5"}});
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W2", 1,
                                           [](CSurveyCoordsSet& s) { s.m_numEast.SetText(""); }));
    auto rows = Rows("W2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][2].has_value());
}

TEST_P(SurveyCoordsTest, NothingChangedWritesNothing)
{
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W3", 1, nullptr));
    EXPECT_FALSE(CSurveyCoordsSet::WriteRow(m_conn.get(), "W3", 1, nullptr));
    EXPECT_EQ(Rows("W3").size(), 1u);
    EXPECT_FALSE(CSurveyCoordsSet::WriteRow(nullptr, "W3", 1, nullptr));
}

TEST(SurveyCoordsFilter, QuotesTheUwi)
{
    EXPECT_EQ(CSurveyCoordsSet::MakeFilter("O'BRIEN", 2), "UWI = 'O''BRIEN' AND COORD_TYPE = 2");
}

INSTANTIATE_TEST_SUITE_P(Db, SurveyCoordsTest, tvtest::AllKinds(), tvtest::KindName);

} // namespace
