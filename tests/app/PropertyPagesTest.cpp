// The Display Settings and Surface Coordinates pages inside their sheet, run
// modally and worked as a user would: the settings section read and written,
// the fields refused with their messages and the focus, the coordinate row.
#include <filesystem>
#include <optional>

#include <wx/notebook.h>

#include "app/PropPageCoords.h"
#include "app/PropPageGrid.h"
#include "app/SettingsKeys.h"
#include "data/SurfaceLocation.h"
#include "platform/msgbox/MessageBox.h"
#include "platform/odbc/Transaction.h"
#include "res/DialogsProperties.h"
#include "PropertiesFixture.h"
#include "SurveysFixture.h"

using proptest::Checked;
using proptest::Click;
using proptest::PropertiesTest;
using proptest::Text;
using proptest::Type;

namespace {

const char* const kUwi = "100010100101W500";

// Both pages in a sheet, as the view builds it: the Surface Coordinates
// page shows the well's row as the database holds it, or, without one, the
// location the well is drawn at.
struct Sheet {
    // startPage picks the tab the sheet opens on: 0 is Display Settings and 1 is Surface
    // Coordinates, in the order the pages are added below.
    explicit Sheet(unsigned startPage = 0) : sheet("Properties", nullptr, startPage)
    {
        // Both pages get the well before Fill and AddPage; the grid's keys are then found in the
        // "Tolvane-" section named after it, and the coordinate rows under its UWI.
        grid.m_strUWI = kUwi;
        coords.m_strUWI = kUwi;
        // The fallback is a copy of the page's own location with the range set; it is used only
        // when no stored row is loaded.
        CSurfaceLocation shown = coords.m_location;
        shown.m_nRange = 10;   // as the survey holds it
        CSurfaceLocation stored;
        CCoordRowState row;
        // Load reads the well's row through the application's connection and fills row with its
        // state; only when it reports success does the stored location replace the fallback. A
        // well without a row therefore shows the drawn location with range 10.
        if (stored.Load(AfxGetApp()->m_pDatabase.get(), kUwi, CRecordset::readDatabase, &row))
            shown = stored;
        // Fill runs before the pages join the sheet, so the page already holds its values and its
        // row state when the sheet first shows it.
        coords.Fill(shown, row);
        sheet.AddPage(&grid);
        sheet.AddPage(&coords);
    }
    // Members are built in declaration order and destroyed in reverse, so the sheet, declared
    // last, is destroyed before the two pages it was handed. The order of the initializer list
    // does not change this.
    CPropPageGrid grid;
    CPropPageCoords coords;
    CPropSheetExt sheet;
};

// Gives false when the page has no control with that id and when the control exists but is hidden,
// so a missing control reads as hidden.
bool Shown(CPropertyPage& page, int id)
{
    wxWindow* w = page.GetDlgItem(id);
    return w && w->IsShown();
}

// Same rule as Shown: a missing control counts as disabled.
bool Enabled(CPropertyPage& page, int id)
{
    wxWindow* w = page.GetDlgItem(id);
    return w && w->IsEnabled();
}

}  // namespace

// --- Display Settings --------------------------------------------------------

TEST_F(PropertiesTest, ANewWellShowsTheDefaultsAndOkWritesEveryKeyInOrder)
{
    // Nothing is written to the profile beforehand, so every field shows what the page holds
    // without a section.
    Sheet s;
    std::vector<std::pair<int, std::string>> shown;
    // The texts are read inside the modal loop, while the controls exist. They are compared only
    // after DoModal returns, so that a mismatch is reported with its field id.
    const int rc = RunSheet(s.sheet, [&] {
        for (int id : {IDC_POINT_SIZE, IDC_LINE_SIZE_MINOR, IDC_LINE_SIZE_MAJOR, IDC_SCALE_INCREMENT,
                       IDC_COLUMN_SIZE, IDC_LITH_OPACITY, IDC_LITH_EW, IDC_NORTH_LABEL, IDC_WEST_LABEL,
                       IDC_NY, IDC_SY, IDC_WX, IDC_HB_LINE_SIZE, IDC_COL_EAST, IDC_VSCALE})
            shown.emplace_back(id, Text(s.grid, id));
        EXPECT_TRUE(Checked(s.grid, IDC_SHOW_SCALE));
        EXPECT_TRUE(Checked(s.grid, IDC_SHOW_AZIMUTH));
        EXPECT_TRUE(Checked(s.grid, IDC_POINT_DISPLAY));
        EXPECT_TRUE(Checked(s.grid, IDC_SHOW_TOPS));
        EXPECT_TRUE(Checked(s.grid, IDC_GRID_NUMBERS));
        EXPECT_FALSE(Checked(s.grid, IDC_SHOW_WIREFRAME));
        // The background colour has no edit of its own, so it is read from the page's field.
        EXPECT_EQ(s.grid.m_nBGColor, 16777215u);
        // OK makes DoModal return IDOK_RES and writes the section. RunSheet's own cancel is then
        // skipped because the sheet is no longer modal.
        s.sheet.PressOK();
    });
    EXPECT_EQ(rc, IDOK_RES);
    const std::vector<std::pair<int, std::string>> expected = {
        {IDC_POINT_SIZE, "5"}, {IDC_LINE_SIZE_MINOR, "2"}, {IDC_LINE_SIZE_MAJOR, "3"},
        {IDC_SCALE_INCREMENT, "100"}, {IDC_COLUMN_SIZE, "20"}, {IDC_LITH_OPACITY, "0.5"},
        {IDC_LITH_EW, "10"}, {IDC_NORTH_LABEL, "N"}, {IDC_WEST_LABEL, "W"}, {IDC_NY, "100"},
        {IDC_SY, "-150"}, {IDC_WX, "-200"}, {IDC_HB_LINE_SIZE, "2"}, {IDC_COL_EAST, "1"},
        {IDC_VSCALE, "1"}};
    EXPECT_EQ(shown, expected);

    // The order matters: SectionKeys lists keys as the file holds them, so a key that is added,
    // dropped or moved in the write order fails this comparison.
    const std::vector<std::string> keys = {
        "m_bScale", "m_bShowAzimuth", "m_bShowWireFrame", "m_bLithNorth", "m_bLithEast",
        "m_bLithSouth", "m_bLithWest", "m_nLineSizeMinor", "m_nLineSizeMajor", "m_nColor",
        "m_nBGColor", "m_nTextColor", "m_nColumnSize", "m_flPointSize", "m_dblScale",
        "m_flScaleEW", "m_flScaleNS", "m_flLithEW", "m_flLithNS", "m_bNorthWall",
        "m_bSouthWall", "m_bEastWall", "m_bWestWall", "m_bWallCorners", "m_bShowPrognosis",
        "m_bPointDisplay", "m_bShowTextMarkers", "m_flOpacity", "m_strNorthLabel",
        "m_strSouthLabel", "m_strEastLabel", "m_strWestLabel", "m_Nx", "m_Ny", "m_Sx", "m_Sy",
        "m_Ex", "m_Ey", "m_Wx", "m_Wy", "m_bTops", "m_dblLogTopEW", "m_dblLogTopNS",
        "m_bGridNumbers", "m_nColEast", "m_nColWest", "m_nRowNorth", "m_nRowSouth",
        "m_dblHBLatDeg", "m_dblHBLatMin", "m_dblHBLatSec", "m_dblHBLongDeg", "m_dblHBLongMin",
        "m_dblHBLongSec", "m_bDMS", "m_bShowHB", "m_nHBLineSize", "m_nHBColor", "m_dblVscale",
        "m_dblZoneOpacity", "m_bShowZones"};
    EXPECT_EQ(proptest::SectionKeys(app().m_pszProfileName, std::string("Tolvane-") + kUwi), keys);

    // The written format depends on the key. Most numbers get two decimals (the scale 100 is
    // written "100.00" and the opacity 0.5 "0.50"), m_dblHBLatSec gets six, integers and colours
    // get none, and labels are stored as their text.
    const std::pair<const char*, const char*> values[] = {
        {"m_dblScale", "100.00"}, {"m_bLithNorth", "1"}, {"m_bLithEast", "1"},
        {"m_bLithSouth", "0"}, {"m_bLithWest", "0"}, {"m_nBGColor", "16777215"},
        {"m_flOpacity", "0.50"}, {"m_Sy", "-150.00"}, {"m_flPointSize", "5.00"},
        {"m_dblHBLatSec", "0.000000"}, {"m_dblHBLatMin", "0.00"}, {"m_dblVscale", "1.00"},
        {"m_nHBLineSize", "2"}, {"m_strEastLabel", "E"}};
    for (const auto& [key, value] : values)
        EXPECT_EQ(Key(kUwi, key), value) << key;
}

