/*
 * Builds one table of display-settings keys and the functions that read, check and write those
 * keys and carry them into the scene. Each entry's scene field is a pair of plain function
 * pointers, made from a member pointer by templates. These templates route the member to the
 * engine or to the well's survey and convert through SettingValue, splitting colours into three
 * components. SettingsSection reads a key from one well's profile section with its reader's
 * default, and only the loader swaps a value the key does not accept for that default.
 * SceneFromSettings then pushes the values of one scope's keys into the scene in table order, and
 * writes go back in each key's form, with any failed write remembered for AllWritten.
 */
#include "app/SettingsKeys.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "app/ProfileKeys.h"
#include "app/PropPageGrid.h"
#include "data/NumField.h"
#include "platform/WinTypes.h"
#include "platform/profile/PrivateProfile.h"
#include "res/DialogsProperties.h"
#include "scene/ExtOpenGl.h"
#include "scene/WellSettings.h"

namespace {

// A scene field from a value and back; a colour key's field is its three
// components.
template <typename T>
void Put(T& field, const SettingValue& value)
{
    // Converts through SettingAs, so a double put into an int field truncates as static_cast does,
    // and a text put into a number field throws std::logic_error.
    field = SettingAs<T>(value);
}

// For any three-element array field this overload wins over the plain one as the more specialised
// template: the value is read as one COLORREF and split into the array by ColourComponents.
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

// The reverse of the array Put: the three components are joined back by ColourOfComponents, and
// SettingOf then wraps the result.
template <typename T>
SettingValue Take(const T (&rgb)[3])
{
    return SettingOf(ColourOfComponents(rgb));
}

template <typename M>
struct MemberOf;

// Matches any data-member pointer type T C::*, and Class is C, which Holder and Primary use to
// tell engine fields from survey fields at compile time.
template <typename C, typename T>
struct MemberOf<T C::*> {
    using Class = C;
};

// The scene object that holds a member: the engine or the well's survey.
template <auto Member, typename Engine, typename Survey>
auto& Holder(Engine& gl, Survey* pSurvey)
{
    using Class = typename MemberOf<decltype(Member)>::Class;
    // Decided at compile time from the member's class, so an engine member never dereferences
    // pSurvey and works with a null survey, while any other class dereferences it.
    if constexpr (std::is_same_v<Class, CExtOpenGl>)
        return gl;
    else
        return *pSurvey;
}

template <auto Member>
void SetMember(CExtOpenGl& gl, CGL_Surveys* pSurvey, const SettingValue& value)
{
    // Member is a template argument, so each key gets its own instantiation, whose address fits
    // SceneField's plain function pointers.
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
    // A primary-well key naming a survey member fails to compile, so PrimaryWell fields never
    // touch pSurvey.
    static_assert(std::is_same_v<typename MemberOf<decltype(Member)>::Class, CExtOpenGl>);
    return {SceneScope::PrimaryWell, &SetMember<Member>, &GetMember<Member>};
}

// A field that every well's settings set: one of its survey's, or one of
// the whole scene's.
template <auto Member>
constexpr SceneField EachWell()
{
    // Takes engine and survey members alike; for an engine member pSurvey goes unused, yet
    // SceneFromSettings still demands a survey for this scope.
    return {SceneScope::EachWell, &SetMember<Member>, &GetMember<Member>};
}

// The survey shows its stations as points (1) when the flag is set, else
// as the other display (2).
constexpr SceneField kPointDisplay = {
    SceneScope::EachWell,
    [](CExtOpenGl&, CGL_Surveys* pSurvey, const SettingValue& value) {
        // Any nonzero flag gives 1 and zero gives 2: a stored 5 sets 1, and the getter then reads
        // it back as 1, not 5.
        pSurvey->m_nPointDisplay = SettingAs<int>(value) != 0 ? 1 : 2;
    },
    [](const CExtOpenGl&, const CGL_Surveys* pSurvey) {
        // Any display value other than 1, not only 2, reads back as a cleared flag.
        return SettingOf(pSurvey->m_nPointDisplay == 1 ? 1 : 0);
    },
};

// A key the scene keeps no field for.
constexpr SceneField kNotInScene{};

// The page's field of a key, and the control that shows it there.
using Page = CPropPageGrid;

template <typename T>
PageField Edit(T Page::*member, int nControlID)
{
    return {member, PageControl::Edit, nControlID};
}

// Takes only int members, so a check box cannot be bound to an unsigned, float, double or text
// field.
PageField Check(int Page::*member, int nControlID)
{
    return {member, PageControl::Check, nControlID};
}

template <typename T>
PageField NoControl(T Page::*member)
{
    // Control ID 0 goes with PageControl::None; the page still carries the field.
    return {member, PageControl::None, 0};
}

using F = SettingForm;
using GL = CExtOpenGl;
using Survey = CGL_Surveys;
// An entry's bRanged flag: with kAny, SettingAccepts ignores the entry's dMin and dMax (written 0,
// 0) and checks only that a number is finite.
constexpr bool kAny = false;
// With kRange both bounds count and are inclusive: 0 and 3 for the grid counts accept 3 but refuse
// 4.
constexpr bool kRange = true;

// Where both read a key, the page and the loading read it with the same
// default: a well without saved settings shows on the page what the scene
// uses, and OK without an edit changes nothing. A null default: that reader
// does not read the key. Then the scene's field: the loading reads exactly
// the keys that have one, and the Properties command moves the page's
// values there. Last the page's field, named as the key is, with its
// control: the page exchanges the field with it (checking the key's range)
// in the order in which the page declares its fields.
const std::vector<SettingKey> kKeys = {
    {"m_bScale", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bScale>(),
     Check(&Page::m_bScale, IDC_SHOW_SCALE)},
    {"m_bShowAzimuth", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bShowAzimuth>(),
     Check(&Page::m_bShowAzimuth, IDC_SHOW_AZIMUTH)},
    {"m_bShowWireFrame", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bShowWireFrame>(),
     Check(&Page::m_bShowWireFrame, IDC_SHOW_WIREFRAME)},
    // Carried through by the page; nothing else uses them.
    {"m_bLithNorth", F::Int, kAny, 0, 0, "1", nullptr, kNotInScene,
     NoControl(&Page::m_bLithNorth)},
    {"m_bLithEast", F::Int, kAny, 0, 0, "1", nullptr, kNotInScene,
     NoControl(&Page::m_bLithEast)},
    {"m_bLithSouth", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene,
     NoControl(&Page::m_bLithSouth)},
    {"m_bLithWest", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene,
     NoControl(&Page::m_bLithWest)},
    {"m_nLineSizeMinor", F::Int, kRange, 1, 100, "2", "2", Primary<&GL::m_nLineSizeMinor>(),
     Edit(&Page::m_nLineSizeMinor, IDC_LINE_SIZE_MINOR)},
    {"m_nLineSizeMajor", F::Int, kRange, 1, 100, "3", "3", Primary<&GL::m_nLineSizeMajor>(),
     Edit(&Page::m_nLineSizeMajor, IDC_LINE_SIZE_MAJOR)},
    {"m_nColor", F::Colour, kAny, 0, 0, "0", "0", EachWell<&Survey::m_dblColor>(),
     NoControl(&Page::m_nColor)},
    {"m_nBGColor", F::Colour, kAny, 0, 0, "16777215", "16777215", Primary<&GL::m_fBGColor>(),
     NoControl(&Page::m_nBGColor)},
    {"m_nTextColor", F::Colour, kAny, 0, 0, "0", "0", Primary<&GL::m_fTextColor>(),
     NoControl(&Page::m_nTextColor)},
    {"m_nColumnSize", F::Int, kRange, 1, 1000, "20", "20", Primary<&GL::m_nColumnSize>(),
     Edit(&Page::m_nColumnSize, IDC_COLUMN_SIZE)},
    {"m_flPointSize", F::Num2, kRange, 1, 35, "5", "5", EachWell<&Survey::m_flPointSize>(),
     Edit(&Page::m_flPointSize, IDC_POINT_SIZE)},
    {"m_dblScale", F::Num2, kRange, 1, 1000, "100", "100", EachWell<&Survey::m_dblScale>(),
     Edit(&Page::m_dblScale, IDC_SCALE_INCREMENT)},
    {"m_flScaleEW", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_flScaleEW>(),
     Edit(&Page::m_flScaleEW, IDC_SCALE_EW)},
    {"m_flScaleNS", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_flScaleNS>(),
     Edit(&Page::m_flScaleNS, IDC_SCALE_NS)},
    {"m_flLithEW", F::Num2, kAny, 0, 0, "10", "10", Primary<&GL::m_flLithEW>(),
     Edit(&Page::m_flLithEW, IDC_LITH_EW)},
    {"m_flLithNS", F::Num2, kAny, 0, 0, "10", "10", Primary<&GL::m_flLithNS>(),
     Edit(&Page::m_flLithNS, IDC_LITH_NS)},
    {"m_bNorthWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bNorthWall>(),
     Check(&Page::m_bNorthWall, IDC_NORTH_WALL)},
    {"m_bSouthWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bSouthWall>(),
     Check(&Page::m_bSouthWall, IDC_SOUTH_WALL)},
    {"m_bEastWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bEastWall>(),
     Check(&Page::m_bEastWall, IDC_EAST_WALL)},
    {"m_bWestWall", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bWestWall>(),
     Check(&Page::m_bWestWall, IDC_WEST_WALL)},
    {"m_bWallCorners", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bWallCorners>(),
     Check(&Page::m_bWallCorners, IDC_WALL_CORNERS)},
    {"m_bShowPrognosis", F::Int, kAny, 0, 0, "0", "0", EachWell<&Survey::m_bShowPrognosis>(),
     Check(&Page::m_bShowPrognosis, IDC_SHOW_PROGNOSIS)},
    {"m_bPointDisplay", F::Int, kAny, 0, 0, "1", "1", kPointDisplay,
     Check(&Page::m_bPointDisplay, IDC_POINT_DISPLAY)},
    {"m_bShowTextMarkers", F::Int, kAny, 0, 0, "0", "0", Primary<&GL::m_bShowTextMarkers>(),
     Check(&Page::m_bShowTextMarkers, IDC_SHOW_TEXT_MARKERS)},
    {"m_flOpacity", F::Num2, kRange, 0, 1, "0.5", "0.5", Primary<&GL::m_flOpacity>(),
     Edit(&Page::m_flOpacity, IDC_LITH_OPACITY)},
    {"m_strNorthLabel", F::Text, kAny, 0, 0, "N", "N", Primary<&GL::m_strNorthLabel>(),
     Edit(&Page::m_strNorthLabel, IDC_NORTH_LABEL)},
    {"m_strSouthLabel", F::Text, kAny, 0, 0, "S", "S", Primary<&GL::m_strSouthLabel>(),
     Edit(&Page::m_strSouthLabel, IDC_SOUTH_LABEL)},
    {"m_strEastLabel", F::Text, kAny, 0, 0, "E", "E", Primary<&GL::m_strEastLabel>(),
     Edit(&Page::m_strEastLabel, IDC_EAST_LABEL)},
    {"m_strWestLabel", F::Text, kAny, 0, 0, "W", "W", Primary<&GL::m_strWestLabel>(),
     Edit(&Page::m_strWestLabel, IDC_WEST_LABEL)},
    {"m_Nx", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Nx>(),
     Edit(&Page::m_Nx, IDC_NX)},
    {"m_Ny", F::Num2, kAny, 0, 0, "100", "100", Primary<&GL::m_Ny>(),
     Edit(&Page::m_Ny, IDC_NY)},
    {"m_Sx", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Sx>(),
     Edit(&Page::m_Sx, IDC_SX)},
    {"m_Sy", F::Num2, kAny, 0, 0, "-150", "-150", Primary<&GL::m_Sy>(),
     Edit(&Page::m_Sy, IDC_SY)},
    {"m_Ex", F::Num2, kAny, 0, 0, "100", "100", Primary<&GL::m_Ex>(),
     Edit(&Page::m_Ex, IDC_EX)},
    {"m_Ey", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Ey>(),
     Edit(&Page::m_Ey, IDC_EY)},
    {"m_Wx", F::Num2, kAny, 0, 0, "-200", "-200", Primary<&GL::m_Wx>(),
     Edit(&Page::m_Wx, IDC_WX)},
    {"m_Wy", F::Num2, kAny, 0, 0, "0", "0", Primary<&GL::m_Wy>(),
     Edit(&Page::m_Wy, IDC_WY)},
    {"m_bTops", F::Int, kAny, 0, 0, "1", "1", EachWell<&Survey::m_bTops>(),
     Check(&Page::m_bTops, IDC_SHOW_TOPS)},
    {"m_dblLogTopEW", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_dblLogTopEW>(),
     Edit(&Page::m_dblLogTopEW, IDC_LOG_TOP_EW)},
    {"m_dblLogTopNS", F::Num2, kAny, 0, 0, "10", "10", EachWell<&Survey::m_dblLogTopNS>(),
     Edit(&Page::m_dblLogTopNS, IDC_LOG_TOP_NS)},
    {"m_bGridNumbers", F::Int, kAny, 0, 0, "1", "1", EachWell<&GL::m_bGridNumbers>(),
     Check(&Page::m_bGridNumbers, IDC_GRID_NUMBERS)},
    {"m_nColEast", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nColEast>(),
     Edit(&Page::m_nColEast, IDC_COL_EAST)},
    {"m_nColWest", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nColWest>(),
     Edit(&Page::m_nColWest, IDC_COL_WEST)},
    {"m_nRowNorth", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nRowNorth>(),
     Edit(&Page::m_nRowNorth, IDC_ROW_NORTH)},
    {"m_nRowSouth", F::Int, kRange, 0, 3, "1", "1", EachWell<&GL::m_nRowSouth>(),
     Edit(&Page::m_nRowSouth, IDC_ROW_SOUTH)},
    // Written only: the boundary itself is kept in the well database.
    {"m_dblHBLatDeg", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLatDeg, IDC_HB_LAT_DEG)},
    {"m_dblHBLatMin", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLatMin, IDC_HB_LAT_MIN)},
    {"m_dblHBLatSec", F::Num6, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLatSec, IDC_HB_LAT_SEC)},
    {"m_dblHBLongDeg", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLongDeg, IDC_HB_LONG_DEG)},
    {"m_dblHBLongMin", F::Num2, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLongMin, IDC_HB_LONG_MIN)},
    {"m_dblHBLongSec", F::Num6, kAny, 0, 0, nullptr, nullptr, kNotInScene,
     Edit(&Page::m_dblHBLongSec, IDC_HB_LONG_SEC)},
    {"m_bDMS", F::Int, kAny, 0, 0, "0", nullptr, kNotInScene,
     Check(&Page::m_bDMS, IDC_HB_DMS)},
    {"m_bShowHB", F::Int, kAny, 0, 0, "0", "0", EachWell<&Survey::m_bShowHB>(),
     Check(&Page::m_bShowHB, IDC_SHOW_HB)},
    // The hard-boundary drawer reads these two itself each time it draws.
    {kHardBoundaryLineSize.pszKey, F::Int, kAny, 0, 0, kHardBoundaryLineSize.pszDefault, nullptr,
     kNotInScene, Edit(&Page::m_nHBLineSize, IDC_HB_LINE_SIZE)},
    {kHardBoundaryColour.pszKey, F::Colour, kAny, 0, 0, kHardBoundaryColour.pszDefault, nullptr,
     kNotInScene, NoControl(&Page::m_nHBColor)},
    // The view fills the page with these three.
    {"m_dblVscale", F::Num2, kRange, 1, 1000, nullptr, "1.", EachWell<&GL::m_dblVscale>(),
     Edit(&Page::m_dblVscale, IDC_VSCALE)},
    {"m_dblZoneOpacity", F::Num2, kRange, 0, 1, nullptr, "1.", EachWell<&GL::m_dblZoneOpacity>(),
     Edit(&Page::m_dblZoneOpacity, IDC_ZONE_OPACITY)},
    {"m_bShowZones", F::Int, kAny, 0, 0, nullptr, "0", EachWell<&GL::m_bShowZones>(),
     Check(&Page::m_bShowZones, IDC_SHOW_ZONES)},
};

