/*
 * Tests the message box layer: MessageBoxA and AfxMessageBox first consult an in-process handler,
 * set for a scope by ScopedMessageBoxHandler or MessageBoxRecorder, with the innermost one
 * answering and the previous one restored when it ends. With no handler, the environment variables
 * TOLVANE_MSGBOX_LOG and TOLVANE_MSGBOX_ANSWER let a separately run program log each box and
 * receive an answer. Otherwise a real wx dialog is shown, which these tests close with a
 * BoxPresser timer. A box that nothing answers fails the running test.
 */
#include "platform/msgbox/MessageBox.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

TEST(MessageBoxSeam, HandlerSeesTheBoxAsAskedAndAnswersIt)
{
    // The constructor argument is the answer given once the queue is empty: the first call gets
    // the queued IDNO, the second falls back to IDOK.
    MessageBoxRecorder rec(IDOK);
    rec.QueueAnswer(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Are you sure?", "Reset Display",
                          MB_YESNO | MB_TASKMODAL),
              IDNO);
    // Null text is recorded as an empty string and a null caption as "Error".
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_ICONWARNING), IDOK);
    ASSERT_EQ(rec.Calls().size(), 2u);
    EXPECT_EQ(rec.Calls()[0].text, "Are you sure?");
    EXPECT_EQ(rec.Calls()[0].caption, "Reset Display");
    EXPECT_EQ(rec.Calls()[0].type, MB_YESNO | MB_TASKMODAL);
    EXPECT_FALSE(rec.Calls()[0].hasOwner);
    EXPECT_EQ(rec.Calls()[1].text, "");
    EXPECT_EQ(rec.Calls()[1].caption, "Error");
}

