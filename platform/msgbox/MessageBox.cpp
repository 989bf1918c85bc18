/*
 * Routes every message box through one decision chain: an installed handler answers first;
 * otherwise the environment may log the box and supply its answer; without a GUI app the box goes
 * to stderr; only then is a wx dialog shown. The handler, application title and string loader are
 * function-local statics shared by every caller. ScopedMessageBoxHandler swaps the handler in and
 * out, and MessageBoxRecorder builds on it to capture calls and feed queued answers. Dialog text
 * is word-wrapped here before display, and wx button results are mapped back to Windows result
 * codes.
 */
#include "platform/msgbox/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/gdicmn.h>
#include <wx/settings.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/window.h>

namespace {

// Construct-on-first-use, so the handler exists whenever the first box is asked for, whatever the
// order of static initialisation across files.
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

std::string& AppName()
{
    static std::string name = "Tolvane";
    return name;
}

StringLoader& Loader()
{
    static StringLoader loader;
    return loader;
}

// Backslash is escaped too, so a literal backslash-n in the text stays distinct from an escaped
// newline, and tabs and newlines never split a log field or line.
std::string Escape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

void AppendToLog(const char* path, const MessageBoxCall& call)
{
    // Opened anew for each box, in append mode; binary keeps '\n' from being translated. If the
    // file cannot be opened, the writes simply fail and the box proceeds.
    std::ofstream log(path, std::ios::app | std::ios::binary);
    log << Escape(call.caption) << '\t' << call.type << '\t' << Escape(call.text) << '\n';
}

// The widest a line of a box's text may be: a box with its icon and margins
// stays well inside a 1024-pixel screen, and inside a smaller one.
int MaxLineWidth()
{
    const int screen = wxGetDisplaySize().GetWidth();
    // A 1024-pixel screen gives min(560, 824) = 560; a 600-pixel one gives 400; a 300-pixel one
    // gives max(200, 100) = 200.
    return std::max(200, std::min(560, screen - 200));
}

// The text broken into lines no wider than nMaxWidth pixels in the box's
// font (the toolkit's message box wraps nothing itself): at blanks, and
// inside a word too long for a line of its own (a path, a driver's
// bracketed origin).
wxString WrapToWidth(const wxString& text, int nMaxWidth)
{
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const auto width = [&dc](const wxString& s) { return dc.GetTextExtent(s).GetWidth(); };
    wxString out;
    wxString line;
    const auto endLine = [&] {
        out += line;
        out += '\n';
        line.clear();
    };
    const wxArrayString paragraphs = wxSplit(text, '\n', '\0');
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        for (const wxString& word : wxSplit(paragraphs[p], ' ', '\0')) {
            // Greedy fill: the word joins the current line while the joined width still fits.
            const wxString joined = line.empty() ? word : line + ' ' + word;
            if (width(joined) <= nMaxWidth) {
                line = joined;
                continue;
            }
            if (!line.empty())
                endLine();
            line = word;
            // Splits an overlong word at its longest prefix that fits, always taking at least one
            // character and leaving at least one behind. A single character wider than the limit
            // is left as it is, which ends the loop.
            while (line.length() > 1 && width(line) > nMaxWidth) {
                size_t fits = 1;
                while (fits + 1 < line.length() && width(line.Left(fits + 1)) <= nMaxWidth)
                    ++fits;
                out += line.Left(fits);
                out += '\n';
                line = line.Mid(fits);
            }
        }
        // The paragraph's last line is flushed here; newlines go only between paragraphs, so the
        // result has no trailing newline.
        out += line;
        line.clear();
        if (p + 1 < paragraphs.size())
            out += '\n';
    }
    return out;
}

int ShowDialog(wxWindow* owner, const MessageBoxCall& call)
{
    long style = 0;
    // The labels of the three-button sets that wx has no style for; the wx
    // result is mapped back to the Windows one.
    int onYes = IDYES, onNo = IDNO, onOk = IDOK, onCancel = IDCANCEL;
    const unsigned buttons = call.type & MB_TYPEMASK;
    const unsigned def = call.type & MB_DEFMASK;
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        // Only DEFBUTTON2 changes the default here (to Cancel); DEFBUTTON3 and DEFBUTTON4 leave OK
        // as the default.
        style = wxOK | wxCANCEL | (def == MB_DEFBUTTON2 ? wxCANCEL_DEFAULT : 0);
        if (buttons == MB_RETRYCANCEL)
            onOk = IDRETRY;
        break;
    case MB_YESNO:
        style = wxYES_NO | (def == MB_DEFBUTTON2 ? wxNO_DEFAULT : 0);
        break;
    case MB_YESNOCANCEL:
    case MB_ABORTRETRYIGNORE:
    case MB_CANCELTRYCONTINUE:
        // Every three-button set is drawn as Yes/No/Cancel and relabelled below. For example,
        // Abort sits in the Yes slot, so wxID_YES comes back as IDABORT.
        style = wxYES_NO | wxCANCEL |
                (def == MB_DEFBUTTON2 ? wxNO_DEFAULT : def == MB_DEFBUTTON3 ? wxCANCEL_DEFAULT : 0);
        if (buttons == MB_ABORTRETRYIGNORE) {
            onYes = IDABORT; onNo = IDRETRY; onCancel = IDIGNORE;
        } else if (buttons == MB_CANCELTRYCONTINUE) {
            onYes = IDCANCEL; onNo = IDTRYAGAIN; onCancel = IDCONTINUE;
        }
        break;
    default:
        style = wxOK;
    }
    switch (call.type & MB_ICONMASK) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;  // no icon
    }
    if (call.type & (MB_SYSTEMMODAL | MB_TOPMOST))
        style |= wxSTAY_ON_TOP;
    style |= wxCENTRE;

    // wx dialogs are modal to the whole application, which covers task-modal.
    // The generic dialog is a wx window like the rest of the program, so
    // window tests can find and close it.
    wxGenericMessageDialog dlg(owner, WrapToWidth(wxString::FromUTF8(call.text), MaxLineWidth()),
                               wxString::FromUTF8(call.caption), style);
    if (buttons == MB_RETRYCANCEL)
        dlg.SetOKCancelLabels("&Retry", "Cancel");
    else if (buttons == MB_ABORTRETRYIGNORE)
        dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    else if (buttons == MB_CANCELTRYCONTINUE)
        dlg.SetYesNoCancelLabels("Cancel", "&Try Again", "&Continue");

    // Any other result, such as the dialog closing without a button, gives the type's Escape
    // answer.
    switch (dlg.ShowModal()) {
    case wxID_OK: return onOk;
    case wxID_YES: return onYes;
    case wxID_NO: return onNo;
    case wxID_CANCEL: return onCancel;
    default: return MessageBoxEscapeAnswer(call.type);
    }
}

}  // namespace

