// Dialog data exchange: a dialog's or a page's members loaded into their
// controls, or taken from them with their ranges checked. A refused field
// shows the standard message, gets the focus and stops the exchange.
#pragma once

#include <string>

class wxTextCtrl;
class wxWindow;

// Thrown by CDataExchange::Fail; ends one UpdateData run.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(wxWindow* pDlgWnd, bool bSaveAndValidate);

    // The control that the next check refers to; null when there is none.
    wxWindow* PrepareCtrl(int nIDC);
    wxWindow* PrepareEditCtrl(int nIDC);
    // Focus (and, for an edit, the whole text selected) to the control
    // prepared last, then CUserException.
    [[noreturn]] void Fail();

    // A number that is not finite ("nan", "inf", too large for its member)
    // is taken as not-a-number and left to the range check that follows;
    // the range check says it has looked. One left unchecked is refused as
    // no number when the next control is prepared or the exchange ends.
    void NumberChecked();
    void RefuseUncheckedNumber();

    bool m_bSaveAndValidate;
    wxWindow* m_pDlgWnd;
    wxWindow* m_pLastCtrl = nullptr;
    bool m_bEditLastControl = false;
    bool m_bUncheckedNumber = false;
};

// Runs one exchange: exchange(pDX) over the window's controls, in the
// direction asked. False when a field was refused (its message has been
// shown and it has the focus).
template <typename Exchange>
bool RunDataExchange(wxWindow* pDlgWnd, bool bSaveAndValidate, Exchange&& exchange)
{
    CDataExchange dx(pDlgWnd, bSaveAndValidate);
    try {
        exchange(&dx);
        dx.RefuseUncheckedNumber();
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

// Field exchange. When saving, text that is not a number of the member's
// kind is refused with the standard message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The text of a combo box (its edit field).
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);

// Checks of the value just exchanged; they act only while saving, with the
// standard messages. DDV_MinMaxFloat checks the value in single precision
// (a value beyond it is out of every range).
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, double value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
// A field with no range whose value the program keeps in single precision:
// any number single precision holds; "nan", "inf" or one too large for it
// is refused as no number, as in every other field without a range.
void DDV_SingleNumber(CDataExchange* pDX, double value);
// Limits an edit to nChars characters, and refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);

// An edit that takes at most nChars characters: typing stops there, and a
// paste keeps its first characters that fit (the toolkit's own limit would
// drop a paste that does not fit whole).
void LimitEditChars(wxTextCtrl* pEdit, int nChars);

// A number as an edit shows it: as typed or stored, the shortest text that
// reads back as the same value, never following the user's locale.
std::string FormatEditNumber(double value);
std::string FormatEditNumber(float value);