TEST(MessageBoxSeam, HandlersNestAndRestore)
{
    MessageBoxRecorder outer(IDCANCEL);
    {
        // The inner handler hides the outer one until its scope ends, so the outer recorder sees
        // only the call made after it.
        ScopedMessageBoxHandler inner([](const MessageBoxCall& c) {
            return c.text == "yes?" ? IDYES : IDNO;
        });
        EXPECT_EQ(MessageBoxA(nullptr, "yes?", "", MB_YESNO), IDYES);
    }
    EXPECT_EQ(MessageBoxA(nullptr, "after", "", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(outer.Calls().size(), 1u);
    EXPECT_EQ(outer.Calls()[0].text, "after");
}

TEST(MessageBoxSeam, AfxMessageBoxUsesTheApplicationTitle)
{
    MessageBoxRecorder rec;
    EXPECT_EQ(AfxGetAppName(), "Tolvane");
    AfxMessageBox("Missing one or more database connection parameters.", MB_ICONERROR);

    // The loader turns a string id into text; id 1004 yields an empty string, and the box then
    // shows text containing the number rather than nothing.
    AfxSetStringLoader([](unsigned id) { return id == 1003 ? std::string("Not connected.") : ""; });
    AfxMessageBox(1003u, MB_OK);
    AfxMessageBox(1004u);  // no text for the id: the box still says something
    // The loader and the application name are reset so later tests see the defaults.
    AfxSetStringLoader(nullptr);

    AfxSetAppName("Other");
    AfxMessageBox("x");
    AfxSetAppName("Tolvane");

    ASSERT_EQ(rec.Calls().size(), 4u);
    EXPECT_EQ(rec.Calls()[0].caption, "Tolvane");
    EXPECT_EQ(rec.Calls()[0].type, MB_ICONERROR);
    EXPECT_EQ(rec.Calls()[0].text, "Missing one or more database connection parameters.");
    EXPECT_EQ(rec.Calls()[1].text, "Not connected.");
    EXPECT_NE(rec.Calls()[2].text.find("1004"), std::string::npos);
    EXPECT_EQ(rec.Calls()[3].caption, "Other");
}

TEST(MessageBoxSeam, AnswerNames)
{
    // Only exact upper-case names and plain non-negative decimal numbers are accepted; lower case,
    // empty text, trailing characters and a minus sign all give 0.
    const std::pair<const char*, int> cases[] = {
        {"IDOK", IDOK}, {"IDCANCEL", IDCANCEL}, {"IDYES", IDYES}, {"IDNO", IDNO},
        {"IDRETRY", IDRETRY}, {"7", 7}, {"idok", 0}, {"", 0}, {"1x", 0}, {"-1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxAnswerFromText(c.first), c.second) << c.first;
}

// A box that no test answers fails its test at once, closed as Escape
// closes it, rather than waiting on the screen.
TEST(MessageBoxSeam, ABoxNoTestAnswersFailsTheTest)
{
    int answer = 0;
    // EXPECT_NONFATAL_FAILURE requires the statement to record one non-fatal failure whose message
    // contains this text; the box still returns IDNO, the answer Escape gives a yes/no box.
    EXPECT_NONFATAL_FAILURE(answer = MessageBoxA(nullptr, "Unexpected", "Surprise", MB_YESNO),
                            "a message box that no test answers: \"Surprise\": Unexpected");
    EXPECT_EQ(answer, IDNO);
}

// The form a separately run program is tested through.
class MessageBoxEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkstemp creates an empty file to serve as the log, and its path goes into
        // TOLVANE_MSGBOX_LOG.
        char tmpl[] = "/tmp/tv_msgbox_XXXXXX";
        const int fd = ::mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        ::close(fd);
        m_log = tmpl;
        ::setenv("TOLVANE_MSGBOX_LOG", m_log.c_str(), 1);
    }
    // No handler: the box goes the way of a program run on its own.
    ScopedMessageBoxHandler m_noHandler{nullptr};
    // Both variables are removed so the answer and log of one test never reach another.
    void TearDown() override
    {
        ::unsetenv("TOLVANE_MSGBOX_LOG");
        ::unsetenv("TOLVANE_MSGBOX_ANSWER");
        ::unlink(m_log.c_str());
    }
    std::string Log() const
    {
        std::ifstream in(m_log, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string m_log;
};

TEST_F(MessageBoxEnvironment, LogsEachBoxAndGivesTheAnswer)
{
    ::setenv("TOLVANE_MSGBOX_ANSWER", "IDNO", 1);
    EXPECT_EQ(MessageBoxA(nullptr, "File exists....\n\n\tA.wmf\n\nReplace?",
                          "Symbol File Import Options",
                          MB_YESNOCANCEL | MB_ICONERROR | MB_TASKMODAL),
              IDNO);
    ::setenv("TOLVANE_MSGBOX_ANSWER", "1", 1);
    EXPECT_EQ(AfxMessageBox("C:\\path", MB_ICONERROR), IDOK);
    // Each log line is caption, tab, type in decimal, tab, text, with backslash, newline and tab
    // escaped. 8211 = 3 (yes/no/cancel) + 16 (error icon) + 8192 (task modal), and the answer "1"
    // is IDOK.
    EXPECT_EQ(Log(),
              "Symbol File Import Options\t8211\tFile exists....\\n\\n\\tA.wmf\\n\\nReplace?\n"
              "Tolvane\t16\tC:\\\\path\n");
}

TEST_F(MessageBoxEnvironment, UnknownAnswerClosesTheBox)
{
    ::setenv("TOLVANE_MSGBOX_ANSWER", "maybe", 1);
    // An answer that does not parse closes the box as Escape would: IDNO for yes/no, IDCANCEL for
    // OK/cancel, IDOK for a lone OK.
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_OK), IDOK);
}

TEST_F(MessageBoxEnvironment, InProcessHandlerTakesPrecedence)
{
    ::setenv("TOLVANE_MSGBOX_ANSWER", "IDOK", 1);
    MessageBoxRecorder rec(IDCANCEL);
    // The recorder answers before the environment is looked at, so nothing is logged.
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(Log(), "");
}

// A real box under the display, closed by pressing its "No" button.
class BoxPresser : public wxTimer {
public:
    // Timer callback that looks for the first modal dialog among the top-level windows. Until one
    // is up it returns and fires again after the next interval. Once found, it records the title,
    // size, static text labels and buttons, sends a button event with id wxID_NO to the dialog,
    // and stops the timer.
    void Notify() override
    {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dlg = dynamic_cast<wxDialog*>(w);
            if (dlg == nullptr || !dlg->IsModal())
                continue;
            title = dlg->GetTitle().utf8_string();
            size = dlg->GetSize();
            shownText.clear();
            for (wxWindow* child : dlg->GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child))
                    shownText += text->GetLabel().utf8_string() + "\n";
            hadYesAndNo = dlg->FindWindow(wxID_YES) != nullptr && dlg->FindWindow(wxID_NO) != nullptr;
            noButtonText = dlg->FindWindow(wxID_NO) ? dlg->FindWindow(wxID_NO)->GetLabel().utf8_string() : "";
            wxCommandEvent press(wxEVT_BUTTON, wxID_NO);
            press.SetEventObject(dlg->FindWindow(wxID_NO));
            dlg->GetEventHandler()->ProcessEvent(press);
            Stop();
            return;
        }
    }
    std::string title;
    std::string noButtonText;
    bool hadYesAndNo = false;
    wxSize size;
    std::string shownText;   // the labels of the box, one per line
};

