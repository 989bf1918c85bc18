// The view's Properties command over a real frame, document and view: the
// sheet filled from the scene, what OK hands back to the scene (scene-wide
// settings only for the primary well), the hard-boundary rows, Cancel, and
// the segments reloaded only when the vertical scale changed.
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/PropertiesTransfer.h"
#include "app/SettingsKeys.h"
#include "platform/dialog/ResourceLoader.h"
#include "app/SurveyListDlog.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneView.h"
#include "platform/msgbox/MessageBox.h"
#include "data/HardBoundary.h"
#include "data/SurveyCoordsSet.h"
#include "platform/WinTypes.h"
#include "res/DialogsProperties.h"
#include "scene/ExtOpenGl.h"
#include "scene/WellSettings.h"
#include "PropertiesFixture.h"
#include "SurveysFixture.h"

using proptest::Checked;
using proptest::Click;
using proptest::Num;
using proptest::Text;
using proptest::Type;
using apptest::FindModal;

namespace {

const char* const kPrimary = "100010100101W500";
const char* const kSecond = "100020200202W500";

// The sheet's two pages, in the order the view adds them.
CPropPageGrid& Grid(CPropertySheet& sheet)
{
    return *dynamic_cast<CPropPageGrid*>(sheet.GetPage(0));
}

CPropPageCoords& Coords(CPropertySheet& sheet)
{
    return *dynamic_cast<CPropPageCoords*>(sheet.GetPage(1));
}

class PropertiesCommandTest : public proptest::PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        if (IsSkipped())
            return;
        const std::vector<tvtest::Station> stations = {
            {0, 0, 0, 0}, {500, 500, 0, 0}, {1000, 950, 100, 50}, {1500, 1300, 400, 200}};
        m_db->InsertWellWithSurvey(kPrimary, "Primary 1", stations);
        m_db->InsertWellWithSurvey(kSecond, "Second 2", stations);
        m_frame = OpenNewDocument();
        ASSERT_NE(m_frame, nullptr);
        apptest::Pump();
        // Boxes are answered, never shown; tests that expect one make
        // their own recorder.
        m_boxes = std::make_unique<MessageBoxRecorder>();
    }

    void TearDown() override
    {
        PropertiesTest::TearDown();
        m_boxes.reset();
    }

    CExtOpenGl& gl() { return app().m_openGL; }

    // A survey placed as Select Survey places a DLS well: the NTS fields
    // hold the dialog's starting values.
    static void Place(CGL_Surveys* s)
    {
        s->SetDlsLocation(59, 10, 5, 15, 20.12f, 100.f, 200.f);
        s->SetNtsLocation(93, "A", 1, "", 1, "", "SE", 0.f, 0.f);
        s->m_location.m_dblDegN = 54;
        s->m_location.m_dblDegW = 115;
    }

    static void Open(CDirSurveySet& survey, CDirSurveyPointSet& points, const std::string& uwi)
    {
        survey.m_strFilter = "UWI = '" + uwi + "' AND ID = 'SYSTEM'";
        ASSERT_TRUE(survey.Open(CRecordset::snapshot, nullptr, CRecordset::none));
        points.m_strFilter = "UWI = '" + uwi + "' AND DIR_SURVEY_ID = 'SYSTEM'";
        points.m_strSort = "MEASURED_DEPTH ASC";
        ASSERT_TRUE(points.Open(CRecordset::snapshot, nullptr, CRecordset::none));
    }

    // The primary well on display, as New Survey leaves it.
    void ShowPrimary()
    {
        Open(*app().GetSurveySet(0), *app().GetPointSet(0), kPrimary);
        app().m_strUWI = kPrimary;
        Place(gl().GetSurvey(0));
    }

    // A second well beside it, as Add Survey leaves it.
    CGL_Surveys* AddSecond()
    {
        std::unique_ptr<CGL_Surveys> pNew = app().NewUnopenedSurvey();
        Open(*pNew->m_pSurveySet, *pNew->m_pPointSet, kSecond);
        CGL_Surveys* s = gl().AddSurvey(std::move(pNew));
        if (s)
            Place(s);
        return s;
    }

    void Command(int cmd)
    {
        wxCommandEvent ev(wxEVT_MENU, WxId(cmd));
        ev.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(ev);
    }

    // Runs Properties; with chooseUwi the Survey List dialog is answered
    // with that text first. steps works the sheet, which is cancelled if
    // it is still open after them. False when no sheet came up.
    bool RunProperties(const std::function<void(CPropSheetExt&)>& steps,
                       const char* chooseUwi = nullptr)
    {
        // Shared with the queued calls, which may outlive this run when no
        // sheet comes up.
        auto state = std::make_shared<SheetRun>();
        state->steps = steps;
        if (chooseUwi) {
            const std::string uwi = chooseUwi;
            wxTheApp->CallAfter([state, uwi] {
                auto* dlg = FindModal<CSurveyListDlog>();
                ASSERT_NE(dlg, nullptr);
                dlg->m_comboSurvey->SetValue(uwi);
                // The sheet comes up only once this dialog's loop has
                // ended; a timer looks for it from the loops to come.
                state->timer.Bind(wxEVT_TIMER, [state](wxTimerEvent&) {
                    if (FindModal<CPropSheetExt>() || ++state->waits > 200)
                        WorkSheet(state, 0);
                    else
                        state->timer.StartOnce(20);
                });
                state->timer.StartOnce(20);
                wxCommandEvent ev(wxEVT_BUTTON, IDOK_RES);
                ev.SetEventObject(dlg->GetDlgItem(IDOK_RES));
                dlg->GetDlgItem(IDOK_RES)->ProcessWindowEvent(ev);
                // A refused choice fails the test; it never waits.
                if (dlg->IsModal())
                    dlg->EndDialog(IDCANCEL_RES);
            });
        } else {
            wxTheApp->CallAfter([state] { WorkSheet(state, 0); });
        }
        Command(ID_PROPERTIES);
        return state->shown;
    }

    struct SheetRun {
        std::function<void(CPropSheetExt&)> steps;
        bool shown = false;
        wxTimer timer;
        int waits = 0;
    };

    static void WorkSheet(const std::shared_ptr<SheetRun>& state, int tries)
    {
        auto* sheet = FindModal<CPropSheetExt>();
        if (!sheet) {
            if (tries > 0)
                wxTheApp->CallAfter([state, tries] { WorkSheet(state, tries - 1); });
            return;
        }
        state->shown = true;
        state->steps(*sheet);
        if (sheet->IsModal())
            sheet->PressCancel();
    }

    wxFrame* m_frame = nullptr;
    std::unique_ptr<MessageBoxRecorder> m_boxes;
};

}  // namespace

