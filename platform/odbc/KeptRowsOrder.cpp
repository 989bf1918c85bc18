/*
 * Puts kept rows in the order of an ascending sort on one numeric column, or declines to.
 * AscendingSortColumn reduces the sort text to a bare column name. KeptRowsInOrder then checks the
 * column's SQL type and each row's text and derived number, and sorts row indices by those
 * numbers. It returns the same snapshot when the rows already ascend, a reordered one when the
 * sorted numbers are all distinct, and null otherwise, so the caller reads from the database.
 */
#include "platform/odbc/KeptRowsOrder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

// Only these ODBC types are numeric here; any other column type makes KeptRowsInOrder return null.
bool IsNumericType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return true;
    default:
        return false;
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "-12.5", "1500", "3e-10", "1.5E+20": a number as a numeric column gives
// it. Texts such as "nan", "inf", " 12" or "12 m" are no such number (a
// database keeps and sorts them as it does, not as numbers).
bool IsPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t nDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++nDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++nDigits;
    // At least one digit is needed on either side of the point: "1." and ".5" pass, while "." and
    // "-" fail.
    if (nDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        const std::size_t nStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
        }
        // An exponent mark needs digits after it, so "3e" and "3e+" are rejected.
        if (i == nStart)
            return false;
    }
    // Any character left over fails the test, e.g. the blank in "12 m".
    return i == text.size();
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<std::string> AscendingSortColumn(const std::string& sort)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < sort.size()) {
        while (i < sort.size() && std::isspace(static_cast<unsigned char>(sort[i])))
            ++i;
        const std::size_t nStart = i;
        while (i < sort.size() && !std::isspace(static_cast<unsigned char>(sort[i])))
            ++i;
        if (i > nStart)
            words.push_back(std::string_view(sort).substr(nStart, i - nStart));
    }
    // "depth" and "depth asc" pass this test, but "depth DESC" and three-word sorts fail.
    if (words.empty() || words.size() > 2 || (words.size() == 2 && Upper(words[1]) != "ASC"))
        return std::nullopt;
    // A plain column name: no expression, list or quoting.
    for (char c : words[0])
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return std::nullopt;
    return std::string(words[0]);
}

std::shared_ptr<const CSnapshot> KeptRowsInOrder(const std::shared_ptr<const CSnapshot>& rows,
                                                 std::size_t nColumn, std::size_t nDerived)
{
    // The limit keeps every row index within the uint32_t permutation built below.
    if (!rows || rows->m_failure || nColumn >= rows->Columns().size() ||
        !IsNumericType(rows->Columns()[nColumn].sqlType) ||
        rows->RowCount() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    const std::size_t n = rows->RowCount();
    std::vector<double> values(n);
    bool bInOrder = true;
    for (std::size_t r = 0; r < n; ++r) {
        if (rows->IsNull(r, nColumn) || !IsPlainNumber(rows->Text(r, nColumn)))
            return nullptr;
        values[r] = rows->Derived(r, nDerived);
        if (!std::isfinite(values[r]))
            return nullptr;
        // A strict comparison, so equal neighbours count as out of order and reach the tie check
        // below.
        if (r > 0 && !(values[r - 1] < values[r]))
            bInOrder = false;
    }
    // Returning the same pointer lets readers keep what they worked out from these rows.
    if (bInOrder)
        return rows;
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // std::sort is not stable, but ties are rejected next, so the result is the one order of the
    // numbers.
    std::sort(order.begin(), order.end(),
              [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    // Two rows with the same number: which comes first is the database's
    // choice.
    for (std::size_t k = 1; k < n; ++k)
        if (!(values[order[k - 1]] < values[order[k]]))
            return nullptr;
    return CSnapshot::Reordered(rows, std::move(order));
}
