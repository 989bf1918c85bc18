// The "Connect Database" dialog: lists the system's ODBC data sources,
// takes a user ID and a password, opens a connection and hands it over.
#pragma once

#include <string>

#include "platform/dialog/Dialog.h"
#include "data/DataSource.h"
#include "data/DynaDatabase.h"

class wxListBox;

class CConnectDatabaseDlg : public CDialog {
public:
    // strHelpFilePath: the program's help file, which F1 opens.
    explicit CConnectDatabaseDlg(wxWindow* pParent = nullptr,
                                 const std::string& strHelpFilePath = std::string());
    ~CConnectDatabaseDlg() override;

    // 1000 after a successful connection, IDCANCEL when cancelled.
    int DoModal() override;

    // The Connect button.
    void OnConnect();

    wxListBox* m_listDatabases = nullptr;
    std::string m_strDatabase;
    std::string m_strServerType;
    std::string m_strPassword;
    std::string m_strUserID;
    bool m_bQuickDictionaryLoad = false;
    CDataSource m_dataSource;
    // The connection of the last successful Connect; the caller takes it.
    CDynaDatabase* m_pDatabase = nullptr;
    std::string m_strDSN;
    // Whether the last Connect asked for the ODBC cursor library.
    bool m_bUseCursorLib = false;
    std::string m_strHelpFilePath;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelpKey() override;

private:
    void OnCommandButton(wxCommandEvent& event);
};
