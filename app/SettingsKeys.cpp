#include "app/SettingsKeys.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "app/ProfileKeys.h"
#include "data/NumField.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/WellSettings.h"

namespace {

using F = SettingForm;
constexpr bool kAny = false;
constexpr bool kRange = true;

// Where both read a key, the page and the loading read it with the same
// default: a well without saved settings shows on the page what the scene
// uses, and OK without an edit changes nothing. A null default: that reader
// does not read the key.
const std::vector<SettingKey> kKeys = {
    {"m_bScale", F::Int, kAny, 0, 0, "1", "1"},
    {"m_bShowAzimuth", F::Int, kAny, 0, 0, "1", "1"},
    {"m_bShowWireFrame", F::Int, kAny, 0, 0, "0", "0"},
    // Carried through by the page; nothing else uses them.
    {"m_bLithNorth", F::Int, kAny, 0, 0, "1", nullptr},
    {"m_bLithEast", F::Int, kAny, 0, 0, "1", nullptr},
    {"m_bLithSouth", F::Int, kAny, 0, 0, "0", nullptr},
    {"m_bLithWest", F::Int, kAny, 0, 0, "0", nullptr},
    {"m_nLineSizeMinor", F::Int, kRange, 1, 100, "2", "2"},
    {"m_nLineSizeMajor", F::Int, kRange, 1, 100, "3", "3"},
    {"m_nColor", F::Colour, kAny, 0, 0, "0", "0"},
    {"m_nBGColor", F::Colour, kAny, 0, 0, "16777215", "16777215"},
    {"m_nTextColor", F::Colour, kAny, 0, 0, "0", "0"},
    {"m_nColumnSize", F::Int, kRange, 1, 1000, "20", "20"},
    {"m_flPointSize", F::Num2, kRange, 1, 35, "5", "5"},
    {"m_dblScale", F::Num2, kRange, 1, 1000, "100", "100"},
    {"m_flScaleEW", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_flScaleNS", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_flLithEW", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_flLithNS", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_bNorthWall", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bSouthWall", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bEastWall", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bWestWall", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bWallCorners", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bShowPrognosis", F::Int, kAny, 0, 0, "0", "0"},
    {"m_bPointDisplay", F::Int, kAny, 0, 0, "1", "1"},
    {"m_bShowTextMarkers", F::Int, kAny, 0, 0, "0", "0"},
    {"m_flOpacity", F::Num2, kRange, 0, 1, "0.5", "0.5"},
    {"m_strNorthLabel", F::Text, kAny, 0, 0, "N", "N"},
    {"m_strSouthLabel", F::Text, kAny, 0, 0, "S", "S"},
    {"m_strEastLabel", F::Text, kAny, 0, 0, "E", "E"},
    {"m_strWestLabel", F::Text, kAny, 0, 0, "W", "W"},
    {"m_Nx", F::Num2, kAny, 0, 0, "0", "0"},
    {"m_Ny", F::Num2, kAny, 0, 0, "100", "100"},
    {"m_Sx", F::Num2, kAny, 0, 0, "0", "0"},
    {"m_Sy", F::Num2, kAny, 0, 0, "-150", "-150"},
    {"m_Ex", F::Num2, kAny, 0, 0, "100", "100"},
    {"m_Ey", F::Num2, kAny, 0, 0, "0", "0"},
    {"m_Wx", F::Num2, kAny, 0, 0, "-200", "-200"},
    {"m_Wy", F::Num2, kAny, 0, 0, "0", "0"},
    {"m_bTops", F::Int, kAny, 0, 0, "1", "1"},
    {"m_dblLogTopEW", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_dblLogTopNS", F::Num2, kAny, 0, 0, "10", "10"},
    {"m_bGridNumbers", F::Int, kAny, 0, 0, "1", "1"},
    {"m_nColEast", F::Int, kRange, 0, 3, "1", "1"},
    {"m_nColWest", F::Int, kRange, 0, 3, "1", "1"},
    {"m_nRowNorth", F::Int, kRange, 0, 3, "1", "1"},
    {"m_nRowSouth", F::Int, kRange, 0, 3, "1", "1"},
    // Written only: the boundary itself is kept in the well database.
    {"m_dblHBLatDeg", F::Num2, kAny, 0, 0, nullptr, nullptr},
    {"m_dblHBLatMin", F::Num2, kAny, 0, 0, nullptr, nullptr},
    {"m_dblHBLatSec", F::Num6, kAny, 0, 0, nullptr, nullptr},
    {"m_dblHBLongDeg", F::Num2, kAny, 0, 0, nullptr, nullptr},
    {"m_dblHBLongMin", F::Num2, kAny, 0, 0, nullptr, nullptr},
    {"m_dblHBLongSec", F::Num6, kAny, 0, 0, nullptr, nullptr},
    {"m_bDMS", F::Int, kAny, 0, 0, "0", nullptr},
    {"m_bShowHB", F::Int, kAny, 0, 0, "0", "0"},
    // The hard-boundary drawer reads these two itself each time it draws.
    {kHardBoundaryLineSize.pszKey, F::Int, kAny, 0, 0, kHardBoundaryLineSize.pszDefault, nullptr},
    {kHardBoundaryColour.pszKey, F::Colour, kAny, 0, 0, kHardBoundaryColour.pszDefault, nullptr},
    // The view fills the page with these three.
    {"m_dblVscale", F::Num2, kRange, 1, 1000, nullptr, "1."},
    {"m_dblZoneOpacity", F::Num2, kRange, 0, 1, nullptr, "1."},
    {"m_bShowZones", F::Int, kAny, 0, 0, nullptr, "0"},
};

int ParseIntText(const char* text)
{
    return std::atoi(text);
}

}  // namespace

double SettingNumber(const std::string& strStored, const std::string& strDefault)
{
    CNumField field;
    field.SetText(strDefault);   // what a text that is no number leaves
    field.SetText(strStored);
    return field.GetValue(0);
}

const std::vector<SettingKey>& SettingKeys()
{
    return kKeys;
}

const SettingKey& SettingKeyOf(std::string_view key)
{
    for (const SettingKey& k : kKeys)
        if (key == k.pszKey)
            return k;
    throw std::logic_error("not a settings key: " + std::string(key));
}

bool SettingAccepts(const SettingKey& key, double dValue)
{
    if (!std::isfinite(dValue))
        return false;
    return !key.bRanged || (dValue >= key.dMin && dValue <= key.dMax);
}

SettingsSection::SettingsSection(const std::string& strUWI, SettingsReader reader)
    : m_profile(AfxGetProfile()), m_section(WellSection(strUWI)), m_reader(reader)
{
}

const char* SettingsSection::DefaultOf(const SettingKey& key) const
{
    const char* def = m_reader == SettingsReader::Page ? key.pszPageDefault : key.pszLoaderDefault;
    if (!def)
        throw std::logic_error(std::string("this reader does not read ") + key.pszKey);
    return def;
}

int SettingsSection::Int(const char* key) const
{
    const SettingKey& k = SettingKeyOf(key);
    const int nDefault = ParseIntText(DefaultOf(k));
    const int n = m_profile.GetProfileInt(m_section, k.pszKey, nDefault);
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, n))
        return nDefault;
    return n;
}

