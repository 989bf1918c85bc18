// Well databases shaped like the users' own (tests/support/real_wells_schema.sql):
// NUMERIC, REAL and INTEGER numbers, which both drivers hand out in exponent
// form when they are small or large; CHAR(n) UWIs and codes, which PostgreSQL
// hands out padded; NULLs; names written as Windows-1252 by old Windows
// clients; and a database that cannot be written.
#include "data/DirSurveyPointSet.h"
#include "data/DirSurveySet.h"
#include "data/FormationSet.h"
#include "data/LithRockTypeSet.h"
#include "data/RecordFieldExchange.h"
#include "data/SurveyCoordsSet.h"
#include "data/WellSet.h"
#include "platform/archive/AnsiText.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

using tvtest::DbKind;
using tvtest::Shape;
using tvtest::Value;

constexpr const char* kUwi = "100061505910W500";
// "ÉTANG CÔTÉ" as an old Windows client stored it: one byte per letter.
const std::string kLegacyName = "QUARLEX \xC9TANG C\xD4T\xC9 6-15";
const std::string kLegacyNameUtf8 = "QUARLEX \xC3\x89TANG C\xC3\x94T\xC3\x89 6-15";

class RealWellDatabaseTest : public tvtest::DatabaseTest {
protected:
    RealWellDatabaseTest() : DatabaseTest(Shape::Real) {}

    std::vector<tvtest::Row> Location(const std::string& columns, int nCoordType = 1)
    {
        return m_db->Query("SELECT " + columns + " FROM QX_SURVEY_COORDS WHERE UWI = ? AND "
                           "COORD_TYPE = " + std::to_string(nCoordType),
                           {std::string(kUwi)});
    }

    // The location a user confirms in Select Survey, as the dialog holds it.
    static void SetLocation(CSurveyCoordsSet& s, double east, int twn)
    {
        s.m_numEast.SetValue(east);
        s.m_numNorth.SetValue(200);
        s.m_numRoad.SetValue(double(20.12f));
        s.m_numTwn.SetValue(twn);
        s.m_numSec.SetValue(15);
        s.m_numRange.SetValue(10);
        s.m_numMeridian.SetValue(5);
        s.m_numUnit.SetValue(1);
        s.m_numSeries.SetValue(100);
        s.m_numSheet.SetValue(1);
        s.m_strArea = "A";
        s.m_strCorner = "SE";
        s.m_strBlock = "";
        s.m_strQrtUnit = "";
        s.m_numNSCorner.SetValue(0);
        s.m_numEWCorner.SetValue(0);
        s.m_numDegN.SetValue(54.097482);
        s.m_numMinN.SetValue(0);
        s.m_numSecN.SetValue(0);
        s.m_numDegW.SetValue(115.410382);
        s.m_numMinW.SetValue(0);
        s.m_numSecW.SetValue(0);
    }
};

