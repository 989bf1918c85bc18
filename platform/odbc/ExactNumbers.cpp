#include "platform/odbc/ExactNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// True in SQL where column holds a REAL that arithmetic cannot show to be
// carried by its 15-digit text. A REAL that equals round(x * 1e6) / 1e6 is
// the double nearest to a decimal of at most 15 digits (below 1e9, six
// decimals: the division is correctly rounded), so its 15-digit text is
// that decimal and reads back to it.
std::string MayNeedWholeNumber(const std::string& column)
{
    return "(typeof(" + column + ")='real' AND NOT (abs(" + column + ")<1e9 AND " + column +
           "=round(" + column + "*1e6)/1e6))";
}

// The finite number the whole of text is, as a correctly rounded parse
// reads it; false for anything else.
bool ReadDouble(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value, std::chars_format::general);
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

std::string ShortestText(double value)
{
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // to_chars writes no terminator: only what it wrote is read.
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    if (e != std::string_view::npos) {
        const char* p = scientific.data() + e + 1;
        if (p < written.ptr && *p == '+')
            ++p;
        std::from_chars(p, written.ptr, exponent);
    }
    if (exponent < -4 || exponent >= 15)
        return std::string(scientific);
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
}

} // namespace

std::string ExactNumbersColumn(const std::vector<std::string>& columns)
{
    std::string any;
    std::string texts;
    for (const std::string& column : columns) {
        const std::string may = MayNeedWholeNumber(column);
        if (!any.empty()) {
            any += " OR ";
            texts += "||','||";
        }
        any += may;
        texts += "CASE WHEN " + may + " THEN printf('%!.20e'," + column + ") ELSE '' END";
    }
    return "CASE WHEN " + any + " THEN " + texts + " END";
}

std::vector<std::string_view> SplitExactNumbers(std::string_view value, std::size_t nColumns)
{
    std::vector<std::string_view> pieces(nColumns);
    std::size_t nStart = 0;
    for (std::size_t k = 0; k < nColumns && nStart <= value.size(); ++k) {
        std::size_t nEnd = value.find(',', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = value.size();
        pieces[k] = value.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
    }
    return pieces;
}

std::string ExactNumberText(std::string_view driverText, std::string_view whole)
{
    double value = 0.0;
    if (whole.empty() || !ReadDouble(whole, value))
        return std::string();
    double driver = 0.0;
    if (ReadDouble(driverText, driver) && driver == value &&
        std::signbit(driver) == std::signbit(value))
        return std::string();
    return ShortestText(value);
}
