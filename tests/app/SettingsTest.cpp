// A well's settings section moved into the scene engine, the camera table
// written back, and the recent-wells value format.
#include <clocale>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "AppFixture.h"
#include "app/ProfileKeys.h"
#include "app/SettingsKeys.h"
#include "app/TolvaneView.h"
#include "data/NumField.h"
#include "platform/profile/PrivateProfile.h"

using apptest::AppTest;

namespace {

// Moves a well's settings section from the profile file into the scene engine and its surveys
// through CTolvaneView::LoadSettings, writes the camera table back when a view is destroyed, and
// checks the shared key table and the recent-wells value format. The fixture points the
// application's profile at SurveySettings.tvs in the test's folder. Each test writes that file
// first, then adds its survey, then loads, so the per-survey keys have a survey to land on. A
// section is named "Tolvane-" followed by the UWI. A load with true takes every key, while a load
// with false, for an added well, leaves some scene-wide keys alone.
class SettingsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every file written or read in these tests goes through this path, so nothing outside the
        // test folder is touched.
        app().m_pszProfileName = m_dir + "/SurveySettings.tvs";
    }

    // A displayed survey whose header set carries the UWI (not opened).
    CGL_Surveys* AddSurvey(const std::string& uwi)
    {
        // The set carries only the UWI that LoadSettings matches against; no survey data is read.
        auto set = std::make_unique<CDirSurveySet>();
        set->m_strUWI = uwi;
        return app().m_openGL.AddSurvey(std::move(set), std::make_unique<CDirSurveyPointSet>());
    }

    CExtOpenGl& gl() { return app().m_openGL; }
};

}  // namespace

TEST_F(SettingsTest, MissingSectionGivesTheDefaultsOfEveryReader)
{
    // No file exists yet, so the section "Tolvane-" is missing and every reader falls back to its
    // own default.
    CGL_Surveys* s = AddSurvey("");
    CTolvaneView view;
    view.LoadSettings("", true);

    EXPECT_EQ(gl().m_bShowWireFrame, 0);
    EXPECT_EQ(gl().m_nLineSizeMinor, 2);
    EXPECT_EQ(gl().m_nLineSizeMajor, 3);
    EXPECT_FLOAT_EQ(gl().m_fBGColor[0], 1.0f);
    EXPECT_FLOAT_EQ(gl().m_fBGColor[2], 1.0f);
    EXPECT_FLOAT_EQ(gl().m_fTextColor[1], 0.0f);
    EXPECT_EQ(gl().m_nColumnSize, 20);
    EXPECT_FLOAT_EQ(gl().m_flLithEW, 10.0f);
    EXPECT_EQ(gl().m_bShowTextMarkers, 0);
    EXPECT_FLOAT_EQ(gl().m_flOpacity, 0.5f);
    EXPECT_EQ(gl().m_strNorthLabel, "N");
    EXPECT_EQ(gl().m_strWestLabel, "W");
    EXPECT_DOUBLE_EQ(gl().m_Ny, 100.0);
    EXPECT_DOUBLE_EQ(gl().m_Sy, -150.0);
    EXPECT_DOUBLE_EQ(gl().m_Ex, 100.0);
    EXPECT_DOUBLE_EQ(gl().m_Wx, -200.0);
    // The default height in column 3 differs per camera row, while column 2 is 5000 in all four
    // rows and columns 0 and 4 are 0.
    const float heights[4] = {0.0f, 500.0f, 100.0f, 500.0f};
    for (int r = 0; r < 4; ++r) {
        EXPECT_FLOAT_EQ(gl().m_spins[r][2], 5000.0f) << r;
        EXPECT_FLOAT_EQ(gl().m_spins[r][3], heights[r]) << r;
        EXPECT_FLOAT_EQ(gl().m_spins[r][0], 0.0f) << r;
        EXPECT_FLOAT_EQ(gl().m_spins[r][4], 0.0f) << r;
    }
    // The survey with the empty UWI is survey 0: it gets its keys too.
    EXPECT_DOUBLE_EQ(s->m_dblScale, 100.0);
    EXPECT_FLOAT_EQ(s->m_flScaleEW, 10.0f);
    EXPECT_EQ(s->m_bScale, 1);
    EXPECT_EQ(s->m_bShowAzimuth, 1);
    EXPECT_DOUBLE_EQ(s->m_dblColor[0], 0.0);
    EXPECT_DOUBLE_EQ(s->m_flPointSize, 5.0);
    EXPECT_EQ(s->m_nPointDisplay, 1);
    EXPECT_EQ(s->m_bTops, 1);
    EXPECT_DOUBLE_EQ(s->m_dblLogTopNS, 10.0);
    EXPECT_EQ(gl().m_bGridNumbers, 1);
    EXPECT_EQ(gl().m_nRowSouth, 1);
    EXPECT_EQ(s->m_bShowHB, 0);
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 1.0);
    EXPECT_DOUBLE_EQ(gl().m_dblZoneOpacity, 1.0);
    EXPECT_EQ(gl().m_bShowZones, 0);
}

