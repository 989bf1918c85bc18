// The Select Survey, Survey List and Remove Survey dialogs, each run modally
// and worked from inside its loop as a user would.
#include "SurveysFixture.h"

#include <tuple>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/SurveyListDlog.h"
#include "app/ProfileKeys.h"
#include "data/WellSet.h"
#include "platform/profile/PrivateProfile.h"
#include "res/DialogsSurveys.h"

using surveystest::Column;
using surveystest::RowOf;
using surveystest::SurveysTest;

namespace {

// Each test gets a dialog bound to the fixture's own survey and point sets on the application's
// database. Tests can then check those sets after the dialog has closed.
class SelectSurveyDialogTest : public SurveysTest {
protected:
    void SetUp() override
    {
        SurveysTest::SetUp();
        // When the base fixture skipped the test or failed, the sets are left unbound and the test
        // body does not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_surveySet.m_pDatabase = app().m_pDatabase.get();
        m_pointSet.m_pDatabase = app().m_pDatabase.get();
    }

    // Runs the dialog; steps run inside it, then it is cancelled if open.
    int Run(std::function<void(CSelectSurveyDlg&)> steps)
    {
        // Queuing the steps before DoModal makes them run inside the modal loop. Steps that leave
        // the dialog open are followed by a cancel, so DoModal always returns. The chosen UWI is
        // copied out after the dialog ends.
        CSelectSurveyDlg dlg(nullptr);
        dlg.m_pSurveySet = &m_surveySet;
        dlg.m_pPointSet = &m_pointSet;
        wxTheApp->CallAfter([&dlg, steps] {
            steps(dlg);
            if (dlg.IsModal())
                dlg.EndDialog(IDCANCEL_RES);
        });
        const int rc = dlg.DoModal();
        m_uwi = dlg.m_strUWI;
        return rc;
    }

    // Reads and writes the recent-wells section through the application's profile calls.
    void Mru(const std::string& key, const std::string& value)
    {
        app().WriteProfileString(kSectionSurveyMru, key, value);
    }
    std::string Mru(const std::string& key)
    {
        return app().GetProfileString(kSectionSurveyMru, key, "<none>");
    }

    static std::string Text(CSelectSurveyDlg& dlg, int id)
    {
        return std::string(dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(id))->GetValue().utf8_str());
    }
    static void Type(CSelectSurveyDlg& dlg, int id, const std::string& text)
    {
        dynamic_cast<wxTextCtrl*>(dlg.GetDlgItem(id))->SetValue(wxString::FromUTF8(text));
    }
    // A click on a check box: its state flips and the dialog hears of it.
    static void Click(CSelectSurveyDlg& dlg, int id)
    {
        // The state flips before the event is sent, so the dialog's handler sees the new value, as
        // after a real click. A failed assert returns from this helper only.
        auto* check = dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(id));
        ASSERT_NE(check, nullptr) << id;
        check->SetValue(!check->GetValue());
        wxCommandEvent ev(wxEVT_CHECKBOX, id);
        ev.SetEventObject(check);
        check->ProcessWindowEvent(ev);
    }
    static void ClickWell(CSelectSurveyDlg& dlg, const std::string& uwi)
    {
        // Selects the row, then calls the click handler directly. Pending events are processed
        // afterwards so the selection's queued work has run before the next step.
        const int row = RowOf(dlg.m_listWells, uwi);
        ASSERT_GE(row, 0) << uwi;
        dlg.m_listWells.SelectItem(row);
        dlg.OnClickWellList();
        // What the toolkit queued for the selection runs before the next
        // key or click.
        wxTheApp->ProcessPendingEvents();
    }
    // The selection moved to the well's row as a key moves it: the toolkit
    // says so once the row is selected, and the dialog follows it.
    static void KeyTo(CSelectSurveyDlg& dlg, CSortListCtrl& list, const std::string& uwi)
    {
        const int row = RowOf(list, uwi);
        ASSERT_GE(row, 0) << uwi;
        // Clearing the previous row first leaves exactly one row selected. The selection event
        // then carries the new row's index, as a key press would produce.
        const int before = list.GetSelectedItem();
        if (before >= 0)
            list.SelectItem(before, false);
        list.SelectItem(row);
        wxListEvent moved(wxEVT_LIST_ITEM_SELECTED, list.GetCtrl()->GetId());
        moved.SetEventObject(list.GetCtrl());
        moved.m_itemIndex = row;
        list.GetCtrl()->GetEventHandler()->ProcessEvent(moved);
        (void)dlg;   // whose handler follows the selection once called back
        wxTheApp->ProcessPendingEvents();
    }

    void Well(const std::string& uwi, const std::string& name)
    {
        // Each well gets a survey with two stations, at depth 0 and 100.
        m_db->InsertWellWithSurvey(uwi, name, {{0, 0, 0, 0}, {100, 100, 0, 0}});
    }

    CDirSurveySet m_surveySet;
    CDirSurveyPointSet m_pointSet;
    std::string m_uwi;
};

}  // namespace

