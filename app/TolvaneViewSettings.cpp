// Moving a well's settings section into the scene engine, and the camera
// table back out of it when the view goes.
#include "app/TolvaneView.h"

#include "app/ProfileKeys.h"
#include "app/TolvaneApp.h"
#include "data/NumField.h"
#include "platform/WinTypes.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/ExtOpenGl.h"

namespace {

// Readers of one section of the current profile.
class SectionReader {
public:
    explicit SectionReader(std::string section)
        : m_profile(AfxGetProfile()), m_section(std::move(section))
    {
    }

    int Int(const char* key, int def) const
    {
        return m_profile.GetProfileInt(m_section, key, def);
    }

    // A number stored as text; an empty value reads as 0.
    double Num(const std::string& key, const char* defText) const
    {
        CNumField field;
        field.SetText(defText);   // what a value that is no number ("nan") leaves
        field.SetText(m_profile.GetProfileString(m_section, key, defText));
        return field.GetValue(0);
    }

    std::string Text(const char* key, const char* def) const
    {
        return m_profile.GetProfileString(m_section, key, def);
    }

    template <typename T>
    void Colour(const char* key, int def, T (&rgb)[3]) const
    {
        const COLORREF c = COLORREF(Int(key, def));
        rgb[0] = T(GetRValue(c) / 255.0);
        rgb[1] = T(GetGValue(c) / 255.0);
        rgb[2] = T(GetBValue(c) / 255.0);
    }

private:
    CWinAppProfile& m_profile;
    std::string m_section;
};

}  // namespace

void CTolvaneView::LoadSettings(const std::string& strUWI, bool bGlobal)
{
    CExtOpenGl& gl = Engine();
    const SectionReader r(WellSection(strUWI));

    if (bGlobal) {
        gl.m_bShowWireFrame = r.Int("m_bShowWireFrame", 0);
        gl.m_nLineSizeMinor = r.Int("m_nLineSizeMinor", 2);
        gl.m_nLineSizeMajor = r.Int("m_nLineSizeMajor", 3);
        r.Colour("m_nBGColor", 16777215, gl.m_fBGColor);
        r.Colour("m_nTextColor", 0, gl.m_fTextColor);
        gl.m_nColumnSize = r.Int("m_nColumnSize", 20);
        gl.m_flLithEW = float(r.Num("m_flLithEW", "10"));
        gl.m_flLithNS = float(r.Num("m_flLithNS", "10"));
        gl.m_bNorthWall = r.Int("m_bNorthWall", 0);
        gl.m_bSouthWall = r.Int("m_bSouthWall", 0);
        gl.m_bEastWall = r.Int("m_bEastWall", 0);
        gl.m_bWestWall = r.Int("m_bWestWall", 0);
        gl.m_bWallCorners = r.Int("m_bWallCorners", 0);
        gl.m_bShowTextMarkers = r.Int("m_bShowTextMarkers", 0);
        gl.m_flOpacity = float(r.Num("m_flOpacity", "0.5"));
        gl.m_strNorthLabel = r.Text("m_strNorthLabel", "N");
        gl.m_strSouthLabel = r.Text("m_strSouthLabel", "S");
        gl.m_strEastLabel = r.Text("m_strEastLabel", "E");
        gl.m_strWestLabel = r.Text("m_strWestLabel", "W");
        gl.m_Nx = r.Num("m_Nx", "0");
        gl.m_Ny = r.Num("m_Ny", "100");
        gl.m_Sx = r.Num("m_Sx", "0");
        gl.m_Sy = r.Num("m_Sy", "-150");
        gl.m_Ex = r.Num("m_Ex", "100");
        gl.m_Ey = r.Num("m_Ey", "0");
        gl.m_Wx = r.Num("m_Wx", "-200");
        gl.m_Wy = r.Num("m_Wy", "0");

        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                gl.m_spins[row][col] = float(
                    r.Num(CameraKey(row, col), CameraDefault(row, col).c_str()));
    }

    int index = -1;
    CGL_Surveys* pSurvey = gl.FindSurvey(strUWI, &index);
    if (!pSurvey)
        return;

    pSurvey->m_dblScale = r.Num("m_dblScale", "100");
    pSurvey->m_flScaleEW = float(r.Num("m_flScaleEW", "10"));
    pSurvey->m_flScaleNS = float(r.Num("m_flScaleNS", "10"));
    pSurvey->m_bScale = r.Int("m_bScale", 1);
    pSurvey->m_bShowAzimuth = r.Int("m_bShowAzimuth", 1);
    r.Colour("m_nColor", 0, pSurvey->m_dblColor);
    pSurvey->m_flPointSize = r.Num("m_flPointSize", "5");
    pSurvey->m_bShowPrognosis = r.Int("m_bShowPrognosis", 0);
    pSurvey->m_nPointDisplay = r.Int("m_bPointDisplay", 1) != 0 ? 1 : 2;
    pSurvey->m_bTops = r.Int("m_bTops", 1);
    pSurvey->m_dblLogTopEW = r.Num("m_dblLogTopEW", "10");
    pSurvey->m_dblLogTopNS = r.Num("m_dblLogTopNS", "10");
    gl.m_bGridNumbers = r.Int("m_bGridNumbers", 1);
    gl.m_nColEast = r.Int("m_nColEast", 1);
    gl.m_nColWest = r.Int("m_nColWest", 1);
    gl.m_nRowNorth = r.Int("m_nRowNorth", 1);
    gl.m_nRowSouth = r.Int("m_nRowSouth", 1);

    LoadHardBoundary();

    pSurvey->m_bShowHB = r.Int("m_bShowHB", 0);
    gl.m_dblVscale = r.Num("m_dblVscale", "1.");
    gl.m_dblZoneOpacity = r.Num("m_dblZoneOpacity", "1.");
    gl.m_bShowZones = r.Int("m_bShowZones", 0);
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
