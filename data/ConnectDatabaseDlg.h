// The "Connect Database" dialog: lists the system's ODBC data sources,
// takes a user ID and a password, opens a connection and hands it over.
#pragma once

#include <functional>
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
    // The data source and user of the program's last connection (the one
    // that was lost, or closed), set by the caller before DoModal: chosen
    // when the dialog opens, before the remembered entry.
    std::string m_strLastDSN;
    std::string m_strLastUserID;
    std::string m_strHelpFilePath;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelpKey() override;

private:
    void OnCommandButton(wxCommandEvent& event);
    // Selects the first entry whose upper-cased text passes the test.
    bool SelectEntry(const std::function<bool(const std::string& strUpper)>& matches);
    // The message of a connection that failed: an SQLite data source whose
    // file is missing says so; else the message of the failure.
    void ReportFailure(unsigned nMessageID);
};