TEST_F(SelectSurveyDialogTest, WellListHoldsWellsWithANonPrognosisSystemSurvey)
{
    // Of these five wells, only U3 (NULL) and U2 ("Y") are expected in the list. The lower-case
    // "y", the PLAN-only survey and the well without a survey are left out.
    m_db->InsertWell("U1", "Lower y");
    m_db->InsertSurvey("U1", "SYSTEM", std::string("y"));
    m_db->InsertWell("U2", "Upper Y");
    m_db->InsertSurvey("U2", "SYSTEM", std::string("Y"));
    m_db->InsertWell("U3", "Null");
    m_db->InsertSurvey("U3", "SYSTEM", std::nullopt);
    m_db->InsertWell("U4", "Other id only");
    m_db->InsertSurvey("U4", "PLAN", std::nullopt);
    m_db->InsertWell("U5", "No survey");
    std::vector<std::string> uwis;
    MessageBoxRecorder boxes;
    Run([&](CSelectSurveyDlg& dlg) {
        uwis = Column(dlg.m_listWells, 1);
        // OK with no well chosen shows the message and leaves the dialog open.
        dlg.OnOK();   // nothing chosen
        EXPECT_TRUE(dlg.IsModal());
    });
    EXPECT_EQ(uwis, (std::vector<std::string>{"U3", "U2"}));   // sorted by name
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Please select a Well");
    EXPECT_EQ(boxes.Calls()[0].caption, "Open Well Error");
}

TEST_F(SelectSurveyDialogTest, RecentListReadsItsKeysAndLastChoiceOnTop)
{
    // MRU4 has no "$" and is not listed. MRU5 keeps "Cash $ Well" whole, so the name is split at
    // the last "$". "Last MRU" is listed first.
    Mru("MRU3", "Third$U3");
    Mru("MRU4", "no dollar");
    Mru("MRU5", "Cash $ Well$U5");   // a name with "$" comes back whole
    Mru("Last MRU", "Last$UL");
    std::vector<std::string> names, uwis;
    Run([&](CSelectSurveyDlg& dlg) {
        names = Column(dlg.m_listMRU, 0);
        uwis = Column(dlg.m_listMRU, 1);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Last", "Third", "Cash $ Well"}));
    EXPECT_EQ(uwis, (std::vector<std::string>{"UL", "U3", "U5"}));
}

TEST_F(SelectSurveyDialogTest, ChosenWellGoesToTheTopOnceAndOnlyTenAreKept)
{
    Well("W1", "Well 1");
    Well("WN", "New well");
    // All ten slots are filled, and W1 also sits at MRU4 and in "Last MRU". The next run checks
    // where W1 and the old entries move.
    for (int k = 1; k <= 10; ++k)
        Mru(MruKey(k), "Old " + std::to_string(k) + "$O" + std::to_string(k));
    Mru("MRU4", "Well 1$W1");
    Mru("Last MRU", "Well 1$W1");
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  const int row = RowOf(dlg.m_listMRU, "W1");
                  ASSERT_EQ(row, 0);
                  dlg.m_listMRU.SelectItem(row);
                  dlg.OnClickMruList();
                  dlg.OnOK();
              }),
              IDOK_RES);
    EXPECT_EQ(m_uwi, "W1");
    EXPECT_TRUE(boxes.Calls().empty());
    // W1 goes to MRU1 and its old MRU4 copy is dropped. The entries before it shift down one, so
    // MRU4 now holds Old 3, and MRU10 keeps Old 10.
    EXPECT_EQ(Mru("MRU1"), "Well 1$W1");
    EXPECT_EQ(Mru("MRU4"), "Old 3$O3");
    EXPECT_EQ(Mru("MRU10"), "Old 10$O10");

    // A new well pushes the tenth out.
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "WN");
                  dlg.OnOK();
              }),
              IDOK_RES);
    // A well not yet in the list pushes every entry down one. Old 10 falls off the end.
    EXPECT_EQ(Mru("MRU1"), "New well$WN");
    EXPECT_EQ(Mru("MRU2"), "Well 1$W1");
    for (int k = 1; k <= 10; ++k)
        EXPECT_NE(Mru(MruKey(k)), "Old 10$O10") << k;
    // The survey set is closed again, the points open on the chosen well.
    EXPECT_FALSE(m_surveySet.IsOpen());
    ASSERT_TRUE(m_pointSet.IsOpen());
    EXPECT_EQ(m_pointSet.m_strUWI, "WN");
}