TEST_F(PropertiesCommandTest, WithoutAnOpenSurveyThereIsOnlyAMessage)
{
    MessageBoxRecorder boxes;
    EXPECT_FALSE(RunProperties([](CPropSheetExt&) {}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Properties not available until a survey is displayed.");
    EXPECT_EQ(boxes.Calls()[0].caption, "System Message");
    EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_FALSE(boxes.Calls()[0].hasOwner);
}

TEST_F(PropertiesCommandTest, OkOnThePrimaryWellSetsTheSceneAndStoresTheBoundary)
{
    ShowPrimary();
    CGL_Surveys* s0 = gl().GetSurvey(0);
    gl().m_bDlsMode = 1;
    gl().m_bLocalMode = 0;
    gl().m_nZonePairs = 0;
    // The stored location the sheet shows: township 59, no unit.
    surveystest::InsertLocation(*m_db, kPrimary, 54, 115);
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET UNIT = NULL");
    bool filled = false;
    const bool shown = RunProperties([&](CPropSheetExt& sheet) {
        CPropPageGrid& grid = Grid(sheet);
        EXPECT_EQ(grid.m_strUWI, kPrimary);
        EXPECT_EQ(Coords(sheet).m_strUWI, kPrimary);
        EXPECT_EQ(Coords(sheet).m_location.m_nUnit, 1) << "a unit below 1 is shown as 1";
        EXPECT_EQ(Coords(sheet).m_location.m_bDMS, 1);
        EXPECT_EQ(Text(grid, IDC_HB_LAT_DEG), "-1");
        Type(grid, IDC_LINE_SIZE_MAJOR, "5");
        Click(grid, IDC_NORTH_WALL);
        Type(grid, IDC_NORTH_LABEL, "Nord");
        Type(grid, IDC_SCALE_INCREMENT, "250");
        Type(grid, IDC_HB_LAT_DEG, "55");
        Type(grid, IDC_HB_LAT_MIN, "10");
        Type(grid, IDC_HB_LAT_SEC, "5.5");
        Type(grid, IDC_HB_LONG_DEG, "114");
        Type(grid, IDC_HB_LONG_MIN, "0");
        Type(grid, IDC_HB_LONG_SEC, "0");
        ASSERT_TRUE(sheet.SetActivePage(1));
        filled = Checked(Coords(sheet), IDC_DLS_ENABLE) && !Checked(Coords(sheet), IDC_NTS_ENABLE);
        EXPECT_EQ(Text(Coords(sheet), IDC_TWN), "59");
        EXPECT_EQ(Text(Coords(sheet), IDC_DEG_N), "54");
        Type(Coords(sheet), IDC_TWN, "60");
        sheet.PressOK();
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(m_boxes->Calls().empty());
    EXPECT_TRUE(filled) << "the DLS box follows the scene's mode";

    EXPECT_EQ(gl().m_nLineSizeMajor, 5);
    EXPECT_EQ(gl().m_bNorthWall, 1);
    EXPECT_EQ(gl().m_strNorthLabel, "Nord");
    EXPECT_FLOAT_EQ(gl().m_fBGColor[1], 1.0f) << "white from the page's default";
    EXPECT_EQ(gl().m_bDlsMode, 1);
    EXPECT_EQ(gl().m_bLocalMode, 0);
    EXPECT_DOUBLE_EQ(s0->m_dblScale, 250.0);
    EXPECT_EQ(s0->m_location.m_nTwn, 60);
    EXPECT_EQ(s0->m_nPointDisplay, 1);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 55.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatMin, 10.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatSec, 5.5);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLongDeg, 114.0);
    EXPECT_EQ(gl().m_nZonePairs, 0) << "the vertical scale did not change";

    const auto rows = CoordRows(kPrimary, 2, "DEG_N, MIN_N, SEC_N, DEG_W, MIN_W, SEC_W, TWN");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(rows[0][0]), 55.0);
    EXPECT_DOUBLE_EQ(Num(rows[0][1]), 10.0);
    EXPECT_DOUBLE_EQ(Num(rows[0][2]), 5.5);
    EXPECT_DOUBLE_EQ(Num(rows[0][3]), 114.0);
    EXPECT_FALSE(rows[0][6].has_value()) << "a new boundary row leaves the other columns NULL";
    const auto location = CoordRows(kPrimary, 1, "TWN");
    ASSERT_EQ(location.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(location[0][0]), 60.0);
}

namespace {

// A colour of the scene as the settings file holds it.
template <typename T>
double ColourValue(const T (&rgb)[3])
{
    return double(RGB(int(std::lround(rgb[0] * 255)), int(std::lround(rgb[1] * 255)),
                      int(std::lround(rgb[2] * 255))));
}

// What the scene uses for each display-settings key, taken from the scene
// itself: the engine, the survey, and for the two keys the hard-boundary
// drawer reads at each paint, what it would read now. Texts apart.
struct SceneSettings {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;
};

SceneSettings SettingsInForce(const CExtOpenGl& gl, const CGL_Surveys& s, const std::string& uwi)
{
    SceneSettings v;
    v.numbers = {
        {"m_bScale", s.m_bScale}, {"m_bShowAzimuth", s.m_bShowAzimuth},
        {"m_bShowWireFrame", gl.m_bShowWireFrame}, {"m_nLineSizeMinor", gl.m_nLineSizeMinor},
        {"m_nLineSizeMajor", gl.m_nLineSizeMajor}, {"m_nColor", ColourValue(s.m_dblColor)},
        {"m_nBGColor", ColourValue(gl.m_fBGColor)}, {"m_nTextColor", ColourValue(gl.m_fTextColor)},
        {"m_nColumnSize", gl.m_nColumnSize}, {"m_flPointSize", s.m_flPointSize},
        {"m_dblScale", s.m_dblScale}, {"m_flScaleEW", s.m_flScaleEW},
        {"m_flScaleNS", s.m_flScaleNS}, {"m_flLithEW", gl.m_flLithEW},
        {"m_flLithNS", gl.m_flLithNS}, {"m_bNorthWall", gl.m_bNorthWall},
        {"m_bSouthWall", gl.m_bSouthWall}, {"m_bEastWall", gl.m_bEastWall},
        {"m_bWestWall", gl.m_bWestWall}, {"m_bWallCorners", gl.m_bWallCorners},
        {"m_bShowPrognosis", s.m_bShowPrognosis}, {"m_bPointDisplay", s.m_nPointDisplay == 1},
        {"m_bShowTextMarkers", gl.m_bShowTextMarkers}, {"m_flOpacity", gl.m_flOpacity},
        {"m_Nx", gl.m_Nx}, {"m_Ny", gl.m_Ny}, {"m_Sx", gl.m_Sx}, {"m_Sy", gl.m_Sy},
        {"m_Ex", gl.m_Ex}, {"m_Ey", gl.m_Ey}, {"m_Wx", gl.m_Wx}, {"m_Wy", gl.m_Wy},
        {"m_bTops", s.m_bTops}, {"m_dblLogTopEW", s.m_dblLogTopEW},
        {"m_dblLogTopNS", s.m_dblLogTopNS}, {"m_bGridNumbers", gl.m_bGridNumbers},
        {"m_nColEast", gl.m_nColEast}, {"m_nColWest", gl.m_nColWest},
        {"m_nRowNorth", gl.m_nRowNorth}, {"m_nRowSouth", gl.m_nRowSouth},
        {"m_dblHBLatDeg", gl.m_hardBoundary.m_dblLatDeg},
        {"m_dblHBLatMin", gl.m_hardBoundary.m_dblLatMin},
        {"m_dblHBLatSec", gl.m_hardBoundary.m_dblLatSec},
        {"m_dblHBLongDeg", gl.m_hardBoundary.m_dblLongDeg},
        {"m_dblHBLongMin", gl.m_hardBoundary.m_dblLongMin},
        {"m_dblHBLongSec", gl.m_hardBoundary.m_dblLongSec},
        {"m_bShowHB", s.m_bShowHB}, {"m_dblVscale", gl.m_dblVscale},
        {"m_dblZoneOpacity", gl.m_dblZoneOpacity}, {"m_bShowZones", gl.m_bShowZones},
    };
    for (const WellIntSetting& k : {kHardBoundaryLineSize, kHardBoundaryColour})
        v.numbers[k.pszKey] =
            AfxGetProfile().GetProfileInt(WellSection(uwi), k.pszKey, k.Default());
    v.texts = {{"m_strNorthLabel", gl.m_strNorthLabel}, {"m_strSouthLabel", gl.m_strSouthLabel},
               {"m_strEastLabel", gl.m_strEastLabel}, {"m_strWestLabel", gl.m_strWestLabel}};
    return v;
}

}  // namespace

// Wells without saved settings: the Display Settings page shows, for every
// key of the settings table, the value the scene uses (what the page shows
// is what it writes when OK leaves it), and OK without an edit leaves the
// scene as it was; for the primary well and for an added one.
TEST_F(PropertiesCommandTest, WithNoSavedSettingsThePageShowsWhatTheSceneUsesAndOkChangesNothing)
{
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    ShowPrimary();
    view->LoadSettings(kPrimary, true);   // as New Survey does
    ASSERT_NE(AddSecond(), nullptr);
    view->LoadSettings(kSecond, false);   // as Add Survey does
    ASSERT_FALSE(std::filesystem::exists(app().m_pszProfileName)) << "no saved value anywhere";

    // Keys the page carries through or writes only; the scene does not use them.
    const std::set<std::string> notInScene = {"m_bLithNorth", "m_bLithEast", "m_bLithSouth",
                                              "m_bLithWest", "m_bDMS"};
    for (const char* uwi : {kPrimary, kSecond}) {
        SCOPED_TRACE(uwi);
        CGL_Surveys* s = app().FindSurvey(uwi, nullptr);
        ASSERT_NE(s, nullptr);
        const SceneSettings before = SettingsInForce(gl(), *s, uwi);
        ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) { sheet.PressOK(); }, uwi));
        EXPECT_TRUE(m_boxes->Calls().empty());

        for (const SettingKey& k : SettingKeys()) {
            const std::string shown = Key(uwi, k.pszKey);
            if (notInScene.count(k.pszKey))
                continue;
            if (k.form == SettingForm::Text) {
                ASSERT_TRUE(before.texts.count(k.pszKey)) << k.pszKey << " is not looked at";
                EXPECT_EQ(shown, before.texts.at(k.pszKey)) << k.pszKey;
            } else {
                ASSERT_TRUE(before.numbers.count(k.pszKey)) << k.pszKey << " is not looked at";
                EXPECT_DOUBLE_EQ(SettingNumber(shown, "nan"), before.numbers.at(k.pszKey))
                    << k.pszKey << " shown as " << shown;
            }
        }
        const SceneSettings after = SettingsInForce(gl(), *s, uwi);
        for (const auto& [key, value] : before.numbers)
            EXPECT_DOUBLE_EQ(after.numbers.at(key), value) << key;
        EXPECT_EQ(after.texts, before.texts);
    }
}

