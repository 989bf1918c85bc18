#include "platform/dialog/DataExchange.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "platform/msgbox/MessageBox.h"

namespace {

// The standard messages of the data exchange.
constexpr const char* kParseInt = "Enter an integer.";
constexpr const char* kParseUInt = "Enter a positive integer.";
constexpr const char* kParseReal = "Enter a number.";

}  // namespace

CDataExchange::CDataExchange(wxWindow* pDlgWnd, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

wxWindow* CDataExchange::PrepareCtrl(int nIDC)
{
    RefuseUncheckedNumber();
    m_pLastCtrl = m_pDlgWnd->FindWindow(nIDC);
    m_bEditLastControl = false;
    return m_pLastCtrl;
}

wxWindow* CDataExchange::PrepareEditCtrl(int nIDC)
{
    wxWindow* pCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return pCtrl;
}

void CDataExchange::NumberChecked()
{
    m_bUncheckedNumber = false;
}

void CDataExchange::RefuseUncheckedNumber()
{
    if (!m_bUncheckedNumber)
        return;
    m_bUncheckedNumber = false;
    AfxMessageBox(kParseReal, MB_ICONEXCLAMATION);
    Fail();
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_pLastCtrl) {
        m_pLastCtrl->SetFocus();
        if (m_bEditLastControl)
            if (auto* pEdit = dynamic_cast<wxTextCtrl*>(m_pLastCtrl))
                pEdit->SelectAll();
    }
    throw CUserException();
}

namespace {

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// The text of an edit or combo box; empty for a missing control.
std::string WindowText(wxWindow* pCtrl)
{
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pCtrl))
        return Utf8(pEdit->GetValue());
    if (auto* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
        return Utf8(pCombo->GetValue());
    return pCtrl ? Utf8(pCtrl->GetLabel()) : std::string();
}

void SetWindowText(wxWindow* pCtrl, const std::string& text)
{
    const wxString value = wxString::FromUTF8(text);
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pCtrl))
        pEdit->ChangeValue(value);
    else if (auto* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
        pCombo->SetValue(value);
    else if (pCtrl)
        pCtrl->SetLabel(value);
}

// The text without surrounding blanks, and a leading "+" dropped (the
// number parsers below do not take one).
std::string_view Trimmed(const std::string& text)
{
    std::string_view v(text);
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!v.empty() && isBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back()))
        v.remove_suffix(1);
    if (v.size() > 1 && v.front() == '+' && v[1] != '-' && v[1] != '+')
        v.remove_prefix(1);
    return v;
}

enum class Parsed { Number, NotFinite, NotANumber };

// The whole text as a number of type T. For a floating-point T, a number
// too large for it and "nan" or "inf" are NotFinite.
template <typename T>
Parsed ParseWhole(const std::string& text, T& value)
{
    const std::string_view v = Trimmed(text);
    if (v.empty())
        return Parsed::NotANumber;
    T parsed{};
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (end != v.data() + v.size())
        return Parsed::NotANumber;
    if constexpr (std::is_floating_point_v<T>) {
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(parsed)))
            return Parsed::NotFinite;
    }
    if (ec != std::errc())
        return Parsed::NotANumber;
    value = parsed;
    return Parsed::Number;
}

[[noreturn]] void Refuse(CDataExchange* pDX, const std::string& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

}  // namespace

namespace {

// The shortest text that reads back as the same value: plain decimals for
// the numbers people type, the exponent form only for very large or very
// small ones.
template <typename T>
std::string ShortestText(T value)
{
    if (value == 0 || !std::isfinite(value))
        value = std::isfinite(value) ? T(0) : value;
    char buf[400];
    const T magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15));
    const auto r = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string FormatEditNumber(double value)
{
    // A single-precision value held in a double (a float member widened)
    // is shown as it was typed: 20.12, not 20.120000839233398.
    if (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max()) &&
        double(float(value)) == value)
        return ShortestText(float(value));
    return ShortestText(value);
}

std::string FormatEditNumber(float value)
{
    return ShortestText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, std::to_string(value));
        return;
    }
    if (ParseWhole(WindowText(pCtrl), value) != Parsed::Number)
        Refuse(pDX, kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, std::to_string(value));
        return;
    }
    if (ParseWhole(WindowText(pCtrl), value) != Parsed::Number)
        Refuse(pDX, kParseUInt);
}