int ParseIntText(const char* text)
{
    // Parses the table's default texts; std::atoi reads leading digits and gives 0 for a text with
    // none, e.g. "16777215" gives 16777215.
    return std::atoi(text);
}

}  // namespace

double SettingNumber(const std::string& strStored, const std::string& strDefault)
{
    CNumField field;
    field.SetText(strDefault);   // what a text that is no number leaves
    // Set after the default, so a stored text that parses replaces the default's value and one
    // that does not leaves it; the loader's fallback passes the default as both arguments to get
    // the default's own value.
    field.SetText(strStored);
    return field.GetValue(0);
}

const std::vector<SettingKey>& SettingKeys()
{
    return kKeys;
}

const SettingKey& SettingKeyOf(std::string_view key)
{
    // A linear, case-sensitive search comparing the full text, returning the first entry whose
    // name matches.
    for (const SettingKey& k : kKeys)
        if (key == k.pszKey)
            return k;
    // The message carries the asked-for key, so a misspelt lookup shows what was asked.
    throw std::logic_error("not a settings key: " + std::string(key));
}

bool SettingAccepts(const SettingKey& key, double dValue)
{
    // Runs first, so NaN and infinities are refused even by unranged keys, for which the range
    // test below never runs.
    if (!std::isfinite(dValue))
        return false;
    // Inclusive bounds: m_flOpacity's [0, 1] accepts 0, 0.5 and 1 and refuses 1.01.
    return !key.bRanged || (dValue >= key.dMin && dValue <= key.dMax);
}

