// The well's section of the settings file ("Tolvane-" + UWI), and the keys
// the scene reads there itself: the hard-boundary line's width and colour,
// read each time the boundary is drawn so that a saved change shows at the
// next paint. The application's table of settings keys (app/SettingsKeys)
// lists these keys with the same names and defaults.
#pragma once

#include <cstdlib>
#include <string>

constexpr const char* kSectionWellPrefix = "Tolvane-";

inline std::string WellSection(const std::string& strUWI)
{
    return kSectionWellPrefix + strUWI;
}

struct WellIntSetting {
    const char* pszKey;
    const char* pszDefault;   // as the settings file would hold it

    int Default() const { return std::atoi(pszDefault); }
};

constexpr WellIntSetting kHardBoundaryLineSize{"m_nHBLineSize", "2"};
constexpr WellIntSetting kHardBoundaryColour{"m_nHBColor", "0"};