TEST_P(RealWellDatabaseTest, RecordSetsReadSurveysPointsTopsLithologyAndLocation)
{
    m_db->InsertRow("QX_WELL", {{"UWI", std::string(kUwi)},
                                {"WELL_NAME", kLegacyName},
                                {"TVD_DEPTH", std::string("1622.65")},
                                {"RIG_NO", std::string("12")},
                                {"PROVINCE_STATE", std::string("AB")}});
    m_db->InsertSurvey(kUwi, "SYSTEM", std::string("N"), std::string("271.5"));
    m_db->InsertSurveyPoints(kUwi, "SYSTEM",
                             {{0, 0, 3.0e-10, -1.5e-10, 0, 0, 0},
                              {1500, 1499.5, 12.25, -2.5, 3.5, 271.5, 12.5},
                              {3420, 1622.65, 850.5, -1760.75, 90.25, 271.5, 1950.5}});
    m_db->InsertRow("QX_FORMATION", {{"UWI", std::string(kUwi)},
                                     {"ID", std::string("7")},
                                     {"FORMATION", std::string("CARDIUM")},
                                     {"LOG_TOP_MD", std::string("1510.5")},
                                     {"LOG_TOP_TVD", std::string("1499.75")},
                                     {"AGE", std::string("8.8e+07")},
                                     {"ALIGNMENT", std::string("L")}});
    m_db->InsertRow("QX_LITH_MAJOR_ROCK_TYPE", {{"UWI", std::string(kUwi)},
                                                {"LITH_LOG_ID", std::string("LOG1")},
                                                {"TOP_DEPTH", std::string("1500")},
                                                {"BASE_DEPTH", std::string("1512.5")},
                                                {"MAJOR_ROCK_TYPE", std::string("SS")},
                                                {"MAJOR_ROCK_TYPE_PCT", std::string("80")}});
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kUwi)},
                                         {"COORD_TYPE", std::string("1")},
                                         {"TWN", std::string("59")},
                                         {"EAST", std::string("120.5")},
                                         {"DEG_N", std::string("54.097482")},
                                         {"SEC_N", std::string("1.5e-10")},
                                         {"CORNER", std::string("SE")},
                                         {"BLOCK", std::string("")}});

    CWellSet well;
    well.m_pDatabase = m_conn.get();
    well.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(well.IsEOF());
    EXPECT_EQ(well.m_strUWI, kUwi) << "no padding";
    EXPECT_EQ(well.m_strWellName, kLegacyNameUtf8) << "Windows-1252 read as such";
    EXPECT_EQ(well.m_strProvinceState, "AB");
    EXPECT_DOUBLE_EQ(well.m_numTVDDepth.GetValue(0), 1622.65);
    EXPECT_EQ(well.m_numRigNo.GetValue(0), 12);
    EXPECT_EQ(well.m_numKBElev.m_strText, "") << "NULL";
    EXPECT_EQ(well.m_strOperator, "");

    CDirSurveySet survey;
    survey.m_pDatabase = m_conn.get();
    survey.m_strFilter = std::string("UWI = '") + kUwi + "' AND ID = 'SYSTEM' AND "
                         "(PROGNOSIS <> 'y' OR PROGNOSIS IS NULL)";
    survey.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(survey.IsEOF());
    EXPECT_EQ(survey.m_strID, "SYSTEM");
    EXPECT_EQ(survey.m_strPrognosis, "N");
    EXPECT_EQ(survey.m_numVertSectionPlane.GetValue(0), 271.5);

    CDirSurveyPointSet points;
    points.m_pDatabase = m_conn.get();
    points.m_strFilter = std::string("UWI = '") + kUwi + "' AND DIR_SURVEY_ID = 'SYSTEM'";
    points.m_strSort = "MEASURED_DEPTH";
    points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    std::vector<double> md, tvd;
    std::vector<float> north, east, azimuth;
    for (; !points.IsEOF(); points.MoveNext()) {
        EXPECT_EQ(points.m_strUWI, kUwi);
        EXPECT_EQ(points.m_strDirSurveyID, "SYSTEM");
        md.push_back(points.m_numMeasuredDepth.GetValue(-1));
        tvd.push_back(points.m_numTVDepth.GetValue(-1));
        north.push_back(float(points.m_numDeviationN.GetValue(-1)));
        east.push_back(float(points.m_numDeviationE.GetValue(-1)));
        azimuth.push_back(float(points.m_numDeviationAzimuth.GetValue(-1)));
    }
    EXPECT_EQ(md, (std::vector<double>{0, 1500, 3420}));
    EXPECT_EQ(tvd, (std::vector<double>{0, 1499.5, 1622.65}));
    // REAL columns hold single precision; tiny ones come in exponent form.
    EXPECT_EQ(north, (std::vector<float>{3.0e-10f, 12.25f, 850.5f}));
    EXPECT_EQ(east, (std::vector<float>{-1.5e-10f, -2.5f, -1760.75f}));
    EXPECT_EQ(azimuth, (std::vector<float>{0, 271.5f, 271.5f}));

    CFormationSet tops;
    tops.m_pDatabase = m_conn.get();
    tops.m_strFilter = std::string("UWI = '") + kUwi + "'";
    tops.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(tops.IsEOF());
    EXPECT_EQ(tops.m_strFormation, "CARDIUM");
    EXPECT_EQ(tops.m_strAlignment, "L");
    EXPECT_EQ(tops.m_numID.GetValue(0), 7);
    EXPECT_EQ(tops.m_numLogTopMD.GetValue(0), 1510.5);
    EXPECT_EQ(tops.m_numLogTopTVD.GetValue(0), 1499.75);
    EXPECT_EQ(float(tops.m_numAge.GetValue(0)), 8.8e7f);
    EXPECT_EQ(tops.m_numPrognosisTopTVD.GetValue(-1), -1) << "NULL";

    CLithRockTypeSet rocks;
    rocks.m_pDatabase = m_conn.get();
    rocks.m_strFilter = std::string("UWI = '") + kUwi + "'";
    rocks.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(rocks.IsEOF());
    EXPECT_EQ(rocks.m_strMajorRockType, "SS");
    EXPECT_EQ(rocks.m_strLithLogID, "LOG1");
    EXPECT_EQ(rocks.m_numTopDepth.GetValue(0), 1500);
    EXPECT_EQ(rocks.m_numBaseDepth.GetValue(0), 1512.5);
    EXPECT_EQ(rocks.m_numMajorRockTypePct.GetValue(0), 80);

    CSurveyCoordsSet coords;
    coords.m_pDatabase = m_conn.get();
    coords.m_strFilter = CSurveyCoordsSet::MakeFilter(kUwi, 1);
    coords.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(coords.IsEOF());
    EXPECT_EQ(coords.m_numTwn.GetValue(0), 59);
    EXPECT_EQ(coords.m_numEast.GetValue(0), 120.5);
    EXPECT_EQ(coords.m_numDegN.GetValue(0), 54.097482);
    EXPECT_EQ(float(coords.m_numSecN.GetValue(0)), 1.5e-10f);
    EXPECT_EQ(coords.m_strCorner, "SE");
    EXPECT_EQ(coords.m_strBlock, "") << "an empty code is no NTS block, padded or not";
    EXPECT_EQ(coords.m_numNSCorner.GetValue(-1), -1) << "NULL";
}

