// The program's one message box. Every box of the system goes through
// MessageBoxA (or AfxMessageBox, which captions it with the application
// title). Boxes are shown with wx; tests read them through a handler or,
// for a program run as its own process, through the environment:
//   TOLVANE_MSGBOX_LOG=<file>     each box is appended as one line:
//                                 caption TAB type TAB text (\n, \r, \t and
//                                 \\ escaped)
//   TOLVANE_MSGBOX_ANSWER=<ans>   the box is not shown and <ans> ("IDOK",
//                                 "IDCANCEL", "IDYES", "IDNO", ... or a
//                                 number) is its result
#pragma once

#include <functional>
#include <string>
#include <vector>

class wxWindow;

// Buttons (the low four bits of the type).
constexpr unsigned MB_OK = 0x00000000u;
constexpr unsigned MB_OKCANCEL = 0x00000001u;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002u;
constexpr unsigned MB_YESNOCANCEL = 0x00000003u;
constexpr unsigned MB_YESNO = 0x00000004u;
constexpr unsigned MB_RETRYCANCEL = 0x00000005u;
constexpr unsigned MB_CANCELTRYCONTINUE = 0x00000006u;
constexpr unsigned MB_TYPEMASK = 0x0000000Fu;

// Icons.
constexpr unsigned MB_ICONHAND = 0x00000010u;
constexpr unsigned MB_ICONERROR = MB_ICONHAND;
constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
constexpr unsigned MB_ICONQUESTION = 0x00000020u;
constexpr unsigned MB_ICONEXCLAMATION = 0x00000030u;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONASTERISK = 0x00000040u;
constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr unsigned MB_ICONMASK = 0x000000F0u;

// Default button.
constexpr unsigned MB_DEFBUTTON1 = 0x00000000u;
constexpr unsigned MB_DEFBUTTON2 = 0x00000100u;
constexpr unsigned MB_DEFBUTTON3 = 0x00000200u;
constexpr unsigned MB_DEFBUTTON4 = 0x00000300u;
constexpr unsigned MB_DEFMASK = 0x00000F00u;

// Modality and placement.
constexpr unsigned MB_APPLMODAL = 0x00000000u;
constexpr unsigned MB_SYSTEMMODAL = 0x00001000u;
constexpr unsigned MB_TASKMODAL = 0x00002000u;
constexpr unsigned MB_MODEMASK = 0x00003000u;
constexpr unsigned MB_SETFOREGROUND = 0x00010000u;
constexpr unsigned MB_TOPMOST = 0x00040000u;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Shows a modal box and returns the button pressed. owner may be nullptr
// (no parent); a null caption shows "Error", a null text an empty box.
int MessageBoxA(wxWindow* owner, const char* text, const char* caption,
                unsigned type);

// A box captioned with the application title.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);
// A box whose text is the string with the given id (see AfxSetStringLoader).
int AfxMessageBox(unsigned nIDPrompt, unsigned type = MB_OK);

// The application title ("Tolvane" until set).
void AfxSetAppName(const std::string& title);
const std::string& AfxGetAppName();

// Where AfxMessageBox(id) finds the text of a string id (the resource
// layer's string table). Without a loader, or for an id it does not know,
// the box says which id was asked for.
using StringLoader = std::function<std::string(unsigned id)>;
void AfxSetStringLoader(StringLoader loader);

// --- test seam -------------------------------------------------------------

// One box as the caller asked for it.
struct MessageBoxCall {
    std::string text;
    std::string caption;
    unsigned type = 0;
    bool hasOwner = false;
};

// Takes the place of showing a box; returns the box's result.
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;

// Installs a handler for its lifetime; the previous one comes back after.
class ScopedMessageBoxHandler {
public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
    ~ScopedMessageBoxHandler();
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

private:
    MessageBoxHandler m_previous;
};

// Records every box and answers each with the next queued answer (the
// default answer once the queue is empty).
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int defaultAnswer = IDOK);
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    const std::vector<MessageBoxCall>& Calls() const { return m_calls; }

private:
    int Answer(const MessageBoxCall& call);

    int m_default;
    std::vector<int> m_answers;
    std::vector<MessageBoxCall> m_calls;
    ScopedMessageBoxHandler m_scope;
};

// What closing a box of this type without a choice gives (Escape).
int MessageBoxEscapeAnswer(unsigned type);

// The result for a name such as "IDOK" or a decimal number; 0 when the text
// is neither.
int MessageBoxAnswerFromText(const std::string& text);
