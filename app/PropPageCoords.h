// The Surface Coordinates page of the Properties sheet: the well's surface
// location in latitude and longitude and in one land-survey system (DLS or
// NTS), written to the well's COORD_TYPE 1 row each time the page is left
// with a change. A change that could not be saved keeps the page (and the
// sheet) open with the user's values, for OK to save again.
#pragma once

#include <string>

#include "data/SurfaceLocation.h"
#include "platform/dialog/PropertyPage.h"

class CPropPageCoords : public CPropertyPage {
public:
    CPropPageCoords();
    ~CPropPageCoords() override;

    bool Create(wxWindow* parent) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    void EnableCoordControls();
    void EnableDmsControls();
    void OnDmsFormat();
    void OnDlsEnable();
    void OnNtsEnable();

    // Fills the page before the sheet opens: the location it shows, and the
    // well's row as the database held it then (none when the well has
    // none). Where the row could not be read (CCoordRowState::NotRead) the
    // page shows the location in force, marked as not saved yet.
    void Fill(const CSurfaceLocation& location, const CCoordRowState& row);
    // The location a well without a stored row shows: a new location's
    // values, neither system chosen.
    static CSurfaceLocation NoStoredLocation();

    // The location the page edits; the view fills it before the sheet
    // opens and reads it back after OK.
    CSurfaceLocation m_location;
    std::string m_strUWI;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the fields of the COORD_TYPE 1 row the user changed over the
    // row as the database holds it, asking where another program changed
    // one of them too (ChangedRowQuestion). False, with the reason shown,
    // when it could not be saved.
    bool SaveSurfaceLocation();
    // The page shows the row as stored after a save where it differs from
    // the user's values (another program's fields, or the database's kept
    // at the user's word); pStored is null where there is no row. The
    // system chosen and the DMS check stay as they are.
    void ShowStoredLocation(const CSurfaceLocation* pStored);
    // Shows or hides the mark of a location not read from the database.
    void ShowNotSavedMark();

    // What the page showed when it was filled (or last saved), and the row
    // the database held then.
    CSurfaceLocation m_shownLocation;
    CCoordRowState m_shownRow;
};
