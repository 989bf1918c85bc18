// The built main frame: menus, toolbar, status bar and the enable rules of
// the commands, read back from the live windows.
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <vector>

#include "platform/msgbox/MessageBox.h"

#include "AppFixture.h"
#include "app/MainFrameSng.h"
#include "platform/dialog/ResourceLoader.h"
#include "app/TolvaneView.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "support/TestDatabase.h"

using apptest::AppTest;

namespace {

class FrameTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The state start-up leaves: an open connection to a well database
        // and the unopened first pair.
        ConnectTestDatabase();
        ASSERT_TRUE(m_db) << "no throw-away SQLite database";
        m_frame = dynamic_cast<CMainFrameSng*>(OpenNewDocument("quarlex demo (sqlite3)"));
        ASSERT_NE(m_frame, nullptr);
        // Queued events are run once here, so each test body starts from the frame as its first
        // event pass leaves it.
        apptest::Pump();
    }

    // Enable and check states are computed only when update-UI events are sent, so a test must
    // call this after any change and before it reads a menu item or a tool. The frame gets a
    // recursive pass; the toolbar is then updated on its own, without recursion.
    void Refresh()
    {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        m_frame->m_wndToolBar->UpdateWindowUI(wxUPDATE_UI_NONE);
    }

    // Both read the menu bar by the command's wx id, so they show the state as of the last
    // Refresh.
    bool MenuEnabled(int cmd) { return m_frame->GetMenuBar()->IsEnabled(WxId(cmd)); }
    bool MenuChecked(int cmd) { return m_frame->GetMenuBar()->IsChecked(WxId(cmd)); }

    // Enabled state of every toolbar button that sends cmd.
    std::vector<bool> ButtonsEnabled(int cmd)
    {
        // One entry per matching tool, in toolbar order, so the Remove command, which has two
        // buttons, gives two entries. A command with no button gives an empty vector.
        std::vector<bool> states;
        wxToolBar* tb = m_frame->m_wndToolBar;
        for (size_t i = 0; i < tb->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = tb->GetToolByPos(int(i));
            // Separators are skipped before their id is mapped, so they are never matched against
            // cmd.
            if (!tool->IsSeparator() && ToolCommandFromId(tool->GetId()) == cmd)
                states.push_back(tool->IsEnabled());
        }
        return states;
    }

    void Command(int cmd)
    {
        // The event goes through the frame's handler chain, as a menu choice would. No update-UI
        // pass follows, so call Refresh before reading state.
        wxCommandEvent ev(wxEVT_MENU, WxId(cmd));
        ev.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(ev);
    }

    // Null until SetUp has opened the document and the cast has succeeded.
    CMainFrameSng* m_frame = nullptr;
};

struct MenuEntry {
    // help nullptr means the item's help text is not checked.
    int cmd;  // 0: separator
    const char* label;
    const char* help;
};

}  // namespace