// Every key of a well's section holding a value other than its default goes
// from the settings file into the scene, onto the pages, from the pages into
// a scene that held only defaults, and back into the file: the scene shows
// each value the file holds after both moves, and the file comes back as it
// was, byte for byte.
TEST_F(PropertiesCommandTest, EverySettingGoesFromTheFileThroughTheSceneAndThePagesBackToTheFile)
{
    // As the page writes them; the boundary keys as the well database holds
    // the boundary (below), since the page takes it from the scene.
    const std::map<std::string, std::string> stored = {
        {"m_bScale", "0"}, {"m_bShowAzimuth", "0"}, {"m_bShowWireFrame", "1"},
        {"m_bLithNorth", "0"}, {"m_bLithEast", "0"}, {"m_bLithSouth", "1"},
        {"m_bLithWest", "1"}, {"m_nLineSizeMinor", "4"}, {"m_nLineSizeMajor", "6"},
        {"m_nColor", "1193046"}, {"m_nBGColor", "3355443"}, {"m_nTextColor", "11259375"},
        {"m_nColumnSize", "35"}, {"m_flPointSize", "7.25"}, {"m_dblScale", "250.50"},
        {"m_flScaleEW", "12.75"}, {"m_flScaleNS", "-8.50"}, {"m_flLithEW", "15.25"},
        {"m_flLithNS", "-5.75"}, {"m_bNorthWall", "1"}, {"m_bSouthWall", "1"},
        {"m_bEastWall", "1"}, {"m_bWestWall", "1"}, {"m_bWallCorners", "1"},
        {"m_bShowPrognosis", "1"}, {"m_bPointDisplay", "0"}, {"m_bShowTextMarkers", "1"},
        {"m_flOpacity", "0.25"}, {"m_strNorthLabel", "Nord"}, {"m_strSouthLabel", "Sud"},
        {"m_strEastLabel", "Est"}, {"m_strWestLabel", "Ouest"}, {"m_Nx", "1.25"},
        {"m_Ny", "101.50"}, {"m_Sx", "-2.75"}, {"m_Sy", "-151.25"}, {"m_Ex", "102.50"},
        {"m_Ey", "3.75"}, {"m_Wx", "-201.50"}, {"m_Wy", "-4.25"}, {"m_bTops", "0"},
        {"m_dblLogTopEW", "11.50"}, {"m_dblLogTopNS", "-9.25"}, {"m_bGridNumbers", "0"},
        {"m_nColEast", "2"}, {"m_nColWest", "3"}, {"m_nRowNorth", "0"}, {"m_nRowSouth", "2"},
        {"m_dblHBLatDeg", "55.00"}, {"m_dblHBLatMin", "10.00"}, {"m_dblHBLatSec", "5.500000"},
        {"m_dblHBLongDeg", "114.00"}, {"m_dblHBLongMin", "20.00"},
        {"m_dblHBLongSec", "30.250000"}, {"m_bDMS", "1"}, {"m_bShowHB", "1"},
        {"m_nHBLineSize", "4"}, {"m_nHBColor", "255"}, {"m_dblVscale", "2.50"},
        {"m_dblZoneOpacity", "0.75"}, {"m_bShowZones", "1"},
    };
    // The keys the page carries through or writes only; the scene keeps no
    // field for them.
    const std::set<std::string> notInScene = {"m_bLithNorth", "m_bLithEast", "m_bLithSouth",
                                              "m_bLithWest", "m_bDMS"};
    std::map<std::string, std::string> inScene, defaults;
    const std::string section = WellSection(kPrimary);
    for (const SettingKey& k : SettingKeys()) {
        ASSERT_TRUE(stored.count(k.pszKey)) << k.pszKey << " has no value here";
        const std::string& text = stored.at(k.pszKey);
        for (const char* def : {k.pszPageDefault, k.pszLoaderDefault}) {
            if (def) {
                EXPECT_TRUE(k.form == SettingForm::Text
                                ? text != def
                                : SettingNumber(text, "nan") != SettingNumber(def, def))
                    << k.pszKey << " holds its default";
            }
        }
        ASSERT_TRUE(WritePrivateProfileString(section, k.pszKey, text, app().m_pszProfileName));
        if (!notInScene.count(k.pszKey))
            inScene[k.pszKey] = text;
        if (k.pszLoaderDefault)
            defaults[k.pszKey] = k.pszLoaderDefault;
    }
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("55")},
                                         {"MIN_N", std::string("10")},
                                         {"SEC_N", std::string("5.5")},
                                         {"DEG_W", std::string("114")},
                                         {"MIN_W", std::string("20")},
                                         {"SEC_W", std::string("30.25")}});
    const std::string fileBefore = apptest::ReadFile(app().m_pszProfileName);

    const auto expectInScene = [&](const char* when,
                                   const std::map<std::string, std::string>& values) {
        SCOPED_TRACE(when);
        const SceneSettings v = SettingsInForce(gl(), *gl().GetSurvey(0), kPrimary);
        for (const auto& [key, text] : values) {
            if (SettingKeyOf(key).form == SettingForm::Text)
                EXPECT_EQ(v.texts.at(key), text) << key;
            else
                EXPECT_DOUBLE_EQ(v.numbers.at(key), SettingNumber(text, "nan")) << key;
        }
    };

    // Each move starts from the scene a well without saved settings gives,
    // which holds none of the values above: what the scene holds after the
    // move came with it. (A field the moves leave out keeps what the engine
    // or the survey was made with, which either is no default or is none
    // of the values above.)
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    const std::string profile = app().m_pszProfileName;
    const auto loadDefaults = [&] {
        app().m_pszProfileName = m_dir + "/NoSettings.tvs";
        view->LoadSettings(kPrimary, true);
        app().m_pszProfileName = profile;
    };
    ShowPrimary();
    loadDefaults();
    expectInScene("a well without saved settings", defaults);
    view->LoadSettings(kPrimary, true);   // as New Survey does
    expectInScene("the settings file into the scene", inScene);

    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        loadDefaults();   // the pages are filled by now
        sheet.PressOK();
    }));
    EXPECT_TRUE(m_boxes->Calls().empty());
    expectInScene("the pages into the scene", inScene);
    EXPECT_EQ(apptest::ReadFile(profile), fileBefore);
}

