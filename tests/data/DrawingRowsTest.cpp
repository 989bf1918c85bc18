// The rows the scene's drawers read, over databases shaped like the users'
// own (NUMERIC, REAL and CHAR(n) columns): the steering segments, zone
// lines and references, the lithology intervals, the rock symbols and the
// prognosis survey, each of one well only and in the order the drawers
// walk them.
#include "data/DirSurveyPointSet.h"
#include "data/LithologyRows.h"
#include "data/PrognosisSurvey.h"
#include "data/SteeringRows.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvtest::Shape;

// The two UWIs differ in one character only; kOther's rows are there to show that a read for kUwi
// never takes them.
constexpr const char* kUwi = "100061505910W500";
constexpr const char* kOther = "100071505910W500";

class DrawingRowsTest : public tvtest::DatabaseTest {
protected:
    // Shape::Real builds the tables with the users' own column types, so every number read comes
    // back through NUMERIC, REAL or CHAR(n) columns.
    DrawingRowsTest() : DatabaseTest(Shape::Real) {}

    // Wraps each text in a tvtest::Value so InsertRow gets every column as text, including
    // exponent forms the readers must parse (-2.5e-01 comes back as -0.25).
    void Insert(const std::string& table,
                const std::vector<std::pair<std::string, std::string>>& columns)
    {
        std::vector<std::pair<std::string, tvtest::Value>> values;
        for (const auto& [name, value] : columns)
            values.emplace_back(name, value);
        m_db->InsertRow(table, values);
    }
};

TEST_P(DrawingRowsTest, SteeringRowsOfOneWellInTheirOrder)
{
    for (const char* uwi : {kUwi, kOther}) {
        // The prefix "9" turns kOther's tops into 91800 and 91650.5, so its rows, if let through,
        // would land after kUwi's and change the count.
        const std::string off = uwi == kUwi ? "" : "9";
        Insert("QX_SEGMENTS", {{"UWI", uwi}, {"MD_TOP_DEPTH", off + "1800"},
                               {"MD_BASE_DEPTH", "1900.25"}, {"SEG_ANGLE", "91.5"},
                               {"SEG_THROW", "-2.5e-01"}});
        // Inserted after the deeper segment, so finding 1650.5 first shows that ReadSegments
        // orders by top depth, not by insertion.
        Insert("QX_SEGMENTS", {{"UWI", uwi}, {"MD_TOP_DEPTH", off + "1650.5"},
                               {"MD_BASE_DEPTH", "1800"}, {"SEG_ANGLE", "88"},
                               {"SEG_THROW", "0"}});
    }
    Insert("QX_STEER_ZONES", {{"UWI", kUwi}, {"RSD_DEPTH", "1610.25"}, {"CLR", "255"},
                              {"TOP_OF_ZONE", "1"}, {"BASE_OF_ZONE", "0"}});
    // The other well's zone differs in every value, so a leak would show in the count or in a
    // field.
    Insert("QX_STEER_ZONES", {{"UWI", kOther}, {"RSD_DEPTH", "5"}, {"CLR", "1"},
                              {"TOP_OF_ZONE", "1"}, {"BASE_OF_ZONE", "1"}});
    Insert("QX_STEER_REF", {{"UWI", kUwi}, {"TYPE_OFFSET", "1.25e+01"}});

    const RowsRead<SegmentRow> segments = ReadSegments(m_conn.get(), kUwi);
    EXPECT_TRUE(segments.bOpened);
    EXPECT_FALSE(segments.error);
    ASSERT_EQ(segments.rows.size(), 2u);
    EXPECT_EQ(segments.rows[0].dMDTop, 1650.5) << "in order of top depth";
    EXPECT_EQ(segments.rows[0].dMDBase, 1800);
    EXPECT_EQ(segments.rows[0].dAngle, 88);
    EXPECT_EQ(segments.rows[1].dMDTop, 1800);
    EXPECT_EQ(segments.rows[1].dMDBase, 1900.25);
    EXPECT_EQ(segments.rows[1].dAngle, 91.5);
    EXPECT_EQ(segments.rows[1].dThrow, -0.25);

    const RowsRead<SteerZoneRow> zones = ReadSteerZones(m_conn.get(), kUwi);
    ASSERT_EQ(zones.rows.size(), 1u);
    EXPECT_EQ(zones.rows[0].dRSDDepth, 1610.25);
    EXPECT_EQ(zones.rows[0].dColour, 255);
    EXPECT_EQ(zones.rows[0].dTopOfZone, 1);
    EXPECT_EQ(zones.rows[0].dBaseOfZone, 0);

    const RowsRead<SteerRefRow> refs = ReadSteerRefs(m_conn.get(), kUwi);
    ASSERT_EQ(refs.rows.size(), 1u);
    EXPECT_EQ(refs.rows[0].dTypeOffset, 12.5);
    // Only kUwi has a reference, so kOther reads none.
    EXPECT_TRUE(ReadSteerRefs(m_conn.get(), kOther).rows.empty());
    // A UWI is a value, never part of the statement.
    EXPECT_TRUE(ReadSegments(m_conn.get(), "x' OR 'a' = 'a").rows.empty());
}

TEST_P(DrawingRowsTest, AMissingTableIsAnErrorWithNoRows)
{
    // With the table gone the statement fails: bOpened stays false, error carries a message, and
    // rows stays empty.
    m_db->Exec("DROP TABLE QX_SEGMENTS");
    const RowsRead<SegmentRow> segments = ReadSegments(m_conn.get(), kUwi);
    EXPECT_FALSE(segments.bOpened);
    ASSERT_TRUE(segments.error);
    EXPECT_FALSE(segments.error->m_strError.empty());
    EXPECT_TRUE(segments.rows.empty());
}

