#include "data/DatabaseErrorBox.h"

#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"

#include <string>

int DatabaseErrorBox(CDatabase* pConnection, const CDBException& e, unsigned nType,
                     const char* pszCaption)
{
    std::string text = e.m_strError;
    if (e.m_bConnectionLost && pConnection && pConnection->TakeLossReport())
        text += "\n\nThe connection to the database was lost. Once the database can be "
                "reached again, File > Disconnect from Database, then File > Connect to "
                "Database restores it. Until then the wells on display show what was read.";
    return MessageBoxA(nullptr, text.c_str(),
                       pszCaption ? pszCaption : e.m_strStateNativeOrigin.c_str(), nType);
}