TEST_F(SettingsTest, HandEditedSectionReadsWithOtherCaseSpacesAndGaps)
{
    // Section and key names match without regard to case ("TOLVANE-100abc" is found for "100ABC"),
    // spaces around keys and values are dropped, and a comma inside a number is skipped, so
    // "1,234.5" reads as 1234.5.
    apptest::WriteFile(app().m_pszProfileName,
                       "; edited by hand\r\n"
                       "[TOLVANE-100abc]\r\n"
                       "  M_DBLSCALE =  250.50 \r\n"
                       "m_flOpacity=\r\n"
                       "m_bPointDisplay=0\r\n"
                       "m_nColor=255\r\n"
                       "m_nBGColor = 65280\r\n"
                       "M_SPINS[1][2]=1,234.5\r\n"
                       "m_strNorthLabel=  North  \r\n"
                       "m_dblVscale=2.00\r\n");
    CGL_Surveys* s = AddSurvey("100ABC");
    CTolvaneView view;
    view.LoadSettings("100ABC", true);

    EXPECT_DOUBLE_EQ(s->m_dblScale, 250.5);
    EXPECT_FLOAT_EQ(gl().m_flOpacity, 0.0f) << "present but empty reads as 0";
    // A stored m_bPointDisplay of 0 gives m_nPointDisplay 2, where the missing key gave 1 in the
    // test above.
    EXPECT_EQ(s->m_nPointDisplay, 2);
    // Colors are packed with red in the low byte: 255 gives red 1.0 and green 0, and 65280
    // (0xFF00) gives a green background.
    EXPECT_DOUBLE_EQ(s->m_dblColor[0], 1.0);
    EXPECT_DOUBLE_EQ(s->m_dblColor[1], 0.0);
    EXPECT_FLOAT_EQ(gl().m_fBGColor[0], 0.0f);
    EXPECT_FLOAT_EQ(gl().m_fBGColor[1], 1.0f);
    EXPECT_FLOAT_EQ(gl().m_spins[1][2], 1234.5f);
    EXPECT_EQ(gl().m_strNorthLabel, "North");
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 2.0);
    // Keys the hand left out keep their defaults.
    EXPECT_FLOAT_EQ(s->m_flScaleEW, 10.0f);
    EXPECT_FLOAT_EQ(gl().m_spins[1][3], 500.0f);
    EXPECT_EQ(gl().m_nLineSizeMinor, 2);
}

// A hand-edited or damaged file: a number that is no finite number is no
// number, and the reader's default stands (a camera value of nan would
// blank every view).
TEST_F(SettingsTest, NonFiniteNumbersReadAsTheirDefaults)
{
    // "1e400" overflows a double to infinity, so every case here parses to a value that is not
    // finite.
    for (const char* bad : {"nan", "inf", "-inf", "1e400"}) {
        SCOPED_TRACE(bad);
        const std::string v = bad;
        apptest::WriteFile(app().m_pszProfileName,
                           "[Tolvane-W1]\nm_spins[1][2]=" + v + "\nm_spins[0][0]=" + v +
                               "\nm_flOpacity=" + v + "\nm_dblScale=" + v + "\nm_dblVscale=" +
                               v + "\nm_Sy=" + v + "\n");
        // A fresh survey per pass, removed again by DeleteAllSets, so each pass checks only its
        // own survey.
        CGL_Surveys* s = AddSurvey("W1");
        CTolvaneView view;
        view.LoadSettings("W1", true);
        EXPECT_FLOAT_EQ(gl().m_spins[1][2], 5000.0f);
        EXPECT_FLOAT_EQ(gl().m_spins[0][0], 0.0f);
        EXPECT_FLOAT_EQ(gl().m_flOpacity, 0.5f);
        EXPECT_DOUBLE_EQ(s->m_dblScale, 100.0);
        EXPECT_DOUBLE_EQ(gl().m_dblVscale, 1.0);
        EXPECT_DOUBLE_EQ(gl().m_Sy, -150.0);
        app().DeleteAllSets();
    }
}

