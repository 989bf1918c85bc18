#include "platform/odbc/ExactNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

std::string ExactNumberColumn(const std::string& column)
{
    return "CASE WHEN typeof(" + column + ")='real' AND CAST(CAST(" + column +
           " AS TEXT) AS REAL)<>" + column + " THEN quote(" + column + ") END";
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