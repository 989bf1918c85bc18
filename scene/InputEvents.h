// Turns the toolkit's keyboard and mouse events on the scene's canvas into
// the window messages the scene engine's input handlers take: virtual-key
// codes with their repeat and release flags, MK_* key-state flags, wheel
// steps of 120 with the wheel point on the screen, and double clicks the way
// the engine expects them (press, release, double click: the second press of
// a double click is the double click, it is never a press of its own).
//
// The view only forwards: for each event it asks the adapter, and calls the
// engine's handler named by the result with the result's arguments.
#pragma once

#include "platform/WinTypes.h"
#include "scene/InputCodes.h"

#include <wx/event.h>
#include <wx/settings.h>

#include <cstdint>
#include <cstdlib>
#include <set>

// Which message an event becomes; None: nothing is forwarded.
enum class NavMessage {
    None,
    KeyDown,
    KeyUp,
    MouseMove,
    LButtonDown,
    LButtonUp,
    LButtonDblClk,
    RButtonDown,
    RButtonUp,
    RButtonDblClk,
    MButtonDown,
    MButtonUp,
    MButtonDblClk,
    MouseWheel,
};

struct NavKeyArgs {
    NavMessage message = NavMessage::None;
    unsigned int nChar = 0;
    unsigned int nRepCnt = 0;
    unsigned int nFlags = 0;
};

struct NavMouseArgs {
    NavMessage message = NavMessage::None;
    unsigned int nFlags = 0;   // MK_* key-state flags after the event
    POINT point;               // client coordinates; screen for the wheel
    short zDelta = 0;          // wheel only: 120 per notch, positive away
};

// Key-message flag bits (the high word of a key message's parameter).
constexpr unsigned int KF_ALTDOWN = 0x2000;
constexpr unsigned int KF_REPEAT = 0x4000;   // the key was already down
constexpr unsigned int KF_UP = 0x8000;       // the key is being released

constexpr unsigned int MK_XBUTTON1 = 0x0020;
constexpr unsigned int MK_XBUTTON2 = 0x0040;
constexpr int WHEEL_DELTA = 120;

// The virtual-key code of a toolkit key code; 0 for a key without one.
inline unsigned int WinVirtualKey(int nKeyCode)
{
    if ((nKeyCode >= 'A' && nKeyCode <= 'Z') || (nKeyCode >= '0' && nKeyCode <= '9'))
        return static_cast<unsigned int>(nKeyCode);
    if (nKeyCode >= 'a' && nKeyCode <= 'z')
        return static_cast<unsigned int>(nKeyCode - 'a' + 'A');
    if (nKeyCode >= WXK_F1 && nKeyCode <= WXK_F24)
        return VK_F1 + static_cast<unsigned int>(nKeyCode - WXK_F1);
    if (nKeyCode >= WXK_NUMPAD0 && nKeyCode <= WXK_NUMPAD9)
        return 0x60u + static_cast<unsigned int>(nKeyCode - WXK_NUMPAD0);
    switch (nKeyCode) {
    case WXK_BACK: return 0x08;
    case WXK_TAB: case WXK_NUMPAD_TAB: return 0x09;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return 0x12;
    case WXK_PAUSE: return 0x13;
    case WXK_CAPITAL: return 0x14;
    case WXK_ESCAPE: return 0x1B;
    case WXK_SPACE: case WXK_NUMPAD_SPACE: return 0x20;
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: return 0x22;
    case WXK_END: case WXK_NUMPAD_END: return 0x23;
    case WXK_HOME: case WXK_NUMPAD_HOME: return 0x24;
    case WXK_LEFT: case WXK_NUMPAD_LEFT: return VK_LEFT;
    case WXK_UP: case WXK_NUMPAD_UP: return VK_UP;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: return VK_RIGHT;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: return VK_DOWN;
    case WXK_INSERT: case WXK_NUMPAD_INSERT: return 0x2D;
    case WXK_DELETE: case WXK_NUMPAD_DELETE: return 0x2E;
    case WXK_NUMPAD_MULTIPLY: case WXK_MULTIPLY: return 0x6A;
    case WXK_NUMPAD_ADD: case WXK_ADD: return 0x6B;
    case WXK_NUMPAD_SUBTRACT: case WXK_SUBTRACT: return 0x6D;
    case WXK_NUMPAD_DECIMAL: case WXK_DECIMAL: return 0x6E;
    case WXK_NUMPAD_DIVIDE: case WXK_DIVIDE: return 0x6F;
    case WXK_NUMLOCK: return 0x90;
    case WXK_SCROLL: return 0x91;
    default: return 0;
    }
}