TEST_F(FrameTest, MenusCarryTheirCommandsTextsAndPrompts)
{
    // Menus and items in bar order, compared by position. A cmd of 0 must be a separator at that
    // place.
    const std::vector<std::pair<const char*, std::vector<MenuEntry>>> expected = {
        {"&File",
         {{32773, "Save Screen", "Screenshot"},
          {57601, "New Survey", "New Survey"},
          {32788, "Connect to Database...", ""},
          {32789, "Disconnect from Database...", ""},
          {0, "", ""},
          {57665, "E&xit", nullptr}}},
        {"&Edit",
         {{32772, "Properties", "Edit Properties"},
          {32784, "Add Survey", "Add Survey"},
          {32786, "Remove Survey", "Remove Survey"}}},
        {"&View",
         {{32777, "Plan View", "Show Plan View"},
          {59392, "&Toolbar", nullptr},
          {59393, "&Status Bar", nullptr},
          {32778, "User Defined", "Show User Defined"},
          {32779, "Vertical Section", "Show Azimuth (Vertical Section)"},
          {32780, "Cross Section", "Show Cross Section"},
          {32781, "Multi Views", "Show Multi Views View"}}},
        {"&Window",
         {{57648, "&New Window", nullptr},
          {57650, "&Cascade", nullptr},
          {57651, "&Tile", nullptr},
          {57649, "&Arrange Icons", nullptr}}},
        {"&Help", {{57664, "&About Tolvane...", nullptr}}},
    };
    wxMenuBar* bar = m_frame->GetMenuBar();
    // ASSERT rather than EXPECT, so the indexed loops below stay in range when the count differs.
    ASSERT_EQ(bar->GetMenuCount(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(expected[m].first);
        EXPECT_EQ(bar->GetMenuLabel(m), expected[m].first);
        wxMenu* menu = bar->GetMenu(m);
        // Same guard for the items of one menu.
        ASSERT_EQ(menu->GetMenuItemCount(), expected[m].second.size());
        for (size_t i = 0; i < expected[m].second.size(); ++i) {
            const MenuEntry& e = expected[m].second[i];
            const wxMenuItem* item = menu->FindItemByPosition(i);
            if (e.cmd == 0) {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            // Items are compared by command number, mapped back from their wx ids.
            EXPECT_EQ(CommandFromWxId(item->GetId()), e.cmd);
            EXPECT_EQ(item->GetItemLabel(), e.label);
            // Every entry of the View menu shows its state by a check mark.
            EXPECT_EQ(item->IsCheckable(), expected[m].first == std::string("&View")) << e.cmd;
            // A null help skips the check. A non-null help is compared to the item's help text,
            // which shows in the status bar.
            if (e.help) {
                EXPECT_EQ(item->GetHelp(), e.help) << e.cmd;
            }
        }
    }
    // The popup of the view (menu 132).
    std::unique_ptr<wxMenu> popup(LoadPopupMenu(IDR_POPUP_EDIT, 0));
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->GetMenuItemCount(), 1u);
    EXPECT_EQ(CommandFromWxId(popup->FindItemByPosition(0)->GetId()), 32772);
    EXPECT_EQ(popup->FindItemByPosition(0)->GetItemLabel(), "Edit Properties");
}

TEST_F(FrameTest, ToolbarHoldsTheButtonsInOrderWithTooltipsAndPrompts)
{
    // A 0 marks a separator. 32786 appears twice, for the two Remove buttons, at positions 2 and
    // 3.
    const std::vector<int> expected = {57601, 32784, 32786, 32786, 0,     32783, 0,    32773,
                                       32777, 32778, 32779, 32780, 32781, 32785, 57664};
    wxToolBar* tb = m_frame->m_wndToolBar;
    ASSERT_EQ(tb->GetToolsCount(), expected.size());
    EXPECT_EQ(tb->GetToolBitmapSize(), wxSize(16, 15));
    EXPECT_TRUE(tb->HasFlag(wxTB_FLAT));
    for (size_t i = 0; i < expected.size(); ++i) {
        const wxToolBarToolBase* tool = tb->GetToolByPos(int(i));
        if (expected[i] == 0) {
            EXPECT_TRUE(tool->IsSeparator()) << i;
            continue;
        }
        EXPECT_EQ(ToolCommandFromId(tool->GetId()), expected[i]) << i;
        // The view buttons stay pressed while their view is shown.
        EXPECT_EQ(tool->CanBeToggled(), i >= 8 && i <= 13) << i;
        // Both helps are derived from one string resource per command: the tooltip from
        // PromptToolTip and the status text from PromptStatusText. For 32777 these are "Plan View"
        // and "Show Plan View".
        const std::string prompt = LoadStringRes(expected[i]);
        EXPECT_EQ(tool->GetShortHelp(), PromptToolTip(prompt)) << i;
        EXPECT_EQ(tool->GetLongHelp(), PromptStatusText(prompt)) << i;
    }
    EXPECT_EQ(tb->GetToolByPos(8)->GetShortHelp(), "Plan View");
    EXPECT_EQ(tb->GetToolByPos(8)->GetLongHelp(), "Show Plan View");
    EXPECT_EQ(tb->GetToolByPos(10)->GetShortHelp(), "Azimuth (Vertical Section)");
    // Fly view has no prompt string.
    EXPECT_EQ(tb->GetToolByPos(13)->GetShortHelp(), "");
}

TEST_F(FrameTest, StatusBarHasMessagePaneAndThreeKeyPanes)
{
    wxStatusBar* sb = m_frame->m_wndStatusBar;
    // Pane 0 holds the message; panes 1 to 3 are the key indicators.
    ASSERT_EQ(sb->GetFieldsCount(), 4);
    EXPECT_EQ(sb->GetStatusText(0), "Ready");
    EXPECT_EQ(LoadStringRes(ID_INDICATOR_CAPS), "CAP");
    EXPECT_EQ(LoadStringRes(ID_INDICATOR_NUM), "NUM");
    EXPECT_EQ(LoadStringRes(ID_INDICATOR_SCRL), "SCRL");
    // Each key pane is wide enough for its text.
    for (int i = 1; i < 4; ++i) {
        wxRect r;
        ASSERT_TRUE(sb->GetFieldRect(i, r));
        // Every key pane is held to the width of "SCRL", with a one-pixel tolerance.
        EXPECT_GE(r.width, sb->GetTextExtent("SCRL").x - 1) << i;
    }
}

TEST_F(FrameTest, AcceleratorTableMapsTheKeys)
{
    struct Key {
        int flags, key, cmd;
    };
    const std::vector<Key> expected = {
        {FCONTROL, 'N', 57600},        {FCONTROL, 'O', 57601},        {FCONTROL, 'S', 57603},
        {FCONTROL, 'P', 57607},        {FCONTROL, 'Z', 57643},        {FALT, VK_BACK, 57643},
        {FCONTROL, 'X', 57635},        {FSHIFT, VK_DELETE, 57635},    {FCONTROL, 'C', 57634},
        {FCONTROL, VK_INSERT, 57634},  {FCONTROL, 'V', 57637},        {FSHIFT, VK_INSERT, 57637},
        {0, VK_F6, 57680},             {FSHIFT, VK_F6, 57681},
    };
    // The table is read from the resource and then checked separately from what the frame
    // installed.
    const auto& table = LoadAcceleratorsRes(IDR_MAINFRAME);
    // EXPECT, not ASSERT, so each missing key is still reported by the loop.
    EXPECT_EQ(table.size(), expected.size());
    for (const Key& k : expected) {
        const bool found = std::any_of(table.begin(), table.end(), [&](const AccelRes& a) {
            // FVIRTKEY is masked off, so the expected flags leave it out. Each key is searched
            // across the whole table, which makes table order irrelevant. 57643 and 57635 each
            // have two keys.
            return (a.flags & ~FVIRTKEY) == k.flags && a.key == k.key && a.cmd == k.cmd;
        });
        EXPECT_TRUE(found) << k.cmd << " key " << k.key;
    }
    ASSERT_NE(m_frame->GetAcceleratorTable(), nullptr);
    EXPECT_TRUE(m_frame->GetAcceleratorTable()->IsOk());
}

TEST_F(FrameTest, ConnectionStateDecidesWhatIsEnabled)
{
    Refresh();
    EXPECT_FALSE(MenuEnabled(ID_CONNECT_DATABASE));
    EXPECT_TRUE(MenuEnabled(ID_DISCONNECT_DATABASE));
    EXPECT_TRUE(MenuEnabled(ID_FILE_OPEN));
    // The Open command has exactly one toolbar button, and it is enabled.
    EXPECT_EQ(ButtonsEnabled(ID_FILE_OPEN), std::vector<bool>({true}));
    // No survey opened yet: Add and Remove (both buttons) are off.
    EXPECT_FALSE(MenuEnabled(ID_ADD_SURVEY));
    EXPECT_FALSE(MenuEnabled(ID_REMOVE_SURVEY));
    // Both Remove buttons follow the menu entry's state.
    EXPECT_EQ(ButtonsEnabled(ID_REMOVE_SURVEY), std::vector<bool>({false, false}));
    for (int cmd : {ID_WINDOW_NEW, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        EXPECT_FALSE(MenuEnabled(cmd)) << cmd;
    EXPECT_TRUE(MenuEnabled(ID_APP_ABOUT));
    EXPECT_TRUE(MenuEnabled(ID_EDIT_PROPERTIES));

    // Disconnecting drops the database and the survey objects, so every data command must be off
    // afterwards.
    Command(ID_DISCONNECT_DATABASE);
    Refresh();
    EXPECT_EQ(app().m_pDatabase, nullptr);
    EXPECT_EQ(app().GetSurveySet(0), nullptr);
    EXPECT_EQ(app().m_openGL.GetSurvey(0), nullptr);
    EXPECT_TRUE(MenuEnabled(ID_CONNECT_DATABASE));
    EXPECT_FALSE(MenuEnabled(ID_DISCONNECT_DATABASE));
    EXPECT_FALSE(MenuEnabled(ID_FILE_OPEN));
    EXPECT_FALSE(MenuEnabled(ID_ADD_SURVEY));
    EXPECT_FALSE(MenuEnabled(ID_REMOVE_SURVEY));
}

TEST_F(FrameTest, AddAndRemoveFollowTheOpenSurveyAndTheSecondWell)
{
    std::string why;
    // A second database of its own, so the inserted well does not touch the fixture's connection.
    auto db = tvtest::TestDatabase::Create(tvtest::DbKind::SQLite, why);
    ASSERT_TRUE(db) << why;
    db->InsertWellWithSurvey("100010100101W500", "Wildcat 1", {{0, 0, 0, 0}, {100, 99, 5, 5}});
    auto conn = db->Connect();
    CDirSurveySet* pSet = app().GetSurveySet(0);
    // The first survey set is pointed at the new connection before Open, so Add follows that open
    // set.
    pSet->m_pDatabase = conn.get();
    pSet->m_strFilter = "UWI = '100010100101W500'";
    // The filter limits the snapshot to the one inserted well.
    ASSERT_TRUE(pSet->Open(CRecordset::snapshot, nullptr, CRecordset::none));

    Refresh();
    EXPECT_TRUE(MenuEnabled(ID_ADD_SURVEY));
    EXPECT_FALSE(MenuEnabled(ID_REMOVE_SURVEY));
    EXPECT_EQ(ButtonsEnabled(ID_ADD_SURVEY), std::vector<bool>({true}));
    EXPECT_EQ(ButtonsEnabled(ID_REMOVE_SURVEY), std::vector<bool>({false, false}));

    // A second displayed survey enables Remove, on the menu and both buttons.
    app().m_openGL.AddSurvey(nullptr, nullptr);
    Refresh();
    EXPECT_TRUE(MenuEnabled(ID_REMOVE_SURVEY));
    EXPECT_EQ(ButtonsEnabled(ID_REMOVE_SURVEY), std::vector<bool>({true, true}));

    // Closes the set and removes the added survey, so no state is left behind after the test.
    pSet->Close();
    app().m_openGL.RemoveSurvey(1);
}

TEST_F(FrameTest, ViewModeCommandsMoveTheCheckMark)
{
    auto* view = app().GetView();
    ASSERT_NE(view, nullptr);
    Refresh();
    // The view starts in mode 5, which the Multi Views entry checks.
    EXPECT_EQ(view->m_nViewType, 5);
    EXPECT_TRUE(MenuChecked(ID_MULTI_VIEWS));
    EXPECT_FALSE(MenuChecked(ID_PLAN_VIEW));

    struct Case {
        int cmd, mode;
    };
    // The list ends on Multi Views, so the view finishes in its starting mode. Fly view (mode 6)
    // has no menu entry, which is why menuModes leaves it out.
    const Case cases[] = {{ID_PLAN_VIEW, 1},       {ID_USER_DEFINED, 2}, {ID_VERTICAL_SECTION, 3},
                          {ID_CROSS_SECTION, 4},   {ID_FLY_VIEW, 6},     {ID_MULTI_VIEWS, 5}};
    const int menuModes[] = {ID_PLAN_VIEW, ID_USER_DEFINED, ID_VERTICAL_SECTION,
                             ID_CROSS_SECTION, ID_MULTI_VIEWS};
    for (const Case& c : cases) {
        Command(c.cmd);
        Refresh();
        EXPECT_EQ(view->m_nViewType, c.mode);
        for (int m : menuModes)
            EXPECT_EQ(MenuChecked(m), m == c.cmd) << "after " << c.cmd << " entry " << m;
        // The Fly View button is pressed only in mode 6. The pressed state of the other view
        // buttons is checked by the next line for the command just sent.
        EXPECT_EQ(m_frame->m_wndToolBar->GetToolState(WxId(ID_FLY_VIEW)), c.mode == 6);
        EXPECT_EQ(m_frame->m_wndToolBar->GetToolState(WxId(c.cmd)), true);
    }
}

TEST_F(FrameTest, BarsHideAndShowFromTheViewMenu)
{
    // Each bar is toggled twice, so it ends shown again and the second iteration starts from the
    // same state.
    for (int cmd : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        // The ternary picks the window whose visibility must follow the check mark.
        wxWindow* bar = cmd == ID_VIEW_TOOLBAR ? static_cast<wxWindow*>(m_frame->m_wndToolBar)
                                               : static_cast<wxWindow*>(m_frame->m_wndStatusBar);
        Refresh();
        EXPECT_TRUE(MenuChecked(cmd));
        Command(cmd);
        Refresh();
        EXPECT_FALSE(bar->IsShown());
        EXPECT_FALSE(MenuChecked(cmd));
        Command(cmd);
        Refresh();
        EXPECT_TRUE(bar->IsShown());
        EXPECT_TRUE(MenuChecked(cmd));
    }
}

TEST_F(FrameTest, StartsWithNoOpenWellTitle)
{
    // The title is checked before any command, as start-up leaves it.
    EXPECT_EQ(m_frame->GetTitle(), "No open well - Tolvane");
    EXPECT_EQ(app().GetView()->GetDocument()->GetUserReadableName(), "No open well");
    // The first update registered the placeholder pair as survey 0.
    CGL_Surveys* s0 = app().m_openGL.GetSurvey(0);
    ASSERT_NE(s0, nullptr);
    ASSERT_NE(s0->m_pSurveySet, nullptr);
    // Survey 0 holds the same set object the application hands out as set 0.
    EXPECT_EQ(s0->m_pSurveySet.get(), app().GetSurveySet(0));
    EXPECT_EQ(app().m_pWaitingSurvey, nullptr);
    EXPECT_EQ(app().m_openGL.GetSurvey(1), nullptr);

    // The new-document command adds no second survey.
    Command(ID_FILE_NEW);
    EXPECT_EQ(app().m_openGL.GetSurvey(1), nullptr);
    EXPECT_EQ(m_frame->GetTitle(), "No open well - Tolvane");
}

TEST_F(FrameTest, PropertiesWithoutSurveyExplains)
{
    // The recorder captures the boxes instead of showing them, so the test does not block. Both
    // commands must give the same information box, with no owner window.
    MessageBoxRecorder boxes;
    Command(ID_EDIT_PROPERTIES);
    Command(ID_PROPERTIES);
    // Exactly two calls: one box for each command.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    for (const auto& call : boxes.Calls()) {
        EXPECT_EQ(call.text, "Properties not available until a survey is displayed.");
        EXPECT_EQ(call.caption, "System Message");
        EXPECT_EQ(call.type, MB_ICONINFORMATION);
        EXPECT_FALSE(call.hasOwner);
    }
}
