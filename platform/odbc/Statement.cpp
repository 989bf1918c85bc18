#include "platform/odbc/Statement.h"

#include "platform/odbc/DBException.h"

#include <cctype>
#include <cstring>

bool ReadColumnText(SQLHSTMT h, SQLUSMALLINT column, std::string& text, SQLRETURN& rcOut)
{
    text.clear();
    char buffer[4096];
    for (;;) {
        SQLLEN ind = 0;
        SQLRETURN rc = SQLGetData(h, column, SQL_C_CHAR, buffer, sizeof buffer, &ind);
        rcOut = rc;
        if (rc == SQL_NO_DATA)
            return true;
        if (!SqlSucceeded(rc))
            return false;
        if (ind == SQL_NULL_DATA)
            return false;
        size_t got;
        if (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buffer))
            got = sizeof buffer - 1;
        else
            got = static_cast<size_t>(ind);
        text.append(buffer, got);
        if (rc == SQL_SUCCESS)
            return true;
        // SQL_SUCCESS_WITH_INFO: more of the text follows (01004).
        if (got < sizeof buffer - 1)
            return true;
    }
}

bool StartsWithNoCase(std::string_view text, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
