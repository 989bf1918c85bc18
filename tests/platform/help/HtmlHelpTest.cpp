/*
 * Tests how help requests are read and shown: the parser splits a request string into file, topic,
 * anchor and window name, and HtmlHelpA either reports a bad file through a message box or opens a
 * frame holding an HTML window. Each error box is captured by a MessageBoxRecorder instead of
 * being shown. The HelpFile fixture compiles a small two-page help file with chmcmd once per
 * suite. Its tests check ChmArchive lookups and the frame that HtmlHelpA returns, and they skip
 * when chmcmd or a display is absent.
 */
#include "platform/help/ChmArchive.h"
#include "platform/help/HtmlHelp.h"
#include "platform/msgbox/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

namespace {

// Requests take the form file::topic#anchor>window; each part after the file is optional. A topic
// written without a leading slash gets one ("page.htm" becomes "/page.htm"), spaces stay inside
// names, and with no "::" the text after '>' is still taken as the window.
TEST(HelpRequestParsing, SplitsFileTopicAnchorAndWindow)
{
    struct Case {
        const char* request;
        HelpRequest expected;
    } cases[] = {
        {"/opt/tv/Manual.chm::/Chapter One-File Menu.htm#a>Ostrivo Help",
         {"/opt/tv/Manual.chm", "/Chapter One-File Menu.htm", "a", "Ostrivo Help"}},
        {"/opt/tv/Manual.chm::/Chapter Nineteen - Tolvane.htm#e>Ostrivo Help",
         {"/opt/tv/Manual.chm", "/Chapter Nineteen - Tolvane.htm", "e", "Ostrivo Help"}},
        {"/opt/tv/Manual.chm::/page.htm", {"/opt/tv/Manual.chm", "/page.htm", "", ""}},
        {"/opt/tv/Manual.chm::page.htm#x", {"/opt/tv/Manual.chm", "/page.htm", "x", ""}},
        {"/opt/tv/Manual.chm>Main", {"/opt/tv/Manual.chm", "", "", "Main"}},
        {"/opt/my tv/Manual.chm", {"/opt/my tv/Manual.chm", "", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        const HelpRequest r = ParseHelpRequest(c.request);
        EXPECT_EQ(r.file, c.expected.file) << c.request;
        EXPECT_EQ(r.topic, c.expected.topic) << c.request;
        EXPECT_EQ(r.anchor, c.expected.anchor) << c.request;
        EXPECT_EQ(r.window, c.expected.window) << c.request;
    }
}

// The request names a file in a folder that does not exist, so HtmlHelpA returns no window and
// raises exactly one error box whose text contains the full path.
TEST(HtmlHelp, MissingFileSaysWhichFileWasLookedFor)
{
    MessageBoxRecorder rec;
    const std::string path = "/nonexistent/Tolvane folder/Manual.chm";
    EXPECT_EQ(HtmlHelpA(nullptr, (path + "::/Chapter One-File Menu.htm#a>Ostrivo Help").c_str(),
                        HH_DISPLAY_TOPIC, 0),
              nullptr);
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_NE(rec.Calls()[0].text.find(path), std::string::npos) << rec.Calls()[0].text;
    EXPECT_EQ(rec.Calls()[0].caption, "Tolvane");
    EXPECT_EQ(rec.Calls()[0].type & MB_ICONMASK, MB_ICONERROR);
}

TEST(HtmlHelp, FileThatIsNoHelpFileIsReported)
{
    // mkstemp rewrites the XXXXXX in place, so tmpl afterwards holds the real file name used for
    // the request, the unlink and the text search.
    char tmpl[] = "/tmp/tv_help_XXXXXX";
    const int fd = ::mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    ::write(fd, "not a help file", 15);
    ::close(fd);
    MessageBoxRecorder rec;
    EXPECT_EQ(HtmlHelpA(nullptr, (std::string(tmpl) + "::/a.htm").c_str(), HH_DISPLAY_TOPIC, 0),
              nullptr);
    ::unlink(tmpl);
    ASSERT_EQ(rec.Calls().size(), 1u);
    EXPECT_NE(rec.Calls()[0].text.find(tmpl), std::string::npos);
}

// A two-page help file compiled for the test (needs chmcmd).
class HelpFile : public ::testing::Test {
protected:
    // Runs once for the whole suite. Any failing step (no chmcmd, no temporary folder, compile
    // error) leaves s_chm empty, and SetUp then skips every test of the fixture.
    static void SetUpTestSuite()
    {
        if (std::system("command -v chmcmd >/dev/null 2>&1") != 0)
            return;
        char tmpl[] = "/tmp/tv_chm_XXXXXX";
        if (!::mkdtemp(tmpl))
            return;
        s_dir = tmpl;
        // The project names Manual.chm as output, Welcome.htm as default topic, and two pages; the
        // chapter page carries the anchor "a" that the display test expects to be opened.
        std::ofstream(s_dir + "/Manual.hhp") << "[OPTIONS]\nCompiled file=Manual.chm\n"
                                                "Default topic=Welcome.htm\nTitle=Manual\n\n"
                                                "[FILES]\nWelcome.htm\nChapter One-File Menu.htm\n";
        std::ofstream(s_dir + "/Welcome.htm") << "<html><body><p>Welcome page</p></body></html>";
        std::ofstream(s_dir + "/Chapter One-File Menu.htm")
            << "<html><body><p>Top</p><p><a name=\"a\">File menu</a></p></body></html>";
        // chmcmd runs inside the folder so the relative page names resolve; s_chm is set only when
        // it exits with status 0.
        if (std::system(("cd '" + s_dir + "' && chmcmd Manual.hhp >/dev/null 2>&1").c_str()) == 0)
            s_chm = s_dir + "/Manual.chm";
    }
    static void TearDownTestSuite()
    {
        // s_dir is set only after mkdtemp succeeded, so nothing is removed when the suite never
        // got a folder.
        if (!s_dir.empty())
            std::system(("rm -rf '" + s_dir + "'").c_str());
    }
    void SetUp() override
    {
        if (s_chm.empty())
            GTEST_SKIP() << "chmcmd could not build a help file";
    }
    static std::string s_dir;
    static std::string s_chm;
};
std::string HelpFile::s_dir;
std::string HelpFile::s_chm;

TEST_F(HelpFile, ArchiveFindsPagesAndTheDefaultTopic)
{
    ChmArchive chm;
    ASSERT_TRUE(chm.Open(s_chm));
    // Find matches names without regard to case and returns the name as stored in the archive; an
    // unknown name gives an empty string.
    EXPECT_EQ(chm.Find("/chapter one-file menu.HTM"), "/Chapter One-File Menu.htm");
    EXPECT_EQ(chm.Find("/Missing.htm"), "");
    std::string page;
    ASSERT_TRUE(chm.Read("/Welcome.htm", page));
    EXPECT_NE(page.find("Welcome page"), std::string::npos);
    EXPECT_FALSE(chm.Read("/Missing.htm", page));
    EXPECT_EQ(chm.DefaultTopic(), "/Welcome.htm");
    // A plain HTML file is not an archive, so Open refuses it.
    EXPECT_FALSE(ChmArchive().Open(s_dir + "/Welcome.htm"));
}

wxHtmlWindow* HtmlOf(wxWindow* frame)
{
    // Takes the frame's first child to be the HTML window; dynamic_cast yields null if that child
    // is some other kind of window.
    return frame ? dynamic_cast<wxHtmlWindow*>(frame->GetChildren().GetFirst()->GetData())
                 : nullptr;
}

TEST_F(HelpFile, ShowsTheTopicOrElseTheDefaultOne)
{
    // Showing the help frame needs a GUI application instance; under a console-only run the test
    // is skipped.
    if (wxAppConsole::GetInstance() == nullptr || !wxAppConsole::GetInstance()->IsGUI())
        GTEST_SKIP() << "no display";
    MessageBoxRecorder rec;
    wxWindow* frame = HtmlHelpA(
        nullptr, (s_chm + "::/Chapter One-File Menu.htm#a>Ostrivo Help").c_str(),
        HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetLabel(), "Ostrivo Help");
    wxHtmlWindow* html = HtmlOf(frame);
    ASSERT_NE(html, nullptr);
    EXPECT_TRUE(html->ToText().Contains("File menu"));
    // ToText gives the rendered text, so finding "<p>" would mean the page was shown as source
    // instead of being rendered.
    EXPECT_FALSE(html->ToText().Contains("<p>")) << "shown as text, not as HTML";
    EXPECT_EQ(html->GetOpenedAnchor(), "a");

    // The same window shows the next request; an unknown topic opens the
    // file's default page.
    EXPECT_EQ(HtmlHelpA(nullptr, (s_chm + "::/No Such Page.htm#b>Ostrivo Help").c_str(),
                        HH_DISPLAY_TOPIC, 0),
              frame);
    // The second request returned the same frame, so the html pointer from the first call now
    // shows the default page, as the topic does not exist.
    EXPECT_TRUE(html->ToText().Contains("Welcome page"));
    // Falling back to the default page raises no error box.
    EXPECT_TRUE(rec.Calls().empty());
    frame->Destroy();
}

}  // namespace