TEST_F(SelectSurveyDialogTest, ARecentListThatCannotBeSavedIsReportedAndTheWellStillOpens)
{
    Well("W1", "Well 1");
    // The settings folder is missing: no write can succeed.
    app().m_pszProfileName = m_dir + "/missing/SurveySettings.tvs";
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "W1");
                  dlg.OnOK();
              }),
              IDOK_RES);
    EXPECT_EQ(m_uwi, "W1");
    // The failed writes of all entries produce a single message, and the well is still chosen.
    ASSERT_EQ(boxes.Calls().size(), 1u) << "one message for the whole list";
    EXPECT_EQ(boxes.Calls()[0].text, "The list of recent wells could not be saved in the settings "
                                     "file " + m_dir + "/missing/SurveySettings.tvs.");
    EXPECT_EQ(boxes.Calls()[0].caption, "Select Survey");
}

TEST_F(SelectSurveyDialogTest, ColumnClicksSortDescendingFirstThenAscending)
{
    Well("U1", "alpha");
    Well("U2", "Bravo");
    Well("U3", "charlie");
    std::vector<std::vector<std::string>> seen;
    Run([&](CSelectSurveyDlg& dlg) {
        // Each pass selects U2, then sorts one column. The expected results show the name column
        // descending, ignoring case, then the UWI column ascending. Each sort clears the
        // selection.
        for (int col : {0, 1}) {
            ClickWell(dlg, "U2");
            dlg.OnColumnClickWellList(col);
            seen.push_back(Column(dlg.m_listWells, col));
            // What the list shows, and no row chosen any more, as the
            // toolkit's own sort leaves a list.
            std::vector<std::string> shown;
            for (int i = 0; i < dlg.m_listWells.GetItemCount(); ++i)
                shown.emplace_back(dlg.m_listWells.GetCtrl()->GetItemText(i, col).utf8_str());
            EXPECT_EQ(shown, seen.back());
            EXPECT_EQ(dlg.m_listWells.GetSelectedItem(), -1);
        }
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{"charlie", "Bravo", "alpha"}));
    EXPECT_EQ(seen[1], (std::vector<std::string>{"U1", "U2", "U3"}));
}

TEST_F(SelectSurveyDialogTest, LetterChecksRunOnlyWithNtsAndPutTheFocusInTheField)
{
    struct Case {
        bool nts;
        int field;
        const char* text;
        const char* message;   // nullptr: accepted
    };
    // NTS unchecked skips the letter checks ("m" accepted). Lower-case letters count as their
    // capitals, and an empty quarter unit is accepted.
    const std::vector<Case> cases = {
        {false, IDC_BLOCK, "m", nullptr},
        {true, IDC_BLOCK, "b", nullptr},
        {true, IDC_BLOCK, "B", nullptr},
        {true, IDC_BLOCK, "m", "Block Letter must be between A and L"},
        {true, IDC_AREA, "q", "Area Letter must be between A and P"},
        {true, IDC_QRT_UNIT, "", nullptr},
        {true, IDC_QRT_UNIT, "e", "\xC2\xBC Unit Letter must be between A and D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MessageBoxRecorder boxes;
        bool ok = false;
        wxWindow* focus = nullptr;
        wxWindow* field = nullptr;
        Run([&](CSelectSurveyDlg& dlg) {
            // Sets the check box without an event. UpdateData(true) reads its state directly.
            dynamic_cast<wxCheckBox*>(dlg.GetDlgItem(IDC_NTS_ENABLE))->SetValue(c.nts);
            Type(dlg, c.field, c.text);
            // On a refused letter, UpdateData returns false after the message and moves the focus
            // to the failing field.
            ok = dlg.UpdateData(true);
            focus = wxWindow::FindFocus();
            field = dlg.GetDlgItem(c.field);
        });
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, c.message);
            EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
            EXPECT_EQ(focus, field);
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
        }
    }
}

TEST_F(SelectSurveyDialogTest, StoredLocationChoosesNtsOrDlsAndDefaultsWithoutRow)
{
    Well("UN", "Nts");
    Well("UD", "Dls");
    Well("U0", "None");
    Well("UT", "Null township");
    surveystest::InsertLocation(*m_db, "UN", 56.9, 120.0);
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET BLOCK = 'H' WHERE UWI = 'UN'");
    // The row has no BLOCK, so the dialog treats it as DLS.
    surveystest::InsertLocation(*m_db, "UD", 54.0, 115.0);   // NTS columns set, no block
    surveystest::InsertLocation(*m_db, "UT", 54.0, 115.0);
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET TWN = NULL WHERE UWI = 'UT'");
    MessageBoxRecorder boxes;
    Run([&](CSelectSurveyDlg& dlg) {
        ClickWell(dlg, "UN");
        EXPECT_TRUE(dlg.m_location.m_bNTS);
        EXPECT_FALSE(dlg.m_location.m_bDLS);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_BLOCK)->IsEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_TWN)->IsEnabled());
        ClickWell(dlg, "UD");
        EXPECT_TRUE(dlg.m_location.m_bDLS);
        EXPECT_FALSE(dlg.m_location.m_bNTS);
        EXPECT_EQ(Text(dlg, IDC_TWN), "59");
        ClickWell(dlg, "U0");
        EXPECT_FALSE(dlg.m_location.m_bDLS);
        EXPECT_FALSE(dlg.m_location.m_bNTS);
        // A well with no row shows the defaults: ROAD as typed for single precision, and area "A".
        // Neither NTS nor DLS is selected.
        EXPECT_EQ(Text(dlg, IDC_ROAD), "20.12") << "the single-precision default as typed";
        EXPECT_EQ(Text(dlg, IDC_AREA), "A");
        EXPECT_TRUE(boxes.Calls().empty());
        // The NULL township shows as "0" and brings the range message. That message is the only
        // one of the run.
        ClickWell(dlg, "UT");
        EXPECT_EQ(Text(dlg, IDC_TWN), "0");
    });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Enter an integer between 1 and 126.");
}

