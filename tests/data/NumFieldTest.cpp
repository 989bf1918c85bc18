// Numeric columns: formatting, parsing and the trimming of fetched texts.
#include "data/NumField.h"
#include "data/SqlQuote.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumField, FormatsWithItsDecimalsRoundingHalvesAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
        double parsed;
    } cases[] = {
        {7.0, 0, "7", 7},
        {0.126, 2, "0.13", 0.13},
        {-2.5, 1, "-2.5", -2.5},
        {0.125, 2, "0.13", 0.13},     // an exact half: away from zero
        {-0.125, 2, "-0.13", -0.13},
        {2.5, 0, "3", 3},
        {-2.5, 0, "-3", -3},
        {0.5, 0, "1", 1},
        {9.995, 2, "9.99", 9.99},     // 9.99499999... in binary
        {99.999, 2, "100.00", 100},
        {-1.0, 0, "-1", -1},
        {1234567.123456, 6, "1234567.123456", 1234567.123456},
        {0.0, 2, "0.00", 0},
        {1e-7, 6, "0.000000", 0},
    };
    for (const Case& c : cases) {
        CNumField f(c.value, c.decimals);
        EXPECT_EQ(f.m_strText, c.text) << c.value << " with " << c.decimals;
        EXPECT_DOUBLE_EQ(f.m_dValue, c.parsed) << c.value;
        EXPECT_EQ(f.m_strFormat, "%0." + std::to_string(c.decimals) + "lf");
    }
}

TEST(NumField, SetTextParsesLikeScanf)
{
    struct Case {
        const char* text;
        const char* kept;
        double value;   // NAN: the previous value (5) stays
    } cases[] = {
        {"1,234.56", "1234.56", 1234.56},
        {"  42abc", "  42abc", 42},
        {"-.5", "-.5", -0.5},
        {"+3e2", "+3e2", 300},
        {"abc", "abc", NAN},
        {"--1", "--1", NAN},
        {".", ".", NAN},
        // Non-finite texts are no numbers.
        {"nan", "nan", NAN},
        {"inf", "inf", NAN},
        {"-inf", "-inf", NAN},
        {"Infinity", "Infinity", NAN},
        {"1e400", "1e400", NAN},
        {"-1e400", "-1e400", NAN},
        {"1e-400", "1e-400", 0},   // too small for a double: 0, as strtod
    };
    for (const Case& c : cases) {
        CNumField f(5, 0);
        f.SetText(c.text);
        EXPECT_EQ(f.m_strText, c.kept);
        double expected = std::isnan(c.value) ? 5.0 : c.value;
        EXPECT_DOUBLE_EQ(f.GetValue(0), expected) << c.text;
    }
    CNumField empty(5, 0);
    empty.SetText("");
    EXPECT_EQ(empty.GetValue(-7), -7);
}

TEST(NumField, DecimalsChangeOnlyTheNextFormat)
{
    CNumField f(2.0, 0);
    f.SetDecimals(2);
    EXPECT_EQ(f.m_strText, "2");
    f.Format();
    EXPECT_EQ(f.m_strText, "2.00");
    CNumField copy;
    copy = f;
    EXPECT_EQ(copy.m_nDecimals, 2);
    EXPECT_EQ(copy.m_strFormat, "%0.2lf");
    CNumField null;
    EXPECT_EQ(null.m_strText, "");
    EXPECT_EQ(null.m_nDecimals, 0);
    EXPECT_EQ(null.GetValue(3.5), 3.5);
}

TEST(NumField, TrimZeros)
{
    struct Case {
        const char* text;
        const char* trimmed;
        double value;
    } cases[] = {
        {"12.500", "12.5", 12.5}, {"12.000", "12", 12},   {".250", "0.25", 0.25},
        {"0.000", "0", 0},        {"1500", "1500", 1500}, {"-.5", "-.5", -0.5},
        {"100.00", "100", 100},   {"100.0", "100", 100},  {"1e+20", "1e+20", 1e20},
        // Exponent forms keep their exponents, whichever driver prints them:
        // SQLite ("3.0e-10", "1.0e+15", "16777216.0"), PostgreSQL ("3e-10",
        // "1.6777216e+07", NUMERIC "12.00"), others ("1.0E10", "-2.50E-05").
        {"3.0e-10", "3e-10", 3.0e-10},
        {"-1.5e-10", "-1.5e-10", -1.5e-10},
        {"2.5e+20", "2.5e+20", 2.5e20},
        {"1.0e+15", "1e+15", 1e15},
        {"1.0E10", "1E10", 1e10},
        {"-2.50E-05", "-2.5E-05", -2.5e-5},
        {"1.6777216e+07", "1.6777216e+07", 16777216},
        {"3e-10", "3e-10", 3e-10},
        {"16777216.0", "16777216", 16777216},
        {"12.00", "12", 12},
        {"0.000123456789012345", "0.000123456789012345", 0.000123456789012345},
        {"-1234567890.120", "-1234567890.12", -1234567890.12},
        {".5e3", "0.5e3", 500},
    };
    for (const Case& c : cases) {
        CNumField f;
        f.SetText(c.text);
        f.TrimZeros();
        EXPECT_EQ(f.m_strText, c.trimmed);
        EXPECT_EQ(f.m_dValue, c.value) << c.text;
    }
    CNumField empty(3, 0);
    empty.m_strText.clear();
    empty.TrimZeros();
    EXPECT_EQ(empty.m_strText, "");
    EXPECT_EQ(empty.m_dValue, 3);
}

