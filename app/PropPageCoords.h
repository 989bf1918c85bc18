// The Surface Coordinates page of the Properties sheet: the well's surface
// location in latitude and longitude and in one land-survey system (DLS or
// NTS), written to the well's COORD_TYPE 1 row each time the page is left.
#pragma once

#include <string>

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

    double m_dblLatDeg = 0.0;
    double m_dblLatMin = 0.0;
    double m_dblLatSec = 0.0;
    double m_dblLongDeg = 0.0;
    double m_dblLongMin = 0.0;
    double m_dblLongSec = 0.0;
    int m_bDMS = 1;
    int m_bDLS = 0;
    int m_bNTS = 0;
    std::string m_strBlock;
    int m_nUnit = 1;
    std::string m_strQrtUnit;
    double m_dblEast = 0.0;
    double m_dblNorth = 0.0;
    float m_fRoad = 20.12f;
    int m_nTwn = 1;
    int m_nSec = 1;
    int m_nSeries = 93;
    std::string m_strArea = "A";
    int m_nSheet = 1;
    std::string m_strCorner = "SE";
    float m_fNSCorner = 0.0f;
    float m_fEWCorner = 0.0f;
    int m_nRange = 0;
    int m_nMeridian = 0;
    std::string m_strUWI;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the COORD_TYPE 1 row; a failure is shown to the user.
    void SaveSurfaceLocation();
};
