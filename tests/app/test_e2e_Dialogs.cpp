// The real program's dialogs on a small screen, as a user meets them: every
// control on the screen, combo boxes one line tall, the keyboard reaching
// OK, printing, screenshots and the recent list when a write fails.
#include "test_e2e_Support.h"

#include "res/DialogsProperties.h"
#include "res/DialogsSurveys.h"
#include "res/Resource.h"

using namespace e2etest;

namespace {

constexpr const char* kPad = "100061505910W500";
constexpr const char* kNeighbour = "102061505910W500";

class ProgramDialogsTest : public ProgramTest {
protected:
    static constexpr int kScreenW = 1024, kScreenH = 768;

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
    ClickControl(list, listLayout, IDC_SURVEY_COMBO);
    Xdo(std::string("type ") + kPad);
    Sleep(300);
    ClickControl(list, listLayout, IDOK_RES);
    ASSERT_TRUE(WaitGone("Survey List"));

    // The sheet on its first page, then on its second.
    const size_t seen = Layouts("Properties").size();
    const std::string sheet = WaitWindow("Properties");
    ASSERT_FALSE(sheet.empty());
    const Layout first = WaitLayout("Properties", seen);
    ExpectFits(sheet, first, "Display Settings");
    EXPECT_NE(first.Find(IDC_SHOW_ZONES), nullptr) << "the first page is shown";
    Keys("ctrl+Page_Down");
    const Layout second = WaitLayout("Properties", seen + 1);
    ExpectFits(sheet, second, "Surface Coordinates");
    EXPECT_NE(second.Find(IDC_SC_CORNER), nullptr) << "the second page is shown";
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Properties"));

    CheckDialog([&] { Menu(main, 'e', 2); }, "Select Survey to Remove");
    Keys("Escape");
    ASSERT_TRUE(WaitGone("Select Survey to Remove"));
    EXPECT_EQ(Boxes(), "");
}
