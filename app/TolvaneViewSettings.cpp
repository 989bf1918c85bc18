// Moving a well's settings section into the scene engine, and the camera
// table back out of it when the view goes.
#include "app/TolvaneView.h"

#include "app/ProfileKeys.h"
#include "app/SettingsKeys.h"
#include "app/TolvaneApp.h"
#include "data/NumField.h"
#include "platform/WinTypes.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/ExtOpenGl.h"

namespace {

// A colour key as three components from 0 to 1.
template <typename T>
void ToComponents(int nColour, T (&rgb)[3])
{
    const COLORREF c = COLORREF(nColour);
    rgb[0] = T(GetRValue(c) / 255.0);
    rgb[1] = T(GetGValue(c) / 255.0);
    rgb[2] = T(GetBValue(c) / 255.0);
}

// One entry of the camera table; a value that navigation cannot reach (a
// NaN or huge zoom would blank the view) gives the entry's default.
float CameraValue(const std::string& section, int nRow, int nColumn)
{
    const std::string def = CameraDefault(nRow, nColumn);
    const double d =
        SettingNumber(AfxGetProfile().GetProfileString(section, CameraKey(nRow, nColumn), def), def);
    return float(CameraAccepts(nColumn, d) ? d : SettingNumber(def, def));
}

}  // namespace

void CTolvaneView::LoadSettings(const std::string& strUWI, bool bGlobal, int nSurvey)
{
    CExtOpenGl& gl = Engine();
    // Values outside what the Display Settings page accepts (a hand-edited or
    // damaged file) give the defaults.
    const SettingsSection r(strUWI, SettingsReader::Loader);

    if (bGlobal) {
        gl.m_bShowWireFrame = r.Int("m_bShowWireFrame");
        gl.m_nLineSizeMinor = r.Int("m_nLineSizeMinor");
        gl.m_nLineSizeMajor = r.Int("m_nLineSizeMajor");
        ToComponents(r.Int("m_nBGColor"), gl.m_fBGColor);
        ToComponents(r.Int("m_nTextColor"), gl.m_fTextColor);
        gl.m_nColumnSize = r.Int("m_nColumnSize");
        gl.m_flLithEW = float(r.Num("m_flLithEW"));
        gl.m_flLithNS = float(r.Num("m_flLithNS"));
        gl.m_bNorthWall = r.Int("m_bNorthWall");
        gl.m_bSouthWall = r.Int("m_bSouthWall");
        gl.m_bEastWall = r.Int("m_bEastWall");
        gl.m_bWestWall = r.Int("m_bWestWall");
        gl.m_bWallCorners = r.Int("m_bWallCorners");
        gl.m_bShowTextMarkers = r.Int("m_bShowTextMarkers");
        gl.m_flOpacity = float(r.Num("m_flOpacity"));
        gl.m_strNorthLabel = r.Text("m_strNorthLabel");
        gl.m_strSouthLabel = r.Text("m_strSouthLabel");
        gl.m_strEastLabel = r.Text("m_strEastLabel");
        gl.m_strWestLabel = r.Text("m_strWestLabel");
        gl.m_Nx = r.Num("m_Nx");
        gl.m_Ny = r.Num("m_Ny");
        gl.m_Sx = r.Num("m_Sx");
        gl.m_Sy = r.Num("m_Sy");
        gl.m_Ex = r.Num("m_Ex");
        gl.m_Ey = r.Num("m_Ey");
        gl.m_Wx = r.Num("m_Wx");
        gl.m_Wy = r.Num("m_Wy");

        // The file keeps the four views' turns, zoom, height and offset; the
        // fly view and the pans start afresh with every well.
        gl.SetDefaultCameras();
        const std::string section = WellSection(strUWI);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                gl.m_spins[row][col] = CameraValue(section, row, col);
    }

    CGL_Surveys* pSurvey = nSurvey < 0 ? gl.FindSurvey(strUWI, nullptr) : gl.GetSurvey(nSurvey);
    if (!pSurvey)
        return;

    pSurvey->m_dblScale = r.Num("m_dblScale");
    pSurvey->m_flScaleEW = float(r.Num("m_flScaleEW"));
    pSurvey->m_flScaleNS = float(r.Num("m_flScaleNS"));
    pSurvey->m_bScale = r.Int("m_bScale");
    pSurvey->m_bShowAzimuth = r.Int("m_bShowAzimuth");
    ToComponents(r.Int("m_nColor"), pSurvey->m_dblColor);
    pSurvey->m_flPointSize = r.Num("m_flPointSize");
    pSurvey->m_bShowPrognosis = r.Int("m_bShowPrognosis");
    pSurvey->m_nPointDisplay = r.Int("m_bPointDisplay") != 0 ? 1 : 2;
    pSurvey->m_bTops = r.Int("m_bTops");
    pSurvey->m_dblLogTopEW = r.Num("m_dblLogTopEW");
    pSurvey->m_dblLogTopNS = r.Num("m_dblLogTopNS");
    gl.m_bGridNumbers = r.Int("m_bGridNumbers");
    gl.m_nColEast = r.Int("m_nColEast");
    gl.m_nColWest = r.Int("m_nColWest");
    gl.m_nRowNorth = r.Int("m_nRowNorth");
    gl.m_nRowSouth = r.Int("m_nRowSouth");

    LoadHardBoundary();

    pSurvey->m_bShowHB = r.Int("m_bShowHB");
    gl.m_dblVscale = r.Num("m_dblVscale");
    gl.m_dblZoneOpacity = r.Num("m_dblZoneOpacity");
    gl.m_bShowZones = r.Int("m_bShowZones");
}

void CTolvaneView::SaveCameraTable()
{
    CTolvaneApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    const std::string section = WellSection(pApp->m_strUWI);
    CWinAppProfile& profile = AfxGetProfile();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            profile.WriteProfileString(
                section, CameraKey(row, col),
                CNumField(double(pApp->m_openGL.m_spins[row][col]), 5).m_strText);
}
