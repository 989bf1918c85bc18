#include "data/DynaDatabase.h"

#include <string>

bool CDynaDatabase::Open(const char* lpszDSN, bool bExclusive, bool bReadOnly,
                         const char* lpszConnect, bool bUseCursorLib)
{
    // Only a database that exists is opened: a data source naming an SQLite
    // file that is not there fails to connect rather than leaving an empty
    // file behind (the SQLite driver's "NoCreat"; other drivers ignore a
    // key they do not know).
    std::string connect = lpszConnect ? lpszConnect : "";
    if (!connect.empty() && connect.back() != ';')
        connect += ';';
    connect += "NoCreat=1";
    return CDatabase::Open(lpszDSN, bExclusive, bReadOnly, connect.c_str(), bUseCursorLib);
}
