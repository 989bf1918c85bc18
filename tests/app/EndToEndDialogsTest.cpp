// The real program's dialogs on a small screen, as a user meets them: every
// control on the screen, combo boxes one line tall, the keyboard reaching
// OK, printing, screenshots and the recent list when a write fails.
#include "EndToEndFixture.h"

#include "res/DialogsProperties.h"
#include "res/DialogsSurveys.h"
#include "res/Resource.h"

using namespace e2etest;

namespace {

class ProgramDialogsTest : public ProgramTest {
protected:
    static constexpr int kScreenW = 1024, kScreenH = 768;

    void TearDown() override
    {
        // Down before the program folder is removed.
        if (!m_mounted.empty())
            std::system(("umount -l '" + m_mounted + "' >/dev/null 2>&1").c_str());
        ProgramTest::TearDown();
    }

    std::string m_mounted;   // a small file system the test put up

    void LaunchSmall(const std::vector<std::string>& args = {})
    {
        Launch(args, std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24");
    }

    // Every control of the layout inside the window and the window's
    // controls on the screen; every combo box no taller than the one-line
    // controls (edits, buttons) beside it.
    void ExpectFits(const std::string& window, const Layout& layout, const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(layout.controls.empty()) << "no layout logged";
        const ScreenPoint origin = WindowOrigin(window);
        EXPECT_LE(layout.w, kScreenW);
        EXPECT_LE(layout.h, kScreenH);
        int oneLine = 0;
        for (const Placed& p : layout.controls)
            if (p.kind == "edit" || p.kind == "button")
                oneLine = std::max(oneLine, p.h);
        for (const Placed& p : layout.controls) {
            SCOPED_TRACE(p.kind + " " + std::to_string(p.id) + " at " + std::to_string(p.x) +
                         "," + std::to_string(p.y) + " " + std::to_string(p.w) + "x" +
                         std::to_string(p.h));
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.w, layout.w) << "cut off by the window's edge";
            EXPECT_LE(p.y + p.h, layout.h) << "cut off by the window's edge";
            EXPECT_GE(origin.x + p.x, 0);
            EXPECT_GE(origin.y + p.y, 0);
            EXPECT_LE(origin.x + p.x + p.w, kScreenW) << "beyond the screen";
            EXPECT_LE(origin.y + p.y + p.h, kScreenH) << "beyond the screen";
            if (p.kind == "combo") {
                EXPECT_GT(oneLine, 0);
                EXPECT_LE(p.h, oneLine) << "a combo box one line tall";
            }
        }
    }

    size_t VisibleWindows()
    {
        return Lines(Output("DISPLAY=" + m_display +
                            " xdotool search --onlyvisible --name '' 2>/dev/null"))
            .size();
    }

    // Started by a launching program, the pad well chosen with New Survey:
    // the main window, or empty when that failed.
    std::string StartOnThePadWell()
    {
        LaunchSmall({"launcher pw|x"});
        const std::string main = WaitWindow("No open well - Tolvane");
        if (main.empty())
            return main;
        ChooseThrough([&] { FocusView(main); Keys("ctrl+o"); }, kPad);
        return HasFatalFailure() ? std::string() : main;
    }

    // Opens a dialog, checks its layout, and closes it with Escape.
    void CheckDialog(const std::function<void()>& open, const std::string& caption)
    {
        const size_t seen = Layouts(caption).size();
        open();
        const std::string dlg = WaitWindow(caption);
        ASSERT_FALSE(dlg.empty()) << caption << " did not open";
        ExpectFits(dlg, WaitLayout(caption, seen), caption);
    }
};

}  // namespace