// What each driver prints for numbers stored in DOUBLE PRECISION (our demo
// schema), REAL and NUMERIC(12,2) columns reads back as the value stored:
// small and large values come in exponent form ("3.0e-10" from SQLite,
// "3e-10" and "1.6777216e+07" from PostgreSQL) and keep their exponents.
TEST_P(RealWellDatabaseTest, NumericTextsOfEachDriverReadBackAsTheStoredValue)
{
    const std::vector<double> values = {3.0e-10, -1.5e-10, 2.5e20,  1e10,    1e15,  -2.5e-5,
                                        1e-5,    0.0001,   123456.7, 16777216, 0.1,  -0.5,
                                        1500,    0,        0.000123456789012345};
    const std::vector<double> numeric = {100, 1234567890.12, -0.05, 0.5, 12, 0, -1.5, 3420.1};
    for (Shape shape : {Shape::Demo, Shape::Real}) {
        SCOPED_TRACE(shape == Shape::Demo ? "DOUBLE PRECISION" : "REAL and NUMERIC(12,2)");
        std::string why;
        auto db = tvtest::TestDatabase::Create(GetParam(), why, shape);
        ASSERT_TRUE(db) << why;
        for (size_t i = 0; i < values.size(); ++i) {
            // Stored from the shortest text that reads back to the double.
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", values[i]);
            db->InsertRow("QX_DIRECTIONAL_SURVEY_POINT",
                          {{"UWI", std::string(kUwi)},
                           {"DIR_SURVEY_ID", std::string("SYSTEM")},
                           {"MEASURED_DEPTH", std::to_string(i)},
                           {"TV_DEPTH", CNumField::FormatNumber(i < numeric.size() ? numeric[i] : 0, 2)},
                           {"DEVIATION_N", std::string(text)},
                           {"VERTICAL_SECTION", std::nullopt}});
        }
        auto conn = db->Connect();
        CDirSurveyPointSet points;
        points.m_pDatabase = conn.get();
        points.m_strSort = "MEASURED_DEPTH";
        points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        size_t i = 0;
        int exponents = 0;
        for (; !points.IsEOF(); points.MoveNext(), ++i) {
            ASSERT_LT(i, values.size());
            const std::string& text = points.m_numDeviationN.m_strText;
            exponents += text.find_first_of("eE") != std::string::npos;
            const double got = points.m_numDeviationN.GetValue(-999);
            if (shape == Shape::Real) {
                EXPECT_EQ(float(got), float(values[i])) << "the driver printed " << text;
            } else {
                EXPECT_EQ(got, values[i]) << "the driver printed " << text;
            }
            if (i < numeric.size()) {
                EXPECT_EQ(points.m_numTVDepth.GetValue(-999), numeric[i])
                    << "the driver printed " << points.m_numTVDepth.m_strText;
            }
            EXPECT_EQ(points.m_numVerticalSection.GetValue(-999), -999) << "NULL";
        }
        EXPECT_EQ(i, values.size());
        EXPECT_GE(exponents, 5) << "the exponent forms were read";
    }
}