void SceneFromSettings(SceneScope scope,
                       const std::function<SettingValue(const SettingKey&)>& valueOf,
                       CExtOpenGl& gl, CGL_Surveys* pSurvey)
{
    // Checked before any key is set, so a missing survey leaves the scene untouched rather than
    // partly updated.
    if (scope == SceneScope::EachWell && !pSurvey)
        throw std::logic_error("a well's own settings need its survey");
    // Only keys of the asked scope reach valueOf, so scope-None keys are never asked; every key
    // with a scene field has a loader default, so a valueOf backed by a Loader section never hits
    // DefaultOf's throw.
    for (const SettingKey& key : kKeys)
        if (key.scene.scope == scope)
            key.scene.set(gl, pSurvey, valueOf(key));
}

// Holds the application profile by reference and works out the section name once from the UWI.
SettingsSection::SettingsSection(const std::string& strUWI, SettingsReader reader)
    : m_profile(AfxGetProfile()), m_section(WellSection(strUWI)), m_reader(reader)
{
}

const char* SettingsSection::DefaultOf(const SettingKey& key) const
{
    // The two defaults differ mainly in which are null: m_dblVscale has only a loader default and
    // m_bDMS only a page one.
    const char* def = m_reader == SettingsReader::Page ? key.pszPageDefault : key.pszLoaderDefault;
    // Reading a key this reader has no default for is a programming error, reported before the
    // profile is touched.
    if (!def)
        throw std::logic_error(std::string("this reader does not read ") + key.pszKey);
    return def;
}

