// Numbers read back as the doubles stored, where a driver's text of a
// number cannot carry every digit: SQLite's driver prints a REAL with 15
// significant digits, so 1234.5678901234567 comes as 1234.56789012346 and
// 1.7976931348623157e308 as a number beyond a double's range. Such a number
// also comes whole, in one result column after the others that carries the
// whole numbers of a row, printed by SQLite with 21 significant digits
// (printf's "%!.20e", which reads back to the stored double).
//
// Most numbers of a well database have a few decimals, and their 15 digits
// read back to them: that is asked first with arithmetic in the statement
// (a number that is an integer count of millionths, below 1e9, has at most
// 15 digits), and only the others come whole. Whether the driver's text of
// one of those carries it is then decided here, by reading that text back
// with a correctly rounded parse: SQLite's own text-to-number conversion is
// not always correctly rounded, so it never decides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The result column that carries, for one row, the given columns' numbers
// whole where arithmetic cannot tell that the driver's text carries them:
// their texts in the order given, separated by commas, empty for a number
// the driver's text carries; NULL when no number of the row comes whole.
std::string ExactNumbersColumn(const std::vector<std::string>& columns);

// The pieces of such a column's value, one per column (empty: the driver's
// text carries the number).
std::vector<std::string_view> SplitExactNumbers(std::string_view value, std::size_t nColumns);

// The text a number should be read as, given the driver's text of it and
// its whole text from that column (printed with all its digits,
// "1.23456789012345669043e+03"): empty when the driver's text reads back to
// the same double (it is taken as it is), else the shortest text that reads
// back to the whole number, laid out as PostgreSQL lays out a DOUBLE
// PRECISION (fixed from 1e-4 to below 1e15, else with an exponent:
// "1234.5678901234567", "1.7976931348623157e+308").
std::string ExactNumberText(std::string_view driverText, std::string_view whole);
