/*
 * Reads one column of the current row as text through SQLGetData, calling again until the whole
 * value is in, and compares the start of a text with a prefix without regard to case.
 * ReadColumnText returns false on a NULL or a failed call, and leaves the last return code in
 * rcOut.
 */
#include "platform/odbc/Statement.h"

#include "platform/odbc/DBException.h"

#include <cctype>
#include <cstring>

bool ReadColumnText(SQLHSTMT h, SQLUSMALLINT column, std::string& text, SQLRETURN& rcOut)
{
    text.clear();
    char buffer[4096];
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(h, column, SQL_C_CHAR, buffer, sizeof buffer, &ind);
    rcOut = rc;
    if (rc == SQL_NO_DATA)
        return true;
    // A NULL returns false with a succeeding rcOut.
    if (!SqlSucceeded(rc) || ind == SQL_NULL_DATA)
        return false;
    if (ind != SQL_NO_TOTAL && ind < static_cast<SQLLEN>(sizeof buffer)) {
        text.assign(buffer, static_cast<std::size_t>(ind));
        return true;
    }
    // A full buffer ends in the driver's terminator, so it holds 4095 bytes.
    text.assign(buffer, sizeof buffer - 1);
    if (rc == SQL_SUCCESS)
        return true;
    // SQL_SUCCESS_WITH_INFO (01004): more of the text follows. Each call
    // tells what was left before it, so the rest comes in one more call
    // (in doubling parts where the driver cannot tell).
    std::size_t nRest = ind == SQL_NO_TOTAL ? text.size()
                                            : static_cast<std::size_t>(ind) - text.size();
    for (;;) {
        const std::size_t nHad = text.size();
        // The added byte is room for the terminator; it is cut off again below.
        text.resize(nHad + nRest + 1);
        rc = SQLGetData(h, column, SQL_C_CHAR, text.data() + nHad, static_cast<SQLLEN>(nRest + 1),
                        &ind);
        rcOut = rc;
        if (rc == SQL_NO_DATA || !SqlSucceeded(rc)) {
            text.resize(nHad);
            return rc == SQL_NO_DATA;
        }
        if (ind != SQL_NO_TOTAL && static_cast<std::size_t>(ind) <= nRest) {
            text.resize(nHad + static_cast<std::size_t>(ind));
            return true;
        }
        text.resize(nHad + nRest);
        if (rc == SQL_SUCCESS)
            return true;
        // ind told what was left before this call, and nRest bytes came, so the rest is their
        // difference.
        nRest = ind == SQL_NO_TOTAL ? text.size() : static_cast<std::size_t>(ind) - nRest;
    }
}

bool StartsWithNoCase(std::string_view text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        // Casting to unsigned char keeps toupper defined for bytes above 127; an empty prefix
        // matches any text.
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
