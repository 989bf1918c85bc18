// The view in the running application: view modes from menu and toolbar,
// captions composited into the window's picture, input forwarded from the
// canvas, the reset question, the popup menu, F1, the new-document command
// and the window title.
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <functional>

#include "platform/dialog/ResourceLoader.h"
#include "res/Resource.h"
#include "scene/Captions.h"
#include "ViewFixture.h"

using viewtest::Picture;
using viewtest::ViewTest;

namespace {

class ViewWindowTest : public ViewTest {
protected:
    // The caption boxes of the current view mode, as laid out for the canvas.
    CaptionLayout Layout()
    {
        CaptionSource src;
        src.nViewType = m_view->m_nViewType;
        src.bHasSurvey = true;
        return LayoutOverlayCaptions(src, m_canvas->GetClientRc());
    }
    // Caption-text pixels inside the first box of a text.
    int TextPixels(const Picture& pic, const std::string& text)
    {
        for (const CaptionText& t : Layout().texts) {
            if (t.strText.rfind(text, 0) == 0)
                return pic.Count(kText, t.rc.left, t.rc.top, t.rc.left + 60, t.rc.bottom);
        }
        ADD_FAILURE() << "no caption " << text;
        return 0;
    }
    bool ToolChecked(int cmd)
    {
        wxToolBar* tb = m_frame->m_wndToolBar;
        return tb->GetToolState(WxIdOf(cmd));
    }
    void RefreshUI()
    {
        m_frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        m_frame->m_wndToolBar->UpdateWindowUI(wxUPDATE_UI_NONE);
    }
};

}  // namespace

TEST_F(ViewWindowTest, ViewModesMoveTheCheckMarksAndShowTheirCaptions)
{
    ShowWell("100061204521W400");
    const struct {
        int cmd;
        int mode;
        const char* title;   // nullptr: the fly view has none
    } cases[] = {
        {ID_PLAN_VIEW, 1, "Plan View"},         {ID_USER_DEFINED, 2, "User Defined"},
        {ID_VERTICAL_SECTION, 3, "Vertical Section"}, {ID_CROSS_SECTION, 4, "Cross Section"},
        {ID_FLY_VIEW, 6, nullptr},               {ID_MULTI_VIEWS, 5, "Plan View"},
    };
    const int modeCmds[] = {ID_PLAN_VIEW,     ID_USER_DEFINED, ID_VERTICAL_SECTION,
                            ID_CROSS_SECTION, ID_MULTI_VIEWS,  ID_FLY_VIEW};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        Command(c.cmd);
        EXPECT_EQ(c.mode, m_view->m_nViewType);
        RefreshUI();
        for (int m : modeCmds) {
            if (m != ID_FLY_VIEW) {
                EXPECT_EQ(m == c.cmd, m_frame->GetMenuBar()->IsChecked(WxIdOf(m))) << m;
            }
            EXPECT_EQ(m == c.cmd, ToolChecked(m)) << m;
        }
        const Picture pic = ReadWindow();
        ASSERT_GT(pic.w, 0);
        if (c.title)
            EXPECT_GT(TextPixels(pic, c.title), 10);
        else
            EXPECT_EQ(0, pic.Count(kText, 0, 0, pic.w, 20));
    }
}


TEST_F(ViewWindowTest, ShiftDragPansWithoutTheOverlayLeftDragTurnsAndRewritesIt)
{
    ShowWell("100061204521W400");
    Command(ID_USER_DEFINED);
    ASSERT_GT(TextPixels(ReadWindow(), "User Defined"), 10);

    const float pan5 = gl().m_spins[1][5];
    const float pan6 = gl().m_spins[1][6];
    const float yaw = gl().m_spins[1][0];
    Mouse(wxEVT_LEFT_DOWN, 200, 200, true, true, 1000);
    Mouse(wxEVT_MOTION, 210, 205, true, true, 1100);
    EXPECT_FLOAT_EQ(pan5 + 100, gl().m_spins[1][5]);
    EXPECT_FLOAT_EQ(pan6 + 50, gl().m_spins[1][6]);
    EXPECT_FLOAT_EQ(yaw, gl().m_spins[1][0]);
    // The engine drew the panned frame; the overlay was not written over it.
    EXPECT_EQ(0, TextPixels(ReadWindow(), "User Defined"));
    Mouse(wxEVT_LEFT_UP, 210, 205, false, true, 1200);

    Mouse(wxEVT_LEFT_DOWN, 100, 100, true, false, 5000);
    Mouse(wxEVT_MOTION, 120, 110, true, false, 5100);
    EXPECT_FLOAT_EQ(yaw + 2.0f, gl().m_spins[1][0]);
    EXPECT_FLOAT_EQ(pan5 + 100, gl().m_spins[1][5]);
    EXPECT_GT(TextPixels(ReadWindow(), "User Defined"), 10);
    Mouse(wxEVT_LEFT_UP, 120, 110, false, false, 5200);

    // The wheel zooms and keeps the overlay.
    const float zoom = gl().m_spins[1][2];
    Mouse(wxEVT_MOUSEWHEEL, 100, 100, false, false, 9000, 120);
    EXPECT_NE(zoom, gl().m_spins[1][2]);
    EXPECT_GT(TextPixels(ReadWindow(), "User Defined"), 10);
}

