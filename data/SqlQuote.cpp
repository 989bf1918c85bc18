#include "data/SqlQuote.h"

// Builds a SQL string literal by wrapping the value in single quotes and doubling any quote inside
// it.
std::string SqlQuote(const std::string& value)
{
    std::string quoted;
    // Room for the value and its two outer quotes; each doubled quote grows the string past that.
    quoted.reserve(value.size() + 2);
    quoted += '\'';
    for (char c : value) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}
