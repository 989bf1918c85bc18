// Shared set-up of the survey-command and survey-dialog tests: a frame,
// document and view over a throw-away well database, and helpers that run a
// command whose dialog is worked from inside its modal loop.
#pragma once

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/RemoveSurveyDlg.h"
#include "app/SelectSurveyDlg.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneView.h"
#include "platform/dialog/ResourceLoader.h"
#include "data/NumField.h"
#include "platform/msgbox/MessageBox.h"
#include "res/Resource.h"
#include "scene/ExtOpenGl.h"
#include "support/TestDatabase.h"

namespace surveystest {

using apptest::FindModal;

// The row of the list whose UWI column holds uwi, or -1.
inline int RowOf(const CSortListCtrl& list, const std::string& uwi)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 1) == uwi)
            return i;
    return -1;
}

inline std::vector<std::string> Column(const CSortListCtrl& list, int col)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out.push_back(list.GetItemText(i, col));
    return out;
}

// A COORD_TYPE 1 row placing a well by latitude and longitude in decimal
// degrees, with a DLS location; every field within the dialog's ranges.
inline void InsertLocation(tvtest::TestDatabase& db, const std::string& uwi, double latDeg,
                           double longDeg)
{
    db.InsertRow("QX_SURVEY_COORDS",
                 {{"UWI", uwi},
                  {"COORD_TYPE", std::string("1")},
                  {"TWN", std::string("59")},
                  {"SEC", std::string("15")},
                  {"RANGE", std::string("10")},
                  {"MERIDIAN", std::string("5")},
                  {"ROAD", std::string("20.12")},
                  {"UNIT", std::string("1")},
                  {"SERIES", std::string("100")},
                  {"SHEET", std::string("1")},
                  {"AREA", std::string("A")},
                  {"CORNER", std::string("SE")},
                  {"EAST", std::string("100")},
                  {"NORTH", std::string("200")},
                  {"DEG_N", CNumField::FormatNumber(latDeg, 6)},
                  {"MIN_N", std::string("0")},
                  {"SEC_N", std::string("0")},
                  {"DEG_W", CNumField::FormatNumber(longDeg, 6)},
                  {"MIN_W", std::string("0")},
                  {"SEC_W", std::string("0")}});
}

// Runs a command (run sends it) whose Select Survey dialog gets steps and
// is cancelled if it is still open after them. False when no dialog came up.
inline bool RunSelectDialog(const std::function<void()>& run,
                            std::function<void(CSelectSurveyDlg&)> steps)
{
    bool shown = false;
    wxTheApp->CallAfter([&shown, steps] {
        auto* dlg = FindModal<CSelectSurveyDlg>();
        if (!dlg)
            return;
        shown = true;
        if (steps)
            steps(*dlg);
        if (dlg->IsModal())
            dlg->EndDialog(IDCANCEL_RES);
    });
    run();
    return shown;
}

// Picks the well with this UWI from the well list with a click, then OK.
inline void ChooseWell(CSelectSurveyDlg& dlg, const std::string& uwi)
{
    const int row = RowOf(dlg.m_listWells, uwi);
    ASSERT_GE(row, 0) << uwi << " is not in the well list";
    dlg.m_listWells.SelectItem(row);
    dlg.OnClickWellList();
    dlg.OnOK();
}

class SurveysTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The profile is the settings file, as after start-up.
        app().m_pszProfileName = m_dir + "/SurveySettings.tvs";
        ConnectTestDatabase();
        if (IsSkipped())
            return;
        m_frame = OpenNewDocument();
        ASSERT_NE(m_frame, nullptr);
        apptest::Pump();
    }

    CExtOpenGl& gl() { return app().m_openGL; }

    void Command(int cmd)
    {
        wxCommandEvent ev(wxEVT_MENU, WxId(cmd));
        ev.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(ev);
    }

    // Runs cmd; its Select Survey dialog gets steps and is cancelled if it
    // is still open after them. False when no dialog came up.
    bool RunSelect(int cmd, std::function<void(CSelectSurveyDlg&)> steps)
    {
        return RunSelectDialog([this, cmd] { Command(cmd); }, std::move(steps));
    }

    bool Choose(int cmd, const std::string& uwi)
    {
        return RunSelect(cmd, [uwi](CSelectSurveyDlg& dlg) { ChooseWell(dlg, uwi); });
    }

    // Remove Survey with the entries of these UWIs clicked, then OK (or
    // Cancel when bCancel).
    void Remove(const std::vector<std::string>& uwis, bool bCancel = false)
    {
        wxTheApp->CallAfter([uwis, bCancel] {
            auto* dlg = FindModal<CRemoveSurveyDlg>();
            ASSERT_NE(dlg, nullptr);
            [&] {
                for (const std::string& uwi : uwis) {
                    const int item = dlg->m_listSurveys->FindString(uwi, true);
                    ASSERT_NE(item, wxNOT_FOUND) << uwi;
                    dlg->ToggleEntry(item);
                }
                if (bCancel)
                    dlg->EndDialog(IDCANCEL_RES);
                else
                    dlg->OnOK();
            }();
            // Closed whatever went wrong above: a failure never waits.
            if (dlg->IsModal())
                dlg->EndDialog(IDCANCEL_RES);
        });
        Command(ID_REMOVE_SURVEY);
    }

    // UWIs of the scene's surveys, in order.
    std::vector<std::string> SceneUwis()
    {
        std::vector<std::string> out;
        for (auto& s : gl().m_arrSurveys)
            out.push_back(s->m_pSurveySet ? s->m_pSurveySet->m_strUWI : "<none>");
        return out;
    }

    // Each displayed survey has its own pair of record sets, which the
    // application reaches through it, and no other record set stays open on
    // the connection: the sets of every survey taken away went with it.
    void ExpectEachSurveyOwnsItsSets()
    {
        const size_t n = gl().m_arrSurveys.size();
        ASSERT_EQ(app().GetSurveyCount(), int(n));
        EXPECT_EQ(app().m_pWaitingSurvey, nullptr);
        for (size_t i = 0; i < n; ++i) {
            ASSERT_NE(gl().m_arrSurveys[i]->m_pSurveySet, nullptr) << i;
            ASSERT_NE(gl().m_arrSurveys[i]->m_pPointSet, nullptr) << i;
            EXPECT_EQ(gl().m_arrSurveys[i]->m_pSurveySet.get(), app().GetSurveySet(int(i))) << i;
            EXPECT_EQ(gl().m_arrSurveys[i]->m_pPointSet.get(), app().GetPointSet(int(i))) << i;
        }
        EXPECT_EQ(app().m_pDatabase->GetOpenSetCount(), 2 * n);
    }

    wxFrame* m_frame = nullptr;
};

}  // namespace surveystest