TEST_F(ViewWindowTest, ShiftShowsTheMarkerWithoutCaptionsUntilTheKeyIsReleased)
{
    ShowWell("100061204521W400");
    Command(ID_PLAN_VIEW);
    Key(wxEVT_KEY_DOWN, WXK_SHIFT, true);
    EXPECT_EQ(1, gl().m_bShiftDown);
    EXPECT_EQ(0, TextPixels(ReadWindow(), "Plan View"));
    Key(wxEVT_KEY_UP, WXK_SHIFT);
    EXPECT_EQ(0, gl().m_bShiftDown);
    EXPECT_GT(TextPixels(ReadWindow(), "Plan View"), 10);

    // An arrow key moves the plan camera.
    const float height = gl().m_spins[0][3];
    Key(wxEVT_KEY_DOWN, WXK_DOWN);
    Key(wxEVT_KEY_UP, WXK_DOWN);
    EXPECT_FLOAT_EQ(height + 100, gl().m_spins[0][3]);
}

// Input that arrives faster than frames are drawn (wheel notches, key
// presses queued while a frame draws) gives one frame, of the latest camera;
// no frame is drawn behind a modal dialog, which stays free for the clicks
// meant for it; the frame follows once the dialog is gone.
TEST_F(ViewWindowTest, BurstOfInputDrawsOneFrameOfTheLatestCamera)
{
    ShowWell("100061204521W400");
    Command(ID_PLAN_VIEW);
    int frames = 0;
    m_canvas->SetBeforeSwap([&frames] { ++frames; });

    const float zoom = gl().m_spins[0][2];
    const float height = gl().m_spins[0][3];
    for (int i = 0; i < 10; ++i)
        SendMouse(wxEVT_MOUSEWHEEL, 100, 100, false, false, 1000 + i, 120);
    for (int i = 0; i < 10; ++i) {
        SendKey(wxEVT_KEY_DOWN, WXK_DOWN);
        SendKey(wxEVT_KEY_UP, WXK_DOWN);
    }
    EXPECT_EQ(0, frames);
    apptest::Pump();
    EXPECT_EQ(1, frames);
    EXPECT_FLOAT_EQ(zoom + 10 * 120, gl().m_spins[0][2]);
    EXPECT_FLOAT_EQ(height + 10 * 100, gl().m_spins[0][3]);

    // Queued input, then a dialog: nothing is drawn while it is up.
    frames = 0;
    SendMouse(wxEVT_MOUSEWHEEL, 100, 100, false, false, 3000, 120);
    int framesWhileUp = -1;
    wxDialog dlg(m_frame, wxID_ANY, "Dialog");
    wxTheApp->CallAfter([&] {
        apptest::Pump();
        framesWhileUp = frames;
        dlg.EndModal(wxID_OK);
    });
    dlg.ShowModal();
    EXPECT_EQ(0, framesWhileUp);
    apptest::Pump();
    EXPECT_EQ(1, frames);
    EXPECT_FLOAT_EQ(zoom + 11 * 120, gl().m_spins[0][2]);
}

