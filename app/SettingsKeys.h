// The keys of a well's display settings ("Tolvane-" + UWI in the settings
// file), each written once: its value form, the range the Display Settings
// page accepts, the default with which the page reads it and the one with
// which the view's settings loading reads it. The page, the loading and the
// range check all work from this table. (The camera keys "m_spins[r][c]"
// are a family of their own: ProfileKeys.h.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CWinAppProfile;

enum class SettingForm {
    Int,      // an integer (flags, counts, line widths)
    Colour,   // an integer holding a Windows RGB value
    Num2,     // a number written with two decimals
    Num6,     // a number written with six decimals
    Text,
};

struct SettingKey {
    const char* pszKey;
    SettingForm form;
    bool bRanged;          // the page accepts only [dMin, dMax]
    double dMin;
    double dMax;
    const char* pszPageDefault;     // null: the page does not read the key
    const char* pszLoaderDefault;   // null: the settings loading does not read it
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

// Who reads a section: the page takes what is stored (its own range check
// then speaks up about a hand-edited value); the settings loading takes a
// stored value only when the key accepts it, its default otherwise.
enum class SettingsReader { Page, Loader };

// One well's section of the current profile, read and written in the
// forms of the table.
class SettingsSection {
public:
    SettingsSection(const std::string& strUWI, SettingsReader reader);

    // Integer and colour keys.
    int Int(const char* key) const;
    // Number keys.
    double Num(const char* key) const;
    std::string Text(const char* key) const;

    // Writes in the key's form; a refused write is remembered.
    void WriteInt(const char* key, long long value);
    void WriteNum(const char* key, double value);
    void WriteText(const char* key, const std::string& value);
    bool AllWritten() const { return m_bAllWritten; }

private:
    const char* DefaultOf(const SettingKey& key) const;

    CWinAppProfile& m_profile;
    std::string m_section;
    SettingsReader m_reader;
    bool m_bAllWritten = true;
};