// Every control of the Display Settings page, set as a user sets it (a
// value typed into each edit, a click on each check box) and confirmed with
// OK, reaches the settings file and the scene: the page takes every field
// from its control.
TEST_F(PropertiesCommandTest, EveryDisplaySettingsControlReachesTheFileAndTheScene)
{
    struct Row {
        int id;
        const char* key;
        const char* typed;   // nullptr: a check box, clicked once
        const char* file;    // as the settings file holds it after OK
        double scene;        // what the scene uses; NaN: the scene keeps no field
    };
    const double none = std::nan("");
    // A well without saved settings shows the defaults; every row moves
    // its control away from them.
    const Row rows[] = {
        {IDC_POINT_SIZE, "m_flPointSize", "7.25", "7.25", 7.25},
        {IDC_LINE_SIZE_MINOR, "m_nLineSizeMinor", "4", "4", 4},
        {IDC_LINE_SIZE_MAJOR, "m_nLineSizeMajor", "6", "6", 6},
        {IDC_SHOW_AZIMUTH, "m_bShowAzimuth", nullptr, "0", 0},
        {IDC_SHOW_WIREFRAME, "m_bShowWireFrame", nullptr, "1", 1},
        {IDC_SCALE_INCREMENT, "m_dblScale", "250.5", "250.50", 250.5},
        {IDC_SCALE_EW, "m_flScaleEW", "12.75", "12.75", 12.75},
        {IDC_SCALE_NS, "m_flScaleNS", "-8.5", "-8.50", -8.5},
        {IDC_COLUMN_SIZE, "m_nColumnSize", "35", "35", 35},
        {IDC_LITH_EW, "m_flLithEW", "15.25", "15.25", 15.25},
        {IDC_LITH_NS, "m_flLithNS", "-5.75", "-5.75", -5.75},
        {IDC_NORTH_WALL, "m_bNorthWall", nullptr, "1", 1},
        {IDC_SOUTH_WALL, "m_bSouthWall", nullptr, "1", 1},
        {IDC_EAST_WALL, "m_bEastWall", nullptr, "1", 1},
        {IDC_WEST_WALL, "m_bWestWall", nullptr, "1", 1},
        {IDC_LITH_OPACITY, "m_flOpacity", "0.25", "0.25", 0.25},
        {IDC_SHOW_PROGNOSIS, "m_bShowPrognosis", nullptr, "1", 1},
        {IDC_POINT_DISPLAY, "m_bPointDisplay", nullptr, "0", 0},
        {IDC_SHOW_TEXT_MARKERS, "m_bShowTextMarkers", nullptr, "1", 1},
        {IDC_NORTH_LABEL, "m_strNorthLabel", "Nord", "Nord", none},
        {IDC_SOUTH_LABEL, "m_strSouthLabel", "Sud", "Sud", none},
        {IDC_EAST_LABEL, "m_strEastLabel", "Est", "Est", none},
        {IDC_WEST_LABEL, "m_strWestLabel", "Ouest", "Ouest", none},
        {IDC_NX, "m_Nx", "1.25", "1.25", 1.25},
        {IDC_NY, "m_Ny", "101.5", "101.50", 101.5},
        {IDC_SX, "m_Sx", "-2.75", "-2.75", -2.75},
        {IDC_SY, "m_Sy", "-151.25", "-151.25", -151.25},
        {IDC_EX, "m_Ex", "102.5", "102.50", 102.5},
        {IDC_EY, "m_Ey", "3.75", "3.75", 3.75},
        {IDC_WX, "m_Wx", "-201.5", "-201.50", -201.5},
        {IDC_WY, "m_Wy", "-4.25", "-4.25", -4.25},
        {IDC_SHOW_SCALE, "m_bScale", nullptr, "0", 0},
        {IDC_WALL_CORNERS, "m_bWallCorners", nullptr, "1", 1},
        {IDC_SHOW_TOPS, "m_bTops", nullptr, "0", 0},
        {IDC_LOG_TOP_EW, "m_dblLogTopEW", "11.5", "11.50", 11.5},
        {IDC_LOG_TOP_NS, "m_dblLogTopNS", "-9.25", "-9.25", -9.25},
        {IDC_GRID_NUMBERS, "m_bGridNumbers", nullptr, "0", 0},
        {IDC_COL_EAST, "m_nColEast", "2", "2", 2},
        {IDC_COL_WEST, "m_nColWest", "3", "3", 3},
        {IDC_ROW_NORTH, "m_nRowNorth", "0", "0", 0},
        {IDC_ROW_SOUTH, "m_nRowSouth", "2", "2", 2},
        {IDC_HB_LAT_DEG, "m_dblHBLatDeg", "55", "55.00", 55},
        {IDC_HB_LAT_MIN, "m_dblHBLatMin", "10", "10.00", 10},
        {IDC_HB_LAT_SEC, "m_dblHBLatSec", "5.5", "5.500000", 5.5},
        {IDC_HB_LONG_DEG, "m_dblHBLongDeg", "114", "114.00", 114},
        {IDC_HB_LONG_MIN, "m_dblHBLongMin", "20", "20.00", 20},
        {IDC_HB_LONG_SEC, "m_dblHBLongSec", "30.25", "30.250000", 30.25},
        {IDC_HB_DMS, "m_bDMS", nullptr, "1", none},
        {IDC_SHOW_HB, "m_bShowHB", nullptr, "1", 1},
        {IDC_HB_LINE_SIZE, "m_nHBLineSize", "4", "4", 4},
        {IDC_VSCALE, "m_dblVscale", "2.5", "2.50", 2.5},
        {IDC_ZONE_OPACITY, "m_dblZoneOpacity", "0.75", "0.75", 0.75},
        {IDC_SHOW_ZONES, "m_bShowZones", nullptr, "1", 1},
    };
    // Every key of the settings table has its row, but those no control
    // edits: the colours (their buttons open the colour chooser) and the
    // keys the page carries through.
    std::set<std::string> keys;
    for (const Row& r : rows)
        keys.insert(r.key);
    for (const SettingKey& k : SettingKeys())
        EXPECT_TRUE(keys.count(k.pszKey) || k.form == SettingForm::Colour ||
                    std::string(k.pszKey).rfind("m_bLith", 0) == 0)
            << k.pszKey << " has no control here";

    ShowPrimary();
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        CPropPageGrid& grid = Grid(sheet);
        for (const Row& r : rows) {
            if (r.typed)
                Type(grid, r.id, r.typed);
            else
                Click(grid, r.id);
        }
        sheet.PressOK();
    }));
    EXPECT_TRUE(m_boxes->Calls().empty());
    const SceneSettings inForce = SettingsInForce(gl(), *gl().GetSurvey(0), kPrimary);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Key(kPrimary, r.key), r.file);
        if (inForce.texts.count(r.key)) {
            EXPECT_EQ(inForce.texts.at(r.key), r.typed);
        } else if (!std::isnan(r.scene)) {
            EXPECT_DOUBLE_EQ(inForce.numbers.at(r.key), r.scene);
        }
    }

    // The boundary in metres from the borehole: its two edits.
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        CPropPageGrid& grid = Grid(sheet);
        Click(grid, IDC_HB_FORMAT);
        Type(grid, IDC_HB_NORTH, "150");
        Type(grid, IDC_HB_EAST, "-200");
        sheet.PressOK();
    }));
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 150.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatMin, CHardBoundary::kMetresMark);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLongDeg, -200.0);
}

