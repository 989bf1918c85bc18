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

    // The location the page edits; the view fills it before the sheet
    // opens and reads it back after OK.
    CSurfaceLocation m_location;
    std::string m_strUWI;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the COORD_TYPE 1 row; a failure is shown to the user.
    void SaveSurfaceLocation();
};
