// Numbers read back as the doubles stored, where a driver's text of a
// number cannot carry every digit: SQLite's driver prints a REAL with 15
// significant digits, so 1234.5678901234567 comes as 1234.56789012346 and
// 1.7976931348623157e308 as a number beyond a double's range. Such a number
// also comes whole, as SQLite quotes it, in a result column of its own.
#pragma once

#include <string>
#include <string_view>

// The result column that carries the number of column whole where the
// driver's text of it would not read back to it, and NULL elsewhere.
std::string ExactNumberColumn(const std::string& column);

// A number SQLite printed with all its digits ("1.23456789012345666376e+03")
// as the shortest text that reads back to the same double, laid out as
// PostgreSQL lays out a DOUBLE PRECISION (fixed from 1e-4 to below 1e15, else
// with an exponent: "1234.5678901234567", "1.7976931348623157e+308"). Empty
// for a text that is no finite number.
std::string WholeNumberText(std::string_view text);
