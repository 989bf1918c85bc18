/*
 * Forwards Open to CRecordset unchanged; CExtRecordset overrides it.
 */
#include "data/DynaRecordset.h"

bool CDynaRecordset::Open(unsigned nOpenType, const char* lpszSQL, unsigned long dwOptions)
{
    return CRecordset::Open(nOpenType, lpszSQL, dwOptions);
}
