// A database error as the system's boxes show it: the driver's text, and the
// error's state as caption unless the caller names one. The first box about
// a connection that broke (the server went away) also says what restores
// it; the wells on display keep what was read meanwhile.
#pragma once

class CDatabase;
class CDBException;

// pConnection: the connection the error came from (may be null). Returns
// the box's result.
int DatabaseErrorBox(CDatabase* pConnection, const CDBException& e, unsigned nType,
                     const char* pszCaption = nullptr);