// The MK_* key-state flags as they stand once the event has happened: the
// button a press event reports is down, the one a release reports is up.
inline unsigned int WinMouseFlags(const wxMouseEvent& e)
{
    const wxEventType t = e.GetEventType();
    auto state = [&](bool bDown, wxEventType down, wxEventType dclick, wxEventType up) {
        if (t == down || t == dclick)
            return true;
        if (t == up)
            return false;
        return bDown;
    };
    unsigned int n = 0;
    if (state(e.LeftIsDown(), wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP))
        n |= MK_LBUTTON;
    if (state(e.RightIsDown(), wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK, wxEVT_RIGHT_UP))
        n |= MK_RBUTTON;
    if (state(e.MiddleIsDown(), wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK, wxEVT_MIDDLE_UP))
        n |= MK_MBUTTON;
    if (state(e.Aux1IsDown(), wxEVT_AUX1_DOWN, wxEVT_AUX1_DCLICK, wxEVT_AUX1_UP))
        n |= MK_XBUTTON1;
    if (state(e.Aux2IsDown(), wxEVT_AUX2_DOWN, wxEVT_AUX2_DCLICK, wxEVT_AUX2_UP))
        n |= MK_XBUTTON2;
    if (e.ShiftDown())
        n |= MK_SHIFT;
    if (e.RawControlDown())
        n |= MK_CONTROL;
    return n;
}

// One adapter per canvas: it remembers which keys are held (so that a
// held key's repeats are marked as repeats) and the last button press (so
// that the second press of a double click is reported as the double click).
class CInputEventAdapter {
public:
    // nDoubleClickMsec, nDoubleClickDistance: the longest time between the
    // two presses of a double click and how far (in pixels, each way) the
    // second may lie from the first.
    explicit CInputEventAdapter(long nDoubleClickMsec = 500, int nDoubleClickDistance = 4)
        : m_nDoubleClickMsec(nDoubleClickMsec), m_nDoubleClickDistance(nDoubleClickDistance)
    {
    }

    // The user's double-click settings; needs the toolkit to be running.
    static CInputEventAdapter FromSystemSettings()
    {
        const int nMsec = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
        const int nX = wxSystemSettings::GetMetric(wxSYS_DCLICK_X);
        const int nY = wxSystemSettings::GetMetric(wxSYS_DCLICK_Y);
        int nDistance = nX > nY ? nX : nY;
        return CInputEventAdapter(nMsec > 0 ? nMsec : 500, nDistance > 0 ? nDistance : 4);
    }

    // A key press or release. Keys pressed with Alt (and Alt and F10
    // themselves) are menu keys and reach no handler.
    NavKeyArgs TranslateKey(const wxKeyEvent& e)
    {
        NavKeyArgs a;
        const wxEventType t = e.GetEventType();
        if (t != wxEVT_KEY_DOWN && t != wxEVT_KEY_UP)
            return a;
        const int nCode = e.GetKeyCode();
        if (t == wxEVT_KEY_UP)
            m_heldKeys.erase(nCode);
        if (e.AltDown() || nCode == WXK_ALT || nCode == WXK_F10) {
            if (t == wxEVT_KEY_DOWN)
                m_heldKeys.insert(nCode);
            return a;
        }
        a.nChar = WinVirtualKey(nCode);
        a.nRepCnt = 1;
        if (t == wxEVT_KEY_DOWN) {
            a.message = NavMessage::KeyDown;
            // A held key keeps sending presses; each after the first is a
            // repeat, never a new press. (The toolkit's own repeat flag is
            // not set by every port, so the adapter keeps count itself.)
            if (!m_heldKeys.insert(nCode).second)
                a.nFlags |= KF_REPEAT;
        } else {
            a.message = NavMessage::KeyUp;
            a.nFlags |= KF_REPEAT | KF_UP;
        }
        return a;
    }