TEST_F(SelectSurveyDialogTest, ClickInOneListClearsTheOther)
{
    Well("U1", "One");
    Mru("MRU1", "Two$U2");
    Run([&](CSelectSurveyDlg& dlg) {
        ClickWell(dlg, "U1");
        // A pick in one list clears the other's selection, and m_strUWI follows the most recent
        // pick.
        dlg.m_listMRU.SelectItem(0);
        dlg.OnClickMruList();
        EXPECT_EQ(dlg.m_listWells.GetSelectedItem(), -1);
        EXPECT_EQ(dlg.m_strUWI, "U2");
        ClickWell(dlg, "U1");
        EXPECT_EQ(dlg.m_listMRU.GetSelectedItem(), -1);
        EXPECT_EQ(dlg.m_strUWI, "U1");
    });
}

// A well without a location row, confirmed with nothing entered, keeps
// none (a made-up location would draw it elsewhere at its next opening,
// and hide the row a colleague puts back); a location entered (a system
// chosen and its fields typed) is written as one row holding what the
// dialog shows. Missing points keep the dialog open, the well still chosen.
TEST_F(SelectSurveyDialogTest, NothingEnteredWritesNoRowAndAnEnteredLocationOneRow)
{
    // The well has a survey but no stations, so every OK ends with "Cannot open survey points".
    // The recent list and any entered location are still saved first.
    m_db->InsertWell("U1", "No points");
    m_db->InsertSurvey("U1");
    const std::string query = "SELECT ROAD, COORD_TYPE, AREA, CORNER, TWN, SEC, RANGE, "
                              "MERIDIAN, DEG_N FROM QX_SURVEY_COORDS WHERE UWI = 'U1'";
    // Running twice with nothing entered checks that a second confirm still writes no row. The
    // third run enters a DLS location.
    for (bool bEntered : {false, false, true}) {
        SCOPED_TRACE(bEntered ? "a DLS location entered" : "nothing entered");
        MessageBoxRecorder boxes;
        EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                      ClickWell(dlg, "U1");
                      if (bEntered) {
                          Click(dlg, IDC_DLS_ENABLE);
                          Type(dlg, IDC_TWN, "59");
                          Type(dlg, IDC_SEC, "15");
                          Type(dlg, IDC_RANGE, "10");
                          Type(dlg, IDC_MERIDIAN, "5");
                      }
                      dlg.OnOK();
                      EXPECT_TRUE(dlg.IsModal());
                      EXPECT_EQ(dlg.m_listWells.GetSelectedItem(), RowOf(dlg.m_listWells, "U1"))
                          << "the well stays chosen";
                  }),
                  IDCANCEL_RES);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Cannot open survey points");
        EXPECT_EQ(boxes.Calls()[0].caption, "");
        EXPECT_EQ(Mru("MRU1"), "No points$U1");
        const auto rows = m_db->Query(query);
        if (!bEntered) {
            EXPECT_TRUE(rows.empty()) << "no row nobody entered";
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        // The columns hold the defaults ROAD 20.12 and AREA "A", COORD_TYPE 1 and corner "SE".
        // After them come the four typed DLS fields and DEG_N 0.
        EXPECT_DOUBLE_EQ(std::stod(rows[0][0].value_or("0")), 20.12);
        EXPECT_DOUBLE_EQ(std::stod(rows[0][1].value_or("0")), 1.0);
        EXPECT_EQ(rows[0][2].value_or(""), "A");
        EXPECT_EQ(rows[0][3].value_or(""), "SE");
        const double typed[] = {59, 15, 10, 5, 0};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(std::stod(rows[0][4 + i].value_or("-1")), typed[i]) << i;
    }
}

TEST_F(SelectSurveyDialogTest, DatabaseErrorWhileSavingKeepsTheDialogOpen)
{
    Well("U1", "One");
    MessageBoxRecorder boxes;
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "U1");
                  // The table is dropped after the well is picked, so writing the location at OK
                  // fails.
                  m_db->Exec("DROP TABLE QX_SURVEY_COORDS");
                  dlg.OnOK();
                  EXPECT_TRUE(dlg.IsModal()) << "the wells on display must not be given up";
              }),
              IDCANCEL_RES);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
    // The database error's caption carries the driver's state.
    EXPECT_NE(boxes.Calls()[0].caption.find("State:"), std::string::npos);
    EXPECT_FALSE(m_surveySet.IsOpen());
    EXPECT_FALSE(m_pointSet.IsOpen());
}