TEST_F(SettingsTest, AnAddedWellChangesOnlyItsOwnAndTheSceneWideGridKeys)
{
    apptest::WriteFile(app().m_pszProfileName,
                       "[Tolvane-W1]\nm_nLineSizeMinor=4\nm_dblVscale=1.50\nm_nColEast=2\n"
                       "m_flPointSize=3.00\n"
                       "[Tolvane-W2]\nm_nLineSizeMinor=9\nm_dblVscale=2.00\nm_nColEast=3\n"
                       "m_flPointSize=7.00\nm_bGridNumbers=0\n");
    CGL_Surveys* s1 = AddSurvey("W1");
    CTolvaneView view;
    // W1 is the primary well and W2 is added after it. m_nLineSizeMinor keeps W1's 4, while the
    // grid keys m_dblVscale, m_nColEast and m_bGridNumbers follow W2, and each survey keeps its
    // own point size.
    view.LoadSettings("W1", true);
    CGL_Surveys* s2 = AddSurvey("W2");
    view.LoadSettings("W2", false);

    EXPECT_EQ(gl().m_nLineSizeMinor, 4) << "scene-wide keys come only with the primary well";
    EXPECT_DOUBLE_EQ(gl().m_dblVscale, 2.0);
    EXPECT_EQ(gl().m_nColEast, 3);
    EXPECT_EQ(gl().m_bGridNumbers, 0);
    EXPECT_DOUBLE_EQ(s1->m_flPointSize, 3.0);
    EXPECT_DOUBLE_EQ(s2->m_flPointSize, 7.0);
}

TEST_F(SettingsTest, ValuesThePageWouldRefuseGiveTheDefaults)
{
    // A hand-edited or damaged section: what the Display Settings page would
    // refuse, and numbers that are no finite numbers, give the loading's
    // defaults; values at the edges of the ranges are taken.
    struct Case {
        const char* key;
        const char* stored;
        double expected;
    };
    // Worked edges: for m_dblScale, 1 and 1000 are taken and 1000.01 gives 100. For m_flPointSize,
    // 35 is taken and 36 gives 5. Camera column 0 takes -1e6 but not 1000001, while columns 2 and
    // 3 take -1e7 but not 10000001 or 1e38.
    const Case cases[] = {
        {"m_dblScale", "1e-9", 100},        {"m_dblScale", "0.0001", 100},
        {"m_dblScale", "1e-320", 100},      {"m_dblScale", "1000.01", 100},
        {"m_dblScale", "1.00", 1},          {"m_dblScale", "1000", 1000},
        {"m_flPointSize", "36", 5},         {"m_flPointSize", "35", 35},
        {"m_nLineSizeMinor", "0", 2},       {"m_nLineSizeMajor", "101", 3},
        {"m_nColumnSize", "0", 20},         {"m_flOpacity", "1.5", 0.5},
        {"m_nColEast", "5", 1},             {"m_nRowSouth", "-1", 1},
        {"m_nRowNorth", "3", 3},            {"m_dblVscale", "0", 1},
        {"m_dblVscale", "1e300", 1},        {"m_dblZoneOpacity", "-1", 1},
        {"m_Ny", "1e999", 100},             {"m_flScaleEW", "-1e999", 10},
        {"m_spins[2][2]", "1e999", 5000},   {"m_spins[1][3]", "-1e400", 500},
        // Cameras: what navigation reaches is taken, a value beyond it
        // (finite even in single precision) gives the default.
        {"m_spins[2][2]", "1e38", 5000},    {"m_spins[2][2]", "-1e7", -1e7},
        {"m_spins[1][3]", "10000001", 500}, {"m_spins[0][0]", "-1e6", -1e6},
        {"m_spins[0][0]", "1000001", 0},
    };
    // One survey and one view serve all cases. Each pass rewrites the whole file with a single
    // key, so the key of the previous case is gone and falls back to its default.
    CGL_Surveys* s = AddSurvey("W");
    CTolvaneView view;
    for (const Case& c : cases) {
        apptest::WriteFile(app().m_pszProfileName,
                           std::string("[Tolvane-W]\n") + c.key + "=" + c.stored + "\n");
        view.LoadSettings("W", true);
        // Scene-wide and per-survey fields are gathered as doubles so that one table of
        // expectations covers both kinds. at() throws for a case key that is missing here.
        const std::map<std::string, double> loaded = {
            {"m_dblScale", s->m_dblScale},
            {"m_flPointSize", s->m_flPointSize},
            {"m_nLineSizeMinor", gl().m_nLineSizeMinor},
            {"m_nLineSizeMajor", gl().m_nLineSizeMajor},
            {"m_nColumnSize", gl().m_nColumnSize},
            {"m_flOpacity", gl().m_flOpacity},
            {"m_nColEast", gl().m_nColEast},
            {"m_nRowSouth", gl().m_nRowSouth},
            {"m_nRowNorth", gl().m_nRowNorth},
            {"m_dblVscale", gl().m_dblVscale},
            {"m_dblZoneOpacity", gl().m_dblZoneOpacity},
            {"m_Ny", gl().m_Ny},
            {"m_flScaleEW", s->m_flScaleEW},
            {"m_spins[2][2]", gl().m_spins[2][2]},
            {"m_spins[1][3]", gl().m_spins[1][3]},
            {"m_spins[0][0]", gl().m_spins[0][0]},
        };
        EXPECT_DOUBLE_EQ(loaded.at(c.key), c.expected) << c.key << "=" << c.stored;
    }
}

