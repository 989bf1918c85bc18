// A database error as the system's boxes show it: the driver's text, and the
// error's state as caption unless the caller names one. Where the error is
// about the database rather than what was asked of it, the box says so
// every time, in words, before the driver's text: a connection that broke
// (what restores it), a database another program holds locked (try
// again), or a change the user's database rights do not allow; the wells
// on display keep what was read meanwhile.
#pragma once

class CDatabase;
class CDBException;

// pConnection: the connection the error came from (may be null).
// pszWhatFailed: what the command could not do ("The list of wells could
// not be read."), said first in those two cases. Returns the box's result.
int DatabaseErrorBox(CDatabase* pConnection, const CDBException& e, unsigned nType,
                     const char* pszCaption = nullptr, const char* pszWhatFailed = nullptr);
