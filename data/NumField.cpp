#include "data/NumField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

enum class NumberRead { None, Finite, NonFinite };

// The number at the start of text, in the manner of "%lf"; *pEnd (when
// given) is where its text ends.
NumberRead ReadNumber(const char* text, double& dValue, const char** pEnd = nullptr)
{
    if (text == nullptr)
        return NumberRead::None;
    const char* p = text;
    while (*p && IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p == '+' || *p == '-')
        return NumberRead::None;
    const char* end = p;
    while (*end)
        ++end;
    double value = 0.0;
    auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (pEnd)
        *pEnd = result.ptr;
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0, as strtod answers; too large is
        // no number, like "inf".
        for (const char* q = p; q < result.ptr; ++q) {
            if (*q == 'e' || *q == 'E') {
                if (q[1] != '-')
                    break;
                dValue = negative ? -0.0 : 0.0;
                return NumberRead::Finite;
            }
        }
        return NumberRead::NonFinite;
    }
    if (result.ec != std::errc())
        return NumberRead::None;
    if (!std::isfinite(value))
        return NumberRead::NonFinite;
    dValue = negative ? -value : value;
    return NumberRead::Finite;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the parts of a plain number's text lie: an optional sign, digits
// with at most one point (at least one digit), an optional exponent.
struct NumberParts {
    std::size_t nMantissaEnd = 0;   // where the exponent starts, or the end
    int nSignificant = 0;           // mantissa digits from the first non-zero one
};

bool SplitNumber(const std::string& text, NumberParts& parts)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    int nDigits = 0;
    bool bPoint = false;
    bool bNonZero = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !bPoint) {
            bPoint = true;
        } else if (IsDigit(c)) {
            ++nDigits;
            bNonZero = bNonZero || c != '0';
            parts.nSignificant += bNonZero ? 1 : 0;
        } else {
            break;
        }
    }
    if (nDigits == 0)
        return false;
    parts.nMantissaEnd = i;
    if (i == text.size())
        return true;
    if (text[i] != 'e' && text[i] != 'E')
        return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

std::string MakeFormat(int nDecimals)
{
    return "%0." + std::to_string(nDecimals) + "lf";
}

} // namespace

CNumField::CNumField() : m_strFormat(MakeFormat(0)) {}

CNumField::CNumField(double dValue, int nDecimals)
{
    SetDecimals(nDecimals);
    SetValue(dValue);
}

void CNumField::SetDecimals(int nDecimals)
{
    m_nDecimals = nDecimals < 0 ? 0 : nDecimals;
    m_strFormat = MakeFormat(m_nDecimals);
}

void CNumField::SetValue(double dValue)
{
    m_dValue = dValue;
    Format();
}

void CNumField::SetText(const char* lpszText)
{
    m_strText.clear();
    if (lpszText != nullptr) {
        for (const char* p = lpszText; *p; ++p)
            if (*p != ',')
                m_strText += *p;
    }
    Parse();
}

void CNumField::Format()
{
    m_strText = FormatNumber(m_dValue, m_nDecimals);
    Parse();
}

void CNumField::Parse()
{
    double value = 0.0;
    if (ParseNumber(m_strText.c_str(), value))
        m_dValue = value;
}

bool CNumField::TrimZeros()
{
    if (!TrimZerosOf(m_strText))
        return false;
    Parse();
    return true;
}

double CNumField::DeriveFetched(std::string& strText, bool bNull)
{
    if (bNull) {
        strText.clear();
        return 0.0;
    }
    // Only a text that is wholly a number is one, blanks around it aside:
    // "1500,0", "0x10" or "12.5 m" is no number, rather than the number it
    // begins with.
    static const char kBlanks[] = " \t\r\n\v\f";
    const std::size_t nLast = strText.find_last_not_of(kBlanks);
    const char* pEnd = nullptr;
    double value = 0.0;
    if (nLast == std::string::npos ||
        ReadNumber(strText.c_str(), value, &pEnd) != NumberRead::Finite ||
        pEnd != strText.c_str() + nLast + 1)
        return std::numeric_limits<double>::quiet_NaN();
    strText.erase(nLast + 1);
    strText.erase(0, strText.find_first_not_of(kBlanks));
    TrimZerosOf(strText);
    return value;
}