TEST(SettingsKeys, OneTableForThePageAndTheLoading)
{
    // Each key once; the page writes every key; ranges only on numbers.
    std::set<std::string> seen;
    for (const SettingKey& k : SettingKeys()) {
        EXPECT_TRUE(seen.insert(k.pszKey).second) << k.pszKey;
        // SettingKeyOf must return the very entry in the table, which is checked by its address.
        EXPECT_EQ(&k, &SettingKeyOf(k.pszKey));
        // The loading reads a key exactly when the scene keeps it somewhere.
        EXPECT_EQ(k.pszLoaderDefault != nullptr, k.scene.scope != SceneScope::None) << k.pszKey;
        EXPECT_EQ(k.scene.set != nullptr, k.scene.scope != SceneScope::None) << k.pszKey;
        if (k.bRanged) {
            EXPECT_NE(k.form, SettingForm::Text) << k.pszKey;
            EXPECT_LT(k.dMin, k.dMax) << k.pszKey;
            // Each default that is given is parsed with CNumField, as the page does, and must pass
            // the key's own range check.
            for (const char* def : {k.pszPageDefault, k.pszLoaderDefault})
                if (def) {
                    CNumField f;
                    f.SetText(def);
                    EXPECT_TRUE(SettingAccepts(k, f.GetValue(0))) << k.pszKey << " default " << def;
                }
        }
    }
    // A misspelt key throws rather than returning some other entry.
    EXPECT_THROW(SettingKeyOf("m_dblScal"), std::logic_error);
    const SettingKey& opacity = SettingKeyOf("m_flOpacity");
    EXPECT_TRUE(SettingAccepts(opacity, 0.0));
    EXPECT_TRUE(SettingAccepts(opacity, 1.0));
    EXPECT_FALSE(SettingAccepts(opacity, 1.01));
    EXPECT_FALSE(SettingAccepts(opacity, std::nan("")));
    // m_Nx refuses infinity but takes -1e6.
    EXPECT_FALSE(SettingAccepts(SettingKeyOf("m_Nx"), HUGE_VAL));
    EXPECT_TRUE(SettingAccepts(SettingKeyOf("m_Nx"), -1e6));
}