// The doubles of a SQLite file's result as Python's sqlite3 module reads
// them (exactly: the stored bits), row after row in the order of the
// statement, each row's columns in turn.
std::vector<double> StoredDoubles(const std::string& file, const std::string& sql)
{
    const std::string command =
        "python3 -c 'import array, sqlite3, sys\n"
        "rows = sqlite3.connect(sys.argv[1]).execute(sys.argv[2])\n"
        "sys.stdout.buffer.write(array.array(\"d\", (v for r in rows for v in r)).tobytes())' '" +
        file + "' \"" + sql + "\"";
    std::vector<double> out;
    if (FILE* p = popen(command.c_str(), "r")) {
        double buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, sizeof(double), std::size(buffer), p)) > 0)
            out.insert(out.end(), buffer, buffer + n);
        pclose(p);
    }
    return out;
}

bool SameDouble(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// Every double a DOUBLE PRECISION (and, on SQLite, a REAL or NUMERIC) column
// stores reads back as that double: 17 significant digits, the largest
// double, the smallest ones, -0.0 (which SQLite stores as 0) and whole
// numbers beyond 15 digits, where SQLite's driver prints 15 significant
// digits. The member's text reads back to it too, laid out as PostgreSQL
// prints it; the row is still found by the driver's own text when it is
// edited.
TEST_P(RealWellDatabaseTest, EveryStoredDoubleReadsBackExactly)
{
    const bool bSQLite = GetParam() == DbKind::SQLite;
    struct Case {
        const char* stored;
        const char* text;   // the member's text, where the driver's text drops digits
    };
    const Case cases[] = {
        {"0.1", "0.1"},
        {"1234.5678901234567", "1234.5678901234567"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"1.0000000000000002", "1.0000000000000002"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"-1.7976931348623157e308", "-1.7976931348623157e+308"},
        {"2.2250738585072014e-308", "2.2250738585072014e-308"},
        {"5e-324", nullptr},
        {"1.2345678901234568e+17", "1.2345678901234568e+17"},
        {"-0.0", bSQLite ? "0" : "-0"},
        {"1525.5", "1525.5"},
        // Around the arithmetic that spares SQLite's text conversion: whole
        // millionths below 1e9 have at most 15 digits; others are asked.
        {"123456789.123456", "123456789.123456"},
        {"-4321.000001", "-4321.000001"},
        {"0.1234567", "0.1234567"},
        {"999999999.9999999", "999999999.9999999"},
        {"123456789.1234567", "123456789.1234567"},
        {"1000000000.000001", "1000000000.000001"},
    };
    for (Shape shape : {Shape::Demo, Shape::Real}) {
        if (shape == Shape::Real && !bSQLite)
            continue;   // PostgreSQL's REAL and NUMERIC hold no doubles
        SCOPED_TRACE(shape == Shape::Demo ? "DOUBLE PRECISION" : "REAL and NUMERIC(12,2)");
        std::string why;
        auto db = tvtest::TestDatabase::Create(GetParam(), why, shape);
        ASSERT_TRUE(db) << why;
        for (size_t i = 0; i < std::size(cases); ++i)
            db->InsertRow("QX_DIRECTIONAL_SURVEY_POINT",
                          {{"UWI", std::string(kUwi)},
                           {"DIR_SURVEY_ID", std::string("SYSTEM")},
                           {"MEASURED_DEPTH", std::to_string(i)},
                           {"TV_DEPTH", std::string(cases[i].stored)},
                           {"DEVIATION_N", std::string(cases[i].stored)}});
        std::vector<double> north, tvd;
        for (const Case& c : cases)
            north.push_back(std::strtod(c.stored, nullptr));
        tvd = north;
        if (bSQLite) {
            north = StoredDoubles(db->File(), "SELECT DEVIATION_N FROM QX_DIRECTIONAL_SURVEY_POINT "
                                              "ORDER BY MEASURED_DEPTH");
            tvd = StoredDoubles(db->File(), "SELECT TV_DEPTH FROM QX_DIRECTIONAL_SURVEY_POINT "
                                            "ORDER BY MEASURED_DEPTH");
            ASSERT_EQ(north.size(), std::size(cases)) << "python3 reads the file";
        }

        auto conn = db->Connect();
        CDirSurveyPointSet points;
        points.m_pDatabase = conn.get();
        points.m_strSort = "MEASURED_DEPTH";
        points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        for (size_t i = 0; i < std::size(cases); ++i, points.MoveNext()) {
            SCOPED_TRACE(cases[i].stored);
            ASSERT_FALSE(points.IsEOF());
            for (const auto& [field, stored] :
                 {std::pair<const CNumField*, double>{&points.m_numDeviationN, north[i]},
                  {&points.m_numTVDepth, tvd[i]}}) {
                EXPECT_TRUE(SameDouble(field->GetValue(-999), stored))
                    << field->GetValue(-999) << " for " << stored << ", text " << field->m_strText;
                double parsed = -999;
                EXPECT_TRUE(CNumField::ParseNumber(field->m_strText.c_str(), parsed));
                EXPECT_TRUE(SameDouble(parsed, stored)) << field->m_strText;
            }
            if (cases[i].text && shape == Shape::Demo) {
                EXPECT_EQ(points.m_numDeviationN.m_strText, cases[i].text);
            }
        }

        // A row whose number the driver prints short is edited as itself,
        // and keeps its number.
        points.MoveFirst();
        points.MoveNext();
        points.Edit();
        points.m_strAlignment = "L";
        ASSERT_TRUE(points.Update());
        const auto edited = db->Query(
            "SELECT MEASURED_DEPTH FROM QX_DIRECTIONAL_SURVEY_POINT WHERE ALIGNMENT = 'L'");
        ASSERT_EQ(edited.size(), 1u);
        EXPECT_EQ(std::stod(*edited[0][0]), 1.0);
        if (bSQLite) {
            const auto kept = StoredDoubles(
                db->File(), "SELECT DEVIATION_N FROM QX_DIRECTIONAL_SURVEY_POINT WHERE ALIGNMENT = 'L'");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(SameDouble(kept[0], north[1]));
        }
    }
}

// Stations whose every number needs all its digits are read in one pass,
// as stations of short numbers are: the column that carries SQLite's
// numbers whole is bound wide enough for the longest of them
// ("-1.23456789012345670000e-300", 28 characters) in every number column.
TEST_P(RealWellDatabaseTest, StationsOfFullPrecisionNumbersAreReadInOnePass)
{
    const char* const numberColumns[] = {
        "MEASURED_DEPTH", "TV_DEPTH",         "DEVIATION_N",      "DEVIATION_E",   "DEVIATION_ANGLE",
        "DEVIATION_AZIMUTH", "DOG_LEG_SERVERITY", "VERTICAL_SECTION", "DISPLAY_DEPTH", "POSX"};
    std::string why;
    auto db = tvtest::TestDatabase::Create(GetParam(), why, Shape::Demo);
    ASSERT_TRUE(db) << why;
    const std::pair<const char*, const char*> wells[] = {
        {"SHORT", "1525.5"}, {"WHOLE", "-1.2345678901234567e-300"}};
    for (const auto& [id, number] : wells) {
        for (int i = 0; i < 3; ++i) {
            std::vector<std::pair<std::string, Value>> row = {
                {"UWI", std::string(kUwi)}, {"DIR_SURVEY_ID", std::string(id)}};
            for (const char* column : numberColumns)
                row.emplace_back(column, std::string(number));
            db->InsertRow("QX_DIRECTIONAL_SURVEY_POINT", row);
        }
    }
    // The statements one opening of a survey's stations costs on a new
    // connection.
    auto statements = [&](const char* id) {
        auto conn = db->Connect();
        const unsigned long nBefore = conn->GetStatementCount();
        CDirSurveyPointSet points;
        points.m_pDatabase = conn.get();
        points.m_strFilter = CDirSurveyPointSet::SurveyFilter(kUwi, id);
        points.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        int nRows = 0;
        for (; !points.IsEOF(); points.MoveNext())
            ++nRows;
        EXPECT_EQ(nRows, 3) << id;
        return conn->GetStatementCount() - nBefore;
    };
    EXPECT_EQ(statements("WHOLE"), statements("SHORT"));
}

// A station's five numbers alone, bound as every table set binds a number:
// the record sets' roads, without the columns that play no part in them.
class CStationNumbers : public CRecordset {
public:
    using CRecordset::CRecordset;
    std::string GetDefaultSQL() override { return "QX_DIRECTIONAL_SURVEY_POINT"; }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        for (std::size_t c = 0; c < std::size(kColumns); ++c)
            RFX_NumField(pFX, kColumns[c], m_numbers[c]);
    }
    static constexpr const char* kColumns[] = {"MEASURED_DEPTH", "TV_DEPTH", "DEVIATION_N",
                                               "DEVIATION_E", "VERTICAL_SECTION"};
    CNumField m_numbers[5];
};

