// The Display Settings page of the Properties sheet: one well's display
// settings, read from its settings section each time the page is shown and
// written back each time it is left. The hard boundary, the vertical scale
// and the zone settings come from the view instead.
#pragma once

#include <string>
#include <string_view>

#include "app/SettingsKeys.h"
#include "platform/dialog/PropertyPage.h"
#include "platform/WinTypes.h"

class CPropPageGrid : public CPropertyPage {
public:
    CPropPageGrid();
    ~CPropPageGrid() override;

    bool Create(wxWindow* parent) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnHelpInfo() override;

    // Shows the metres edits (nMode 1) or the latitude/longitude edits (0).
    void ShowHBControls(int nMode);

    // Handlers of the page's buttons and check boxes.
    void OnPointColor();
    void OnBackColor();
    void OnLabelTextColor();
    void OnHBColor();
    void OnHBFormat();
    void OnDmsFormat();
    void OnUpdateData();
    void OnPaint();

    // The page's field of a settings key, as a value and from one;
    // std::logic_error for a key that is not in the settings table.
    SettingValue Setting(std::string_view key) const;
    void SetSetting(std::string_view key, const SettingValue& value);

    // The fields, in the order in which the page exchanges them with their
    // controls (the settings table names each key's field and control). A
    // field named after a settings key holds that key.
    float m_flPointSize = 0.0f;
    int m_nLineSizeMinor = 1;
    int m_nLineSizeMajor = 1;
    int m_bShowAzimuth = 0;
    int m_bShowWireFrame = 0;
    double m_dblScale = 100.0;
    int m_bLithNorth = 1;
    int m_bLithEast = 1;
    int m_bLithSouth = 1;
    int m_bLithWest = 1;
    float m_flScaleEW = 10.0f;
    float m_flScaleNS = 10.0f;
    unsigned m_nColumnSize = 10;
    float m_flLithEW = 0.0f;
    float m_flLithNS = 0.0f;
    int m_bNorthWall = 0;
    int m_bSouthWall = 0;
    int m_bEastWall = 0;
    int m_bWestWall = 0;
    float m_flOpacity = 0.0f;
    int m_bShowPrognosis = 0;
    int m_bPointDisplay = 0;
    int m_bShowTextMarkers = 0;
    std::string m_strNorthLabel;
    std::string m_strSouthLabel;
    std::string m_strEastLabel;
    std::string m_strWestLabel;
    float m_Nx = 0.0f;
    float m_Ny = 0.0f;
    float m_Sx = 0.0f;
    float m_Sy = 0.0f;
    float m_Ex = 0.0f;
    float m_Ey = 0.0f;
    float m_Wx = 0.0f;
    float m_Wy = 0.0f;
    int m_bScale = 0;
    int m_bWallCorners = 0;
    int m_bTops = 1;
    double m_dblLogTopEW = 0.0;
    double m_dblLogTopNS = 0.0;
    int m_bGridNumbers = 0;
    int m_nColEast = 1;
    int m_nColWest = 1;
    int m_nRowNorth = 1;
    int m_nRowSouth = 1;
    double m_dblHBLatDeg = 0.0;
    double m_dblHBLatMin = 0.0;
    double m_dblHBLatSec = 0.0;
    double m_dblHBLongDeg = 0.0;
    double m_dblHBLongMin = 0.0;
    double m_dblHBLongSec = 0.0;
    int m_bDMS = 0;
    int m_bShowHB = 0;
    unsigned m_nHBLineSize = 0;
    double m_dblHBNorth = -1.0;
    double m_dblHBEast = -1.0;
    double m_dblVscale = 1.0;
    double m_dblZoneOpacity = 0.0;
    int m_bShowZones = 0;
    COLORREF m_nColor = 0;
    COLORREF m_nBGColor = 0;
    COLORREF m_nTextColor = 0;
    std::string m_strUWI;
    COLORREF m_nHBColor = 0;
    int m_nHBMode = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The colour chooser, opened on clr; true with the chosen colour in clr
    // when it ended with OK.
    virtual bool ChooseColor(COLORREF& clr);

private:
    void PickColor(COLORREF& clr);
    void ReadSection();
    bool WriteSection();

    // A write to the settings file failed: the page keeps what it holds
    // instead of reading the section back over it.
    bool m_bUnsaved = false;
};