TEST_F(PropertiesCommandTest, CancelChangesNothing)
{
    ShowPrimary();
    CGL_Surveys* s0 = gl().GetSurvey(0);
    gl().m_nLineSizeMajor = 4;
    gl().m_strNorthLabel = "N";
    s0->m_dblScale = 100;
    const double hb = gl().m_hardBoundary.m_dblLatDeg;
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        Type(Grid(sheet), IDC_LINE_SIZE_MAJOR, "9");
        Type(Grid(sheet), IDC_NORTH_LABEL, "Nord");
        Type(Grid(sheet), IDC_SCALE_INCREMENT, "300");
        Type(Grid(sheet), IDC_HB_LAT_DEG, "50");
        sheet.PressCancel();
    }));
    EXPECT_EQ(gl().m_nLineSizeMajor, 4);
    EXPECT_EQ(gl().m_strNorthLabel, "N");
    EXPECT_DOUBLE_EQ(s0->m_dblScale, 100.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, hb);
    EXPECT_FALSE(std::filesystem::exists(app().m_pszProfileName));
    EXPECT_TRUE(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS").empty());
}

TEST_F(PropertiesCommandTest, AnAddedWellChangesOnlyItsOwnSettingsAndThePrimaryBoundary)
{
    ShowPrimary();
    CGL_Surveys* s0 = gl().GetSurvey(0);
    CGL_Surveys* s1 = AddSecond();
    ASSERT_NE(s1, nullptr);
    gl().m_bDlsMode = 1;
    gl().m_bLocalMode = 0;
    gl().m_nLineSizeMajor = 7;
    gl().m_fBGColor[0] = gl().m_fBGColor[1] = gl().m_fBGColor[2] = 0.5f;
    gl().m_strNorthLabel = "keep";
    gl().m_bNorthWall = 0;
    gl().m_nRowNorth = 1;
    gl().m_dblVscale = 1;
    // The primary well's boundary is stored in metres from the borehole.
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("150")},
                                         {"MIN_N", std::string("-987")},
                                         {"DEG_W", std::string("-200")}});
    s0->m_flPointSize = 5;
    bool metresShown = false;
    ASSERT_TRUE(RunProperties(
        [&](CPropSheetExt& sheet) {
            CPropPageGrid& grid = Grid(sheet);
            EXPECT_EQ(grid.m_strUWI, kSecond);
            metresShown = grid.GetDlgItem(IDC_HB_NORTH)->IsShown() &&
                          Text(grid, IDC_HB_NORTH) == "150" && Text(grid, IDC_HB_EAST) == "-200";
            Type(grid, IDC_LINE_SIZE_MAJOR, "9");
            Click(grid, IDC_NORTH_WALL);
            Type(grid, IDC_NORTH_LABEL, "X");
            Type(grid, IDC_ROW_NORTH, "2");
            Type(grid, IDC_VSCALE, "2");
            Type(grid, IDC_POINT_SIZE, "7");
            Type(grid, IDC_HB_NORTH, "300");
            ASSERT_TRUE(sheet.SetActivePage(1));
            Click(Coords(sheet), IDC_DLS_ENABLE);  // off: local mode
            sheet.PressOK();
        },
        kSecond));
    EXPECT_TRUE(metresShown);

    // Scene-wide settings stay: the primary well was not edited.
    EXPECT_EQ(gl().m_nLineSizeMajor, 7);
    EXPECT_FLOAT_EQ(gl().m_fBGColor[0], 0.5f);
    EXPECT_EQ(gl().m_strNorthLabel, "keep");
    EXPECT_EQ(gl().m_bNorthWall, 0);
    EXPECT_EQ(gl().m_bDlsMode, 1);
    EXPECT_EQ(gl().m_bLocalMode, 0);
    // The edited well's own settings, the grid counts, scale and boundary change.
    EXPECT_DOUBLE_EQ(s1->m_flPointSize, 7.0);
    EXPECT_DOUBLE_EQ(s0->m_flPointSize, 5.0);
    EXPECT_EQ(gl().m_nRowNorth, 2);
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 2.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 300.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatMin, -987.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLongDeg, -200.0);

    const auto rows = CoordRows(kPrimary, 2, "DEG_N, MIN_N, DEG_W");
    ASSERT_EQ(rows.size(), 1u) << "the boundary row is the primary well's";
    EXPECT_DOUBLE_EQ(Num(rows[0][0]), 300.0);
    EXPECT_DOUBLE_EQ(Num(rows[0][1]), -987.0);
    EXPECT_DOUBLE_EQ(Num(rows[0][2]), -200.0);
    EXPECT_TRUE(CoordRows(kSecond, 2, "UWI").empty());
    EXPECT_TRUE(CoordRows(kSecond, 1, "UWI").empty())
        << "only the DLS box changed, which no column holds: nothing to store";
    EXPECT_EQ(Key(kSecond, "m_flPointSize"), "7.00");
    EXPECT_EQ(Key(kPrimary, "m_flPointSize"), "<missing>");
}