TEST_F(ViewWindowTest, ResetQuestionNoChangesNothingYesResets)
{
    Command(ID_USER_DEFINED);
    gl().m_spins[1][0] = 33.0f;
    gl().m_spins[0][2] = 1234.0f;
    auto doubleClick = [this](long t) {
        Mouse(wxEVT_LEFT_DOWN, 50, 60, true, false, t);
        Mouse(wxEVT_LEFT_UP, 50, 60, false, false, t + 50);
        Mouse(wxEVT_LEFT_DOWN, 50, 60, true, false, t + 100);
        Mouse(wxEVT_LEFT_DCLICK, 50, 60, true, false, t + 100);
        Mouse(wxEVT_LEFT_UP, 50, 60, false, false, t + 150);
    };

    MessageBoxRecorder no(IDNO);
    doubleClick(1000);
    ASSERT_EQ(1u, no.Calls().size());
    const MessageBoxCall& call = no.Calls()[0];
    EXPECT_EQ("Are you sure you want to reset you display settings to default?", call.text);
    EXPECT_EQ("Reset Display", call.caption);
    EXPECT_EQ(unsigned(MB_YESNO | MB_TASKMODAL), call.type);
    EXPECT_FALSE(call.hasOwner);
    EXPECT_FLOAT_EQ(33.0f, gl().m_spins[1][0]);
    EXPECT_FLOAT_EQ(1234.0f, gl().m_spins[0][2]);

    MessageBoxRecorder yes(IDYES);
    doubleClick(5000);
    ASSERT_EQ(1u, yes.Calls().size());
    EXPECT_FLOAT_EQ(0.0f, gl().m_spins[1][0]);
    EXPECT_FLOAT_EQ(5000.0f, gl().m_spins[0][2]);
}

TEST_F(ViewWindowTest, RightClickOpensThePopupWhoseCommandReachesTheView)
{
    std::vector<std::string> labels;
    m_canvas->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& ev) {
        wxMenu* menu = ev.GetMenu();
        if (menu && labels.empty()) {
            for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
                labels.push_back(menu->FindItemByPosition(i)->GetItemLabelText().ToStdString());
            wxTheApp->CallAfter([menu] {
                menu->SendEvent(WxIdOf(ID_EDIT_PROPERTIES));
                menu->m_popupShown = false;   // closes the popup's loop
            });
        }
        ev.Skip();
    });
    MessageBoxRecorder boxes(IDOK);
    Mouse(wxEVT_RIGHT_DOWN, 80, 90, false, false, 1000);
    EXPECT_EQ(80, gl().m_ptMouse.x);
    EXPECT_EQ(90, gl().m_ptMouse.y);
    ASSERT_EQ(std::vector<std::string>{"Edit Properties"}, labels);
    // Edit Properties with no well shown: the view's Properties command.
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ("Properties not available until a survey is displayed.", boxes.Calls()[0].text);
}

TEST_F(ViewWindowTest, F1OpensTheProgramsHelpTopic)
{
    app().m_pszHelpFilePath = m_dir + "/Manual.chm";
    MessageBoxRecorder boxes(IDOK);
    Key(wxEVT_KEY_DOWN, WXK_F1);
    EXPECT_TRUE(boxes.Calls().empty());
    Key(wxEVT_KEY_UP, WXK_F1);
    // No help file here: the help layer says which file it looked for.
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_NE(std::string::npos, boxes.Calls()[0].text.find("Manual.chm"));
}

namespace {

// Lets the toolkit run until done() holds, for at most a few seconds.
bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 300 && !done(); ++i) {
        wxMilliSleep(10);
        wxYield();
    }
    return done();
}

}  // namespace

// The main window active with no window inside it holding the keyboard, as
// the Connect Database dialog leaves it: another program's window takes the
// keyboard, and once the main window is active again the view has it, so
// that the arrow keys move the camera without a click first.
TEST_F(ViewWindowTest, TheViewHasTheKeyboardWhenTheWindowIsActiveAgain)
{
    m_frame->Raise();
    ASSERT_TRUE(PumpUntil([&] { return m_frame->IsActive(); }));
    gtk_window_set_focus(GTK_WINDOW(m_frame->GetHandle()), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != m_canvas; }));

    auto* other = new wxFrame(nullptr, wxID_ANY, "Another program", wxPoint(0, 0), wxSize(200, 100));
    other->Show();
    other->Raise();
    const bool bOtherActive = PumpUntil([&] { return other->IsActive() && !m_frame->IsActive(); });
    m_frame->Raise();
    const bool bActiveAgain = PumpUntil([&] { return m_frame->IsActive(); });
    const bool bViewHasKeys = PumpUntil([&] { return wxWindow::FindFocus() == m_canvas; });
    other->Destroy();
    apptest::Pump();
    ASSERT_TRUE(bOtherActive);
    ASSERT_TRUE(bActiveAgain);
    EXPECT_TRUE(bViewHasKeys) << "the keyboard is not with the view";
}

