// Opening a topic of the program's compiled help file (Manual.chm). The
// request names the file, the topic inside it, an optional anchor and a
// window name, in the form
//   <folder>/Manual.chm::/Chapter One-File Menu.htm#a>Ostrivo Help
// The topic is shown in a help frame with an HTML window; a topic the file
// does not hold shows the file's default topic; a missing or unreadable file
// gives a message box that names the file looked for.
#pragma once

#include <cstdint>
#include <string>

class wxWindow;

constexpr unsigned HH_DISPLAY_TOPIC = 0x0000u;
// The command the application's help entry point is called with.
constexpr unsigned HELP_CONTEXT = 0x0001u;

// The parts of a help request.
struct HelpRequest {
    std::string file;    // path of the .chm file
    std::string topic;   // path inside the file, with a leading "/" ("" = default)
    std::string anchor;  // after "#", without it
    std::string window;  // after ">", without it
};

HelpRequest ParseHelpRequest(const std::string& request);

// Shows the topic (command HH_DISPLAY_TOPIC; other commands are ignored).
// caller may be nullptr. Returns the help frame, or nullptr when nothing
// was shown.
wxWindow* HtmlHelpA(wxWindow* caller, const char* request, unsigned command,
                    std::uintptr_t data);
inline wxWindow* HtmlHelp(wxWindow* caller, const char* request,
                          unsigned command, std::uintptr_t data)
{
    return HtmlHelpA(caller, request, command, data);
}
