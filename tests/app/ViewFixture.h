// Shared set-up of the view tests: the in-process application connected to
// a throw-away SQLite well database, with its frame, document and view made
// by the new-document command, and helpers that drive the view's canvas and
// read its picture back.
#pragma once


#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/MainFrameSng.h"
#include "app/TolvaneDoc.h"
#include "app/TolvaneView.h"
#include "data/SqlQuote.h"
#include "platform/gl/CanvasWindow.h"
#include "platform/msgbox/MessageBox.h"
#include "scene/ExtOpenGl.h"
#include "scene/InputCodes.h"
#include "support/TestDatabase.h"

bool ViewTestReadXWindow(unsigned long window, int w, int h, std::vector<unsigned char>* pRgb);

namespace viewtest {

// One picture of the canvas, rows from the top.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;   // bottom row first, as GL reads it

    COLORREF At(int x, int yTop) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(h - 1 - yTop) * w + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
    // Pixels within a few steps of a colour (text edges are smoothed).
    int Count(COLORREF c, int x0, int y0, int x1, int y1) const
    {
        auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 8; };
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const COLORREF v = At(x, y);
                n += near(GetRValue(v), GetRValue(c)) && near(GetGValue(v), GetGValue(c)) &&
                     near(GetBValue(v), GetBValue(c));
            }
        }
        return n;
    }
};

class ViewTest : public apptest::AppTest {
protected:
    static constexpr COLORREF kText = RGB(255, 0, 255);
    static constexpr COLORREF kBack = RGB(0, 0, 0);

    void SetUp() override
    {
        AppTest::SetUp();
        ConnectTestDatabase();
        if (IsSkipped())
            return;
        m_boxes = std::make_unique<MessageBoxRecorder>(IDNO);
        m_frame = dynamic_cast<CMainFrameSng*>(OpenNewDocument());
        ASSERT_NE(m_frame, nullptr);
        m_frame->SetClientSize(460, 420);
        m_view = app().GetView();
        ASSERT_NE(m_view, nullptr);
        m_canvas = m_view->GetCanvas();
        ASSERT_NE(m_canvas, nullptr);
        for (int i = 0; i < 200 && !m_canvas->IsShownOnScreen(); ++i)
            wxYield();
        for (int i = 0; i < 20; ++i)
            wxYield();
        apptest::Pump();
        SetColours(kText, kBack);
    }

    void TearDown() override
    {
        AppTest::TearDown();
        m_boxes.reset();
    }

    CExtOpenGl& gl() { return app().m_openGL; }


    void SetColours(COLORREF text, COLORREF back)
    {
        gl().m_fTextColor[0] = GetRValue(text) / 255.0f;
        gl().m_fTextColor[1] = GetGValue(text) / 255.0f;
        gl().m_fTextColor[2] = GetBValue(text) / 255.0f;
        gl().m_fBGColor[0] = GetRValue(back) / 255.0f;
        gl().m_fBGColor[1] = GetGValue(back) / 255.0f;
        gl().m_fBGColor[2] = GetBValue(back) / 255.0f;
    }

    // Puts a well in the database and opens survey 0's pair on it.
    void ShowWell(const std::string& uwi, const std::string& azimuth = "45")
    {
        m_db->InsertWell(uwi, "Well " + uwi);
        m_db->InsertSurvey(uwi, "SYSTEM", std::nullopt, azimuth);
        m_db->InsertSurveyPoints(uwi, "SYSTEM",
                                 {{0, 0, 0, 0, 0, 0, 0}, {500, 480, 50, 30, 10, 30, 50},
                                  {1000, 900, 200, 120, 30, 30, 230}});
        CDirSurveySet* pSet = app().GetSurveySet(0);
        CDirSurveyPointSet* pPoints = app().GetPointSet(0);
        pSet->m_strFilter = "UWI = " + SqlQuote(uwi) + " AND ID = 'SYSTEM'";
        pPoints->m_strFilter = "UWI = " + SqlQuote(uwi) + " AND DIR_SURVEY_ID = 'SYSTEM'";
        ASSERT_TRUE(pSet->Open(CRecordset::snapshot, nullptr, CRecordset::none));
        ASSERT_TRUE(pPoints->Open(CRecordset::snapshot, nullptr, CRecordset::none));
        app().m_strUWI = uwi;
    }

    // The picture on screen: the canvas's X window as the server holds it.
    Picture ReadWindow()
    {
        Picture pic;
        const RECT rc = m_canvas->GetClientRc();
        if (ViewTestReadXWindow(m_canvas->GetXWindow(), rc.Width(), rc.Height(), &pic.rgb)) {
            pic.w = rc.Width();
            pic.h = rc.Height();
        }
        return pic;
    }

    // A command as the menu or a toolbar button sends it.
    void Command(int cmd)
    {
        wxCommandEvent ev(wxEVT_MENU, WxIdOf(cmd));
        ev.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(ev);
    }
    static int WxIdOf(int cmd) { return cmd >= 32768 ? cmd - 30000 : cmd; }

    // Mouse and key events as the toolkit delivers them to the canvas, each
    // followed by what the event loop does once its queue is empty (the
    // view draws input frames then). Send* deliver one event alone, as in a
    // burst of queued input.
    void Mouse(wxEventType type, int x, int y, bool left, bool shift = false, long time = 0,
               int wheel = 0)
    {
        SendMouse(type, x, y, left, shift, time, wheel);
        apptest::Pump();
    }
    void Key(wxEventType type, int code, bool shift = false)
    {
        SendKey(type, code, shift);
        apptest::Pump();
    }
    void SendMouse(wxEventType type, int x, int y, bool left, bool shift = false, long time = 0,
                   int wheel = 0)
    {
        wxMouseEvent ev(type);
        ev.SetEventObject(m_canvas);
        ev.SetId(m_canvas->GetId());
        ev.m_x = x;
        ev.m_y = y;
        ev.m_leftDown = left;
        ev.m_shiftDown = shift;
        ev.SetTimestamp(time);
        if (type == wxEVT_MOUSEWHEEL) {
            ev.m_wheelRotation = wheel;
            ev.m_wheelDelta = 120;
            ev.m_linesPerAction = 3;
        }
        m_canvas->GetEventHandler()->ProcessEvent(ev);
    }
    void SendKey(wxEventType type, int code, bool shift = false)
    {
        wxKeyEvent ev(type);
        ev.SetEventObject(m_canvas);
        ev.m_keyCode = code;
        ev.m_shiftDown = shift;
        m_canvas->GetEventHandler()->ProcessEvent(ev);
    }

    std::unique_ptr<MessageBoxRecorder> m_boxes;
    CMainFrameSng* m_frame = nullptr;
    CTolvaneView* m_view = nullptr;
    CGLCanvasWindow* m_canvas = nullptr;
};

}  // namespace viewtest
