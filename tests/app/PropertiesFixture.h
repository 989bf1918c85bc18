// Shared set-up of the Properties tests: the settings file as the profile, a
// throw-away well database as the application's connection, and helpers
// that type into a page's fields and run a sheet from inside its modal loop.
#pragma once

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/PropSheetExt.h"
#include "platform/dialog/PropertyPage.h"
#include "data/NumField.h"
#include "platform/profile/PrivateProfile.h"
#include "res/Resource.h"
#include "support/TestDatabase.h"

namespace proptest {

inline wxTextCtrl* Edit(CPropertyPage& page, int id)
{
    return dynamic_cast<wxTextCtrl*>(page.GetDlgItem(id));
}

inline std::string Text(CPropertyPage& page, int id)
{
    wxTextCtrl* edit = Edit(page, id);
    return edit ? std::string(edit->GetValue().utf8_str()) : "<no edit>";
}

inline void Type(CPropertyPage& page, int id, const std::string& text)
{
    wxTextCtrl* edit = Edit(page, id);
    ASSERT_NE(edit, nullptr) << id;
    edit->SetValue(wxString::FromUTF8(text));
}

inline bool Checked(CPropertyPage& page, int id)
{
    auto* check = dynamic_cast<wxCheckBox*>(page.GetDlgItem(id));
    return check && check->GetValue();
}

// A click on a check box: its state flips and the page hears of it.
inline void Click(CPropertyPage& page, int id)
{
    wxWindow* w = page.GetDlgItem(id);
    ASSERT_NE(w, nullptr) << id;
    if (auto* check = dynamic_cast<wxCheckBox*>(w))
        check->SetValue(!check->GetValue());
    wxCommandEvent ev(dynamic_cast<wxCheckBox*>(w) ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
    ev.SetEventObject(w);
    w->ProcessWindowEvent(ev);
}

// The keys of one section of an INI file, in file order.
inline std::vector<std::string> SectionKeys(const std::string& file, const std::string& section)
{
    std::istringstream in(apptest::ReadFile(file));
    std::vector<std::string> keys;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        const auto eq = line.find('=');
        if (inside && eq != std::string::npos)
            keys.push_back(line.substr(0, eq));
    }
    return keys;
}

class PropertiesTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The profile is the settings file, as after start-up.
        app().m_pszProfileName = m_dir + "/SurveySettings.tvs";
        ConnectTestDatabase();
    }

    std::string Key(const std::string& uwi, const std::string& key)
    {
        return GetPrivateProfileString("Tolvane-" + uwi, key, "<missing>", app().m_pszProfileName);
    }

    // The COORD_TYPE rows of a well: the asked columns, as texts.
    std::vector<tvtest::Row> CoordRows(const std::string& uwi, int type, const std::string& columns)
    {
        return m_db->Query("SELECT " + columns + " FROM QX_SURVEY_COORDS WHERE UWI = ? AND COORD_TYPE = ?",
                           {uwi, std::to_string(type)});
    }

    // Runs the sheet modally; steps runs once it is up, then the sheet is
    // cancelled if it is still open.
    static int RunSheet(CPropertySheet& sheet, const std::function<void()>& steps)
    {
        wxTheApp->CallAfter([&sheet, steps] {
            steps();
            if (sheet.IsModal())
                sheet.PressCancel();
        });
        return sheet.DoModal();
    }
};

// A number column's text as a double (drivers differ in trailing zeros).
inline double Num(const tvtest::Value& v)
{
    double d = -12345.0;
    if (v)
        CNumField::ParseNumber(v->c_str(), d);
    return d;
}

}  // namespace proptest