TEST_F(ProgramDialogsTest, EveryDialogFitsA1024By768Screen)
{
    LaunchSmall();
    const std::string connect = WaitWindow("Connect Database");
    ASSERT_FALSE(connect.empty());
    ExpectFits(connect, WaitLayout("Connect Database"), "Connect Database");
    const std::string main = ConnectThroughDialog();
    ASSERT_FALSE(main.empty()) << "no main window after connecting";

    CheckDialog([&] { Menu(main, 'h', 0); }, "About Tolvane");
    Keys("Escape");
    ASSERT_TRUE(WaitGone("About Tolvane"));

    CheckDialog([&] { FocusView(main); Keys("ctrl+o"); }, "Select Survey to Plot");
    const std::string select = WaitWindow("Select Survey to Plot");
    PickWell(select, kPad);
    ASSERT_TRUE(WaitGone("Select Survey to Plot"));
    Sleep(1500);
    ChooseThrough([&] { Menu(main, 'e', 1); }, kNeighbour);

    // Properties with two wells: the Survey List first.
    CheckDialog([&] { Menu(main, 'e', 0); }, "Survey List");
    const std::string list = WaitWindow("Survey List");
    const Layout listLayout = WaitLayout("Survey List");
    // The primary well, the pad, stands chosen.
    // Counted before OK: the sheet may log its layout before the list is gone.
    const size_t seen = Layouts("Properties").size();
    ClickControl(list, listLayout, IDOK_RES);
    ASSERT_TRUE(WaitGone("Survey List"));

    // The sheet on its first page, then on its second.
    const std::string sheet = WaitWindow("Properties");
    ASSERT_FALSE(sheet.empty());
    const Layout first = WaitLayout("Properties", seen);
    ExpectFits(sheet, first, "Display Settings");
    EXPECT_NE(first.Find(IDC_SHOW_ZONES), nullptr) << "the first page is shown";
    Keys("ctrl+Page_Down");
    const Layout second = WaitLayout("Properties", seen + 1);
    ExpectFits(sheet, second, "Surface Coordinates");
    EXPECT_NE(second.Find(IDC_CORNER), nullptr) << "the second page is shown";
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Properties"));

    CheckDialog([&] { Menu(main, 'e', 2); }, "Select Survey to Remove");
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Select Survey to Remove"));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramDialogsTest, EnterOnASelectedWellEndsSelectSurveyAsOkDoes)
{
    LaunchSmall({"launcher pw|x"});
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    FocusView(main);
    Keys("ctrl+o");
    const std::string dlg = WaitWindow("Select Survey to Plot");
    ASSERT_FALSE(dlg.empty());
    // The well's row is clicked, then Enter, with the focus in the list.
    ClickWellRow(dlg, kPad);
    ASSERT_FALSE(HasFatalFailure());
    Keys("Return");
    EXPECT_TRUE(WaitGone("Select Survey to Plot", 60)) << "Enter ends the dialog";
    EXPECT_FALSE(WaitWindow(kPadTitle, 60).empty())
        << "the well is open, as after OK";
    EXPECT_EQ(Boxes(), "");
}

// A well chosen with the keys in Select Survey (End, Home, then Down to
// it): its location fields show its stored location at once, a location
// typed there is what OK stores, and the well is opened.
TEST_F(ProgramDialogsTest, AWellChosenByKeysTakesTheLocationTypedForIt)
{
    LaunchSmall({"launcher pw|x"});
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    const std::vector<std::string> order = WellListOrder();
    const auto pad = std::find(order.begin(), order.end(), std::string(kPad));
    ASSERT_NE(pad, order.end());
    ASSERT_NE(pad, order.begin()) << "the pad well is reached from the first row";
    const std::string padNorth = std::string("SELECT NORTH FROM QX_SURVEY_COORDS WHERE UWI = '") +
                                 kPad + "' AND COORD_TYPE = 1";
    ASSERT_NE(Sql(padNorth), "321.5\n");
    FocusView(main);
    Keys("ctrl+o");
    const std::string dlg = WaitWindow("Select Survey to Plot");
    ASSERT_FALSE(dlg.empty());
    // The first row clicked; then End, Home and Down to the pad well.
    ClickWellRow(dlg, order.front());
    ASSERT_FALSE(HasFatalFailure());
    std::string keys = "End Home";
    for (auto it = order.begin(); it != pad; ++it)
        keys += " Down";
    Keys(keys);
    Sleep(500);
    const Layout layout = WaitLayout("Select Survey to Plot");
    ClickControl(dlg, layout, IDC_NORTH);
    Keys("ctrl+a");
    Xdo("type 321.5");
    ClickControl(dlg, layout, IDOK_RES);
    EXPECT_TRUE(WaitGone("Select Survey to Plot", 60)) << Boxes();
    EXPECT_FALSE(WaitWindow(kPadTitle, 60).empty()) << "the pad well is open";
    EXPECT_EQ(Sql(padNorth), "321.5\n") << "the location typed is the pad well's";
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ProgramDialogsTest, ARefusedTabSwitchLeavesTheFocusInTheRefusedField)
{
    const std::string main = StartOnThePadWell();
    ASSERT_FALSE(main.empty());

    // Properties, the Surface Coordinates page: NTS on, the Area letter q.
    const size_t seen = Layouts("Properties").size();
    Menu(main, 'e', 0);
    const std::string sheet = WaitWindow("Properties");
    ASSERT_FALSE(sheet.empty());
    WaitLayout("Properties", seen);
    Keys("ctrl+Page_Down");
    const Layout coords = WaitLayout("Properties", seen + 1);
    ASSERT_NE(coords.Find(IDC_AREA), nullptr);
    ClickControl(sheet, coords, IDC_NTS_ENABLE);
    ClickControl(sheet, coords, IDC_AREA);
    Keys("ctrl+a");
    Keys("q");

    // A click on the first tab is refused with the letter's message, the
    // focus in the Area field ...
    const Placed* tabs = nullptr;
    for (const Placed& p : coords.controls)
        if (p.kind == "tabs")
            tabs = &p;
    ASSERT_NE(tabs, nullptr);
    const size_t before = Layouts("Properties").size();
    Click(sheet, tabs->x + 40, tabs->y + coords.charHeight / 2 + 6);
    EXPECT_EQ(WaitBoxes(), "Area Error\t16\tArea Letter must be between A and P\n");
    const Layout refused = WaitLayout("Properties", before);
    EXPECT_EQ(refused.focus, IDC_AREA) << "the focus is in the refused field";
    EXPECT_NE(refused.Find(IDC_AREA), nullptr) << "its page is shown";
    // ... its text selected: what is typed next replaces the letter.
    Keys("b");
    ClickControl(sheet, coords, IDOK_RES);
    EXPECT_TRUE(WaitGone("Properties", 60)) << "the corrected page is left with OK";
    EXPECT_EQ(Sql(std::string("SELECT AREA FROM QX_SURVEY_COORDS WHERE COORD_TYPE = 1 AND UWI = '") +
                  kPad + "'"),
              "b\n");
    EXPECT_EQ(Boxes(), "Area Error\t16\tArea Letter must be between A and P\n");
}

TEST_F(ProgramDialogsTest, CtrlPPrintsTheCaptionsToAFileAndAFailureIsReported)
{
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is needed";
    const std::string main = StartOnThePadWell();
    ASSERT_FALSE(main.empty());

    // The toolkit's print dialog: its one printer, "Print to File", writes
    // output.pdf into the current folder.
    const std::string pdf = m_dir + "/output.pdf";
    FocusView(main);
    Keys("ctrl+p");
    ASSERT_FALSE(WaitWindow("Print").empty()) << "no print dialog";
    Keys("Down Return");
    ASSERT_TRUE(WaitGone("Print"));
    // The file is written after the dialog has gone.
    std::string text;
    WaitUntil([&] {
        text = Output("pdftotext '" + pdf + "' - 2>/dev/null");
        return text.find("Plan View") != std::string::npos;
    });
    for (const char* caption : {"Plan View", "User Defined", "Cross Section", "Vertical Section",
                                "UWI: 00/06-15-059-10W5/0"})
        EXPECT_NE(text.find(caption), std::string::npos) << caption << " on the page:\n" << text;
    EXPECT_EQ(Boxes(), "");

    // A file that cannot be written: the printing fails and says so.
    fs::remove(pdf);
    fs::create_directory(pdf);
    FocusView(main);
    Keys("ctrl+p");
    ASSERT_FALSE(WaitWindow("Print").empty());
    const size_t windows = VisibleWindows();
    Keys("Down Return");
    // GTK asks whether to replace the "file" that is there.
    ASSERT_TRUE(WaitUntil([&] { return VisibleWindows() > windows; }));
    Keys("alt+r");
    ASSERT_TRUE(WaitGone("Print"));
    EXPECT_EQ(WaitBoxes(), "Print\t48\tThe view could not be printed.\n");
}

TEST_F(ProgramDialogsTest, SaveScreenOnAFullDiskKeepsTheOldPictureAndSaysSo)
{
    const std::string main = StartOnThePadWell();
    ASSERT_FALSE(main.empty());

    // File, Save Screen: the multi-view picture.
    const std::string folder = m_bin + "/Tolvanes/" + kPad;
    const std::string file = folder + "/" + kPad + "_ALLVIEWS.BMP";
    Menu(main, 'f', 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(file); })) << "the first screenshot is saved";
    const std::string old = ReadFile(file);
    ASSERT_GT(old.size(), 58u);

    // The well's folder becomes a small file system holding the old picture
    // and too little room for a new one.
    const std::string size = std::to_string(old.size() / 1024 + 256) + "k";
    if (std::system(("mount -t tmpfs -o size=" + size + " tmpfs '" + folder +
                     "' >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    m_mounted = folder;
    { std::ofstream(file, std::ios::binary) << old; }
    ASSERT_EQ(ReadFile(file), old);
    { std::ofstream(folder + "/filler", std::ios::binary) << std::string(200 * 1024, 'x'); }

    Menu(main, 'f', 0);
    const std::string boxes = WaitBoxes();
    EXPECT_EQ(ReadFile(file), old) << "the old screenshot is untouched";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{std::string(kPad) + "_ALLVIEWS.BMP", "filler"}))
        << "no half-written file is left";
    EXPECT_EQ(boxes.rfind("Save Screen\t48\tThe screenshot was not saved: " + file +
                              " could not be written (No space left on device).",
                          0),
              0u)
        << boxes;
}
