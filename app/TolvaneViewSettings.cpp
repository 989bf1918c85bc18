// Moving a well's settings section into the scene engine, and the camera
// table back out of it when the view goes.
#include "app/TolvaneView.h"

#include "app/ProfileKeys.h"
#include "app/SettingsKeys.h"
#include "app/TolvaneApp.h"
#include "data/NumField.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/ExtOpenGl.h"

namespace {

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
    const SettingsSection section(strUWI, SettingsReader::Loader);
    const auto stored = [&section](const SettingKey& key) { return section.Read(key); };
    CGL_Surveys* pSurvey = nSurvey < 0 ? gl.FindSurvey(strUWI, nullptr) : gl.GetSurvey(nSurvey);

    if (bGlobal) {
        SceneFromSettings(SceneScope::PrimaryWell, stored, gl, pSurvey);
        // The file keeps the four views' turns, zoom, height and offset; the
        // fly view and the pans start afresh with every well.
        gl.SetDefaultCameras();
        const std::string strSection = WellSection(strUWI);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                gl.m_spins[row][col] = CameraValue(strSection, row, col);
    }
    if (!pSurvey)
        return;
    // The survey's own keys, and the grid counts, vertical scaling and zones
    // of the whole scene: the well loaded last gives them.
    SceneFromSettings(SceneScope::EachWell, stored, gl, pSurvey);
    LoadHardBoundary();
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
