// A statement handle that frees itself, and reading one column's whole
// text from the row a statement stands on.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

// Frees a statement handle when it goes out of scope.
struct StatementGuard {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementGuard()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// Reads the whole text of one column of the current row; false for NULL
// and on failure (rcOut says which).
bool ReadColumnText(SQLHSTMT h, SQLUSMALLINT column, std::string& text, SQLRETURN& rcOut);

// True when text starts with prefix, letter case ignored (statement texts,
// DBMS names).
bool StartsWithNoCase(std::string_view text, const char* prefix);