TEST_F(SelectSurveyDialogTest, UnknownWellIsRefused)
{
    Mru("MRU1", "Gone$GONE");
    MessageBoxRecorder boxes;
    // The recent entry names a UWI that is not in the database.
    Run([&](CSelectSurveyDlg& dlg) {
        dlg.m_listMRU.SelectItem(0);
        dlg.OnClickMruList();
        dlg.OnOK();
        EXPECT_TRUE(dlg.IsModal());
        // The entry is taken out of the dialog's list, while the profile keeps it.
        EXPECT_EQ(dlg.m_listMRU.GetItemCount(), 0);
    });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "That UWI does not exist");
    EXPECT_EQ(boxes.Calls()[0].caption, "Old UWI - removed");
    EXPECT_EQ(Mru("MRU1"), "Gone$GONE") << "the file keeps it";
}

TEST_F(SelectSurveyDialogTest, RowPickedWithTheKeysKeepsItsStoredLocation)
{
    Well("UA", "Alpha");
    Well("UB", "Bravo");
    surveystest::InsertLocation(*m_db, "UA", 54.1, 115.4);
    surveystest::InsertLocation(*m_db, "UB", 55.5, 116.5);
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET EAST = 300, TWN = 60 WHERE UWI = 'UB'");
    MessageBoxRecorder boxes;
    double degN = 0, east = 0;
    int twn = 0;
    // The selection moves with SelectItem alone and no click handler runs. OK still reads Bravo's
    // stored location rather than the Alpha values on show.
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "UA");   // the fields show Alpha's location
                  // The selection moves to Bravo with the arrow keys: no click.
                  dlg.m_listWells.SelectItem(RowOf(dlg.m_listWells, "UA"), false);
                  dlg.m_listWells.SelectItem(RowOf(dlg.m_listWells, "UB"));
                  dlg.OnOK();
                  degN = dlg.m_location.m_dblDegN;
                  east = dlg.m_location.m_dblEast;
                  twn = dlg.m_location.m_nTwn;
              }),
              IDOK_RES);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(m_uwi, "UB");
    EXPECT_DOUBLE_EQ(degN, 55.5) << "the caller places the well where it is stored";
    EXPECT_DOUBLE_EQ(east, 300.0);
    EXPECT_EQ(twn, 60);
    // Each well still has one DLS row with its stored latitude and east. OK wrote neither row over
    // with the other's values.
    for (const auto& [uwi, lat, eastStored] :
         {std::tuple<const char*, double, double>{"UA", 54.1, 100.0}, {"UB", 55.5, 300.0}}) {
        const auto rows = m_db->Query(std::string("SELECT DEG_N, EAST FROM QX_SURVEY_COORDS "
                                                  "WHERE COORD_TYPE = 1 AND UWI = '") + uwi + "'");
        ASSERT_EQ(rows.size(), 1u) << uwi;
        EXPECT_DOUBLE_EQ(std::stod(rows[0][0].value_or("0")), lat) << uwi;
        EXPECT_DOUBLE_EQ(std::stod(rows[0][1].value_or("0")), eastStored) << uwi;
    }
}

// What OK decides from (whether the well exists, whether a well picked with
// the keys has a stored location) is read at OK, after another program may
// have written since the same rows were last read.
TEST_F(SelectSurveyDialogTest, OkDecidesFromWhatTheDatabaseHoldsAtOk)
{
    Well("UA", "Alpha");
    Well("UD", "Delta");
    surveystest::InsertLocation(*m_db, "UA", 54.1, 115.4);
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "UD");   // no stored location: the defaults
                  ClickWell(dlg, "UA");
                  // Meanwhile another program stores Delta's location.
                  surveystest::InsertLocation(*m_db, "UD", 56.5, 117.5);
                  dlg.m_listWells.SelectItem(RowOf(dlg.m_listWells, "UA"), false);
                  dlg.m_listWells.SelectItem(RowOf(dlg.m_listWells, "UD"));
                  dlg.OnOK();
              }),
              IDOK_RES);
    auto rows = m_db->Query("SELECT DEG_N FROM QX_SURVEY_COORDS WHERE UWI = 'UD'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(rows[0][0].value_or("0")), 56.5) << "not Alpha's location";

    // Alpha, known to exist when it was last looked up, is deleted by
    // another program before it is chosen.
    {
        // A snapshot of Alpha is read and closed before the delete, so the row was last seen
        // existing. OK must still refuse it.
        CWellSet well;
        well.m_pDatabase = app().m_pDatabase.get();
        well.m_strFilter = "UWI = 'UA'";
        well.Open(CRecordset::snapshot, nullptr, CRecordset::none);
        ASSERT_FALSE(well.IsEOF());
    }
    m_db->Exec("DELETE FROM QX_WELL WHERE UWI = 'UA'");
    Mru("MRU1", "Alpha$UA");
    MessageBoxRecorder boxes;
    Run([&](CSelectSurveyDlg& dlg) {
        dlg.m_listMRU.SelectItem(RowOf(dlg.m_listMRU, "UA"));
        dlg.OnClickMruList();
        dlg.OnOK();
        EXPECT_TRUE(dlg.IsModal());
    });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "That UWI does not exist");
}

