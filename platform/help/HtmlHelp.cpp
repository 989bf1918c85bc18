/*
 * Shows a topic of a compiled help file in a single frame that holds a wxHtmlWindow. HtmlHelpA
 * parses the request, checks the file and the page with a ChmArchive of its own, registers
 * ChmFileSystemHandler once, and loads a location whose right part names the page. The HTML window
 * then fetches that page, and the links and pictures it resolves from it, through the handler. The
 * frame is held by a weak reference, so once it is closed the next request builds a new one.
 */
#include "platform/help/HtmlHelp.h"

#include "platform/help/ChmArchive.h"
#include "platform/msgbox/MessageBox.h"

#include <sys/stat.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/mstream.h>
#include <wx/uri.h>
#include <wx/weakref.h>

namespace {

// Pages inside a help file are reached as
//   file:/<folder>/Manual.chm#tolvanechm:/<page>
// so that the HTML window resolves links and pictures relative to the page.
const char kProtocol[] = "tolvanechm";

// Takes locations whose rightmost protocol is kProtocol; the part to its left is the file: URL of
// the archive on disk.
class ChmFileSystemHandler : public wxFileSystemHandler {
public:
    bool CanOpen(const wxString& location) override
    {
        return GetProtocol(location) == kProtocol;
    }

    wxFSFile* OpenFile(wxFileSystem&, const wxString& location) override
    {
        // The archive is reopened only when the location names a different file, so the pictures
        // of one page are read from one open archive.
        const wxString file = wxFileSystem::URLToFileName(GetLeftLocation(location)).GetFullPath();
        std::string page = wxURI::Unescape(GetRightLocation(location)).utf8_string();
        if (page.empty() || page[0] != '/')
            page.insert(page.begin(), '/');
        const std::string path = file.utf8_string();
        if (m_archive.Path() != path && !m_archive.Open(path))
            return nullptr;
        std::string content;
        if (!m_archive.Read(page, content))
            return nullptr;
        wxMemoryOutputStream out;
        out.Write(content.data(), content.size());
        // The system's type table may not know .htm; the help pages are HTML.
        const wxString lower = wxString::FromUTF8(page).Lower();
        const wxString mime = lower.EndsWith(".htm") || lower.EndsWith(".html")
                                  ? wxString("text/html")
                                  : GetMimeTypeFromExt(lower);
        // wxMemoryInputStream copies the bytes out of out, so the returned file stays valid after
        // out and content are gone.
        return new wxFSFile(new wxMemoryInputStream(out), location, mime, GetAnchor(location),
                            wxDateTime());
    }

private:
    ChmArchive m_archive;
};

wxWeakRef<wxFrame>& HelpFrame()
{
    static wxWeakRef<wxFrame> frame;
    return frame;
}

void Complain(wxWindow* caller, const std::string& text)
{
    MessageBoxA(caller, text.c_str(), AfxGetAppName().c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

HelpRequest ParseHelpRequest(const std::string& request)
{
    HelpRequest r;
    std::string rest = request;
    // rfind takes the last '>'. Example: "a.chm::/b.htm#c>Help" gives the window "Help", the file
    // "a.chm", the topic "/b.htm" and the anchor "c".
    const std::size_t gt = rest.rfind('>');
    if (gt != std::string::npos) {
        r.window = rest.substr(gt + 1);
        rest.erase(gt);
    }
    const std::size_t sep = rest.find("::");
    r.file = rest.substr(0, sep);
    // Without "::" the whole request is the file and the topic stays empty; Find then returns
    // nothing, and the default topic is shown.
    if (sep == std::string::npos)
        return r;
    std::string topic = rest.substr(sep + 2);
    const std::size_t hash = topic.find('#');
    if (hash != std::string::npos) {
        r.anchor = topic.substr(hash + 1);
        topic.erase(hash);
    }
    if (!topic.empty() && topic[0] != '/')
        topic.insert(topic.begin(), '/');
    r.topic = topic;
    return r;
}

wxWindow* HtmlHelpA(wxWindow* caller, const char* request, unsigned command, std::uintptr_t)
{
    if (command != HH_DISPLAY_TOPIC || request == nullptr)
        return nullptr;
    const HelpRequest req = ParseHelpRequest(request);
    if (req.file.empty())
        return nullptr;

    // stat comes first, so a missing path or a directory gets the "could not be found" message
    // rather than the one for a failed open.
    struct stat st {};
    if (::stat(req.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Complain(caller, "The help file \"" + req.file + "\" could not be found.");
        return nullptr;
    }
    ChmArchive archive;
    if (!archive.Open(req.file)) {
        Complain(caller, "The help file \"" + req.file + "\" could not be opened.");
        return nullptr;
    }
    std::string page = archive.Find(req.topic);
    std::string anchor = req.anchor;
    // An unknown or empty topic falls back to the default page, and the anchor is dropped because
    // it belonged to the topic asked for.
    if (page.empty()) {
        page = archive.DefaultTopic();
        anchor.clear();
    }
    if (page.empty()) {
        Complain(caller, "The help file \"" + req.file + "\" holds no pages.");
        return nullptr;
    }
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app == nullptr || !app->IsGUI())
        return nullptr;  // no user interface to show it in

    // The handler is registered once per process, and wxFileSystem owns it from then on.
    static bool registered = false;
    if (!registered) {
        wxFileSystem::AddHandler(new ChmFileSystemHandler);
        registered = true;
    }

    // One help window, reused by every request, as the named help window is.
    wxFrame* frame = HelpFrame().get();
    if (frame == nullptr) {
        frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxSize(800, 600));
        // The HTML window is the frame's first child, and the lookup below depends on that.
        new wxHtmlWindow(frame, wxID_ANY);
        HelpFrame() = frame;
    }
    const std::string& title = req.window.empty() ? AfxGetAppName() : req.window;
    frame->SetTitle(wxString::FromUTF8(title));
    auto* html = dynamic_cast<wxHtmlWindow*>(frame->GetChildren().GetFirst()->GetData());

    wxString location = wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(req.file)));
    location << "#" << kProtocol << ":" << wxString::FromUTF8(page);
    if (!anchor.empty())
        location << "#" << wxString::FromUTF8(anchor);
    html->LoadPage(location);
    frame->Show();
    frame->Raise();
    return frame;
}
