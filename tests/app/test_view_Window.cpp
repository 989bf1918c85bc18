// The view in the running application: view modes from menu and toolbar,
// captions composited into the window's picture, input forwarded from the
// canvas, the reset question, the popup menu, F1, the new-document command
// and the window title.
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/ResourceLoader.h"
#include "res/Resource.h"
#include "scene/Captions.h"
#include "test_view_Support.h"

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