TEST_F(ViewWindowTest, NewDocumentCommandKeepsTheSurveysAndTheirRecordSets)
{
    // Each survey of the scene owns its pair of record sets, and the
    // application reaches the pair through the survey.
    auto expectSurveys = [this](size_t n) {
        ASSERT_EQ(n, gl().m_arrSurveys.size());
        ASSERT_EQ(int(n), app().GetSurveyCount());
        EXPECT_EQ(nullptr, app().m_pWaitingSurvey);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NE(nullptr, gl().m_arrSurveys[i]->m_pSurveySet) << i;
            EXPECT_NE(nullptr, gl().m_arrSurveys[i]->m_pPointSet) << i;
            EXPECT_EQ(app().GetSurveySet(int(i)), gl().m_arrSurveys[i]->m_pSurveySet.get()) << i;
            EXPECT_EQ(app().GetPointSet(int(i)), gl().m_arrSurveys[i]->m_pPointSet.get()) << i;
        }
    };
    CGLRenderContext* pContext = gl().m_hRC.get();
    expectSurveys(1);
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    expectSurveys(1);
    EXPECT_EQ(pContext, gl().m_hRC.get());
    EXPECT_EQ(m_view, app().GetView());

    // An added well stays where it is.
    CGL_Surveys* pAdded = gl().AddSurvey(app().NewUnopenedSurvey());
    Command(ID_FILE_NEW);
    expectSurveys(2);
    EXPECT_EQ(pAdded, gl().GetSurvey(1));

    // Disconnected and connected again: the survey the connection made
    // waiting becomes survey 0.
    app().DeleteAllSets();
    app().AddUnopenedSurveyPair();
    const CDirSurveySet* pWaiting = app().GetSurveySet(0);
    ASSERT_NE(nullptr, pWaiting);
    EXPECT_EQ(nullptr, gl().GetSurvey(0));
    Command(ID_FILE_NEW);
    expectSurveys(1);
    EXPECT_EQ(pWaiting, gl().GetSurvey(0)->m_pSurveySet.get());
    EXPECT_EQ(pContext, gl().m_hRC.get());

    // The window still shows frames with their captions.
    ShowWell("100061204521W400");
    Command(ID_PLAN_VIEW);
    EXPECT_GT(TextPixels(ReadWindow(), "Plan View"), 10);
}

TEST_F(ViewWindowTest, TitleIsTheProjectOfThePrimaryWell)
{
    auto title = [this] { return m_frame->GetTitle().ToStdString(); };
    EXPECT_EQ("No open well - Tolvane", title());

    m_db->InsertRow("QX_PROJECT", {{"ID", std::string("North Pad")},
                                   {"PRIMARY_UWI", std::string("100O'BRIEN0000000")}});
    m_db->InsertRow("QX_PROJECT", {{"ID", std::string("Other")},
                                   {"PRIMARY_UWI", std::string("100ELSEWHERE")}});
    const struct {
        const char* uwi;
        const char* title;
    } cases[] = {
        {"100O'BRIEN0000000", "North Pad"},   // the quote stays inside the literal
        {"100NOPROJECT0000", "No open well"},
        {"100ELSE' OR '1'='1", "No open well"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uwi);
        app().GetSurveySet(0)->Close();
        app().GetPointSet(0)->Close();
        ShowWell(c.uwi);
        m_view->UpdateTitle();
        EXPECT_EQ(std::string(c.title) + " - Tolvane", title());
        EXPECT_EQ(c.title, m_view->GetDocument()->GetTitle().ToStdString());
    }
}

// Camera values that navigation cannot reach (a damaged or hand-edited
// settings file) give the cameras' defaults: the plan and user-defined views
// show the well instead of nothing.
TEST_F(ViewWindowTest, CameraValuesNavigationCannotReachGiveAPicture)
{
    ShowWell("100061204521W400");
    std::string section = "[Tolvane-100061204521W400]\nm_nColor=255\nm_bPointDisplay=0\n"
                          "m_flPointSize=3.00\n";
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            section += "m_spins[" + std::to_string(r) + "][" + std::to_string(c) +
                       "]=" + ((r + c) % 2 ? "-1e38" : "1e38") + "\n";
    apptest::WriteFile(app().m_pszProfileName, section);
    m_view->LoadSettings("100061204521W400", true);
    EXPECT_FLOAT_EQ(gl().m_spins[0][2], 5000.0f);
    EXPECT_FLOAT_EQ(gl().m_spins[1][3], 500.0f);
    EXPECT_FLOAT_EQ(gl().m_spins[1][0], 0.0f);

    for (int cmd : {ID_PLAN_VIEW, ID_USER_DEFINED}) {
        SCOPED_TRACE(cmd);
        Command(cmd);
        const Picture pic = ReadWindow();
        ASSERT_GT(pic.w, 0);
        EXPECT_GT(pic.Count(RGB(255, 0, 0), 0, 0, pic.w, pic.h), 40) << "the well in its colour";
    }
}