int MessageBoxEscapeAnswer(unsigned type)
{
    // OK gives IDOK, Yes/No gives IDNO, Abort/Retry/Ignore gives IDABORT; every other set,
    // including an unknown button code, gives IDCANCEL.
    switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
    }
}

int MessageBoxAnswerFromText(const std::string& text)
{
    static const std::pair<const char*, int> names[] = {
        {"IDOK", IDOK},         {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT},
        {"IDRETRY", IDRETRY},   {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},
        {"IDNO", IDNO},         {"IDTRYAGAIN", IDTRYAGAIN}, {"IDCONTINUE", IDCONTINUE},
    };
    // Names match exactly and are case-sensitive.
    for (const auto& n : names)
        if (text == n.first)
            return n.second;
    // Nine digits at most, so 999999999 is the largest value and it fits in an int without
    // overflow. "0" yields 0, the same as unreadable text.
    if (text.empty() || text.size() > 9)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

int MessageBoxA(wxWindow* owner, const char* text, const char* caption, unsigned type)
{
    MessageBoxCall call;
    call.text = text ? text : "";
    call.caption = caption ? caption : "Error";
    call.type = type;
    call.hasOwner = owner != nullptr;

    // A handler takes the whole call: nothing is logged and the environment is not read.
    if (Handler())
        return Handler()(call);

    // The log line is written before the answer is looked up, so boxes answered from the
    // environment are still logged.
    if (const char* log = std::getenv("TOLVANE_MSGBOX_LOG"); log && *log)
        AppendToLog(log, call);

    if (const char* answer = std::getenv("TOLVANE_MSGBOX_ANSWER"); answer) {
        const int result = MessageBoxAnswerFromText(answer);
        // A zero result means the text was neither a name nor a number; the box is treated as
        // closed with Escape.
        if (result != 0)
            return result;
        std::fprintf(stderr, "TOLVANE_MSGBOX_ANSWER=%s is not an answer; the box is closed\n",
                     answer);
        return MessageBoxEscapeAnswer(type);
    }

    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (app == nullptr || !app->IsGUI()) {
        // No user interface to show it in (a tool or a test without one).
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return MessageBoxEscapeAnswer(type);
    }
    return ShowDialog(owner, call);
}

int AfxMessageBox(const std::string& text, unsigned type)
{
    return MessageBoxA(nullptr, text.c_str(), AppName().c_str(), type);
}

// An empty string from the loader counts as unknown, so id 42 with no text shows "Message 42".
int AfxMessageBox(unsigned nIDPrompt, unsigned type)
{
    std::string text;
    if (Loader())
        text = Loader()(nIDPrompt);
    if (text.empty())
        text = "Message " + std::to_string(nIDPrompt);
    return AfxMessageBox(text, type);
}

void AfxSetAppName(const std::string& title) { AppName() = title; }

const std::string& AfxGetAppName() { return AppName(); }

void AfxSetStringLoader(StringLoader loader) { Loader() = std::move(loader); }

// The previous handler is moved out before the new one goes in, and the destructor moves it back;
// nested scopes therefore restore correctly only when they end in reverse order.
ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : m_previous(std::move(Handler()))
{
    Handler() = std::move(handler);
}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler() { Handler() = std::move(m_previous); }

// m_scope is declared after m_answers and m_calls, so it is built after them and destroyed before
// them; the lambda never reaches members that are gone.
MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer)
    : m_default(defaultAnswer), m_scope([this](const MessageBoxCall& c) { return Answer(c); })
{
}

// Every call is recorded, then answered first-in first-out from the queue.
int MessageBoxRecorder::Answer(const MessageBoxCall& call)
{
    m_calls.push_back(call);
    if (m_answers.empty())
        return m_default;
    const int answer = m_answers.front();
    m_answers.erase(m_answers.begin());
    return answer;
}