double SettingsSection::Num(const char* key) const
{
    const SettingKey& k = SettingKeyOf(key);
    const char* def = DefaultOf(k);
    // A present but empty value reads as 0.
    const double d = SettingNumber(m_profile.GetProfileString(m_section, k.pszKey, def), def);
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, d))
        return SettingNumber(def, def);
    return d;
}

std::string SettingsSection::Text(const char* key) const
{
    const SettingKey& k = SettingKeyOf(key);
    return m_profile.GetProfileString(m_section, k.pszKey, DefaultOf(k));
}

void SettingsSection::WriteInt(const char* key, long long value)
{
    const SettingKey& k = SettingKeyOf(key);
    m_bAllWritten =
        m_profile.WriteProfileInt(m_section, k.pszKey, static_cast<int>(value)) && m_bAllWritten;
}

void SettingsSection::WriteNum(const char* key, double value)
{
    const SettingKey& k = SettingKeyOf(key);
    const int nDecimals = k.form == SettingForm::Num6 ? 6 : 2;
    m_bAllWritten =
        m_profile.WriteProfileString(m_section, k.pszKey, CNumField(value, nDecimals).m_strText) &&
        m_bAllWritten;
}

void SettingsSection::WriteText(const char* key, const std::string& value)
{
    const SettingKey& k = SettingKeyOf(key);
    m_bAllWritten = m_profile.WriteProfileString(m_section, k.pszKey, value) && m_bAllWritten;
}