// However the selection moves (the arrow keys, Home and End, a name's first
// letters typed), the location fields follow it at once, as after a click:
// what the user then types is what OK stores, for a well with a stored
// location and for one without.
TEST_F(SelectSurveyDialogTest, TheFieldsFollowASelectionMovedByKeysAndOkStoresWhatWasTyped)
{
    Well("UA", "Alpha");
    Well("UC", "Charlie");
    surveystest::InsertLocation(*m_db, "UA", 54.1, 115.4);
    for (const char* uwi : {"UA", "UC"}) {
        SCOPED_TRACE(uwi);
        MessageBoxRecorder boxes;
        std::string shownBefore, shownAfter;
        EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                      // Starting on the other well makes the fields differ before the key move.
                      ClickWell(dlg, uwi == std::string("UA") ? "UC" : "UA");
                      shownBefore = Text(dlg, IDC_DEG_N);
                      KeyTo(dlg, dlg.m_listWells, uwi);
                      shownAfter = Text(dlg, IDC_DEG_N);
                      Type(dlg, IDC_DEG_N, "53.25");
                      dlg.OnOK();
                  }),
                  IDOK_RES);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(m_uwi, uwi);
        EXPECT_NE(shownBefore, shownAfter);
        // Alpha shows its stored 54.1, while Charlie, with no row, shows "0".
        EXPECT_EQ(shownAfter, uwi == std::string("UA") ? "54.1" : "0") << "the well's own location";
        const auto rows = m_db->Query("SELECT DEG_N FROM QX_SURVEY_COORDS WHERE UWI = ?", {uwi});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(std::stod(rows[0][0].value_or("0")), 53.25);
    }
    // A keyboard choice in one list clears the other's, as a click does: OK
    // takes the well the fields show.
    Mru("MRU1", "Alpha$UA");
    // Alpha is clicked in the well list, then reached by keys in the recent list. A key move to
    // Charlie in the well list then clears the recent list's choice, and OK takes Charlie.
    EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                  ClickWell(dlg, "UA");
                  KeyTo(dlg, dlg.m_listMRU, "UA");
                  EXPECT_EQ(dlg.m_listWells.GetSelectedItem(), -1);
                  KeyTo(dlg, dlg.m_listWells, "UC");
                  EXPECT_EQ(dlg.m_listMRU.GetSelectedItem(), -1);
                  dlg.OnOK();
              }),
              IDOK_RES);
    EXPECT_EQ(m_uwi, "UC");
}

// A location the user typed over a row another program changed since the
// well was picked is written only if the user says so; otherwise the
// dialog shows the database's location and stays open, the well still
// chosen in the list it was chosen from, and OK then opens it. Unedited,
// the dialog takes the database's location without a question.
TEST_F(SelectSurveyDialogTest, OkOverALocationAnotherProgramChangedAsksFirst)
{
    Well("UA", "Alpha");
    struct Case {
        const char* typed;   // nullptr: no edit
        int answer;
        bool bRecent;        // chosen from the recent list
        double stored;       // DEG_N in the database afterwards
        double kept;         // DEG_N the dialog holds afterwards
        size_t questions;
    };
    // Yes writes the typed value. No keeps the database's value and leaves the dialog open,
    // whichever list the well came from. With no edit, the changed row is taken without a
    // question.
    const Case cases[] = {
        {"53.25", IDYES, false, 53.25, 53.25, 1},
        {"53.25", IDNO, false, 56.5, 56.5, 1},
        {"53.25", IDNO, true, 56.5, 56.5, 1},
        {nullptr, IDYES, false, 56.5, 56.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed ? c.typed : "unedited") + " " +
                     std::to_string(c.answer) + (c.bRecent ? " recent" : ""));
        m_db->Exec("DELETE FROM QX_SURVEY_COORDS");
        surveystest::InsertLocation(*m_db, "UA", 54.1, 115.4);
        Mru("MRU1", "Alpha$UA");
        MessageBoxRecorder boxes;
        boxes.QueueAnswer(c.answer);
        double kept = 0;
        EXPECT_EQ(Run([&](CSelectSurveyDlg& dlg) {
                      if (c.bRecent) {
                          dlg.m_listMRU.SelectItem(RowOf(dlg.m_listMRU, "UA"));
                          dlg.OnClickMruList();
                      } else {
                          ClickWell(dlg, "UA");
                      }
                      if (c.typed)
                          Type(dlg, IDC_DEG_N, c.typed);
                      // The row changes after the well is picked and any typing, just before OK,
                      // as a write by another program would.
                      m_db->Exec("UPDATE QX_SURVEY_COORDS SET DEG_N = 56.5 WHERE UWI = 'UA'");
                      dlg.OnOK();
                      kept = dlg.m_location.m_dblDegN;
                      // When the answer was No, the dialog shows the database's value. A second OK
                      // then opens the well without a further question.
                      if (dlg.IsModal()) {
                          EXPECT_EQ(Text(dlg, IDC_DEG_N), "56.5") << "the database's shown";
                          dlg.OnOK();   // the well still chosen: it opens
                      }
                  }),
                  IDOK_RES);
        EXPECT_EQ(m_uwi, "UA");
        EXPECT_DOUBLE_EQ(kept, c.kept);
        ASSERT_EQ(boxes.Calls().size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(boxes.Calls()[0].caption, "Changed by Another Program");
            EXPECT_NE(boxes.Calls()[0].text.find("Alpha (UWI UA)"), std::string::npos)
                << boxes.Calls()[0].text;
            EXPECT_NE(boxes.Calls()[0].text.find("Latitude degrees: yours 53.25, the "
                                                 "database's 56.5"),
                      std::string::npos)
                << boxes.Calls()[0].text;
            // Only the button bits are compared, so icon flags may be added.
            EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_YESNO);
        }
        const auto rows = m_db->Query("SELECT DEG_N FROM QX_SURVEY_COORDS WHERE UWI = 'UA'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(std::stod(rows[0][0].value_or("0")), c.stored);
    }
}