namespace {

// Takes a number from an edit into a floating-point member. A number that
// is not finite in T becomes not-a-number, which the range check that
// follows refuses with its range; without one it is refused as no number.
template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, FormatEditNumber(value));
        return;
    }
    double parsed = 0.0;
    switch (ParseWhole(WindowText(pCtrl), parsed)) {
    case Parsed::NotANumber:
        Refuse(pDX, kParseReal);
    case Parsed::Number:
        if (std::fabs(parsed) <= double(std::numeric_limits<T>::max())) {
            value = T(parsed);
            return;
        }
        break;
    case Parsed::NotFinite:
        break;
    }
    value = std::numeric_limits<T>::quiet_NaN();
    pDX->m_bUncheckedNumber = true;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(pCtrl);
    else
        SetWindowText(pCtrl, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* pCheck = dynamic_cast<wxCheckBox*>(pDX->PrepareCtrl(nIDC));
    if (!pCheck)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pCheck->GetValue() ? 1 : 0;
    else
        pCheck->SetValue(value != 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value)
{
    wxWindow* pCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(pCtrl);
    else
        SetWindowText(pCtrl, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Enter an integer between " + std::to_string(minVal) + " and " +
                    std::to_string(maxVal) + ".");
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Enter an integer between " + std::to_string(minVal) + " and " +
                    std::to_string(maxVal) + ".");
}

void DDV_MinMaxFloat(CDataExchange* pDX, double value, float minVal, float maxVal)
{
    pDX->NumberChecked();
    const bool bInRange = std::fabs(value) <= double(std::numeric_limits<float>::max()) &&
                          float(value) >= minVal && float(value) <= maxVal;
    if (!pDX->m_bSaveAndValidate || bInRange)
        return;
    Refuse(pDX, "Enter a number between " + FormatEditNumber(minVal) + " and " +
                    FormatEditNumber(maxVal) + ".");
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    pDX->NumberChecked();
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Enter a number between " + FormatEditNumber(minVal) + " and " +
                    FormatEditNumber(maxVal) + ".");
}

void DDV_SingleNumber(CDataExchange* pDX, double value)
{
    pDX->NumberChecked();
    if (!pDX->m_bSaveAndValidate ||
        (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<float>::max())))
        return;
    Refuse(pDX, kParseReal);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pDX->m_pLastCtrl))
            LimitEditChars(pEdit, nChars);
        return;
    }
    if (int(wxString::FromUTF8(value).length()) > nChars)
        Refuse(pDX, "Enter no more than " + std::to_string(nChars) + " characters.");
}

#ifdef __WXGTK__
namespace {

// "insert-text" of an edit limited to a number of characters: an insertion
// that does not fit whole goes in cut to what fits. (wx's own limit refuses
// it whole, so a paste of a longer text would leave the field as it was.)
void InsertWithinLimit(GtkEditable* editable, gchar* text, gint length, gint* position,
                       gpointer limit)
{
    const glong nLimit = GPOINTER_TO_INT(limit);
    const glong nHave = gtk_entry_get_text_length(GTK_ENTRY(editable));
    if (nHave + g_utf8_strlen(text, length) <= nLimit)
        return;
    g_signal_stop_emission_by_name(editable, "insert-text");
    if (nHave >= nLimit) {
        gtk_widget_error_bell(GTK_WIDGET(editable));
        return;
    }
    const gchar* end = g_utf8_offset_to_pointer(text, nLimit - nHave);
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(InsertWithinLimit),
                                    limit);
    gtk_editable_insert_text(editable, text, gint(end - text), position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(InsertWithinLimit),
                                      limit);
}

}  // namespace
#endif

void LimitEditChars(wxTextCtrl* pEdit, int nChars)
{
    if (!pEdit || nChars <= 0)
        return;
#ifdef __WXGTK__
    if (auto* pWidget = static_cast<GtkWidget*>(pEdit->GetHandle()); pWidget && GTK_IS_ENTRY(pWidget)) {
        // One limit per edit, however often the fields are loaded.
        g_signal_handlers_disconnect_matched(pWidget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                             reinterpret_cast<gpointer>(InsertWithinLimit),
                                             nullptr);
        g_signal_connect(pWidget, "insert-text", G_CALLBACK(InsertWithinLimit),
                         GINT_TO_POINTER(nChars));
        return;
    }
#endif
    pEdit->SetMaxLength(static_cast<unsigned long>(nChars));
}