TEST_F(PropertiesTest, SwitchingPagesWritesTheSectionAndReadsItAgain)
{
    // Built the same way Key builds it, so the values written here are the ones the page reads.
    const std::string section = std::string("Tolvane-") + kUwi;
    const std::string file = app().m_pszProfileName;
    // Written before the Sheet is built, so the page finds these values when it first reads the
    // section as the sheet opens.
    WritePrivateProfileString(section, "m_dblScale", "250.5", file);
    WritePrivateProfileString(section, "m_strNorthLabel", "North", file);
    WritePrivateProfileString(section, "m_bLithSouth", "1", file);
    WritePrivateProfileString(section, "m_flLithEW", "12.345", file);
    WritePrivateProfileString(section, "m_nColor", "255", file);

    Sheet s;
    std::string scaleBefore, scaleAfter, lithAfter, labelAfter;
    const int rc = RunSheet(s.sheet, [&] {
        // The edit shows 250.5 as stored, without the two decimals the page itself writes.
        scaleBefore = Text(s.grid, IDC_SCALE_INCREMENT);
        EXPECT_EQ(Text(s.grid, IDC_NORTH_LABEL), "North");
        EXPECT_EQ(s.grid.m_nColor, 255u);
        Type(s.grid, IDC_SCALE_INCREMENT, "300");
        Type(s.grid, IDC_NORTH_LABEL, "Up");
        // Leaving the page rewrites every key from the page's fields. The typed 300 is stored as
        // "300.00", and the untouched 12.345 comes back rounded to "12.35".
        ASSERT_TRUE(s.sheet.SetActivePage(1));
        EXPECT_EQ(Key(kUwi, "m_dblScale"), "300.00");
        EXPECT_EQ(Key(kUwi, "m_strNorthLabel"), "Up");
        EXPECT_EQ(Key(kUwi, "m_bLithSouth"), "1") << "carried through unchanged";
        EXPECT_EQ(Key(kUwi, "m_flLithEW"), "12.35");
        // The page reads the section again when it comes back.
        WritePrivateProfileString(section, "m_dblScale", "444.00", file);
        ASSERT_TRUE(s.sheet.SetActivePage(0));
        scaleAfter = Text(s.grid, IDC_SCALE_INCREMENT);
        lithAfter = Text(s.grid, IDC_LITH_EW);
        labelAfter = Text(s.grid, IDC_NORTH_LABEL);
    });
    // RunSheet cancelled the sheet after the steps ran, so DoModal returns IDCANCEL_RES.
    EXPECT_EQ(rc, IDCANCEL_RES);
    EXPECT_EQ(scaleBefore, "250.5");
    // The stored "444.00" is shown as "444", while lith EW shows "12.35", the rounded value
    // written on the way out.
    EXPECT_EQ(scaleAfter, "444");
    EXPECT_EQ(lithAfter, "12.35");
    EXPECT_EQ(labelAfter, "Up");
    // Cancel writes nothing more, and takes back nothing written before.
    EXPECT_EQ(Key(kUwi, "m_dblScale"), "444.00");
    EXPECT_EQ(Key(kUwi, "m_strNorthLabel"), "Up");
}

TEST_F(PropertiesTest, ARefusedFieldKeepsThePageWithItsMessageAndFocus)
{
    struct Case {
        int id;
        const char* text;
        const char* message;  // nullptr: accepted
    };
    // Each case names a Display Settings field, a typed text and the message that text must raise.
    // Examples: " -12.5 " is accepted in IDC_NX with its spaces, and "0" is accepted in the
    // boundary line size.
    const Case cases[] = {
        {IDC_COLUMN_SIZE, "0", "Enter an integer between 1 and 1000."},
        {IDC_POINT_SIZE, "35.5", "Enter a number between 1 and 35."},
        {IDC_LITH_OPACITY, "1.5", "Enter a number between 0 and 1."},
        {IDC_ROW_SOUTH, "4", "Enter an integer between 0 and 3."},
        {IDC_VSCALE, "0.5", "Enter a number between 1 and 1000."},
        {IDC_ZONE_OPACITY, "-0.1", "Enter a number between 0 and 1."},
        {IDC_SCALE_EW, "ten", "Enter a number."},
        {IDC_SCALE_EW, "nan", "Enter a number."},   // no range to speak of it
        {IDC_POINT_SIZE, "inf", "Enter a number between 1 and 35."},
        {IDC_LINE_SIZE_MAJOR, "2.5", "Enter an integer."},
        {IDC_HB_LINE_SIZE, "-1", "Enter a positive integer."},
        {IDC_HB_LINE_SIZE, "0", nullptr},
        {IDC_NX, " -12.5 ", nullptr},
    };
    // Each case starts from a removed settings file and a fresh sheet, so the existence check
    // below shows whether a refused entry let anything be written.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        std::filesystem::remove(app().m_pszProfileName);
        MessageBoxRecorder boxes;
        Sheet s;
        bool stayed = false, switched = true;
        wxWindow* focus = nullptr;
        // The page switch and OK are both tried while the bad value is still in place, and each
        // must be refused on its own.
        const int rc = RunSheet(s.sheet, [&] {
            Type(s.grid, c.id, c.text);
            switched = s.sheet.SetActivePage(1);
            s.sheet.PressOK();
            stayed = s.sheet.IsModal();
            focus = wxWindow::FindFocus();
        });
        if (c.message) {
            EXPECT_EQ(rc, IDCANCEL_RES);
            EXPECT_TRUE(stayed);
            EXPECT_FALSE(switched);
            // Two boxes are expected, one from the refused page switch and one from the refused
            // OK. The first, raised by SetActivePage, is the one whose text and icon are checked.
            ASSERT_EQ(boxes.Calls().size(), 2u);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
            // After the messages, the focus is back on the edit that was refused.
            EXPECT_EQ(focus, s.grid.GetDlgItem(c.id));
            EXPECT_FALSE(std::filesystem::exists(app().m_pszProfileName)) << "nothing written";
        } else {
            // An accepted entry lets the switch to Coordinates and the OK go through without any
            // box.
            EXPECT_EQ(rc, IDOK_RES);
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_TRUE(switched);
        }
    }
}