TEST_F(SettingsTest, CameraTableIsSavedWithFiveDecimalsAndReadsBack)
{
    AddSurvey("");
    // The camera save writes to "Tolvane-" followed by this UWI.
    app().m_strUWI = "100061204521W400";
    // Each cell holds r*100+c+0.375; for example [3][4] holds 304.375, which is saved as
    // "304.37500".
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            gl().m_spins[r][c] = float(r * 100 + c) + 0.375f;
    gl().m_spins[0][0] = -12.5f;
    gl().m_spins[0][1] = 0.123456f;
    {
        // Destroying the view writes the camera table.
        CTolvaneView view;  // the camera save runs when the view goes
    }
    const std::string file = app().m_pszProfileName;
    EXPECT_EQ(GetPrivateProfileString("Tolvane-100061204521W400", "m_spins[0][0]", "", file),
              "-12.50000");
    EXPECT_EQ(GetPrivateProfileString("Tolvane-100061204521W400", "m_spins[3][4]", "", file),
              "304.37500");
    // Five decimals round 0.123456 to "0.12346".
    EXPECT_EQ(GetPrivateProfileString("Tolvane-100061204521W400", "m_spins[0][1]", "", file),
              "0.12346");
    EXPECT_EQ(GetPrivateProfileString("Tolvane-100061204521W400", "m_spins[4][0]", "<none>", file),
              "<none>")
        << "the fly-view row is not kept";

    // The table is zeroed so that every value checked below comes from the file.
    for (auto& row : gl().m_spins)
        for (float& v : row)
            v = 0.0f;
    CTolvaneView view;
    view.LoadSettings("100061204521W400", true);
    EXPECT_FLOAT_EQ(gl().m_spins[0][0], -12.5f);
    // The rounded value is what comes back, not the float that was stored.
    EXPECT_FLOAT_EQ(gl().m_spins[0][1], 0.12346f);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_FLOAT_EQ(gl().m_spins[r][c], float(r * 100 + c) + 0.375f) << r << c;
}

TEST_F(SettingsTest, ClosingBeforeAnyWellWritesTheBareSection)
{
    {
        CTolvaneView view;
    }
    // With no well opened, the section is the bare "Tolvane-" and the camera values are the
    // defaults.
    EXPECT_EQ(GetPrivateProfileString("Tolvane-", "m_spins[0][2]", "", app().m_pszProfileName),
              "5000.00000");
}

TEST_F(SettingsTest, NumbersIgnoreTheUsersLocale)
{
    // A locale with a decimal comma, made in the test folder.
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + m_dir + "/de_DE.UTF-8 2>/dev/null";
    // Without localedef or the de_DE source the test cannot run.
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "cannot make a de_DE locale here";
    // LOCPATH lets setlocale find the locale built in the test folder.
    setenv("LOCPATH", m_dir.c_str(), 1);
    // The current locale is kept so that it can be restored after the save.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE locale not usable";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale should use a decimal comma";

    // The file uses decimal points, which must still parse while the comma locale is active.
    apptest::WriteFile(app().m_pszProfileName, "[Tolvane-]\nm_flOpacity=0.75\nm_Sy=-150.25\n");
    AddSurvey("");
    gl().m_spins[2][1] = 0.5f;
    {
        CTolvaneView view;
        view.LoadSettings("", true);
        EXPECT_FLOAT_EQ(gl().m_flOpacity, 0.75f);
        EXPECT_DOUBLE_EQ(gl().m_Sy, -150.25);
        // Set again after the load, because LoadSettings replaced the table from the file and the
        // defaults.
        gl().m_spins[2][1] = 0.5f;
    }
    const std::string saved =
        GetPrivateProfileString("Tolvane-", "m_spins[2][1]", "", app().m_pszProfileName);
    // Restored before the check, so a failing expectation does not leave the comma locale in
    // place.
    std::setlocale(LC_ALL, previous.c_str());
    unsetenv("LOCPATH");
    EXPECT_EQ(saved, "0.50000");
}

TEST(ProfileKeys, RecentWellValuesSplitAtTheFirstDollar)
{
    struct Case {
        const char* value;
        bool ok;
        const char* name;
        const char* uwi;
    };
    // "A$B$C" gives the name "A$B" and the UWI "C": every dollar before the last stays in the
    // name. A value with no dollar is refused.
    const Case cases[] = {
        {"Wildcat 1$100010100101W500", true, "Wildcat 1", "100010100101W500"},
        {"A$B$C", true, "A$B", "C"},
        {"$100", true, "", "100"},
        {"No dollar here", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        MruEntry e;
        EXPECT_EQ(ParseMruValue(c.value, e), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(e.strName, c.name);
            EXPECT_EQ(e.strUWI, c.uwi);
            // Formatting joins name and UWI back to the exact stored value.
            EXPECT_EQ(FormatMruValue(e), c.value);
        }
    }
    // The recent-wells keys are numbered without padding.
    EXPECT_EQ(MruKey(1), "MRU1");
    EXPECT_EQ(MruKey(10), "MRU10");
    EXPECT_EQ(CameraKey(3, 4), "m_spins[3][4]");
    // The camera defaults carry two decimals, unlike the five of a saved camera value.
    EXPECT_EQ(CameraDefault(1, 3), "500.00");
    EXPECT_EQ(CameraDefault(0, 2), "5000.00");
}
