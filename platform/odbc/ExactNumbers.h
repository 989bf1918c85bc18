// Numbers read back as the doubles stored, where a driver's text of a
// number cannot carry every digit: SQLite's driver prints a REAL with 15
// significant digits, so 1234.5678901234567 comes as 1234.56789012346 and
// 1.7976931348623157e308 as a number beyond a double's range. Such a number
// also comes whole, as SQLite quotes it, in one result column after the
// others that carries the whole numbers of a row.
//
// Most numbers of a well database have a few decimals, and their 15 digits
// read back to them: that is asked first with arithmetic (a number that is
// an integer count of millionths, below 1e9, has at most 15 digits), and
// SQLite's own text conversion, which costs about as much as the driver's,
// only of the numbers where that does not answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The result column that carries, for one row, the given columns' numbers
// whole where the driver's text of one would not read back to it: their
// texts in the order given, separated by commas, empty for a number the
// driver's text carries; NULL when no number of the row needs it.
std::string ExactNumbersColumn(const std::vector<std::string>& columns);

// The texts of such a column's value, one per column (empty: the driver's
// text carries the number), each as WholeNumberText lays it out.
std::vector<std::string> SplitExactNumbers(std::string_view value, std::size_t nColumns);

// A number SQLite printed with all its digits ("1.23456789012345666376e+03")
// as the shortest text that reads back to the same double, laid out as
// PostgreSQL lays out a DOUBLE PRECISION (fixed from 1e-4 to below 1e15, else
// with an exponent: "1234.5678901234567", "1.7976931348623157e+308"). Empty
// for a text that is no finite number.
std::string WholeNumberText(std::string_view text);