// With several fields refused at once, the first in the page's order
// speaks up and takes the focus: the point size before the column size and
// the scale increment, the boundary's metres edits before the vertical
// scaling (the settings file holds them in another order).
TEST_F(PropertiesTest, OfSeveralRefusedFieldsTheFirstOnThePageSpeaksUp)
{
    struct Case {
        std::vector<std::pair<int, const char*>> typed;
        int first;
        const char* message;
    };
    // In the first case, point size is typed last yet is the one reported. In the second, with
    // point size valid, the scale increment is reported before the column size. In the third, the
    // boundary north edit is reported before the vertical scale.
    const Case cases[] = {
        {{{IDC_COLUMN_SIZE, "0"}, {IDC_SCALE_INCREMENT, "0"}, {IDC_POINT_SIZE, "0"}},
         IDC_POINT_SIZE,
         "Enter a number between 1 and 35."},
        {{{IDC_COLUMN_SIZE, "0"}, {IDC_SCALE_INCREMENT, "0"}},
         IDC_SCALE_INCREMENT,
         "Enter a number between 1 and 1000."},
        {{{IDC_VSCALE, "0"}, {IDC_HB_NORTH, "north"}}, IDC_HB_NORTH, "Enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MessageBoxRecorder boxes;
        Sheet s;
        // Set before the sheet runs, so the page opens with the metres edits shown and
        // IDC_HB_NORTH can be judged at all.
        s.grid.m_nHBMode = 1;   // the metres edits shown
        bool taken = true;
        wxWindow* focus = nullptr;
        RunSheet(s.sheet, [&] {
            for (const auto& [id, text] : c.typed)
                Type(s.grid, id, text);
            // UpdateData(true) is called directly, with no page switch or OK, so all the refused
            // fields together must raise exactly one box.
            taken = s.grid.UpdateData(true);
            focus = wxWindow::FindFocus();
        });
        EXPECT_FALSE(taken);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, c.message);
        EXPECT_EQ(focus, s.grid.GetDlgItem(c.first));
    }
}

TEST_F(PropertiesTest, BoundaryInMetresHidesLatitudeAndLongitudeAndMarksTheMinutes)
{
    // Page fields set before RunSheet are what the page shows, as the expected texts "150" and
    // "-200" bear out.
    Sheet s;
    s.grid.m_nHBMode = 1;
    s.grid.m_dblHBNorth = 150;
    s.grid.m_dblHBEast = -200;
    s.grid.m_dblHBLatMin = 12.5;
    RunSheet(s.sheet, [&] {
        EXPECT_TRUE(Shown(s.grid, IDC_HB_NORTH));
        EXPECT_TRUE(Shown(s.grid, IDC_HB_METRES_LABEL));
        EXPECT_EQ(Text(s.grid, IDC_HB_NORTH), "150");
        EXPECT_EQ(Text(s.grid, IDC_HB_EAST), "-200");
        // In metres mode the degree, minute and second edits, the DMS box and the latitude label
        // are all hidden.
        for (int id : {IDC_HB_LAT_DEG, IDC_HB_LAT_MIN, IDC_HB_LONG_SEC, IDC_HB_DMS, IDC_HB_LAT_LABEL})
            EXPECT_FALSE(Shown(s.grid, id)) << id;
        s.sheet.PressOK();
    });
    // After OK in metres mode, the page's minutes field is expected to be -987, while the north
    // and east offsets keep the values they were given.
    EXPECT_DOUBLE_EQ(s.grid.m_dblHBLatMin, -987.0);
    EXPECT_EQ(Key(kUwi, "m_dblHBLatMin"), "12.50") << "the key keeps what the hidden edit showed";
    EXPECT_DOUBLE_EQ(s.grid.m_dblHBNorth, 150.0);
    EXPECT_DOUBLE_EQ(s.grid.m_dblHBEast, -200.0);
}

TEST_F(PropertiesTest, HbFormatOnALatitudeBoundaryShowsTheMetresEditsWithMinusOne)
{
    // m_nHBMode keeps the value the page starts with, which shows the latitude edits, as the first
    // two checks require.
    Sheet s;
    s.grid.m_dblHBLatDeg = 55;
    RunSheet(s.sheet, [&] {
        EXPECT_TRUE(Shown(s.grid, IDC_HB_LAT_DEG));
        EXPECT_FALSE(Shown(s.grid, IDC_HB_NORTH));
        // Click flips the format box and sends the page its command. The mode follows to 1, the
        // latitude edits hide, and each metres edit shows -1.
        Click(s.grid, IDC_HB_FORMAT);
        EXPECT_EQ(s.grid.m_nHBMode, 1);
        EXPECT_TRUE(Shown(s.grid, IDC_HB_NORTH));
        EXPECT_FALSE(Shown(s.grid, IDC_HB_LAT_DEG));
        EXPECT_EQ(Text(s.grid, IDC_HB_NORTH), "-1");
        EXPECT_EQ(Text(s.grid, IDC_HB_EAST), "-1");
        // Going back to mode 0 shows 55 as it was set, so neither direction converts between
        // metres and degrees.
        Click(s.grid, IDC_HB_FORMAT);
        EXPECT_EQ(s.grid.m_nHBMode, 0);
        EXPECT_EQ(Text(s.grid, IDC_HB_LAT_DEG), "55") << "nothing converted";
    });
}

TEST_F(PropertiesTest, DmsFormatDisablesMinutesAndSecondsWithoutClearingThem)
{
    // Stored before the Sheet is built, so the page reads the DMS setting 1 when the sheet opens;
    // in that state the minute and second edits start enabled.
    WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_bDMS", "1", app().m_pszProfileName);
    Sheet s;
    s.grid.m_dblHBLatMin = 30;
    s.grid.m_dblHBLatSec = 15.123456;
    RunSheet(s.sheet, [&] {
        for (int id : {IDC_HB_LAT_MIN, IDC_HB_LAT_SEC, IDC_HB_LONG_MIN, IDC_HB_LONG_SEC})
            EXPECT_TRUE(Enabled(s.grid, id)) << id;
        // The click unchecks the box. The minute and second edits become disabled, degrees stay
        // enabled, and the seconds still show all six decimals of 15.123456.
        Click(s.grid, IDC_HB_DMS);
        for (int id : {IDC_HB_LAT_MIN, IDC_HB_LAT_SEC, IDC_HB_LONG_MIN, IDC_HB_LONG_SEC})
            EXPECT_FALSE(Enabled(s.grid, id)) << id;
        EXPECT_TRUE(Enabled(s.grid, IDC_HB_LAT_DEG));
        EXPECT_EQ(Text(s.grid, IDC_HB_LAT_SEC), "15.123456");
        s.sheet.PressOK();
    });
    // OK stores the unchecked box as "0", and the disabled minutes and seconds are still written
    // with their values.
    EXPECT_EQ(Key(kUwi, "m_bDMS"), "0");
    EXPECT_EQ(Key(kUwi, "m_dblHBLatMin"), "30.00");
    EXPECT_EQ(Key(kUwi, "m_dblHBLatSec"), "15.123456");
}

