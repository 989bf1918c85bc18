#include "data/DynaDatabase.h"

bool CDynaDatabase::Open(const char* lpszDSN, bool bExclusive, bool bReadOnly,
                         const char* lpszConnect, bool bUseCursorLib)
{
    return CDatabase::Open(lpszDSN, bExclusive, bReadOnly, lpszConnect, bUseCursorLib);
}
