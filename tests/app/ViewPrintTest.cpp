// Printing: the page gets the captions of the view mode; the scene is drawn
// again in the window, never on the page.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstring>
#include <memory>

#include "res/Resource.h"
#include "scene/Captions.h"
#include "ViewFixture.h"

using viewtest::ViewTest;

namespace {

class ViewPrintTest : public ViewTest {
protected:
    // Prints the page onto a white bitmap of the canvas's size, one page
    // pixel per screen pixel.
    wxImage PrintPage()
    {
        const RECT rc = m_canvas->GetClientRc();
        wxBitmap page(rc.Width(), rc.Height(), 24);
        std::unique_ptr<wxPrintout> printout(m_view->OnCreatePrintout());
        {
            wxMemoryDC dc(page);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            printout->SetDC(&dc);
            printout->SetPPIScreen(96, 96);
            printout->SetPPIPrinter(96, 96);
            printout->SetPageSizePixels(rc.Width(), rc.Height());
            EXPECT_TRUE(printout->HasPage(1));
            EXPECT_FALSE(printout->HasPage(2));
            EXPECT_TRUE(printout->OnPrintPage(1));
            printout->SetDC(nullptr);
        }
        return page.ConvertToImage();
    }
    static int Count(const wxImage& img, COLORREF c, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < std::min(y1, img.GetHeight()); ++y)
            for (int x = x0; x < std::min(x1, img.GetWidth()); ++x)
                n += img.GetRed(x, y) == GetRValue(c) && img.GetGreen(x, y) == GetGValue(c) &&
                     img.GetBlue(x, y) == GetBValue(c);
        return n;
    }
};

TEST_F(ViewPrintTest, PageCarriesTheCaptionsAndNotTheScene)
{
    ShowWell("100061204521W400");
    SetColours(RGB(255, 0, 0), RGB(0, 0, 255));
    for (int mode : {1, 5}) {
        SCOPED_TRACE(mode);
        Command(mode == 1 ? ID_PLAN_VIEW : ID_MULTI_VIEWS);
        const wxImage page = PrintPage();
        ASSERT_TRUE(page.IsOk());
        CaptionSource src;
        src.nViewType = mode;
        src.bHasSurvey = true;
        const CaptionLayout layout = LayoutOverlayCaptions(src, m_canvas->GetClientRc());
        ASSERT_FALSE(layout.texts.empty());
        // The title's box in the background colour, its text in the text colour.
        const RECT& title = layout.texts[mode == 1 ? 1 : 0].rc;
        EXPECT_GT(Count(page, RGB(0, 0, 255), title.left, title.top, title.left + 40, title.bottom),
                  30);
        EXPECT_GT(Count(page, RGB(255, 0, 0), title.left, title.top, title.left + 40, title.bottom),
                  5);
        // The frame is outlined; inside it the page stays white (no scene).
        const RECT& f = layout.rcFrame;
        EXPECT_EQ(f.Width(), Count(page, RGB(255, 0, 0), f.left, f.bottom - 1, f.right, f.bottom));
        int notWhite = 0;
        for (int y = f.top + 1; y < f.bottom - 1; ++y) {
            for (int x = f.left + 1; x < f.right - 1; ++x) {
                bool inText = false;
                for (const CaptionText& t : layout.texts)
                    inText |= x >= t.rc.left && x < t.rc.right + 200 && y >= t.rc.top &&
                              y < t.rc.bottom;
                if (!inText)
                    notWhite += Count(page, RGB(255, 255, 255), x, y, x + 1, y + 1) == 0;
            }
        }
        EXPECT_EQ(0, notWhite);
        // The window was drawn again, with its captions.
        EXPECT_GT(ReadWindow().Count(RGB(255, 0, 0), title.left, title.top, title.left + 60,
                                     title.bottom),
                  5);
    }
}

// The vertical-section plane in the caption as the database's display shows
// it: a plane stored as 0.1 + 0.2 prints as 0.3 does, not with 17 digits.
TEST_F(ViewPrintTest, VerticalSectionCaptionShowsThePlaneWithTheDisplaysDigits)
{
    ShowWell("100061204521W400", "0.3");
    Command(ID_VERTICAL_SECTION);
    const wxImage exact = PrintPage();
    ASSERT_TRUE(exact.IsOk());

    m_db->Exec("UPDATE QX_DIRECTIONAL_SURVEY SET VERT_SECTION_PLANE = ?",
               {std::string("0.30000000000000004")});
    CDirSurveySet* pSet = app().GetSurveySet(0);
    ASSERT_TRUE(pSet->Requery());
    ASSERT_EQ("0.30000000000000004", pSet->m_numVertSectionPlane.m_strText);
    const wxImage noisy = PrintPage();
    ASSERT_TRUE(noisy.IsOk());
    ASSERT_EQ(exact.GetWidth(), noisy.GetWidth());
    ASSERT_EQ(exact.GetHeight(), noisy.GetHeight());
    const size_t bytes = static_cast<size_t>(exact.GetWidth()) * exact.GetHeight() * 3;
    EXPECT_EQ(0, std::memcmp(exact.GetData(), noisy.GetData(), bytes));
}

}  // namespace