int SettingsSection::Int(const SettingKey& k) const
{
    // For a missing key GetProfileInt returns this parsed default, e.g. 20 for m_nColumnSize.
    const int nDefault = ParseIntText(DefaultOf(k));
    const int n = m_profile.GetProfileInt(m_section, k.pszKey, nDefault);
    // Only the loader swaps an unaccepted value for the default: m_nColEast stored as 7 loads as
    // 1, while the page gets 7 and its own range check reports it. An int is always finite, so
    // unranged int and colour keys always keep what is stored.
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, n))
        return nDefault;
    return n;
}

double SettingsSection::Num(const SettingKey& k) const
{
    const char* def = DefaultOf(k);
    // A present but empty value reads as 0.
    const double d = SettingNumber(m_profile.GetProfileString(m_section, k.pszKey, def), def);
    // The loader falls back to the default's own value: m_flOpacity stored as 2.5 loads as 0.5.
    if (m_reader == SettingsReader::Loader && !SettingAccepts(k, d))
        return SettingNumber(def, def);
    return d;
}

SettingValue SettingsSection::Read(const SettingKey& k) const
{
    switch (k.form) {
    case SettingForm::Int:
    case SettingForm::Colour:
        // Colours share the integer path and have no range, so both readers take them as stored;
        // the cast to long long selects the variant's integer alternative.
        return static_cast<long long>(Int(k));
    case SettingForm::Num2:
    case SettingForm::Num6:
        return Num(k);
    case SettingForm::Text:
        // Text leaves the switch for the plain string read below, with no acceptance check for
        // either reader.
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
        // SettingAs<int> casts, so a double value is truncated toward zero: 2.7 is written as 2.
        bWritten = m_profile.WriteProfileInt(m_section, k.pszKey, SettingAs<int>(value));
        break;
    case SettingForm::Num2:
    case SettingForm::Num6: {
        // The form fixes the written precision: the same double gets six decimals for Num6 and two
        // for Num2.
        const int nDecimals = k.form == SettingForm::Num6 ? 6 : 2;
        bWritten = m_profile.WriteProfileString(
            m_section, k.pszKey, CNumField(SettingAs<double>(value), nDecimals).m_strText);
        break;
    }
    case SettingForm::Text:
        bWritten = m_profile.WriteProfileString(m_section, k.pszKey, SettingAs<std::string>(value));
        break;
    }
    // The write has already run, so it always happens; once one write fails, AllWritten stays
    // false for the section's life even if later writes succeed. A value of the wrong kind makes
    // SettingAs throw before any write and leaves the flag as it was.
    m_bAllWritten = bWritten && m_bAllWritten;
}