// 200,000 doubles SQLite stores (40,000 stations of five numbers), drawn at
// random: depths with long fractions (computed, not typed), tiny numbers
// down to the subnormal ones, and numbers of every exponent. Each reads back
// bit for bit on every road the rows come by: kept rows read in blocks (in
// whatever order the statement gives them), put in depth order in memory, a
// walk that fills only the numbers, and a cursor read row by row. Also the
// depth whose 15 digits SQLite's own conversion reads back wrong.
TEST_P(RealWellDatabaseTest, RandomDoublesReadBackExactlyOnEveryRoad)
{
    if (GetParam() != DbKind::SQLite)
        GTEST_SKIP() << "PostgreSQL prints every double whole";
    constexpr int kRows = 40000;
    // A uniform number in [0, 1) from SQLite's random().
    const std::string unit = "(abs(random()) / 9223372036854775808.0)";
    m_db->Exec("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
               std::to_string(kRows - 1) +
               ") INSERT INTO QX_DIRECTIONAL_SURVEY_POINT (UWI, DIR_SURVEY_ID, MEASURED_DEPTH, "
               "TV_DEPTH, DEVIATION_N, DEVIATION_E, VERTICAL_SECTION) SELECT 'R', 'SYSTEM', "
               // Distinct depths, stored in no particular order.
               "i * 0.05 + " + unit + " * 0.04, " + unit + " * 10000, "
               "(" + unit + " - 0.5) * pow(10, -200 - abs(random()) % 124), "
               "(" + unit + " - 0.5) * pow(10, abs(random()) % 617 - 308), "
               "round(" + unit + " * 5000, abs(random()) % 8) FROM s ORDER BY random()");
    m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY_POINT SET TV_DEPTH = 4879.9402743602805 WHERE "
               "rowid = 7");
    const std::string columns = "MEASURED_DEPTH, TV_DEPTH, DEVIATION_N, DEVIATION_E, VERTICAL_SECTION";
    const std::vector<double> stored = StoredDoubles(
        m_db->File(), "SELECT " + columns + " FROM QX_DIRECTIONAL_SURVEY_POINT ORDER BY rowid");
    ASSERT_EQ(stored.size(), 5u * kRows) << "python3 reads the file";
    EXPECT_NE(std::find(stored.begin(), stored.end(), 4879.9402743602805), stored.end());
    // The same rows by depth (distinct depths: one order).
    std::vector<std::size_t> order(kRows);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return stored[5 * a] < stored[5 * b]; });
    std::vector<double> byDepth;
    for (std::size_t r : order)
        byDepth.insert(byDepth.end(), stored.begin() + 5 * r, stored.begin() + 5 * r + 5);

    auto check = [&](CStationNumbers& points, const std::vector<double>& expected,
                     const char* road) {
        SCOPED_TRACE(road);
        std::size_t n = 0, nWrong = 0;
        for (; !points.IsEOF() && n + 5 <= expected.size(); points.MoveNext())
            for (const CNumField& f : points.m_numbers) {
                const double got = f.GetValue(-999);
                if (!SameDouble(got, expected[n]) && ++nWrong <= 5)
                    ADD_FAILURE() << std::hexfloat << got << " for " << expected[n] << ", text "
                                  << f.m_strText;
                ++n;
            }
        EXPECT_EQ(n, expected.size());
        EXPECT_EQ(nWrong, 0u);
    };
    // Rows read a moment before stay the database's, however busy the
    // machine: the depth order is then put together in memory.
    m_conn->SetRecheckAge(std::chrono::hours(1));
    CStationNumbers stream(m_conn.get());
    stream.Open(CRecordset::snapshot);
    check(stream, stored, "kept rows, stored order");
    {
        // A walk that fills the numbers alone, from the kept rows.
        stream.MoveFirst();
        CRecordset::CFieldSubset numbers(
            stream, {&stream.m_numbers[0].m_strText, &stream.m_numbers[1].m_strText,
                     &stream.m_numbers[2].m_strText, &stream.m_numbers[3].m_strText,
                     &stream.m_numbers[4].m_strText});
        check(stream, stored, "the numbers alone");
    }

    CStationNumbers inMemory(m_conn.get());
    inMemory.m_strSort = CDirSurveyPointSet::kByDepth;
    inMemory.Open(CRecordset::snapshot);
    ASSERT_TRUE(inMemory.GetKeptRows());
    EXPECT_LT(inMemory.GetKeptRows()->OwnBytes(), inMemory.GetKeptRows()->Bytes())
        << "put in order in memory";
    check(inMemory, byDepth, "depth order in memory");

    CStationNumbers byRow(m_conn.get());
    byRow.Open(CRecordset::forwardOnly);
    check(byRow, stored, "row by row");
}