TEST_F(PropertiesCommandTest, SegmentsAreReloadedOnlyWhenTheVerticalScaleChanges)
{
    m_db->InsertRow("QX_SEGMENTS", {{"UWI", std::string(kPrimary)},
                                    {"MD_TOP_DEPTH", std::string("600")},
                                    {"MD_BASE_DEPTH", std::string("900")},
                                    {"SEG_ANGLE", std::string("90")},
                                    {"SEG_THROW", std::string("0")}});
    m_db->InsertRow("QX_SEGMENTS", {{"UWI", std::string(kPrimary)},
                                    {"MD_TOP_DEPTH", std::string("900")},
                                    {"MD_BASE_DEPTH", std::string("1400")},
                                    {"SEG_ANGLE", std::string("92")},
                                    {"SEG_THROW", std::string("5")}});
    ShowPrimary();
    // The first frame measures the well and loads its segments itself.
    ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) { sheet.PressOK(); }));
    ASSERT_TRUE(gl().GetSurvey(0)->m_bExtentsDone);
    gl().m_dblVscale = 1;
    gl().m_nZonePairs = 0;
    ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) { sheet.PressOK(); }));
    EXPECT_EQ(gl().m_nZonePairs, 0) << "unchanged scale: no reload";

    ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) {
        Type(Grid(sheet), IDC_VSCALE, "3");
        sheet.PressOK();
    }));
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 3.0);
    EXPECT_GT(gl().m_nZonePairs, 0) << "changed scale: the segments are loaded again";
}

TEST_F(PropertiesCommandTest, TheBoundaryIsLoadedForThePrimaryWellInBothForms)
{
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    app().m_strUWI = kPrimary;
    // Another well's boundary in the scene.
    gl().m_hardBoundary.m_dblLatDeg = 54;
    gl().m_hardBoundary.m_dblLatMin = 6;
    gl().m_hardBoundary.m_dblLatSec = 56.45;
    gl().m_hardBoundary.m_dblLongDeg = 115;
    gl().m_hardBoundary.m_dblLongMin = 24;
    gl().m_hardBoundary.m_dblLongSec = 51.13;

    // No row for this well: it has no boundary.
    view->LoadHardBoundary();
    const CHardBoundary& boundary = gl().m_hardBoundary;
    for (double v : {boundary.m_dblLatDeg, boundary.m_dblLatMin, boundary.m_dblLatSec,
                     boundary.m_dblLongDeg, boundary.m_dblLongMin, boundary.m_dblLongSec})
        EXPECT_DOUBLE_EQ(v, -1.0);

    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("150")},
                                         {"MIN_N", std::string("-987")},
                                         {"DEG_W", std::string("-200")}});
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kSecond)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("49")}});
    // Rows written by another connection show once the database is read
    // again (as New Survey and Add Survey do before they load the boundary).
    app().m_pDatabase->ForgetSnapshots();
    view->LoadHardBoundary();
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 150.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatMin, -987.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLongDeg, -200.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatSec, 0.0) << "an empty column reads as 0";

    m_db->Exec("UPDATE QX_SURVEY_COORDS SET MIN_N = 30, SEC_N = 12.5 WHERE UWI = '" +
               std::string(kPrimary) + "'");
    app().m_pDatabase->ForgetSnapshots();
    view->LoadHardBoundary();
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatMin, 30.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatSec, 12.5);

    // A failing query is shown with the driver's text and state, and the
    // well is shown without a boundary. A boundary typed over the row that
    // could not be read is saved over the row as it is then, which fails
    // too: said so, and the sheet would stay open.
    m_db->Exec("DROP TABLE QX_SURVEY_COORDS");
    app().m_pDatabase->ForgetSnapshots();
    MessageBoxRecorder boxes;
    EXPECT_FALSE(view->LoadHardBoundary());
    EXPECT_FALSE(gl().HasHardBoundary());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("QX_SURVEY_COORDS"), std::string::npos)
        << boxes.Calls()[0].text;
    EXPECT_NE(boxes.Calls()[0].caption.find("State:"), std::string::npos);
    CHardBoundary typed = gl().m_hardBoundary;
    typed.m_dblLatDeg = 55;
    std::optional<CHardBoundary> stored;
    EXPECT_FALSE(view->SaveHardBoundary(typed, gl().m_hardBoundary, stored));
    EXPECT_EQ(boxes.Calls().size(), 2u);
}