// A click on a settings key's check box takes every field of the page from
// its control at once (a value typed in an edit is in the page's field
// before OK); the degrees-minutes-seconds box changes the boundary's form
// instead.
TEST_F(PropertiesTest, EachSettingsCheckBoxTakesThePageFieldsWhenClicked)
{
    Sheet s;
    RunSheet(s.sheet, [&] {
        // Each check box gets its own column size (101, 102 and so on), so a value taken by an
        // earlier click cannot satisfy the next check.
        int typed = 100;
        // SettingKeys() is the table of settings keys. Only entries whose page control is a check
        // box are clicked, and IDC_HB_DMS is skipped because its click changes the boundary form
        // instead.
        for (const SettingKey& key : SettingKeys()) {
            if (key.page.control != PageControl::Check || key.page.nControlID == IDC_HB_DMS)
                continue;
            ++typed;
            Type(s.grid, IDC_COLUMN_SIZE, std::to_string(typed));
            // The typed column size reaches m_nColumnSize only if the click handler took every
            // field from its control.
            Click(s.grid, key.page.nControlID);
            EXPECT_EQ(s.grid.m_nColumnSize, typed) << key.pszKey;
        }
        // Fails if the table has no check boxes, since the loop would then pass without checking
        // anything.
        EXPECT_GT(typed, 100) << "the table has check boxes";
        s.sheet.PressOK();
    });
}

TEST_F(PropertiesTest, AHandEditedValueOutOfRangeIsReportedAsThePageOpens)
{
    // A value the page would refuse if it were typed, put straight into the file before the sheet
    // opens.
    WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_nColumnSize", "0",
                              app().m_pszProfileName);
    MessageBoxRecorder boxes;
    Sheet s;
    RunSheet(s.sheet, [&] {
        // The message is raised while the page opens, so it is already recorded when the steps
        // run, and the edit still shows the stored "0".
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Enter an integer between 1 and 1000.");
        EXPECT_EQ(Text(s.grid, IDC_COLUMN_SIZE), "0");
    });
}

TEST_F(PropertiesTest, ANonFiniteStoredNumberShowsTheDefault)
{
    // "1e400" is beyond the range of a double, so, like the other three texts, it is no finite
    // number.
    for (const char* bad : {"nan", "inf", "-inf", "1e400"}) {
        SCOPED_TRACE(bad);
        WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_dblScale", bad,
                                  app().m_pszProfileName);
        WritePrivateProfileString(std::string("Tolvane-") + kUwi, "m_flOpacity", bad,
                                  app().m_pszProfileName);
        MessageBoxRecorder boxes;
        Sheet s;
        RunSheet(s.sheet, [&] {
            // Each stored value is shown as the default instead, 100 for the scale and 0.5 for the
            // opacity, with no message; OK then writes the default back as "100.00".
            EXPECT_EQ(Text(s.grid, IDC_SCALE_INCREMENT), "100");
            EXPECT_EQ(Text(s.grid, IDC_LITH_OPACITY), "0.5");
            s.sheet.PressOK();
        });
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(Key(kUwi, "m_dblScale"), "100.00");
    }
}

namespace {

// The colour chooser answered by the test: the colour it was opened on is
// kept, the answer is OK with a colour or Cancel.
class ColourPage : public CPropPageGrid {
public:
    // Takes the place of the colour dialog. clr arrives holding the button's current colour and is
    // recorded; on Cancel, false is returned and clr is left unchanged.
    bool ChooseColor(COLORREF& clr) override
    {
        opened.push_back(clr);
        if (!answerOk)
            return false;
        clr = answer;
        return true;
    }
    // The colour each chooser call was opened on, in call order.
    std::vector<COLORREF> opened;
    bool answerOk = true;
    COLORREF answer = 0;
};

}  // namespace

TEST_F(PropertiesTest, ColourButtonsTakeTheChosenColourAndCancelKeepsTheOld)
{
    // Built by hand instead of through Sheet, so the page is the ColourPage subclass and the sheet
    // holds only this page.
    ColourPage grid;
    grid.m_strUWI = kUwi;
    CPropSheetExt sheet("Properties");
    sheet.AddPage(&grid);
    RunSheet(sheet, [&] {
        // Each click reads answer and answerOk as they stand at that moment, which is why they are
        // set before every click.
        grid.answer = RGB(10, 20, 30);
        Click(grid, IDC_BACK_COLOR);
        grid.answerOk = false;
        Click(grid, IDC_HB_COLOR);
        grid.answerOk = true;
        grid.answer = RGB(255, 0, 0);
        Click(grid, IDC_POINT_COLOR);
        sheet.PressOK();
    });
    // The chooser opened on the current colours: 16777215 for the background, then 0 for the
    // boundary and 0 for the points. The cancelled boundary choice leaves the boundary at 0.
    EXPECT_EQ(grid.opened, (std::vector<COLORREF>{16777215u, 0u, 0u}));
    EXPECT_EQ(grid.m_nBGColor, RGB(10, 20, 30));
    EXPECT_EQ(grid.m_nHBColor, 0u);
    // RGB(10, 20, 30) packs as 10 + 20*256 + 30*65536 = 1971210. The point colour RGB(255, 0, 0)
    // packs as 255, which is the value stored for m_nColor.
    EXPECT_EQ(Key(kUwi, "m_nBGColor"), "1971210");
    EXPECT_EQ(Key(kUwi, "m_nColor"), "255");
    EXPECT_EQ(Key(kUwi, "m_nHBColor"), "0");
}

TEST_F(PropertiesTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheTypedValuesStay)
{
    // The settings folder is missing: no write can succeed.
    app().m_pszProfileName = m_dir + "/missing/SurveySettings.tvs";
    MessageBoxRecorder boxes;
    Sheet s;
    std::string shownAgain;
    RunSheet(s.sheet, [&] {
        Type(s.grid, IDC_SCALE_INCREMENT, "321");
        // Leaving the page tries to write the section and fails. Coming back must not reread the
        // file, so the edit still holds 321.
        ASSERT_TRUE(s.sheet.SetActivePage(1));
        ASSERT_TRUE(s.sheet.SetActivePage(0));
        shownAgain = Text(s.grid, IDC_SCALE_INCREMENT);
        s.sheet.PressOK();
    });
    EXPECT_EQ(shownAgain, "321") << "the section is not read back over what was typed";
    // The typed value also reached the page's field, so the failed write did not stop the page
    // from taking it.
    EXPECT_DOUBLE_EQ(s.grid.m_dblScale, 321.0);
    // At least one box is expected, and the first one must say the values could not be saved.
    ASSERT_GE(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.find("could not be saved"), std::string::npos);
}

TEST_F(PropertiesTest, ATabClickIsRefusedWhileAFieldIsOutOfRange)
{
    MessageBoxRecorder boxes;
    Sheet s;
    int selected = -1;
    RunSheet(s.sheet, [&] {
        // 0 is below the column size's least value of 1.
        Type(s.grid, IDC_COLUMN_SIZE, "0");
        // SetSelection on the tab control stands for a tab click. Pump lets the page's refusal run
        // before the selection is read back.
        s.sheet.GetTabControl()->SetSelection(1);
        apptest::Pump();
        selected = s.sheet.GetTabControl()->GetSelection();
        EXPECT_EQ(wxWindow::FindFocus(), s.grid.GetDlgItem(IDC_COLUMN_SIZE));
        // Once the field is valid, the same tab change goes through at once, and the section
        // written as the page is left holds "5".
        Type(s.grid, IDC_COLUMN_SIZE, "5");
        s.sheet.GetTabControl()->SetSelection(1);
        EXPECT_EQ(s.sheet.GetTabControl()->GetSelection(), 1);
    });
    EXPECT_EQ(selected, 0);
    // Only the refused tab change raised a box; the second change raised none.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Key(kUwi, "m_nColumnSize"), "5");
}

