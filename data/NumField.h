// The value of one numeric column, bound as text and kept beside its parsed
// value and its number of decimals. An empty text stands for NULL. Numbers
// written as text elsewhere (profile values, captions) go through it too.
// Formatting and parsing never follow the user's locale.
#pragma once

#include <cmath>
#include <limits>
#include <string>

class CNumField {
public:
    CNumField();
    CNumField(double dValue, int nDecimals);

    void SetDecimals(int nDecimals);
    void SetValue(double dValue);
    // Drops every "," and parses; the text is otherwise kept as given.
    void SetText(const char* lpszText);
    void SetText(const std::string& strText) { SetText(strText.c_str()); }
    // The text := the value with m_nDecimals decimals (halves away from zero).
    void Format();
    // Reads a number from the start of the text, as "%lf" would; leaves the
    // value alone when there is none (ParseNumber).
    void Parse();
    // 12.500 -> 12.5, 12.000 -> 12, .250 -> 0.25, 3.0e-10 -> 3e-10; texts
    // without "." stay. A text it trims is parsed; true when it was.
    bool TrimZeros();
    // The significant digits a database's display gives a number: SQLite's
    // driver prints 15, as isql shows them.
    static constexpr int kDisplayDigits = 15;
    // A number's text as a person reads it in the database's display: at
    // most nDigits significant digits, the exact value rounded to them as
    // printf's "%.15g" rounds, the zeros that end the fraction dropped, in
    // the text's own layout (fixed, or with its exponent). A text of no
    // more digits, and one that is not a plain number, stays as it is.
    // The value computed with is the text's own, every digit kept.
    static std::string DisplayText(const std::string& strText, int nDigits = kDisplayDigits);
    // A column's text just fetched into m_strText (bNull: the column is
    // NULL): a text that is wholly a number (blanks around it allowed) loses
    // those blanks and its trailing zeros and gives its number. Any other
    // text (an empty text that is no NULL, "abc", "Inf", "NaN", "1500,0",
    // "0x10", "12.5 m") is kept as fetched and leaves no number: the value
    // is NaN, never the number it begins with nor that of a row read before.
    void TakeFetched(bool bNull) { m_dValue = DeriveFetched(m_strText, bNull); }
    // The same for a column's text alone: the text brought to its kept form
    // (cleared for a NULL), and the value (0 for a NULL, NaN for no number).
    // The record sets' exchange derives every fetched number so.
    static double DeriveFetched(std::string& strText, bool bNull);
    // dDefault for a NULL (empty) text, and for a text that holds no number
    // (the value NaN): no number is read as a missing one.
    double GetValue(double dDefault) const
    {
        return m_strText.empty() || std::isnan(m_dValue) ? dDefault : m_dValue;
    }
    // The same, but NaN for a text that holds no number: for readers that
    // must tell an unreadable number from a missing one (a station whose
    // depth cannot be read is left out of its path, one without a depth
    // is at depth dDefault).
    double GetNumber(double dDefault) const
    {
        return std::isnan(m_dValue) ? m_dValue : GetValue(dDefault);
    }
    // NaN for a NULL as well: a measured depth, which orders and places a
    // row (a station, a segment, a lithology interval), is no depth without
    // a number, wherever the database's sort puts the row.
    double NumberOrNaN() const { return GetNumber(std::numeric_limits<double>::quiet_NaN()); }

    // A value with nDecimals decimals, as "%0.<n>lf" prints it but with
    // halves rounded away from zero and without the locale.
    static std::string FormatNumber(double dValue, int nDecimals);
    // Reads one number from the start of text as "%lf" does; false when
    // none. "nan", "inf" and numbers beyond a double's range are no numbers.
    static bool ParseNumber(const char* text, double& dValue);
    // True for a text that starts with "nan", "inf" or a number beyond a
    // double's range.
    static bool IsNonFinite(const char* text);

    std::string m_strText;
    double m_dValue = 0.0;
    int m_nDecimals = 0;
    std::string m_strFormat;

private:
    // TrimZeros without the parse, of any text.
    static bool TrimZerosOf(std::string& strText);
};