TEST_P(RealWellDatabaseTest, SurfaceLocationIsInsertedThenEditedTwiceAndTheBoundaryResaved)
{
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                           [](CSurveyCoordsSet& s) { SetLocation(s, 120.5, 59); }));
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                           [](CSurveyCoordsSet& s) { SetLocation(s, 130.25, 59); }));
    // A REAL column the viewer never writes, in exponent form, is part of
    // the row that the next edit has to find again.
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET SEC_W = ? WHERE UWI = ?",
               {std::string("2.5e-20"), std::string(kUwi)});
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                           [](CSurveyCoordsSet& s) { SetLocation(s, 130.25, 60); }));
    auto rows = Location("EAST, TWN, ROAD, DEG_N, CORNER, BLOCK, COORD_TYPE");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::stod(rows[0][0].value()), 130.25);
    EXPECT_EQ(std::stod(rows[0][1].value()), 60);
    EXPECT_EQ(std::stod(rows[0][2].value()), 20.12);
    EXPECT_EQ(std::stod(rows[0][3].value()), 54.097482);
    EXPECT_EQ(rows[0][4].value_or("?"), "SE");

    for (double lat : {-1.0, 150.0}) {
        ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 2, [lat](CSurveyCoordsSet& s) {
            s.m_numDegN.SetValue(lat);
            s.m_numMinN.SetValue(-987);
            s.m_numDegW.SetValue(-200);
        }));
    }
    rows = Location("DEG_N, MIN_N, DEG_W, EAST", 2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::stod(rows[0][0].value()), 150);
    EXPECT_EQ(std::stod(rows[0][1].value()), -987);
    EXPECT_FALSE(rows[0][3].has_value()) << "the boundary row leaves the location NULL";
}