bool CNumField::TrimZerosOf(std::string& strText)
{
    if (strText.empty())
        return false;
    size_t dot = strText.find('.');
    if (dot == std::string::npos)
        return false;
    if (dot == 0) {
        strText.insert(0, "0");
        ++dot;
    }
    // Only the fraction loses its zeros: an exponent ("3.0e-10", "1.0E10")
    // keeps every digit.
    size_t end = strText.find_first_of("eE", dot);
    if (end == std::string::npos)
        end = strText.size();
    size_t keep = strText.find_last_not_of('0', end - 1) + 1;
    if (keep == dot + 1)
        --keep;   // nothing left of the fraction: the point goes too
    strText.erase(keep, end - keep);
    return true;
}

std::string CNumField::FormatNumber(double dValue, int nDecimals)
{
    if (nDecimals < 0)
        nDecimals = 0;
    if (std::isnan(dValue))
        return std::signbit(dValue) ? "-nan" : "nan";
    if (std::isinf(dValue))
        return dValue < 0 ? "-inf" : "inf";

    // The exact decimal expansion of the double (every double has at most
    // 1074 fraction digits), then rounding by hand: a 5 or more in the first
    // dropped digit rounds away from zero, so exact halves do too.
    const bool negative = std::signbit(dValue);
    const double magnitude = std::fabs(dValue);
    const int precision = std::max(nDecimals + 1, 1100);
    std::string buffer(static_cast<size_t>(precision) + 400, '\0');
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, precision);
    std::string digits(buffer.data(), result.ec == std::errc() ? result.ptr : buffer.data());
    size_t dot = digits.find('.');
    std::string intPart = digits.substr(0, dot);
    std::string fracPart = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    fracPart.resize(static_cast<size_t>(nDecimals) + 1, '0');

    bool roundUp = fracPart[static_cast<size_t>(nDecimals)] >= '5';
    std::string kept = intPart + fracPart.substr(0, static_cast<size_t>(nDecimals));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
        }
        if (i < 0) {
            kept.insert(0, "1");
        }
    }
    size_t intDigits = kept.size() - static_cast<size_t>(nDecimals);
    std::string text = negative ? "-" : "";
    text += kept.substr(0, intDigits);
    if (nDecimals > 0) {
        text += '.';
        text += kept.substr(intDigits);
    }
    return text;
}

std::string CNumField::DisplayText(const std::string& strText, int nDigits)
{
    NumberParts parts;
    double dValue = 0.0;
    if (nDigits < 1 || !SplitNumber(strText, parts) || parts.nSignificant <= nDigits ||
        !ParseNumber(strText.c_str(), dValue))
        return strText;

    // "d.ddd...e+XX": the leading digit, nDigits - 1 more, the exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(dValue),
                                      std::chars_format::scientific, nDigits - 1);
    if (result.ec != std::errc())
        return strText;
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    int nExponent = 0;
    const char* pExponent = scientific.c_str() + e + 1;
    if (*pExponent == '+')
        ++pExponent;
    std::from_chars(pExponent, scientific.c_str() + scientific.size(), nExponent);
    const std::string sign = std::signbit(dValue) ? "-" : "";
    auto dropFractionZeros = [](std::string text) {
        const std::size_t point = text.find('.');
        if (point == std::string::npos)
            return text;
        const std::size_t keep = text.find_last_not_of('0');
        text.erase(keep == point ? point : keep + 1);
        return text;
    };

    if (parts.nMantissaEnd < strText.size()) {
        // An exponent: one digit before the point, as the text had it.
        const std::string mantissa = dropFractionZeros(digits.substr(0, 1) + "." + digits.substr(1));
        return sign + mantissa + strText[parts.nMantissaEnd] + scientific.substr(e + 1);
    }
    // Fixed: the point nExponent + 1 digits in, with zeros where the digits
    // do not reach it.
    std::string fixed;
    if (nExponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-nExponent - 1), '0') + digits;
    } else {
        const auto nWhole = static_cast<std::size_t>(nExponent) + 1;
        if (digits.size() < nWhole)
            digits.append(nWhole - digits.size(), '0');
        fixed = digits.substr(0, nWhole);
        if (digits.size() > nWhole)
            fixed += "." + digits.substr(nWhole);
    }
    return sign + dropFractionZeros(fixed);
}

bool CNumField::ParseNumber(const char* text, double& dValue)
{
    double value = 0.0;
    if (ReadNumber(text, value) != NumberRead::Finite)
        return false;
    dValue = value;
    return true;
}

bool CNumField::IsNonFinite(const char* text)
{
    double value = 0.0;
    return ReadNumber(text, value) == NumberRead::NonFinite;
}
