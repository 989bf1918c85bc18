// The program worked by the keyboard alone under a window manager, as on a
// desktop: started with the README's command, connected in the dialog,
// wells chosen, added, edited and removed, and after every dialog the view
// has the keyboard: Ctrl+O, F1 and the arrow keys work without a click.
#include "EndToEndFixture.h"

using namespace e2etest;

namespace {

// The README's command that starts the viewer again in the build folder.
constexpr const char* kReadmeStart = "ODBCINI=demo/odbc.ini bin/Tolvane";

class KeyboardTest : public ProgramTest {
protected:
    // The picture of the main window changes when the arrow keys are
    // pressed: they reached the view. A busy machine may take a while over
    // the frames they ask for, so the picture is looked at until it moves.
    void ExpectArrowsMove(const std::string& main, const char* after)
    {
        SCOPED_TRACE(after);
        const Image before = SteadyGrab(main);
        ASSERT_FALSE(before.Empty());
        Keys("Left Left Down Down");
        EXPECT_TRUE(WaitUntil([&] {
            const Image now = Grab(main);
            return !now.Empty() && now.rgb != before.rgb;
        }))
            << "the arrow keys did not reach the view";
    }

    // In the Select Survey dialog: Tab into the well list, the well's row
    // by Home and Down, then Enter.
    void PickWellByKeys(const std::string& uwi)
    {
        ASSERT_FALSE(WaitWindow("Select Survey to Plot").empty()) << "no Select Survey dialog";
        const std::vector<std::string> order = WellListOrder();
        const auto it = std::find(order.begin(), order.end(), uwi);
        ASSERT_NE(it, order.end());
        // The first Tab leaves the recent list for the well list.
        std::string keys = "Tab Home";
        for (auto i = order.begin(); i != it; ++i)
            keys += " Down";
        Keys(keys);
        Keys("Return");
        ASSERT_TRUE(WaitGone("Select Survey to Plot", 60)) << "the dialog stayed open";
        Sleep(1500);   // the repaint
    }

    // A menu entry by the keyboard: Alt and the menu's letter, then Down
    // nDown times from the first entry, then Return; no click first.
    void MenuByKeys(char letter, int nDown)
    {
        Keys(std::string("alt+") + letter);
        std::string keys;
        for (int i = 0; i < nDown; ++i)
            keys += "Down ";
        Keys(keys + "Return");
    }
};

}  // namespace

TEST_F(KeyboardTest, EveryStepByKeysAloneUnderAWindowManager)
{
    ASSERT_NE(ReadFile(std::string(TOLVANE_SOURCE_DIR) + "/README.md")
                  .find(std::string("cd build && ") + kReadmeStart + "\n"),
              std::string::npos)
        << "the README's command has changed";
    LaunchUnderWindowManager(kReadmeStart);
    if (IsSkipped())
        return;

    // Connect Database has the keyboard: the list, the user ID (preset),
    // the password, then Connect by Enter.
    ASSERT_FALSE(WaitWindow("Connect Database").empty());
    Sleep(500);
    Keys("Tab Tab");
    ASSERT_TRUE(Xdo("type pw"));
    Keys("Return");
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty()) << "no main window after connecting";

    // New Survey by Ctrl+O, straight after the connect dialog closed.
    Keys("ctrl+o");
    PickWellByKeys(kPad);
    ASSERT_FALSE(WaitWindow(kPadTitle, 60).empty()) << "the pad well did not open";
    ExpectArrowsMove(main, "after New Survey");

    // F1 answers: the program's help (here, that no help file ships).
    Keys("F1");
    EXPECT_NE(WaitBoxes().find("Manual.chm"), std::string::npos) << Boxes();

    // Edit, Add Survey: the neighbour on the pad.
    MenuByKeys('e', 1);
    PickWellByKeys(kNeighbour);
    ExpectArrowsMove(main, "after Add Survey");

    // Edit, Properties: with two wells the Survey List comes first, the
    // primary well chosen, so Enter opens its sheet; Escape closes it.
    MenuByKeys('e', 0);
    ASSERT_FALSE(WaitWindow("Survey List").empty());
    Keys("Return");
    ASSERT_FALSE(WaitWindow("Properties").empty()) << "Enter in the Survey List opened nothing";
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Properties"));
    ExpectArrowsMove(main, "after Properties");

    // Edit, Remove Survey: Tab past OK and Cancel into the list, Space
    // chooses the added well, Enter removes it.
    MenuByKeys('e', 2);
    ASSERT_FALSE(WaitWindow("Select Survey to Remove").empty());
    Keys("Tab Tab space");
    Keys("Return");
    ASSERT_TRUE(WaitGone("Select Survey to Remove"));
    ExpectArrowsMove(main, "after Remove Survey");

    // Ctrl+O still opens Select Survey; Escape leaves everything as it was.
    Keys("ctrl+o");
    ASSERT_FALSE(WaitWindow("Select Survey to Plot").empty()) << "Ctrl+O after Remove Survey";
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Select Survey to Plot"));

    // File, Exit by the keys.
    Keys("alt+f");
    Keys("x");
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(Lines(Boxes()).size(), 1u) << Boxes();
}

TEST_F(KeyboardTest, StartedByALaunchingProgramTheViewHasTheKeyboardAtOnce)
{
    LaunchUnderWindowManager(std::string(kReadmeStart) + " 'launcher pw|x'");
    if (IsSkipped())
        return;
    const std::string main = WaitWindow("No open well - Tolvane");
    ASSERT_FALSE(main.empty());
    Keys("ctrl+o");
    PickWellByKeys(kPad);
    ASSERT_FALSE(WaitWindow(kPadTitle, 60).empty());
    ExpectArrowsMove(main, "after New Survey");
    EXPECT_EQ(Boxes(), "");
}
