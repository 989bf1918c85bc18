/*
 * Chooses between the driver's plain message and a longer explanation for three kinds of failure,
 * and shows the result with MessageBoxA. A lost connection is tested first, then a lock held by
 * another program, then missing rights, so each error gets at most one explanation.
 */
#include "data/DatabaseErrorBox.h"

#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/DBException.h"
#include "platform/odbc/Database.h"

#include <string>

int DatabaseErrorBox(CDatabase* pConnection, const CDBException& e, unsigned nType,
                     const char* pszCaption, const char* pszWhatFailed)
{
    // A lost connection wins even when the same error also looks like a lock or a rights refusal.
    const bool bLost = e.m_bConnectionLost || (pConnection && pConnection->IsLost());
    const bool bHeld = !bLost && e.IsHeldByAnotherProgram();
    const bool bRights = !bLost && !bHeld && e.IsRefusedByRights();
    // Ordinary errors show only the driver's text, with the error's state string as caption unless
    // the caller gives one.
    if (!bLost && !bHeld && !bRights)
        return MessageBoxA(nullptr, e.m_strError.c_str(),
                           pszCaption ? pszCaption : e.m_strStateNativeOrigin.c_str(), nType);

    // The caller's sentence comes first, followed by a blank line.
    std::string text = pszWhatFailed ? std::string(pszWhatFailed) + "\n\n" : std::string();
    if (bLost) {
        text += "The connection to the database was lost: the database server stopped or "
                "the network to it went away.\n\n"
                "To go on once the database can be reached again: File > Disconnect from "
                "Database, then File > Connect to Database, then File > New Survey to open "
                "the well again. Until then the wells on display show what was read before.";
    } else if (bRights) {
        text += "Your rights on the database do not allow this change: the database, or your "
                "database user, may read these rows but not write them this way.\n\n"
                "Ask whoever looks after the database for the right to change them, or "
                "connect as a user who has it.";
    } else {
        text += "Another program holds the database locked while it writes to it, and did "
                "not let go within a few seconds.\n\n"
                "Try again once that program has finished writing. The wells on display "
                "show what was read before.";
    }
    // The driver's own text ends every explained message.
    text += "\n\nThe database driver said: " + e.m_strError;
    // A caption from the caller takes precedence over the three standard ones.
    const char* caption = pszCaption ? pszCaption
                          : bLost    ? "Database Connection Lost"
                          : bRights  ? "Not Allowed by the Database"
                                     : "Database Busy";
    return MessageBoxA(nullptr, text.c_str(), caption, nType);
}
