// Values pasted into a filter become SQL string literals: wrapped in single
// quotes, every single quote inside doubled (O'BRIEN -> 'O''BRIEN').
#pragma once

#include <string>

std::string SqlQuote(const std::string& value);