// Another program changes the primary well's location and boundary rows
// after New Survey: the sheet shows them as the database holds them when it
// opens, and OK or Cancel after turning the pages without an edit leave
// them as they are. Rows the other program deleted are not made again.
TEST_F(PropertiesCommandTest, TheSheetShowsTheRowsAsTheyAreNowAndOkWithoutAnEditKeepsThem)
{
    ShowPrimary();
    gl().m_bDlsMode = 1;
    gl().m_bLocalMode = 0;
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    // As New Survey left the well: its stored location and boundary read.
    surveystest::InsertLocation(*m_db, kPrimary, 54, 115);
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("55")},
                                         {"MIN_N", std::string("0")},
                                         {"DEG_W", std::string("114")}});
    view->LoadHardBoundary();
    const std::string columns = "COORD_TYPE, TWN, DEG_N, MIN_N, DEG_W";
    const std::string all = "SELECT " + columns + " FROM QX_SURVEY_COORDS ORDER BY COORD_TYPE";
    // The colleague's change.
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET TWN = 61, DEG_N = 54.5 WHERE COORD_TYPE = 1");
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET DEG_N = 56, MIN_N = 30 WHERE COORD_TYPE = 2");
    const auto colleagues = m_db->Query(all);
    for (bool bOk : {true, false}) {
        SCOPED_TRACE(bOk ? "OK" : "Cancel");
        std::string twn, latDeg, hbLatDeg, hbLatMin;
        ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
            hbLatDeg = Text(Grid(sheet), IDC_HB_LAT_DEG);
            hbLatMin = Text(Grid(sheet), IDC_HB_LAT_MIN);
            ASSERT_TRUE(sheet.SetActivePage(1));
            twn = Text(Coords(sheet), IDC_TWN);
            latDeg = Text(Coords(sheet), IDC_DEG_N);
            ASSERT_TRUE(sheet.SetActivePage(0));
            if (bOk)
                sheet.PressOK();
            else
                sheet.PressCancel();
        }));
        EXPECT_EQ(twn, "61");
        EXPECT_EQ(latDeg, "54.5");
        EXPECT_EQ(hbLatDeg, "56");
        EXPECT_EQ(hbLatMin, "30");
        EXPECT_EQ(m_db->Query(all), colleagues);
        EXPECT_TRUE(m_boxes->Calls().empty());
    }
    EXPECT_EQ(gl().GetSurvey(0)->m_location.m_nTwn, 61)
        << "OK puts what the sheet showed in the scene";
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 56.0);

    // Deleted: the well shows no stored location, as Select Survey shows a
    // well without one, and OK draws it as New Survey would (the floor grid).
    m_db->Exec("DELETE FROM QX_SURVEY_COORDS");
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        EXPECT_EQ(Text(Grid(sheet), IDC_HB_LAT_DEG), "-1") << "no boundary any more";
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(Text(Coords(sheet), IDC_TWN), "1") << "no stored location";
        EXPECT_EQ(Text(Coords(sheet), IDC_DEG_N), "0");
        EXPECT_FALSE(Checked(Coords(sheet), IDC_DLS_ENABLE));
        EXPECT_FALSE(Checked(Coords(sheet), IDC_NTS_ENABLE));
        EXPECT_FALSE(Coords(sheet).GetDlgItem(IDC_COORDS_NOT_SAVED)->IsShown());
        ASSERT_TRUE(sheet.SetActivePage(0));
        sheet.PressOK();
    }));
    EXPECT_TRUE(m_db->Query(all).empty());
    EXPECT_FALSE(gl().HasHardBoundary());
    EXPECT_EQ(gl().m_bLocalMode, 1);
    EXPECT_EQ(gl().GetSurvey(0)->m_location.m_nTwn, 1);
}

// An edit made while another program changed the same row is written over
// it only when the user says so; kept, the scene shows the database's.
TEST_F(PropertiesCommandTest, AnEditOverAChangedRowAsksAndKeepingTheDatabasesShowsIt)
{
    ShowPrimary();
    gl().m_bDlsMode = 1;
    gl().m_bLocalMode = 0;
    surveystest::InsertLocation(*m_db, kPrimary, 54, 115);
    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("55")},
                                         {"DEG_W", std::string("114")}});
    // The location is written over the colleague's, the boundary not.
    m_boxes->QueueAnswer(IDYES);
    m_boxes->QueueAnswer(IDNO);
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        m_db->Exec("UPDATE QX_SURVEY_COORDS SET TWN = 61 WHERE COORD_TYPE = 1");
        m_db->Exec("UPDATE QX_SURVEY_COORDS SET DEG_N = 56 WHERE COORD_TYPE = 2");
        Type(Grid(sheet), IDC_HB_LAT_DEG, "57");
        ASSERT_TRUE(sheet.SetActivePage(1));
        Type(Coords(sheet), IDC_TWN, "62");
        sheet.PressOK();
    }));
    ASSERT_EQ(m_boxes->Calls().size(), 2u);
    for (const MessageBoxCall& box : m_boxes->Calls()) {
        EXPECT_EQ(box.caption, "Changed by Another Program");
        EXPECT_NE(box.text.find("Primary 1 (UWI " + std::string(kPrimary) + ")"), std::string::npos)
            << box.text;
    }
    EXPECT_NE(m_boxes->Calls()[0].text.find("surface location"), std::string::npos);
    EXPECT_NE(m_boxes->Calls()[1].text.find("hard boundary"), std::string::npos);
    EXPECT_DOUBLE_EQ(Num(CoordRows(kPrimary, 1, "TWN").at(0).at(0)), 62.0);
    EXPECT_EQ(gl().GetSurvey(0)->m_location.m_nTwn, 62);
    EXPECT_DOUBLE_EQ(Num(CoordRows(kPrimary, 2, "DEG_N").at(0).at(0)), 56.0);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 56.0) << "the database's boundary is shown";
}

// OK without a boundary writes no row for a well that has none; a boundary
// the user clears is stored cleared, so that it does not come back.
TEST_F(PropertiesCommandTest, OkWithoutABoundaryWritesNoRowAndAClearedOneIsStored)
{
    ShowPrimary();
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    view->LoadHardBoundary();   // as New Survey does: no row
    ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) {
        EXPECT_EQ(Text(Grid(sheet), IDC_HB_LAT_DEG), "-1");
        EXPECT_EQ(Text(Grid(sheet), IDC_HB_LONG_DEG), "-1");
        sheet.PressOK();
    }));
    EXPECT_TRUE(CoordRows(kPrimary, 2, "UWI").empty());

    m_db->InsertRow("QX_SURVEY_COORDS", {{"UWI", std::string(kPrimary)},
                                         {"COORD_TYPE", std::string("2")},
                                         {"DEG_N", std::string("55")},
                                         {"MIN_N", std::string("0")},
                                         {"SEC_N", std::string("0")},
                                         {"DEG_W", std::string("115")}});
    app().m_pDatabase->ForgetSnapshots();
    view->LoadHardBoundary();
    ASSERT_TRUE(gl().HasHardBoundary());
    ASSERT_TRUE(RunProperties([](CPropSheetExt& sheet) {
        Type(Grid(sheet), IDC_HB_LAT_DEG, "-1");
        Type(Grid(sheet), IDC_HB_LONG_DEG, "-1");
        sheet.PressOK();
    }));
    EXPECT_FALSE(gl().HasHardBoundary());
    const auto rows = CoordRows(kPrimary, 2, "DEG_N, DEG_W");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(rows[0][0]), -1.0);
    EXPECT_DOUBLE_EQ(Num(rows[0][1]), -1.0);
    EXPECT_TRUE(m_boxes->Calls().empty());
}