TEST_P(RealWellDatabaseTest, AReadOnlyDatabaseTakesAnUnchangedLocationAndRefusesAChange)
{
    ASSERT_TRUE(CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                           [](CSurveyCoordsSet& s) { SetLocation(s, 120.5, 59); }));
    auto readOnly = m_db->ConnectReadOnly();
    // The same location, as the dialog holds it (20.1200008392334, six
    // decimals of degrees where the column keeps what was stored).
    bool written = true;
    EXPECT_NO_THROW(written = CSurveyCoordsSet::WriteRow(
                        readOnly.get(), kUwi, 1, [](CSurveyCoordsSet& s) { SetLocation(s, 120.5, 59); }));
    EXPECT_FALSE(written) << "nothing to write";
    try {
        CSurveyCoordsSet::WriteRow(readOnly.get(), kUwi, 1,
                                   [](CSurveyCoordsSet& s) { SetLocation(s, 121, 59); });
        ADD_FAILURE() << "a changed location was written to a read-only database";
    } catch (const CDBException& e) {
        EXPECT_NE(e.m_strError.find("read"), std::string::npos) << e.m_strError;   // the driver's
    }
    EXPECT_EQ(std::stod(Location("EAST").at(0).at(0).value()), 120.5);
}

TEST_P(RealWellDatabaseTest, NonFiniteNumbersAreNeverWritten)
{
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        try {
            CSurveyCoordsSet::WriteRow(m_conn.get(), kUwi, 1,
                                       [bad](CSurveyCoordsSet& s) { s.m_numNorth.SetValue(bad); });
            ADD_FAILURE() << bad << " was written";
        } catch (const CDBException& e) {
            EXPECT_NE(e.m_strStateNativeOrigin.find("22018"), std::string::npos);
        }
    }
    EXPECT_TRUE(Location("NORTH").empty());
}