// --- Surface Coordinates ------------------------------------------------------

TEST_F(PropertiesTest, LetterFieldsAreCheckedOnlyForAnNtsLocation)
{
    struct Case {
        int nts;
        const char* area;
        const char* block;
        const char* qrt;
        const char* message;  // nullptr: accepted
        const char* caption;
        int focus;
    };
    // The area letter must lie between A and P, the block between A and L, and the quarter unit
    // between A and D. Lower case is judged like upper case, so "q" is refused and "l" is
    // accepted. With nts 0 no letter is checked, and an empty block is accepted.
    const Case cases[] = {
        {1, "Q", "A", "A", "Area Letter must be between A and P", "Area Error", IDC_AREA},
        {1, "q", "A", "A", "Area Letter must be between A and P", "Area Error", IDC_AREA},
        {1, "P", "M", "A", "Block Letter must be between A and L", "Block Error", IDC_BLOCK},
        {1, "A", "l", "e", "\xC2\xBC Unit Letter must be between A and D", "\xC2\xBC Unit Error",
         IDC_QRT_UNIT},
        {0, "Q", "Z", "z", nullptr, nullptr, 0},
        {1, "b", "", "d", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.block + c.qrt + (c.nts ? " NTS" : ""));
        // Rows are removed first, so the sheet has no stored location and an accepted OK must
        // insert a new row.
        m_db->Exec("DELETE FROM QX_SURVEY_COORDS");
        MessageBoxRecorder boxes;
        Sheet s(1);
        // Range 10 keeps the range field valid, so the letters are the only thing judged.
        s.coords.m_location.m_nRange = 10;
        s.coords.m_location.m_bNTS = c.nts;
        wxWindow* focus = nullptr;
        bool stayed = false;
        const int rc = RunSheet(s.sheet, [&] {
            Type(s.coords, IDC_AREA, c.area);
            Type(s.coords, IDC_BLOCK, c.block);
            Type(s.coords, IDC_QRT_UNIT, c.qrt);
            s.sheet.PressOK();
            stayed = s.sheet.IsModal();
            focus = wxWindow::FindFocus();
        });
        const auto rows = CoordRows(kUwi, 1, "AREA, BLOCK, QRT_UNIT");
        if (c.message) {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(rc, IDCANCEL_RES);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(boxes.Calls()[0].caption, c.caption);
            // The box is expected to have no owner window and the error icon, unlike the
            // exclamation icon used on Display Settings.
            EXPECT_FALSE(boxes.Calls()[0].hasOwner);
            EXPECT_EQ(boxes.Calls()[0].type & MB_ICONMASK, MB_ICONERROR);
            EXPECT_EQ(focus, s.coords.GetDlgItem(c.focus));
            EXPECT_TRUE(rows.empty());
        } else {
            EXPECT_EQ(rc, IDOK_RES);
            EXPECT_TRUE(boxes.Calls().empty());
            ASSERT_EQ(rows.size(), 1u);
            // The row keeps the letters as typed, lower case included.
            EXPECT_EQ(rows[0][0].value_or("<null>"), c.area) << "kept as typed";
            EXPECT_EQ(rows[0][1].value_or(""), c.block);
            EXPECT_EQ(rows[0][2].value_or(""), c.qrt);
        }
    }
}

TEST_F(PropertiesTest, APasteIntoALetterFieldIsCutToItsOneLetter)
{
    // Pasted over the whole field, as a user selects it and pastes.
    const std::pair<int, const char*> pastes[] = {
        {IDC_AREA, "Cardium"}, {IDC_BLOCK, "Block B"}, {IDC_QRT_UNIT, "Delta"}};
    Sheet s(1);
    // NTS on, so the letter edits are enabled.
    s.coords.m_location.m_bNTS = 1;
    std::vector<std::string> shown;
    const int rc = RunSheet(s.sheet, [&] {
        for (const auto& [id, text] : pastes) {
            wxTextCtrl* edit = proptest::Edit(s.coords, id);
            ASSERT_NE(edit, nullptr);
            // With all selected, WriteText replaces the whole contents, as a paste over a
            // selection would.
            edit->SelectAll();
            // The toolkit inserts a paste as it inserts typed text.
            edit->WriteText(text);
            // Each edit keeps only the first letter written: "Cardium" becomes "C", "Block B"
            // becomes "B" and "Delta" becomes "D".
            shown.push_back(Text(s.coords, id));
        }
        s.sheet.PressOK();
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"C", "B", "D"}));
    EXPECT_EQ(rc, IDOK_RES);
    // The cut letters are also what reaches the database on OK.
    const auto rows = CoordRows(kUwi, 1, "AREA, BLOCK, QRT_UNIT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].value_or(""), "C");
    EXPECT_EQ(rows[0][1].value_or(""), "B");
    EXPECT_EQ(rows[0][2].value_or(""), "D");
}

TEST_F(PropertiesTest, LocationFieldsOutOfRangeAreRefusedWhenThePageIsLeft)
{
    struct Case {
        int id;
        const char* text;
        const char* message;  // nullptr: accepted
    };
    const Case cases[] = {
        {IDC_RANGE, "0", "Enter an integer between 1 and 30."},
        {IDC_MERIDIAN, "9", "Enter an integer between 0 and 8."},
        {IDC_NORTH, "1609.35", "Enter a number between 0 and 1609.344."},
        {IDC_NORTH, "1609.344", nullptr},
        {IDC_MIN_N, "60.5", "Enter a number between 0 and 60."},
        // The corner offsets have no range: what is no number in single
        // precision is refused as no number.
        {IDC_NS_CORNER, "1e39", "Enter a number."},
        {IDC_EW_CORNER, "nan", "Enter a number."},
        {IDC_EW_CORNER, "-3e38", nullptr},
        {IDC_BLOCK, "AB", nullptr},  // the edit takes one character only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        MessageBoxRecorder boxes;
        Sheet s(1);
        // Range 10 keeps every field but the one under test valid.
        s.coords.m_location.m_nRange = 10;
        bool left = false;
        RunSheet(s.sheet, [&] {
            Type(s.coords, c.id, c.text);
            // Leaving the page is where the Coordinates page checks its fields and saves them.
            left = s.sheet.SetActivePage(0);
        });
        // Leaving succeeds exactly when the case expects no message.
        EXPECT_EQ(left, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
            if (c.id == IDC_NORTH) {
                // 1609.344 is accepted, but NORTH reads back as 1609.34, rounded to two decimals.
                EXPECT_DOUBLE_EQ(proptest::Num(CoordRows(kUwi, 1, "NORTH").at(0).at(0)), 1609.34);
            }
        }
    }
}