TEST(MessageBoxShown, RealBoxReturnsTheButtonPressed)
{
    if (wxAppConsole::GetInstance() == nullptr || !wxAppConsole::GetInstance()->IsGUI())
        GTEST_SKIP() << "no display";
    const ScopedMessageBoxHandler shown(nullptr);   // no handler: the box is shown
    BoxPresser presser;
    // The timer starts before MessageBoxA, which blocks in the dialog's modal loop; the timer
    // fires inside that loop.
    presser.Start(50);
    EXPECT_EQ(MessageBoxA(nullptr, "Are you sure you want to reset you display settings to default?",
                          "Reset Display", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL),
              IDNO);
    EXPECT_EQ(presser.title, "Reset Display");
    EXPECT_TRUE(presser.hadYesAndNo);

    // Windows button sets wx has no style for keep their own labels.
    presser.Start(50);
    // An abort/retry/ignore box labels the button with id wxID_NO "Retry", and pressing it returns
    // IDRETRY.
    EXPECT_EQ(MessageBoxA(nullptr, "Import failed.", "Import", MB_ABORTRETRYIGNORE), IDRETRY);
    EXPECT_NE(presser.noButtonText.find("Retry"), std::string::npos) << presser.noButtonText;
}

// A long text (the explanation of a lost server, a driver's message with
// long words, a path) is shown in lines that keep the box well inside a
// 1024-pixel screen; every word of it is shown, a word too long for a line
// broken across lines.
TEST(MessageBoxShown, ALongTextIsWrappedToFitASmallScreen)
{
    if (wxAppConsole::GetInstance() == nullptr || !wxAppConsole::GetInstance()->IsGUI())
        GTEST_SKIP() << "no display";
    const std::string path = "/home/geologist/wells/" + std::string(120, 'x') + "/field.sqlite";
    const std::string text =
        "The list of wells could not be read, so no well can be chosen now.\n\n"
        "The connection to the database was lost: the database server stopped or the network "
        "to it went away. To go on once the database can be reached again: File > Disconnect "
        "from Database, then File > Connect to Database.\n\nThe database driver said: could "
        "not connect to server: Connection refused; " + path;
    const ScopedMessageBoxHandler real(nullptr);   // no handler: the box is shown
    BoxPresser presser;
    presser.Start(50);
    MessageBoxA(nullptr, text.c_str(), "Database Connection Lost", MB_OK | MB_ICONERROR);
    EXPECT_EQ(presser.title, "Database Connection Lost");
    EXPECT_GT(presser.size.x, 200);
    EXPECT_LE(presser.size.x, 800) << "within a 1024-pixel screen, with room to spare";
    EXPECT_LE(presser.size.y, 600);
    std::string shown = presser.shownText;
    std::string words = text;
    // Spaces and newlines are dropped from both strings so wrapping points do not matter; equal
    // remainders mean every character was shown, including the 120-character run split across
    // lines.
    for (std::string* s : {&shown, &words})
        s->erase(std::remove_if(s->begin(), s->end(), [](char c) { return c == ' ' || c == '\n'; }),
                 s->end());
    EXPECT_EQ(shown, words) << presser.shownText;
}

}  // namespace
