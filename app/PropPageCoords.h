// The Surface Coordinates page of the Properties sheet: the well's surface
// location in latitude and longitude and in one land-survey system (DLS or
// NTS), written to the well's COORD_TYPE 1 row each time the page is left.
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
    // none; the page then shows the location in force).
    void Fill(const CSurfaceLocation& location, const CCoordRowState& row);

    // The location the page edits; the view fills it before the sheet
    // opens and reads it back after OK.
    CSurfaceLocation m_location;
    std::string m_strUWI;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the COORD_TYPE 1 row when the user changed the location: over
    // the row the page was filled from, or, where another program changed
    // that row since, as the user answers. A failure is shown to the user.
    void SaveSurfaceLocation();
    // The location the database holds now, shown in place of the user's
    // (the system chosen and the DMS check stay as they are).
    void ShowStoredLocation(CDatabase* pDatabase);

    // What the page showed when it was filled (or last saved), and the row
    // the database held then.
    CSurfaceLocation m_shownLocation;
    CCoordRowState m_shownRow;
};