// Every field with a range on either page takes its least and its greatest
// value and refuses one step below and one step above them, with the range
// in its message.
TEST_F(PropertiesTest, EachBoundedFieldTakesItsLimitsAndRefusesOneStepPast)
{
    struct Row {
        // min and max are texts that must be accepted, below and above texts that must be refused;
        // a null max or above is skipped.
        int page;   // 0 Display Settings, 1 Surface Coordinates
        int id;
        const char* min;
        const char* max;   // nullptr: no greatest value
        const char* below;
        const char* above;
        const char* message;
    };
    const Row rows[] = {
        {0, IDC_POINT_SIZE, "1", "35", "0.99", "35.01", "Enter a number between 1 and 35."},
        {0, IDC_LINE_SIZE_MINOR, "1", "100", "0", "101", "Enter an integer between 1 and 100."},
        {0, IDC_LINE_SIZE_MAJOR, "1", "100", "0", "101", "Enter an integer between 1 and 100."},
        {0, IDC_SCALE_INCREMENT, "1", "1000", "0.99", "1000.01",
         "Enter a number between 1 and 1000."},
        {0, IDC_COLUMN_SIZE, "1", "1000", "0", "1001", "Enter an integer between 1 and 1000."},
        {0, IDC_LITH_OPACITY, "0", "1", "-0.01", "1.01", "Enter a number between 0 and 1."},
        {0, IDC_COL_EAST, "0", "3", "-1", "4", "Enter an integer between 0 and 3."},
        {0, IDC_COL_WEST, "0", "3", "-1", "4", "Enter an integer between 0 and 3."},
        {0, IDC_ROW_NORTH, "0", "3", "-1", "4", "Enter an integer between 0 and 3."},
        {0, IDC_ROW_SOUTH, "0", "3", "-1", "4", "Enter an integer between 0 and 3."},
        {0, IDC_HB_LINE_SIZE, "0", nullptr, "-1", nullptr, "Enter a positive integer."},
        {0, IDC_VSCALE, "1", "1000", "0.99", "1000.01", "Enter a number between 1 and 1000."},
        {0, IDC_ZONE_OPACITY, "0", "1", "-0.01", "1.01", "Enter a number between 0 and 1."},
        {1, IDC_DEG_N, "0", "360", "-0.01", "360.01", "Enter a number between 0 and 360."},
        {1, IDC_MIN_N, "0", "60", "-0.01", "60.01", "Enter a number between 0 and 60."},
        {1, IDC_SEC_N, "0", "60", "-0.01", "60.01", "Enter a number between 0 and 60."},
        {1, IDC_DEG_W, "0", "360", "-0.01", "360.01", "Enter a number between 0 and 360."},
        {1, IDC_MIN_W, "0", "60", "-0.01", "60.01", "Enter a number between 0 and 60."},
        {1, IDC_SEC_W, "0", "60", "-0.01", "60.01", "Enter a number between 0 and 60."},
        {1, IDC_UNIT, "1", "100", "0", "101", "Enter an integer between 1 and 100."},
        {1, IDC_EAST, "0", "1609.344", "-0.001", "1609.345",
         "Enter a number between 0 and 1609.344."},
        {1, IDC_NORTH, "0", "1609.344", "-0.001", "1609.345",
         "Enter a number between 0 and 1609.344."},
        {1, IDC_ROAD, "0", "100", "-0.01", "100.01", "Enter a number between 0 and 100."},
        {1, IDC_TWN, "1", "126", "0", "127", "Enter an integer between 1 and 126."},
        {1, IDC_SEC, "1", "36", "0", "37", "Enter an integer between 1 and 36."},
        {1, IDC_SERIES, "92", "104", "91", "105", "Enter an integer between 92 and 104."},
        {1, IDC_SHEET, "1", "16", "0", "17", "Enter an integer between 1 and 16."},
        {1, IDC_RANGE, "1", "30", "0", "31", "Enter an integer between 1 and 30."},
        {1, IDC_MERIDIAN, "0", "8", "-1", "9", "Enter an integer between 0 and 8."},
    };
    // One sheet serves every row: each value is typed over the page's own values, and the old text
    // is put back afterwards.
    Sheet s;
    MessageBoxRecorder boxes;
    RunSheet(s.sheet, [&] {
        for (int page = 0; page < 2; ++page) {
            // Each page is made active before its rows are tried.
            ASSERT_TRUE(s.sheet.SetActivePage(page));
            // The cast gives both branches of the conditional the same base type, since the two
            // pages have different types.
            CPropertyPage& p = page == 0 ? static_cast<CPropertyPage&>(s.grid) : s.coords;
            for (const Row& r : rows) {
                if (r.page != page)
                    continue;
                // Each value typed alone, the page's own in every other field.
                const std::string before = Text(p, r.id);
                for (const char* text : {r.min, r.max, r.below, r.above}) {
                    if (!text)
                        continue;
                    SCOPED_TRACE(std::string(text) + " in " + std::to_string(r.id));
                    // The count taken before the attempt ties each refusal to the one box it
                    // raised.
                    const size_t nBoxes = boxes.Calls().size();
                    Type(p, r.id, text);
                    // Pointers are compared, not strings. text comes from this same row, so the
                    // test tells whether the min or max slot is being tried.
                    const bool bInRange = text == r.min || text == r.max;
                    // UpdateData(true) takes the page's fields from its controls. It must succeed
                    // at the limits and fail one step past them.
                    EXPECT_EQ(p.UpdateData(true), bInRange);
                    if (bInRange) {
                        EXPECT_EQ(boxes.Calls().size(), nBoxes);
                    } else if (boxes.Calls().size() == nBoxes + 1) {
                        EXPECT_EQ(boxes.Calls().back().text, r.message);
                    } else {
                        ADD_FAILURE() << "refused without its one message";
                    }
                }
                // The page's own text goes back, so the next row starts from a valid page.
                Type(p, r.id, before);
            }
        }
    });
}

TEST_F(PropertiesTest, EnablingOneSystemClearsTheOther)
{
    Sheet s(1);
    s.coords.m_location.m_nRange = 10;
    // Range valid and NTS on, so the page opens with the NTS edits enabled and the DLS edits
    // disabled.
    s.coords.m_location.m_bNTS = 1;
    const int nts[] = {IDC_BLOCK, IDC_UNIT, IDC_QRT_UNIT, IDC_SERIES, IDC_AREA,
                       IDC_SHEET, IDC_CORNER, IDC_NS_CORNER, IDC_EW_CORNER};
    const int dls[] = {IDC_NORTH, IDC_EAST, IDC_ROAD, IDC_TWN, IDC_SEC,
                       IDC_RANGE, IDC_MERIDIAN};
    // Degrees and the DMS box belong to neither system and stay enabled in every state.
    auto expectEnabled = [&](bool bNts, bool bDls) {
        for (int id : nts)
            EXPECT_EQ(Enabled(s.coords, id), bNts) << id;
        for (int id : dls)
            EXPECT_EQ(Enabled(s.coords, id), bDls) << id;
        for (int id : {IDC_DEG_N, IDC_DEG_W, IDC_DMS})
            EXPECT_TRUE(Enabled(s.coords, id)) << id;
    };
    RunSheet(s.sheet, [&] {
        expectEnabled(true, false);
        // Checking DLS unchecks NTS. Unchecking DLS then leaves both boxes off and both groups
        // disabled.
        Click(s.coords, IDC_DLS_ENABLE);
        EXPECT_TRUE(Checked(s.coords, IDC_DLS_ENABLE));
        EXPECT_FALSE(Checked(s.coords, IDC_NTS_ENABLE));
        expectEnabled(false, true);
        Click(s.coords, IDC_DLS_ENABLE);
        EXPECT_FALSE(Checked(s.coords, IDC_DLS_ENABLE));
        EXPECT_FALSE(Checked(s.coords, IDC_NTS_ENABLE));
        expectEnabled(false, false);
        Click(s.coords, IDC_NTS_ENABLE);
        expectEnabled(true, false);
        // On this page too, the DMS box disables the minutes and seconds.
        Click(s.coords, IDC_DMS);
        for (int id : {IDC_MIN_N, IDC_SEC_N, IDC_MIN_W, IDC_SEC_W})
            EXPECT_FALSE(Enabled(s.coords, id)) << id;
    });
}