TEST_F(SelectSurveyDialogTest, RowPickedWithTheKeysWithARefusedStoredValueStaysOpenUnwritten)
{
    Well("UT", "Null township");
    surveystest::InsertLocation(*m_db, "UT", 54.0, 115.0);
    m_db->Exec("UPDATE QX_SURVEY_COORDS SET TWN = NULL WHERE UWI = 'UT'");
    MessageBoxRecorder boxes;
    Run([&](CSelectSurveyDlg& dlg) {
        // The row is picked without a click, so the stored location is first loaded at OK. The
        // NULL township shows as 0 and is refused.
        dlg.m_listWells.SelectItem(RowOf(dlg.m_listWells, "UT"));
        dlg.OnOK();
        EXPECT_TRUE(dlg.IsModal());
        EXPECT_EQ(Text(dlg, IDC_TWN), "0") << "the stored location is on show";
    });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Enter an integer between 1 and 126.");
    const auto rows = m_db->Query("SELECT TWN, DEG_N FROM QX_SURVEY_COORDS WHERE UWI = 'UT'");
    ASSERT_EQ(rows.size(), 1u);
    // The refused row is left as it was: township still NULL, latitude 54.
    EXPECT_FALSE(rows[0][0].has_value());
    EXPECT_DOUBLE_EQ(std::stod(rows[0][1].value_or("0")), 54.0);
}

TEST_F(SelectSurveyDialogTest, NonFiniteAndHugeNumbersGetTheRangeMessageAndNothingIsWritten)
{
    Well("U1", "One");
    const std::string north = "Enter a number between 0 and 1609.344.";
    // The corner offsets have no range: no number single precision holds.
    const std::string single = "Enter a number.";
    struct Case {
        int field;
        const char* text;
        const std::string& message;
    };
    std::vector<Case> cases;
    // Each text goes both to a field with a range and to a corner offset, which only checks that a
    // number was given.
    for (const char* text : {"nan", "inf", "-inf", "1e400"}) {
        cases.push_back({IDC_NORTH, text, north});
        cases.push_back({IDC_NS_CORNER, text, single});
    }
    const std::string degrees = "Enter a number between 0 and 360.";
    cases.push_back({IDC_DEG_N, "nan", degrees});
    // 1e39 is beyond the largest single-precision value, so it is refused although double
    // precision holds it.
    cases.push_back({IDC_EW_CORNER, "1e39", single});   // beyond single precision
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.field));
        MessageBoxRecorder boxes;
        wxWindow* focus = nullptr;
        wxWindow* field = nullptr;
        Run([&](CSelectSurveyDlg& dlg) {
            ClickWell(dlg, "U1");
            Type(dlg, c.field, c.text);
            dlg.OnOK();
            EXPECT_TRUE(dlg.IsModal());
            focus = wxWindow::FindFocus();
            field = dlg.GetDlgItem(c.field);
        });
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, c.message);
        EXPECT_EQ(focus, field);
    }
    // No case wrote a location row.
    EXPECT_TRUE(m_db->Query("SELECT UWI FROM QX_SURVEY_COORDS").empty());
}