// Text goes to the database in the code page it is read in: over a
// PostgreSQL connection that talks Windows-1252 (as the users' data sources
// do for their old Windows clients) as Windows-1252, so that the database
// holds "é" where the user typed it and a CHAR(1) takes it; over SQLite as
// UTF-8. A filter finds a row by such text, and the viewer reads back what
// it wrote, also text that would pass for UTF-8 ("Ã©").
TEST_P(RealWellDatabaseTest, TextIsWrittenInTheCodePageItIsReadIn)
{
    const std::string uwi = "CAF\xC3\x89 6-15";   // CAFÉ
    const std::string e = "\xC3\xA9";               // é
    const std::string mojibake = "\xC3\x83\xC2\xA9";  // Ã©
    ASSERT_NO_THROW(CSurveyCoordsSet::WriteRow(m_conn.get(), uwi, 1, [&](CSurveyCoordsSet& s) {
        s.m_strArea = e;   // CHAR(1)
        s.m_strCorner = mojibake;
    }));

    // The characters the database holds, as UTF-8 shows them.
    const std::string hex = GetParam() == DbKind::SQLite
                                ? "lower(hex(UWI)), lower(hex(AREA)), lower(hex(CORNER))"
                                : "encode(convert_to(UWI, 'UTF8'), 'hex'), "
                                  "encode(convert_to(AREA, 'UTF8'), 'hex'), "
                                  "encode(convert_to(CORNER, 'UTF8'), 'hex')";
    const auto rows = m_db->Query("SELECT " + hex + " FROM QX_SURVEY_COORDS");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].value_or(""), "434146c38920362d3135");
    EXPECT_EQ(rows[0][1].value_or(""), "c3a9");
    EXPECT_EQ(rows[0][2].value_or(""), "c383c2a9");

    auto conn = m_db->Connect();
    CSurveyCoordsSet coords;
    coords.m_pDatabase = conn.get();
    coords.m_strFilter = CSurveyCoordsSet::MakeFilter(uwi, 1);
    coords.Open(CRecordset::snapshot, nullptr, CRecordset::none);
    ASSERT_FALSE(coords.IsEOF()) << "found by its UWI";
    EXPECT_EQ(coords.m_strUWI, uwi);
    EXPECT_EQ(coords.m_strArea, e);
    EXPECT_EQ(coords.m_strCorner, mojibake);
}

INSTANTIATE_TEST_SUITE_P(Db, RealWellDatabaseTest, tvtest::AllKinds(), tvtest::KindName);

TEST(LegacyText, TextThatIsNotUtf8IsReadAsWindows1252)
{
    EXPECT_EQ(Utf8OrAnsiToUtf8(kLegacyName), kLegacyNameUtf8);
    EXPECT_EQ(Utf8OrAnsiToUtf8(kLegacyNameUtf8), kLegacyNameUtf8) << "UTF-8 stays";
    EXPECT_EQ(Utf8OrAnsiToUtf8("\x80 5"), "\xE2\x82\xAC 5");
    // One stray byte makes the whole text Windows-1252.
    EXPECT_EQ(Utf8OrAnsiToUtf8("\xC3\x89 \xC9"), "\xC3\x83\xE2\x80\xB0 \xC3\x89");
    EXPECT_EQ(Utf8OrAnsiToUtf8("plain"), "plain");
}

}  // namespace