TEST_F(PropertiesTest, TheSurfaceLocationRowIsInsertedThenEdited)
{
    // Each run opens a new sheet on Coordinates with DLS on and range 10, types its fields and
    // presses OK. The second run therefore loads the row the first one stored.
    auto run = [&](const std::vector<std::pair<int, std::string>>& typed) {
        Sheet s(1);
        s.coords.m_location.m_nRange = 10;
        s.coords.m_location.m_bDLS = 1;
        RunSheet(s.sheet, [&] {
            for (const auto& [id, text] : typed)
                Type(s.coords, id, text);
            s.sheet.PressOK();
        });
    };
    run({{IDC_DEG_N, "54"}, {IDC_MIN_N, "30"}, {IDC_SEC_N, "12.3456789"},
         {IDC_DEG_W, "115"}, {IDC_NORTH, "123.456"}, {IDC_EAST, "400"},
         {IDC_TWN, "59"}, {IDC_SEC, "15"}, {IDC_RANGE, "10"}, {IDC_MERIDIAN, "5"}});
    const std::string cols =
        "DEG_N, MIN_N, SEC_N, DEG_W, NORTH, EAST, ROAD, TWN, SEC, RANGE, MERIDIAN, SERIES, AREA, "
        "SHEET, CORNER, UNIT, COORD_TYPE";
    auto rows = CoordRows(kUwi, 1, cols);
    ASSERT_EQ(rows.size(), 1u);
    // The first twelve columns, DEG_N to SERIES, are read as numbers. SEC_N keeps six decimals
    // (12.3456789 becomes 12.345679) and NORTH keeps two (123.456 becomes 123.46). ROAD and SERIES
    // were not typed, so 20.12 and 93 are what the page held.
    const double expected[] = {54, 30, 12.345679, 115, 123.46, 400, 20.12, 59, 15, 10, 5, 93};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_DOUBLE_EQ(proptest::Num(rows[0][i]), expected[i]) << i;
    // Columns 12, 14 and 15 are AREA, CORNER and UNIT, none of them typed; SHEET, column 13, is
    // not checked.
    EXPECT_EQ(rows[0][12].value_or(""), "A");
    EXPECT_EQ(rows[0][14].value_or(""), "SE");
    // Num gives -12345 for a null column, so a missing UNIT fails here instead of passing.
    EXPECT_DOUBLE_EQ(proptest::Num(rows[0][15]), 1.0);

    // Only DEG_N and TWN are typed; every other field comes from the stored row.
    run({{IDC_DEG_N, "55"}, {IDC_TWN, "60"}});
    rows = CoordRows(kUwi, 1, cols);
    ASSERT_EQ(rows.size(), 1u) << "the row is edited, not added again";
    EXPECT_DOUBLE_EQ(proptest::Num(rows[0][0]), 55.0);
    EXPECT_DOUBLE_EQ(proptest::Num(rows[0][7]), 60.0);
    EXPECT_TRUE(CoordRows(kUwi, 2, "UWI").empty()) << "the page writes no boundary row";
}

// Turning to the page and back writes nothing the user did not change; an
// edit is written as the page is left, and stays when the sheet is then
// cancelled.
TEST_F(PropertiesTest, TurningToTheCoordinatesAndBackWritesOnlyAnEditEvenWhenCancelled)
{
    // An empty text means the page is visited without an edit.
    for (const char* typed : {"", "49"}) {
        SCOPED_TRACE(*typed ? "edited" : "unedited");
        Sheet s;
        const int rc = RunSheet(s.sheet, [&] {
            ASSERT_TRUE(s.sheet.SetActivePage(1));
            if (*typed)
                Type(s.coords, IDC_DEG_N, typed);
            ASSERT_TRUE(s.sheet.SetActivePage(0));
            // The cancel comes after the page was left, so whatever was written on leaving stays.
            s.sheet.PressCancel();
        });
        EXPECT_EQ(rc, IDCANCEL_RES);
        const auto rows = CoordRows(kUwi, 1, "DEG_N");
        if (!*typed) {
            EXPECT_TRUE(rows.empty()) << "no row made of what the page only showed";
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(proptest::Num(rows[0][0]), 49.0);
    }
}

// Another program changes the well's row after the page was filled. Left
// without an edit, the page writes nothing; an edit of the field another
// program changed is written over it only when the user says so, and
// otherwise the page shows what the database holds (for a deleted row: no
// stored location, and no row is made).
TEST_F(PropertiesTest, AnEditOverARowAnotherProgramChangedAsksFirst)
{
    // Edited sets the existing row's DEG_N to 56, Deleted removes the row, and Added inserts a row
    // where the page was filled without one.
    enum class Between { Edited, Deleted, Added };
    struct Case {
        Between between;
        const char* typed;   // nullptr: no edit
        int answer;
        const char* stored;  // DEG_N afterwards, nullptr: no row
        const char* shown;   // DEG_N on the page afterwards
    };
    // For example, Edited with 49 typed and the answer No keeps the stored 56 and shows it on the
    // page. Deleted with No makes no row, and the page shows 0, as for a well with no stored
    // location.
    const Case cases[] = {
        {Between::Edited, nullptr, IDYES, "56", "54"},
        {Between::Deleted, nullptr, IDYES, nullptr, "54"},
        {Between::Edited, "49", IDYES, "49", "49"},
        {Between::Edited, "49", IDNO, "56", "56"},
        {Between::Deleted, "49", IDYES, "49", "49"},
        {Between::Deleted, "49", IDNO, nullptr, "0"},
        {Between::Added, "49", IDNO, "56", "56"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.between)) + " " + (c.typed ? c.typed : "-") + " " +
                     std::to_string(c.answer));
        // Every case starts with no row. All but Added then insert one at 54 before the sheet is
        // built, so the page is filled from it.
        m_db->Exec("DELETE FROM QX_SURVEY_COORDS");
        if (c.between != Between::Added)
            surveystest::InsertLocation(*m_db, kUwi, 54, 115);
        Sheet s(1);
        if (c.between == Between::Added) {
            // A well without a row shows where it is drawn.
            s.coords.m_location.m_dblDegN = 54;
            s.coords.Fill(s.coords.m_location, CCoordRowState());
        }
        // The other program's change comes after the page was filled and before the sheet runs.
        if (c.between == Between::Deleted)
            m_db->Exec("DELETE FROM QX_SURVEY_COORDS");
        else if (c.between == Between::Edited)
            m_db->Exec("UPDATE QX_SURVEY_COORDS SET DEG_N = 56");
        else
            surveystest::InsertLocation(*m_db, kUwi, 56, 115);
        MessageBoxRecorder boxes;
        // The queued answer is given to the one question an edited case raises.
        boxes.QueueAnswer(c.answer);
        std::string shown;
        RunSheet(s.sheet, [&] {
            if (c.typed)
                Type(s.coords, IDC_DEG_N, c.typed);
            // Leaving the page is where an edit is saved and the change behind it is found; coming
            // back shows what the page then holds.
            ASSERT_TRUE(s.sheet.SetActivePage(0));
            ASSERT_TRUE(s.sheet.SetActivePage(1));
            shown = Text(s.coords, IDC_DEG_N);
        });
        // Only an edit asks a question. Leaving without one writes nothing and raises no box.
        ASSERT_EQ(boxes.Calls().size(), c.typed ? 1u : 0u);
        if (c.typed) {
            EXPECT_EQ(boxes.Calls()[0].caption, "Changed by Another Program");
            EXPECT_NE(boxes.Calls()[0].text.find(std::string("UWI ") + kUwi), std::string::npos);
            EXPECT_NE(boxes.Calls()[0].text.find(c.between == Between::Deleted ? "deleted"
                                                                                 : "changed"),
                      std::string::npos)
                << boxes.Calls()[0].text;
        }
        EXPECT_EQ(shown, c.shown);
        const auto rows = CoordRows(kUwi, 1, "DEG_N");
        if (!c.stored) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(proptest::Num(rows[0][0]), std::stod(c.stored));
    }
}