// While another program holds the database locked (SQLite: an exclusive
// transaction, which keeps readers out too), Properties says it could not
// read the rows and opens all the same: the pages show the values in force,
// the location marked as not saved yet, and a display setting is taken at
// OK. A boundary typed then cannot be saved: the sheet stays open with it,
// saying so, and once the lock is let go OK saves it.
TEST_F(PropertiesCommandTest, WhileTheDatabaseIsHeldPropertiesOpensOnTheValuesInForce)
{
    ShowPrimary();
    gl().m_bDlsMode = 1;
    gl().m_bLocalMode = 0;
    surveystest::InsertLocation(*m_db, kPrimary, 54, 115);
    CTolvaneView* view = app().GetView();
    ASSERT_NE(view, nullptr);
    view->LoadHardBoundary();
    // The boxes of the command (the repaint after OK reads the steering
    // segments, and says for itself that it could not).
    MessageBoxRecorder boxes;
    const auto said = [&boxes](const std::string& start) {
        std::vector<MessageBoxCall> calls;
        for (const MessageBoxCall& box : boxes.Calls())
            if (box.text.rfind(start, 0) == 0)
                calls.push_back(box);
        return calls;
    };
    m_db->Exec("BEGIN EXCLUSIVE");
    std::string twn;
    bool bMarked = false;
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        Type(Grid(sheet), IDC_LINE_SIZE_MAJOR, "6");
        ASSERT_TRUE(sheet.SetActivePage(1));
        twn = Text(Coords(sheet), IDC_TWN);
        bMarked = Coords(sheet).GetDlgItem(IDC_COORDS_NOT_SAVED)->IsShown();
        sheet.PressOK();
        EXPECT_FALSE(sheet.IsModal());
    }));
    EXPECT_EQ(twn, "59") << "the location the well is drawn at";
    EXPECT_TRUE(bMarked);
    EXPECT_EQ(gl().m_nLineSizeMajor, 6);
    const auto notRead = said("The well's surface location and hard boundary could not be read.");
    ASSERT_EQ(notRead.size(), 1u);
    EXPECT_EQ(notRead[0].caption, "Database Busy");

    bool bOpenWhileHeld = false;
    std::string typedWhileHeld;
    ASSERT_TRUE(RunProperties([&](CPropSheetExt& sheet) {
        Type(Grid(sheet), IDC_HB_LAT_DEG, "55.5");
        sheet.PressOK();
        bOpenWhileHeld = sheet.IsModal();
        typedWhileHeld = Text(Grid(sheet), IDC_HB_LAT_DEG);
        m_db->Exec("ROLLBACK");
        sheet.PressOK();
        EXPECT_FALSE(sheet.IsModal());
    }));
    EXPECT_TRUE(bOpenWhileHeld) << "a refused save keeps the sheet open";
    EXPECT_EQ(typedWhileHeld, "55.5");
    const auto notSaved = said("The hard boundary was not saved.");
    ASSERT_EQ(notSaved.size(), 1u);
    EXPECT_EQ(notSaved[0].caption, "Database Busy");
    const auto rows = CoordRows(kPrimary, 2, "DEG_N");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(rows[0][0]), 55.5);
    EXPECT_DOUBLE_EQ(gl().m_hardBoundary.m_dblLatDeg, 55.5);
}

// The command's two halves without the sheet: what the pages are given
// from the scene comes back unchanged when nothing is edited, in every
// coordinate mode and both forms of the hard boundary; an added well leaves
// the scene-wide settings alone.
TEST(PropertiesTransferTest, UneditedPagesGiveTheSceneBackWhatItGaveThem)
{
    struct Case {
        const char* name;
        int dlsMode, localMode;
        double hb[6];
    };
    const Case cases[] = {
        {"DLS, boundary in degrees", 1, 0, {55, 30, 15.25, 115, 10, 5.5}},
        {"NTS, boundary in metres", 0, 0, {150, CHardBoundary::kMetresMark, 7, -200, 8, 9}},
        {"local, no boundary", 0, 1, {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExtOpenGl gl;
        gl.m_bDlsMode = c.dlsMode;
        gl.m_bLocalMode = c.localMode;
        CHardBoundary& boundary = gl.m_hardBoundary;
        double* hb[] = {&boundary.m_dblLatDeg,  &boundary.m_dblLatMin,  &boundary.m_dblLatSec,
                        &boundary.m_dblLongDeg, &boundary.m_dblLongMin, &boundary.m_dblLongSec};
        for (int i = 0; i < 6; ++i)
            *hb[i] = c.hb[i];
        gl.m_dblVscale = 3;
        gl.m_dblZoneOpacity = 0.25;
        gl.m_bShowZones = 1;
        auto place = [](CGL_Surveys& s) {
            s.SetDlsLocation(59, 10, 5, 15, 20.12f, 100.5f, 200.25f);
            s.SetNtsLocation(94, "b", 7, "c", 42, "d", "NW", 12.5f, -3.75f);
            s.m_location.m_dblDegN = 54.5;
            s.m_location.m_dblMinN = 12;
            s.m_location.m_dblSecN = 30.125;
            s.m_location.m_dblDegW = 115.25;
            s.m_location.m_dblMinW = 1;
            s.m_location.m_dblSecW = 2;
        };
        CGL_Surveys survey(nullptr, nullptr);
        place(survey);
        CGL_Surveys before(nullptr, nullptr);   // the survey as it was
        place(before);

        CPropPageGrid grid;
        CPropPageCoords coords;
        PagesFromScene(gl, survey, grid, coords);
        const bool bVscaleChanged = SceneFromPages(grid, coords, true, gl, survey);

        EXPECT_FALSE(bVscaleChanged);
        EXPECT_EQ(gl.m_bDlsMode, c.dlsMode);
        EXPECT_EQ(gl.m_bLocalMode, c.localMode);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(*hb[i], c.hb[i]) << i;
        EXPECT_EQ(gl.m_dblZoneOpacity, 0.25);
        EXPECT_EQ(gl.m_bShowZones, 1);
        const CSurfaceLocation& b = before.m_location;
        const CSurfaceLocation& a = survey.m_location;
        const std::tuple<int, int, int, int, double, double, double> dls[] = {
            {b.m_nTwn, b.m_nRange, b.m_nMeridian, b.m_nSec, b.m_dblRoad, b.m_dblEast, b.m_dblNorth},
            {a.m_nTwn, a.m_nRange, a.m_nMeridian, a.m_nSec, a.m_dblRoad, a.m_dblEast,
             a.m_dblNorth}};
        EXPECT_EQ(dls[0], dls[1]);
        const std::tuple<int, std::string, int, std::string, int, std::string, std::string,
                         double, double>
            nts[] = {{b.m_nSeries, b.m_strArea, b.m_nSheet, b.m_strBlock, b.m_nUnit, b.m_strQrtUnit,
                      b.m_strCorner, b.m_dblNSCorner, b.m_dblEWCorner},
                     {a.m_nSeries, a.m_strArea, a.m_nSheet, a.m_strBlock, a.m_nUnit, a.m_strQrtUnit,
                      a.m_strCorner, a.m_dblNSCorner, a.m_dblEWCorner}};
        EXPECT_EQ(nts[0], nts[1]);
        const double latLong[2][6] = {
            {b.m_dblDegN, b.m_dblMinN, b.m_dblSecN, b.m_dblDegW, b.m_dblMinW, b.m_dblSecW},
            {a.m_dblDegN, a.m_dblMinN, a.m_dblSecN, a.m_dblDegW, a.m_dblMinW, a.m_dblSecW}};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(latLong[0][i], latLong[1][i]) << i;

        // The same pages for an added well: the scene-wide wire frame and
        // coordinate mode stay as they were.
        gl.m_bShowWireFrame = !grid.m_bShowWireFrame;
        const int wireFrame = gl.m_bShowWireFrame;
        coords.m_location.m_bDLS = !c.dlsMode;
        SceneFromPages(grid, coords, false, gl, survey);
        EXPECT_EQ(gl.m_bShowWireFrame, wireFrame);
        EXPECT_EQ(gl.m_bDlsMode, c.dlsMode);
    }
}
