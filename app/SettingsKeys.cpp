#include "app/SettingsKeys.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "app/ProfileKeys.h"
#include "data/NumField.h"
#include "platform/WinTypes.h"
#include "platform/profile/PrivateProfile.h"
#include "scene/ExtOpenGl.h"
#include "scene/WellSettings.h"

namespace {

// A scene field from a value and back; a colour key's field is its three
// components.
template <typename T>
void Put(T& field, const SettingValue& value)
{
    field = SettingAs<T>(value);
}

template <typename T>
void Put(T (&rgb)[3], const SettingValue& value)
{
    ColourComponents(SettingAs<COLORREF>(value), rgb);
}

template <typename T>
SettingValue Take(const T& field)
{
    return SettingOf(field);
}

template <typename T>
SettingValue Take(const T (&rgb)[3])
{
    return SettingOf(ColourOfComponents(rgb));
}

template <typename M>
struct MemberOf;

template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
};

// The scene object that holds a member: the engine or the well's survey.
template <auto Member, typename Engine, typename Survey>
auto& Holder(Engine& gl, Survey* pSurvey)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    if constexpr (std::is_same_v<Class, CExtOpenGl>)
        return gl;
    else
        return *pSurvey;
}

template <auto Member>
void SetMember(CExtOpenGl& gl, CGL_Surveys* pSurvey, const SettingValue& value)
{
    Put(Holder<Member>(gl, pSurvey).*Member, value);
}

template <auto Member>
SettingValue GetMember(const CExtOpenGl& gl, const CGL_Surveys* pSurvey)
{
    return Take(Holder<Member>(gl, pSurvey).*Member);
}

// A field of the whole scene that only the primary well's settings set.
template <auto Member>
constexpr SceneField Primary()
{
    static_assert(std::is_same_v<typename MemberOf<decltype(Member)>::Class, CExtOpenGl>);
    return {SceneScope::PrimaryWell, &SetMember<Member>, &GetMember<Member>};
}

// A field that every well's settings set: one of its survey's, or one of
// the whole scene's.
template <auto Member>
constexpr SceneField EachWell()
{
    return {SceneScope::EachWell, &SetMember<Member>, &GetMember<Member>};
}

// The survey shows its stations as points (1) when the flag is set, else
// as the other display (2).
constexpr SceneField kPointDisplay = {
    SceneScope::EachWell,
    [](CExtOpenGl&, CGL_Surveys* pSurvey, const SettingValue& value) {
        pSurvey->m_nPointDisplay = SettingAs<int>(value) != 0 ? 1 : 2;
    },
    [](const CExtOpenGl&, const CGL_Surveys* pSurvey) {
        return SettingOf(pSurvey->m_nPointDisplay == 1 ? 1 : 0);
    },
};

// A key the scene keeps no field for.
constexpr SceneField kNotInScene{};

using F = SettingForm;
using GL = CExtOpenGl;
using Survey = CGL_Surveys;
constexpr bool kAny = false;
constexpr bool kRange = true;