    // A mouse event; ptClientOnScreen is where the canvas's client area
    // starts on the screen (the wheel point is given in screen coordinates).
    NavMouseArgs TranslateMouse(const wxMouseEvent& e, POINT ptClientOnScreen = POINT())
    {
        NavMouseArgs a;
        a.nFlags = WinMouseFlags(e);
        a.point.x = e.GetX();
        a.point.y = e.GetY();
        const wxEventType t = e.GetEventType();

        if (t == wxEVT_MOTION) {
            a.message = NavMessage::MouseMove;
        } else if (t == wxEVT_MOUSEWHEEL) {
            if (e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL)
                return NavMouseArgs();
            const int nDelta = e.GetWheelDelta() > 0 ? e.GetWheelDelta() : WHEEL_DELTA;
            long nSteps = static_cast<long>(e.GetWheelRotation()) * WHEEL_DELTA / nDelta;
            if (nSteps > 32767)
                nSteps = 32767;
            if (nSteps < -32768)
                nSteps = -32768;
            a.message = NavMessage::MouseWheel;
            a.zDelta = static_cast<short>(nSteps);
            a.point.x += ptClientOnScreen.x;
            a.point.y += ptClientOnScreen.y;
        } else if (t == wxEVT_LEFT_DOWN || t == wxEVT_LEFT_DCLICK) {
            a.message = Press(0, e, t == wxEVT_LEFT_DCLICK, NavMessage::LButtonDown,
                              NavMessage::LButtonDblClk);
        } else if (t == wxEVT_RIGHT_DOWN || t == wxEVT_RIGHT_DCLICK) {
            a.message = Press(1, e, t == wxEVT_RIGHT_DCLICK, NavMessage::RButtonDown,
                              NavMessage::RButtonDblClk);
        } else if (t == wxEVT_MIDDLE_DOWN || t == wxEVT_MIDDLE_DCLICK) {
            a.message = Press(2, e, t == wxEVT_MIDDLE_DCLICK, NavMessage::MButtonDown,
                              NavMessage::MButtonDblClk);
        } else if (t == wxEVT_LEFT_UP) {
            a.message = Release(0, NavMessage::LButtonUp);
        } else if (t == wxEVT_RIGHT_UP) {
            a.message = Release(1, NavMessage::RButtonUp);
        } else if (t == wxEVT_MIDDLE_UP) {
            a.message = Release(2, NavMessage::MButtonUp);
        }
        return a;
    }

    // Forgets held keys and the last press (for instance when the canvas
    // loses the focus and releases may go elsewhere).
    void Reset()
    {
        m_heldKeys.clear();
        m_first = FirstPress();
        m_bPending = false;
    }

private:
    // The press a following one may pair with into a double click.
    struct FirstPress {
        bool bValid = false;
        int nButton = 0;   // 0 left, 1 right, 2 middle
        std::uint32_t nTime = 0;
        int x = 0;
        int y = 0;
    };

    // A press is a double click when it follows a single press of the same
    // button closely enough in time and place. The toolkit's own
    // double-click event comes after a press already reported and is
    // dropped; should one come without its press, it is judged as the press.
    NavMessage Press(int nButton, const wxMouseEvent& e, bool bToolkitDouble,
                     NavMessage down, NavMessage dblclk)
    {
        if (bToolkitDouble && m_bPending && m_nPendingButton == nButton) {
            m_bPending = false;
            return NavMessage::None;
        }
        const std::uint32_t nTime = static_cast<std::uint32_t>(e.GetTimestamp());
        const bool bDouble = m_first.bValid && m_first.nButton == nButton &&
                             nTime - m_first.nTime <= static_cast<std::uint32_t>(m_nDoubleClickMsec) &&
                             std::abs(e.GetX() - m_first.x) <= m_nDoubleClickDistance &&
                             std::abs(e.GetY() - m_first.y) <= m_nDoubleClickDistance;
        if (bDouble) {
            // The press after a double click starts a new one.
            m_first = FirstPress();
        } else {
            m_first.bValid = true;
            m_first.nButton = nButton;
            m_first.nTime = nTime;
            m_first.x = e.GetX();
            m_first.y = e.GetY();
        }
        m_bPending = true;
        m_nPendingButton = nButton;
        return bDouble ? dblclk : down;
    }

    NavMessage Release(int nButton, NavMessage up)
    {
        if (m_nPendingButton == nButton)
            m_bPending = false;
        return up;
    }

    long m_nDoubleClickMsec;
    int m_nDoubleClickDistance;
    std::set<int> m_heldKeys;
    FirstPress m_first;
    // A press was reported and the toolkit's double click may follow it.
    bool m_bPending = false;
    int m_nPendingButton = 0;
};
