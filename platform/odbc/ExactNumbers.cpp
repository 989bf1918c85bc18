#include "platform/odbc/ExactNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// True in SQL where column holds a REAL whose 15-digit text does not read
// back to it. A REAL that equals round(x * 1e6) / 1e6 is the double nearest
// to a decimal of at most 15 digits (below 1e9, six decimals), so its
// 15-digit text is that decimal and reads back to it; only the others are
// converted to text and back.
std::string NeedsWholeNumber(const std::string& column)
{
    return "(typeof(" + column + ")='real' AND NOT (abs(" + column + ")<1e9 AND " + column +
           "=round(" + column + "*1e6)/1e6) AND CAST(CAST(" + column + " AS TEXT) AS REAL)<>" +
           column + ")";
}

} // namespace

std::string ExactNumbersColumn(const std::vector<std::string>& columns)
{
    std::string any;
    std::string texts;
    for (const std::string& column : columns) {
        const std::string needs = NeedsWholeNumber(column);
        if (!any.empty()) {
            any += " OR ";
            texts += "||','||";
        }
        any += needs;
        texts += "CASE WHEN " + needs + " THEN quote(" + column + ") ELSE '' END";
    }
    return "CASE WHEN " + any + " THEN " + texts + " END";
}

std::vector<std::string> SplitExactNumbers(std::string_view value, std::size_t nColumns)
{
    std::vector<std::string> texts(nColumns);
    std::size_t nStart = 0;
    for (std::size_t k = 0; k < nColumns && nStart <= value.size(); ++k) {
        std::size_t nEnd = value.find(',', nStart);
        if (nEnd == std::string_view::npos)
            nEnd = value.size();
        if (nEnd > nStart)
            texts[k] = WholeNumberText(value.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return texts;
}

std::string WholeNumberText(std::string_view text)
{
    double value = 0.0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general);
    if (read.ec != std::errc() || !std::isfinite(value))
        return std::string();
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t e = scientific.find('e');
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(scientific.data() + e + 1);
    if (exponent < -4 || exponent >= 15)
        return std::string(scientific);
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}