// A save that fails keeps the page, and the sheet, open with the user's
// values, and says that the save did not happen and why: while another
// program holds the database, and with the driver's own words for any other
// failure. Once the lock is let go, leaving the page saves the values.
TEST_F(PropertiesTest, ASaveThatFailsKeepsThePageWithItsValuesAndSaysSo)
{
    // The row exists before the sheet is built, so the page holds it as its stored row.
    surveystest::InsertLocation(*m_db, kUwi, 54, 115);
    Sheet s(1);
    auto other = m_db->Connect();
    // A transaction on a second connection holds the table until held is reset; the optional lets
    // the steps end it midway.
    std::optional<CTransaction> held(std::in_place, *other, "QX_SURVEY_COORDS");
    MessageBoxRecorder boxes;
    bool leftWhileHeld = true, okWhileHeld = true, leftAfter = false;
    std::string shownWhileHeld;
    RunSheet(s.sheet, [&] {
        Type(s.coords, IDC_DEG_N, "49");
        // Leaving and OK are each tried while the table is held. Each fails with its own box, and
        // the page keeps 49.
        leftWhileHeld = s.sheet.SetActivePage(0);
        s.sheet.PressOK();
        okWhileHeld = !s.sheet.IsModal();
        shownWhileHeld = Text(s.coords, IDC_DEG_N);
        // Releasing the lock inside the modal loop lets the next page change save the same 49.
        held.reset();
        leftAfter = s.sheet.SetActivePage(0);
    });
    EXPECT_FALSE(leftWhileHeld);
    EXPECT_FALSE(okWhileHeld) << "OK does not close the sheet";
    EXPECT_EQ(shownWhileHeld, "49");
    EXPECT_TRUE(leftAfter);
    // Two boxes are expected, from the failed leave and the failed OK; the retry after the release
    // raised none.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    for (const MessageBoxCall& box : boxes.Calls()) {
        EXPECT_EQ(box.caption, "Database Busy");
        EXPECT_EQ(box.text.rfind("The surface location was not saved.", 0), 0u) << box.text;
        EXPECT_NE(box.text.find("Another program holds the database"), std::string::npos);
    }
    const auto rows = CoordRows(kUwi, 1, "DEG_N");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(proptest::Num(rows[0][0]), 49.0);

    // Any other failure: the driver's text and state, the page kept.
    Sheet again(1);
    // The table is dropped after this Sheet was built, so the page still holds its row but the
    // save fails for a reason other than a lock.
    m_db->Exec("DROP TABLE QX_SURVEY_COORDS");
    bool left = true;
    RunSheet(again.sheet, [&] {
        Type(again.coords, IDC_DEG_N, "48");
        left = again.sheet.SetActivePage(0);
    });
    EXPECT_FALSE(left);
    // The third box, raised by the failed leave here, carries the driver's state in its caption
    // and the error icon.
    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_NE(boxes.Calls()[2].caption.find("State:"), std::string::npos);
    EXPECT_EQ(boxes.Calls()[2].type & MB_ICONMASK, MB_ICONERROR);
    // The typed 48 reached the page's location even though the save failed.
    EXPECT_DOUBLE_EQ(again.coords.m_location.m_dblDegN, 48.0);
}

TEST_F(PropertiesTest, F1OpensHelpFromDisplaySettingsOnly)
{
    // The help path is changed for this test and restored once the sheet has closed, before the
    // assertions below.
    const std::string saved = app().m_pszHelpFilePath;
    app().m_pszHelpFilePath = m_dir + "/Manual.chm";  // missing: the help says so
    MessageBoxRecorder boxes;
    Sheet s;
    size_t onGrid = 0, onCoords = 0;
    RunSheet(s.sheet, [&] {
        // A char hook event with F1, sent to the sheet as a key press reaches the sheet before its
        // controls.
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(&s.sheet);
        s.sheet.ProcessWindowEvent(f1);
        // With the help file missing, F1 on Display Settings raises one box naming the path. On
        // Coordinates no box is raised.
        onGrid = boxes.Calls().size();
        ASSERT_TRUE(s.sheet.SetActivePage(1));
        s.sheet.ProcessWindowEvent(f1);
        onCoords = boxes.Calls().size() - onGrid;
    });
    app().m_pszHelpFilePath = saved;
    ASSERT_EQ(onGrid, 1u);
    EXPECT_NE(boxes.Calls()[0].text.find(m_dir + "/Manual.chm"), std::string::npos);
    EXPECT_EQ(onCoords, 0u);
}

// FormatEditNumber is checked directly, without a page: -0.0 shows as "0", whole numbers have no
// decimals, and very small or very large values use exponent form.
TEST(EditNumberTest, NumbersShowAsTypedOrStored)
{
    // A float widened to double shows as the float was typed; a value
    // typed with more digits than six keeps them all, so that it reads
    // back unchanged.
    const std::pair<double, const char*> doubles[] = {
        {double(20.12f), "20.12"}, {20.12, "20.12"},       {1609.344, "1609.344"},
        {12.3456789, "12.3456789"}, {-0.0, "0"},           {100, "100"},
        {-150.5, "-150.5"},         {0.000001, "1e-06"},   {2.5e20, "2.5e+20"}};
    for (const auto& [value, text] : doubles)
        EXPECT_EQ(FormatEditNumber(value), text) << text;
    // The float overload shows each float as it was written, for example 1234.567f as "1234.567".
    const std::pair<float, const char*> floats[] = {
        {20.12f, "20.12"}, {1234.567f, "1234.567"}, {100000.5f, "100000.5"}, {0.5f, "0.5"}};
    for (const auto& [value, text] : floats)
        EXPECT_EQ(FormatEditNumber(value), text) << text;
}
