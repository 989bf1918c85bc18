// The Select Survey dialog: the user picks the well whose SYSTEM survey is
// drawn, from the recently used wells or from every well that has such a
// survey, confirms or enters its surface location (saved as the well's
// COORD_TYPE 1 row), and the caller's two record sets are opened on it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/SurfaceLocation.h"
#include "data/WellListRows.h"
#include "platform/dialog/Dialog.h"

class CDirSurveySet;
class CDirSurveyPointSet;
class CDatabase;
class wxComboBox;
class wxListCtrl;
class wxListEvent;

// A report list of the dialog. It works on the list control the dialog
// template made: a plain one (the recent list) holds its rows, which are
// inserted and deleted one by one; one with owner data (the well list)
// paints the rows kept here, which are appended all at once and sorted by
// a clicked column.
class CSortListCtrl {
public:
    CSortListCtrl() = default;
    // The control of a list with owner data reads this object's rows.
    CSortListCtrl(const CSortListCtrl&) = delete;
    CSortListCtrl& operator=(const CSortListCtrl&) = delete;

    void Attach(wxListCtrl* pCtrl);
    wxListCtrl* GetCtrl() const { return m_pCtrl; }

    void InsertColumn(int nCol, const std::string& strHeading, int nWidth);
    // Plain list: inserts a row of two columns at nItem; returns its index.
    int InsertItem(int nItem, const std::string& strName, const std::string& strUWI);
    // Owner data: appends the rows in their order, the list repainted once.
    void AppendItems(const std::vector<WellListRow>& rows);
    int GetItemCount() const;
    std::string GetItemText(int nItem, int nSubItem) const;
    // Plain list: deletes a row.
    void DeleteItem(int nItem);
    // The selected row, or -1.
    int GetSelectedItem() const;
    void SelectItem(int nItem, bool bSelect = true);

    // Owner data: sorts the rows by the texts of a column; no row stays
    // selected.
    void SortByColumn(int nColumn, bool bAscending);
    // Two row texts compared as the sort compares them: without regard to
    // case, at most 255 characters each; descending swaps the pair.
    static int CompareListItems(const std::string& strFirst, const std::string& strSecond,
                                bool bAscending);

    // Direction of the next sort.
    int m_bAscending = 1;

private:
    wxListCtrl* m_pCtrl = nullptr;
    // A list with owner data, and its rows: name and UWI.
    bool m_bOwnerData = false;
    std::vector<std::array<std::string, 2>> m_rows;
};

class CSelectSurveyDlg : public CDialog {
public:
    explicit CSelectSurveyDlg(wxWindow* pParent = nullptr);
    ~CSelectSurveyDlg() override;

    // Runs the dialog; the survey set is closed again when it ends.
    int DoModal() override;

    // The caller's record sets, connected and not open; not owned.
    CDirSurveySet* m_pSurveySet = nullptr;
    CDirSurveyPointSet* m_pPointSet = nullptr;

    CSortListCtrl m_listMRU;
    CSortListCtrl m_listWells;
    wxComboBox* m_comboCorner = nullptr;

    // The location the user confirms; the hidden quarter-section check.
    CSurfaceLocation m_location;
    int m_bQuarterSection = 0;

    std::string m_strSurveyID;
    std::string m_strUWI;

    // Handlers, public so that the window tests can work the dialog as the
    // toolkit would.
    void OnClickMruList();
    void OnClickWellList();
    void PickFromList(CSortListCtrl& picked, CSortListCtrl& other);
    // The selection of a list moved, by any means (the mouse, the arrow
    // keys, Home and End, typing a name's first letters): its well is
    // picked as by a click, unless it is the well the fields show already.
    void OnSelectionMoved(CSortListCtrl& picked, CSortListCtrl& other);
    void OnDblClickMruList();
    void OnDblClickWellList();
    void OnColumnClickWellList(int nColumn);
    void OnDlsEnable();
    void OnNtsEnable();
    void OnDmsFormat();
    void OnQuarterSection();
    void OnOK() override;

    // The recent list from the settings file, and back.
    void LoadMRU();
    void SaveMRU();
    // Shows the stored surface location of m_strUWI.
    void LoadCoords();
    // Enables the DLS, NTS and minute/second edits by the flags.
    void EnableControls();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelpKey() override;

private:
    void BindHandlers();
    void ResetLocation();
    // LoadCoords; false when a stored value was refused by its check (its
    // message has been shown) or the row could not be read.
    bool LoadCoordsChecked();
    CDatabase* Connection() const;
    // Whether the user entered a location: changed a field the well's
    // stored row (or a well without one, the defaults) filled, or chose a
    // system for a well without a row.
    bool LocationEntered() const;
    // Saves the fields of the location the user changed over the row as the
    // database holds it (asking where another program changed one of them
    // too); a location nobody entered writes nothing, and the fields take
    // a row another program wrote since they were loaded. False when the
    // dialog stays open: to show the database's values the user kept, or
    // after a failure, which has been shown.
    bool SaveLocation();
    // The fields show the row as stored after a save where it differs from
    // what the user typed; pStored is null where the well has no row.
    void TakeStoredLocation(const CSurfaceLocation* pStored);
    // Opens the caller's two sets on the chosen well's SYSTEM survey after
    // saving the location; false when the dialog is to stay open.
    bool SaveAndOpenSurvey();

    // The wells listed, read before the window opens.
    std::vector<WellListRow> m_wellRows;
    // The well whose stored location the fields were last loaded with, the
    // row they were loaded from (none when it had none) and the location
    // they showed then.
    std::string m_strLoadedUWI;
    CCoordRowState m_loadedRow;
    CSurfaceLocation m_loadedLocation;
    // The well a selection moved to since the last mouse press: the click
    // that made that selection loads it no second time.
    std::string m_strPickedBySelection;
};