// A database that is lost or cannot be read is reported with the driver's
// text and state, and no dialog of no wells is shown in its place.
TEST_F(SelectSurveyDialogTest, AWellListThatCannotBeReadIsReportedAndNoDialogShown)
{
    Well("U1", "One");
    Well("U2", "Two");
    // First the survey query of every well fails, then the well list itself.
    for (const char* table : {"QX_DIRECTIONAL_SURVEY", "QX_WELL"}) {
        SCOPED_TRACE(table);
        m_db->Exec(std::string("DROP TABLE ") + table);
        // Dropped by another connection: New Survey and Add Survey read the
        // database again before they show the dialog.
        app().m_pDatabase->ForgetSnapshots();
        MessageBoxRecorder boxes;
        CSelectSurveyDlg dlg(nullptr);
        dlg.m_pSurveySet = &m_surveySet;
        dlg.m_pPointSet = &m_pointSet;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL_RES);
        // With the window never created, the list has no control.
        EXPECT_EQ(dlg.m_listWells.GetCtrl(), nullptr) << "the window was never made";
        ASSERT_EQ(boxes.Calls().size(), 1u) << "one message, not one per well";
        EXPECT_NE(boxes.Calls()[0].text.find(table), std::string::npos) << boxes.Calls()[0].text;
        EXPECT_NE(boxes.Calls()[0].caption.find("State:"), std::string::npos);
        EXPECT_EQ(boxes.Calls()[0].type, MB_ICONERROR);
    }
}

// --- Survey List and Remove Survey ------------------------------------------

namespace {

class SurveyPickDialogsTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Three surveys are added in this order, so "b" is survey 0, the primary well.
        for (const char* uwi : {"b", "A", "c"}) {
            auto set = std::make_unique<CDirSurveySet>();
            set->m_strUWI = uwi;
            app().m_openGL.AddSurvey(std::move(set), std::make_unique<CDirSurveyPointSet>());
        }
    }
};

}  // namespace

TEST_F(SurveyPickDialogsTest, SurveyListIsSortedWithoutCaseAndHandsBackTheText)
{
    struct Case {
        const char* typed;
        int answer;
        const char* result;
    };
    // Whatever is typed is handed back only on OK. A cancel leaves m_strSurvey empty even with "A"
    // typed.
    for (const Case& c : {Case{"", IDOK_RES, ""}, Case{"C", IDOK_RES, "C"},
                          Case{"A", IDCANCEL_RES, ""}}) {
        CSurveyListDlog dlg(nullptr);
        std::vector<std::string> items;
        wxTheApp->CallAfter([&] {
            for (unsigned i = 0; i < dlg.m_comboSurvey->GetCount(); ++i)
                items.push_back(std::string(dlg.m_comboSurvey->GetString(i).utf8_str()));
            dlg.m_comboSurvey->SetValue(c.typed);
            if (c.answer == IDOK_RES) {
                wxCommandEvent ev(wxEVT_BUTTON, IDOK_RES);
                ev.SetEventObject(dlg.GetDlgItem(IDOK_RES));
                dlg.GetDlgItem(IDOK_RES)->ProcessWindowEvent(ev);
            }
            if (dlg.IsModal())
                dlg.EndDialog(IDCANCEL_RES);
        });
        EXPECT_EQ(dlg.DoModal(), c.answer);
        // The list is sorted ignoring case, whatever order the surveys were added in.
        EXPECT_EQ(items, (std::vector<std::string>{"A", "b", "c"}));
        EXPECT_EQ(dlg.m_strSurvey, c.result);
    }
}

TEST_F(SurveyPickDialogsTest, SurveyListOpensOnThePrimaryWellSoEnterEditsIt)
{
    CSurveyListDlog dlg(nullptr);
    std::string shown;
    wxTheApp->CallAfter([&] {
        shown = std::string(dlg.m_comboSurvey->GetValue().utf8_str());
        // Enter, wherever the focus is in the dialog.
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(&dlg);
        dlg.ProcessWindowEvent(enter);
        if (dlg.IsModal())
            dlg.EndDialog(IDCANCEL_RES);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK_RES);
    EXPECT_EQ(shown, "b") << "survey 0, the primary well";
    EXPECT_EQ(dlg.m_strSurvey, "b");
}

TEST_F(SurveyPickDialogsTest, RemoveListOffersAddedWellsAndClicksToggle)
{
    // The remove list leaves out survey 0 and offers only the added wells "A" and "c".
    CRemoveSurveyDlg dlg(nullptr);
    std::vector<std::string> items;
    wxTheApp->CallAfter([&] {
        for (unsigned i = 0; i < dlg.m_listSurveys->GetCount(); ++i)
            items.push_back(std::string(dlg.m_listSurveys->GetString(i).utf8_str()));
        dlg.ToggleEntry(1);
        dlg.ToggleEntry(0);
        // Toggling "c" on and off again leaves "A" as the only selection.
        dlg.ToggleEntry(1);   // given up again
        dlg.OnOK();
        if (dlg.IsModal())
            dlg.EndDialog(IDCANCEL_RES);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK_RES);
    EXPECT_EQ(items, (std::vector<std::string>{"A", "c"}));
    EXPECT_EQ(dlg.m_arrSelected, std::vector<std::string>{"A"});
}