// Where both read a key, the page and the loading read it with the same
// default: a well without saved settings shows on the page what the scene
// uses, and OK without an edit changes nothing. A null default: that reader
// does not read the key. The last column is the scene's field: the loading
// reads exactly the keys that have one, and the Properties command moves
// the page's values there.
const std::vector<SettingKey> kKeys = {
    {"m_bScale", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bScale>()},
    {"m_bShowAzimuth", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bShowAzimuth>()},
    {"m_bShowWireFrame", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bShowWireFrame>()},
    // Carried through by the page; nothing else uses them.
    {"m_bLithNorth", F::Int, kAny, 0, 0, "1", nullptr, kNotInScene},
    {"m_bLithEast", F::Int, kAny, 0, 0, "1", nullptr, kNotInScene},
    {"m_bLithSouth", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene},
    {"m_bLithWest", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene},
    {"m_nLineSizeMinor", F::Int, kRange, 1, 100, "2", "2", Primary<&GL::m_nLineSizeMinor>()},
    {"m_nLineSizeMajor", F::Int, kRange, 1, 100, "3", "3", Primary<&GL::m_nLineSizeMajor>()},
    {"m_nColor", F::Colour, kAny, 0, 0, "0", "0", EachWell<&Survey::m_dblColor>()},
    {"m_nBGColor", F::Colour, kAny, 0, 0, "16777215", "16777215", Primary<&GL::m_fBGColor>()},
    {"m_nTextColor", F::Colour, kAny, 0, 0, "0", "0", Primary<&GL::m_fTextColor>()},
    {"m_nColumnSize", F::Int, kRange, 1, 1000, "20", "20", Primary<&GL::m_nColumnSize>()},
    {"m_flPointSize", F::Num2, kRange, 1, 35, "5", "5", EachWell<&Survey::m_flPointSize>()},
    {"m_dblScale", F::Num2, kRange, 1, 1000, "100", "100", EachWell<&Survey::m_dblScale>()},
    {"m_flScaleEW", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_flScaleEW>()},
    {"m_flScaleNS", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_flScaleNS>()},
    {"m_flLithEW", F::Num2, kAny, 0, 0, "10", "10", Primary<&GL::m_flLithEW>()},
    {"m_flLithNS", F::Num2, kAny, 0, 0, "10", "10", Primary<&GL::m_flLithNS>()},
    {"m_bNorthWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bNorthWall>()},
    {"m_bSouthWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bSouthWall>()},
    {"m_bEastWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bEastWall>()},
    {"m_bWestWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bWestWall>()},
    {"m_bWallCorners", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bWallCorners>()},
    {"m_bShowPrognosis", F::Int, kAny, 0, 0, "0", "0", EachWell<&Survey::m_bShowPrognosis>()},
    {"m_bPointDisplay", F::Int, kAny, 0, 0, "1", "1", kPointDisplay},
    {"m_bShowTextMarkers", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bShowTextMarkers>()},
    {"m_flOpacity", F::Num2, kRange, 0, 1, "0.5", "0.5", Primary<&GL::m_flOpacity>()},
    {"m_strNorthLabel", F::Text, kAny, 0, 0, "N", "N", Primary<&GL::m_strNorthLabel>()},
    {"m_strSouthLabel", F::Text, kAny, 0, 0, "S", "S", Primary<&GL::m_strSouthLabel>()},
    {"m_strEastLabel", F::Text, kAny, 0, 0, "E", "E", Primary<&GL::m_strEastLabel>()},
    {"m_strWestLabel", F::Text, kAny, 0, 0, "W", "W", Primary<&GL::m_strWestLabel>()},
    {"m_Nx", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Nx>()},
    {"m_Ny", F::Num2, kAny, 0, 0, "100", "100", Primary<&GL::m_Ny>()},
    {"m_Sx", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Sx>()},
    {"m_Sy", F::Num2, kAny, 0, 0, "-150", "-150", Primary<&GL::m_Sy>()},
    {"m_Ex", F::Num2, kAny, 0, 0, "100", "100", Primary<&GL::m_Ex>()},
    {"m_Ey", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Ey>()},
    {"m_Wx", F::Num2, kAny, 0, 0, "-200", "-200", Primary<&GL::m_Wx>()},
    {"m_Wy", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Wy>()},
    {"m_bTops", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bTops>()},
    {"m_dblLogTopEW", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_dblLogTopEW>()},
    {"m_dblLogTopNS", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_dblLogTopNS>()},
    {"m_bGridNumbers", F::Int, kAny, 0, 0, "1", "1", EachWell<&GL::m_bGridNumbers>()},
    {"m_nColEast", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nColEast>()},
    {"m_nColWest", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nColWest>()},
    {"m_nRowNorth", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nRowNorth>()},
    {"m_nRowSouth", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nRowSouth>()},
    // Written only: the boundary itself is kept in the well database.
    {"m_dblHBLatDeg", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_dblHBLatMin", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_dblHBLatSec", F::Num6, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_dblHBLongDeg", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_dblHBLongMin", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_dblHBLongSec", F::Num6, kAny, 0, 0, nullptr, nullptr, kNotInScene},
    {"m_bDMS", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene},
    {"m_bShowHB", F::Int, kAny, 0, 0, "0", "0", EachWell<&Survey::m_bShowHB>()},
    // The hard-boundary drawer reads these two itself each time it draws.
    {kHardBoundaryLineSize.pszKey, F::Int, kAny, 0, 0, kHardBoundaryLineSize.pszDefault, nullptr,
     kNotInScene},
    {kHardBoundaryColour.pszKey, F::Colour, kAny, 0, 0, kHardBoundaryColour.pszDefault, nullptr,
     kNotInScene},
    // The view fills the page with these three.
    {"m_dblVscale", F::Num2, kRange, 1, 1000, nullptr, "1.", EachWell<&GL::m_dblVscale>()},
    {"m_dblZoneOpacity", F::Num2, kRange, 0, 1, nullptr, "1.", EachWell<&GL::m_dblZoneOpacity>()},
    {"m_bShowZones", F::Int, kAny, 0, 0, nullptr, "0", EachWell<&GL::m_bShowZones>()},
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

void SceneFromSettings(SceneScope scope,
                       const std::function<SettingValue(const SettingKey&)>& valueOf,
                       CExtOpenGl& gl, CGL_Surveys* pSurvey)
{
    if (scope == SceneScope::EachWell && !pSurvey)
        throw std::logic_error("a well's own settings need its survey");
    for (const SettingKey& key : kKeys)
        if (key.scene.scope == scope)
            key.scene.set(gl, pSurvey, valueOf(key));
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

int SettingsSection::Int(const SettingKey& k) const
{
    const int nDefault = ParseIntText(DefaultOf(k));
    const int n = m_profile.GetProfileInt(m_section, k.pszKey, nDefault);
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, n))
        return nDefault;
    return n;
}

double SettingsSection::Num(const SettingKey& k) const
{
    const char* def = DefaultOf(k);
    // A present but empty value reads as 0.
    const double d = SettingNumber(m_profile.GetProfileString(m_section, k.pszKey, def), def);
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, d))
        return SettingNumber(def, def);
    return d;
}

SettingValue SettingsSection::Read(const SettingKey& k) const
{
    switch (k.form) {
    case SettingForm::Int:
    case SettingForm::Colour:
        return static_cast<long long>(Int(k));
    case SettingForm::Num2:
    case SettingForm::Num6:
        return Num(k);
    case SettingForm::Text:
        break;
    }
    return m_profile.GetProfileString(m_section, k.pszKey, DefaultOf(k));
}

void SettingsSection::Write(const SettingKey& k, const SettingValue& value)
{
    bool bWritten = false;
    switch (k.form) {
    case SettingForm::Int:
    case SettingForm::Colour:
        bWritten = m_profile.WriteProfileInt(m_section, k.pszKey, SettingAs<int>(value));
        break;
    case SettingForm::Num2:
    case SettingForm::Num6: {
        const int nDecimals = k.form == SettingForm::Num6 ? 6 : 2;
        bWritten = m_profile.WriteProfileString(
            m_section, k.pszKey, CNumField(SettingAs<double>(value), nDecimals).m_strText);
        break;
    }
    case SettingForm::Text:
        bWritten = m_profile.WriteProfileString(m_section, k.pszKey, SettingAs<std::string>(value));
        break;
    }
    m_bAllWritten = bWritten && m_bAllWritten;
}
