// The keys of a well's display settings ("Tolvane-" + UWI in the settings
// file), each written once: its value form, the range the Display Settings
// page accepts, the default with which the page reads it, the one with
// which the view's settings loading reads it, the scene's field that holds
// it, and the page's field with the control that edits it. The page (its
// reading, writing and data exchange), the loading, the range check and the
// Properties command's transfer between the page and the scene all work
// from this table. (The camera keys "m_spins[r][c]" are a family of their
// own: ProfileKeys.h.)
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class CExtOpenGl;
class CGL_Surveys;
class CPropPageGrid;
class CWinAppProfile;

enum class SettingForm {
    Int,      // an integer (flags, counts, line widths)
    Colour,   // an integer holding a Windows RGB value
    Num2,     // a number written with two decimals
    Num6,     // a number written with six decimals
    Text,
};

// A key's value on its way between the settings file, the Display Settings
// page and the scene: integer and colour keys as whole numbers, number keys
// as doubles, texts as texts.
using SettingValue = std::variant<long long, double, std::string>;

// A value as a field of the page or of the scene holds it: numbers convert
// as the C++ casts convert them; a text is only ever a text.
template <typename T>
T SettingAs(const SettingValue& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* p = std::get_if<std::string>(&value))
            return *p;
    } else {
        if (const long long* p = std::get_if<long long>(&value))
            return static_cast<T>(*p);
        if (const double* p = std::get_if<double>(&value))
            return static_cast<T>(*p);
    }
    throw std::logic_error("a settings value of the wrong kind");
}

// A field's value: whole numbers (colours among them) as long long,
// floating numbers as double.
template <typename T>
SettingValue SettingOf(const T& field)
{
    if constexpr (std::is_same_v<T, std::string>)
        return field;
    else if constexpr (std::is_integral_v<T>)
        return static_cast<long long>(field);
    else
        return static_cast<double>(field);
}

// Which wells' settings a scene field follows.
enum class SceneScope {
    None,          // the scene keeps nothing of the key
    PrimaryWell,   // the whole scene's, from the primary well's section only
    EachWell,      // from the section of whichever well is loaded or edited:
                   // its survey's own, and the grid counts, vertical scaling
                   // and zones of the whole scene
};

// Where the scene keeps a key's value: put there from a value, and read
// back. pSurvey is the well's survey; fields of the engine do not use it.
struct SceneField {
    SceneScope scope = SceneScope::None;
    void (*set)(CExtOpenGl& gl, CGL_Surveys* pSurvey, const SettingValue& value) = nullptr;
    SettingValue (*get)(const CExtOpenGl& gl, const CGL_Surveys* pSurvey) = nullptr;
};

// How the Display Settings page shows a field.
enum class PageControl {
    None,    // by no control: carried through, or set by a colour button
    Edit,    // an edit; a ranged key's range is checked as the page takes it
    Check,   // a check box (an int field)
};

// The Display Settings page's field that holds a key, and its control.
struct PageField {
    std::variant<int CPropPageGrid::*, unsigned CPropPageGrid::*, float CPropPageGrid::*,
                 double CPropPageGrid::*, std::string CPropPageGrid::*>
        member;
    PageControl control = PageControl::None;
    int nControlID = 0;
};

struct SettingKey {
    const char* pszKey;
    SettingForm form;
    bool bRanged;          // the page accepts only [dMin, dMax]
    double dMin;
    double dMax;
    const char* pszPageDefault;     // null: the page does not read the key
    const char* pszLoaderDefault;   // null: the settings loading does not read it
    SceneField scene;               // the keys the loading reads, and only they
    PageField page;                 // every key: the page writes them all
};

// Every key, in the order in which the Display Settings page writes them.
const std::vector<SettingKey>& SettingKeys();

// The entry of a key (letter case as in the table); std::logic_error for a
// key that is not in the table, so that a misspelt key cannot go unnoticed.
const SettingKey& SettingKeyOf(std::string_view key);

// Whether a value may be taken for the key: a finite number, within the
// key's range where it has one.
bool SettingAccepts(const SettingKey& key, double dValue);

// A number as the settings file holds it: a present but empty value reads
// as 0, a value that is no number (or no finite one) as the default text.
double SettingNumber(const std::string& strStored, const std::string& strDefault);

// The keys of one scope into the scene, in the table's order, each with
// the value valueOf gives for it (the settings file's or the page's).
// EachWell needs the well's survey.
void SceneFromSettings(SceneScope scope,
                       const std::function<SettingValue(const SettingKey&)>& valueOf,
                       CExtOpenGl& gl, CGL_Surveys* pSurvey);

// Who reads a section: the page takes what is stored (its own range check
// then speaks up about a hand-edited value); the settings loading takes a
// stored value only when the key accepts it, its default otherwise.
enum class SettingsReader { Page, Loader };

// One well's section of the current profile, read and written in the
// forms of the table.
class SettingsSection {
public:
    SettingsSection(const std::string& strUWI, SettingsReader reader);

    // The key's value in its form, with this reader's default.
    SettingValue Read(const SettingKey& key) const;
    // Writes in the key's form; a refused write is remembered.
    void Write(const SettingKey& key, const SettingValue& value);
    bool AllWritten() const { return m_bAllWritten; }

private:
    const char* DefaultOf(const SettingKey& key) const;
    int Int(const SettingKey& key) const;
    double Num(const SettingKey& key) const;

    CWinAppProfile& m_profile;
    std::string m_section;
    SettingsReader m_reader;
    bool m_bAllWritten = true;
};