// Depths read exactly ("478.50000000000006") shown as the database's own
// display shows them (15 significant digits): 478.5.
TEST(NumField, DisplayTextHasTheDigitsOfTheDatabasesDisplay)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"478.50000000000006", "478.5"},
        {"430.65000000000003", "430.65"},
        {"478.49999999999994", "478.5"},
        {"-282.15000000000003", "-282.15"},
        {"0.30000000000000004", "0.3"},
        {"1234.5678901234567", "1234.56789012346"},
        {"0.00012345678901234567", "0.000123456789012346"},
        {"99999.999999999999", "100000"},
        {"9999999999999999", "10000000000000000"},
        {"1234567890123456789", "1234567890123460000"},
        {"1.2345678901234567e-05", "1.23456789012346e-05"},
        {"1.7976931348623157e+308", "1.79769313486232e+308"},
        {"9.9999999999999999E+20", "1E+21"},
        // Texts of at most 15 digits, and texts that are no plain number,
        // stay as they are.
        {"1525.5", "1525.5"},
        {"1490", "1490"},
        {"123456789012345", "123456789012345"},
        {"0.000000000000000000123456789012345", "0.000000000000000000123456789012345"},
        {"-.5", "-.5"},
        {"3e-10", "3e-10"},
        {"", ""},
        {"abc", "abc"},
        {"1234.56789012345678abc", "1234.56789012345678abc"},
        {"nan", "nan"},
        {"1e", "1e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNumField::DisplayText(c.text), c.shown) << c.text;
    EXPECT_EQ(CNumField::DisplayText("478.50000000000006", 4), "478.5");
    EXPECT_EQ(CNumField::DisplayText("478.56", 3), "479");
}

// A fetched text that is wholly a number (blanks around it aside) is
// trimmed and read; any other leaves no number behind (NaN, whatever the
// row before held, never the number it begins with), which GetNumber gives
// and GetValue reads as missing, as it reads a NULL column. A text set
// afterwards follows the usual rules.
TEST(NumField, AFetchedTextWithoutANumberIsNoNumber)
{
    struct Case {
        const char* text;   // null: NULL
        const char* kept;
        double value;       // NAN: no number
    } cases[] = {
        {"12.500", "12.5", 12.5}, {"1500", "1500", 1500}, {"3.0e-10", "3e-10", 3e-10},
        {"abc", "abc", NAN},      {"", "", NAN},          {"Inf", "Inf", NAN},
        {"NaN", "NaN", NAN},      {"-Infinity", "-Infinity", NAN},
        // Only the whole text counts, blanks around it aside.
        {"1500,0", "1500,0", NAN}, {"0x10", "0x10", NAN},  {"12.5 m", "12.5 m", NAN},
        {"inf", "inf", NAN},       {"12.5.1", "12.5.1", NAN}, {"   ", "   ", NAN},
        {" 12.50 ", "12.5", 12.5}, {"\t-.5\n", "-.5", -0.5}, {"1e3 ", "1e3", 1000},
        {nullptr, "", -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "NULL");
        CNumField f(5, 0);   // the row before's number
        f.m_strText = c.text ? c.text : "";
        f.TakeFetched(c.text == nullptr);
        EXPECT_EQ(f.m_strText, c.kept);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(f.GetNumber(-7)));
            EXPECT_EQ(f.GetValue(-7), -7);
        } else {
            EXPECT_EQ(f.GetNumber(-7), c.value);
            EXPECT_EQ(f.GetValue(-7), c.value);
        }
    }
    CNumField f(5, 0);
    f.m_strText = "abc";
    f.TakeFetched(false);
    f.SetText("2.5");
    EXPECT_EQ(f.GetNumber(-7), 2.5);
}

TEST(SqlQuote, DoublesSingleQuotes)
{
    EXPECT_EQ(SqlQuote("100010100101W500"), "'100010100101W500'");
    EXPECT_EQ(SqlQuote("O'BRIEN"), "'O''BRIEN'");
    EXPECT_EQ(SqlQuote("x' OR '1'='1"), "'x'' OR ''1''=''1'");
    EXPECT_EQ(SqlQuote(""), "''");
}

} // namespace