TEST_P(DrawingRowsTest, LithologyInDepthOrderWithItsRockNames)
{
    Insert("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", kUwi}, {"TOP_DEPTH", "1512.5"},
                                       {"BASE_DEPTH", "1530"}, {"MAJOR_ROCK_TYPE", "SH"}});
    // The shallower interval goes in second; its rock and modifier are joined by one space into
    // "SS shaly".
    Insert("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", kUwi}, {"TOP_DEPTH", "1500"},
                                       {"BASE_DEPTH", "1512.5"}, {"MAJOR_ROCK_TYPE", "SS"},
                                       {"ROCK_MODIFIER", "shaly"}});
    Insert("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", kOther}, {"TOP_DEPTH", "1"},
                                       {"BASE_DEPTH", "2"}, {"MAJOR_ROCK_TYPE", "LS"}});

    const RowsRead<LithologyRow> rows = ReadLithology(m_conn.get(), kUwi);
    EXPECT_FALSE(rows.error);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].dTopDepth, 1500);
    EXPECT_EQ(rows.rows[0].dBaseDepth, 1512.5);
    EXPECT_EQ(rows.rows[0].strRock, "SS shaly");
    EXPECT_EQ(rows.rows[1].dTopDepth, 1512.5);
    EXPECT_EQ(rows.rows[1].strRock, "SH") << "no modifier, no blank";
}

TEST_P(DrawingRowsTest, RockSymbolsThroughTheirReferences)
{
    // Maps the rock "ss shaly" of category rock to the symbol "sandstone" of category rock.
    Insert("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", "ss shaly"}, {"REF_CATEGORY", "rock"},
                                   {"CATEGORY", "rock"}, {"SHORT_FORM", "sandstone"}});
    // A reference of another category does not count.
    Insert("QX_SYMBOL_REFERENCE", {{"REF_SHORT_FORM", "sh"}, {"REF_CATEGORY", "fossil"},
                                   {"CATEGORY", "rock"}, {"SHORT_FORM", "sandstone"}});
    Insert("QX_SYMBOL", {{"SHORT_FORM", "sandstone"}, {"CATEGORY", "rock"},
                         {"FILENAME", "SANDSTN.WMF"}});
    Insert("QX_SYMBOL", {{"SHORT_FORM", "sh"}, {"CATEGORY", "rock"}, {"FILENAME", "SHALE.WMF"}});
    // A name holding a quote must still find its symbol, "Q.WMF".
    Insert("QX_SYMBOL", {{"SHORT_FORM", "o'neil"}, {"CATEGORY", "rock"}, {"FILENAME", "Q.WMF"}});

    struct Case {
        const char* rock;
        const char* shortForm;
        const char* file;
    } cases[] = {
        {"ss shaly", "sandstone", "SANDSTN.WMF"},   // through its reference
        {"sh", "sh", "SHALE.WMF"},                  // a symbol of its own
        {"o'neil", "o'neil", "Q.WMF"},              // a quote in the name
        {"coal", "coal", ""},                       // no symbol
    };
    // A rock with no reference and no symbol keeps its own name as short form and gets an empty
    // file, as "coal" shows; "sh" passes over the fossil reference and finds its own symbol.
    for (const Case& c : cases) {
        const RockSymbol symbol = FindRockSymbol(m_conn.get(), c.rock);
        EXPECT_EQ(symbol.strShortForm, c.shortForm) << c.rock;
        EXPECT_EQ(symbol.strFile, c.file) << c.rock;
    }
}

TEST_P(DrawingRowsTest, ThePrognosisSurveyAndItsStations)
{
    // Only PLAN2 is marked, with a lower-case "y"; kOther has just an "N" survey, so no prognosis
    // is found for it.
    m_db->InsertSurvey(kUwi, "SYSTEM", std::string("N"));
    m_db->InsertSurvey(kUwi, "PLAN2", std::string("y"));
    m_db->InsertSurvey(kOther, "SYSTEM", std::string("N"));
    // Stored deepest first: the order of measured depth is asked for.
    m_db->InsertSurveyPoints(kUwi, "PLAN2", {{900, 880, 0, 0, 0, 0, 0}, {300, 300, 0, 0, 0, 0, 0}});
    m_db->InsertSurveyPoints(kUwi, "SYSTEM", {{100, 100, 0, 0, 0, 0, 0}});

    EXPECT_FALSE(FindPrognosisSurvey(m_conn.get(), kOther)) << "no survey marked 'y'";
    const std::optional<std::string> id = FindPrognosisSurvey(m_conn.get(), kUwi);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, "PLAN2");

    CDirSurveyPointSet points;
    // The set needs its connection before OpenSurveyStations opens it.
    points.m_pDatabase = m_conn.get();
    // The final true asks for measured-depth order, so stations stored 900 then 300 come back as
    // 300, 900.
    ASSERT_TRUE(OpenSurveyStations(points, kUwi, *id, true));
    std::vector<double> md;
    for (; !points.IsEOF(); points.MoveNext())
        md.push_back(points.m_numMeasuredDepth.GetValue(-1));
    EXPECT_EQ(md, (std::vector<double>{300, 900}));
}

// Runs every test above once per database kind from AllKinds, each instance named by KindName.
INSTANTIATE_TEST_SUITE_P(Db, DrawingRowsTest, tvtest::AllKinds(), tvtest::KindName);

}  // namespace
