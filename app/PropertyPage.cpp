/*
 * Moves values between a page's members and its controls, and builds and activates the page. Each
 * DDX_ function first prepares its control through the CDataExchange, so that a parse failure or a
 * later DDV_ check knows which control to focus. On refusal, Refuse shows the message and Fail
 * throws CUserException, which UpdateData catches and turns into false, ending the exchange at the
 * first refused field. Numbers are read with std::from_chars and written with std::to_chars, so
 * neither follows the user's locale. Activate runs OnInitDialog only on a page's first showing and
 * OnSetActive on every showing, and m_bFirstSetActive keeps that first showing from loading the
 * controls twice.
 */
#include "app/PropertyPage.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "app/DialogTemplate.h"
#include "app/PropSheetExt.h"
#include "platform/msgbox/MessageBox.h"
#include "res/ResourceTables.h"

// --- data exchange ----------------------------------------------------------

CDataExchange::CDataExchange(wxWindow* pDlgWnd, bool bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

wxWindow* CDataExchange::PrepareCtrl(int nIDC)
{
    // FindWindow looks the id up among the page's windows. A missing control leaves m_pLastCtrl
    // null, so a later Fail throws without moving the focus.
    m_pLastCtrl = m_pDlgWnd->FindWindow(nIDC);
    // Reset here, so that only PrepareEditCtrl marks the prepared control as one whose text Fail
    // selects.
    m_bEditLastControl = false;
    return m_pLastCtrl;
}

wxWindow* CDataExchange::PrepareEditCtrl(int nIDC)
{
    wxWindow* pCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return pCtrl;
}

void CDataExchange::Fail()
{
    // Focus and selection move only while saving, and only when the control was found; the
    // exception is thrown either way.
    if (m_bSaveAndValidate && m_pLastCtrl) {
        m_pLastCtrl->SetFocus();
        if (m_bEditLastControl)
            if (auto* pEdit = dynamic_cast<wxTextCtrl*>(m_pLastCtrl))
                pEdit->SelectAll();
    }
    // Fields exchanged before the refused one keep the values already taken from their controls.
    throw CUserException();
}

namespace {

constexpr const char* kParseInt = "Please enter an integer.";
constexpr const char* kParseUInt = "Please enter a positive integer.";
constexpr const char* kParseReal = "Please enter a number.";

std::string Utf8(const wxString& s)
{
    // Every std::string here holds UTF-8.
    return std::string(s.utf8_str());
}

// The text of an edit or combo box; empty for a missing control.
std::string WindowText(wxWindow* pCtrl)
{
    if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pCtrl))
        return Utf8(pEdit->GetValue());
    if (auto* pCombo = dynamic_cast<wxComboBox*>(pCtrl))
        return Utf8(pCombo->GetValue());
    // Other windows give their label. A null control gives empty text, which every number parser
    // refuses, so a missing numeric edit fails while saving.
    return pCtrl ? Utf8(pCtrl->GetLabel()) : std::string();
}

void SetWindowText(wxWindow* pCtrl, const std::string& text)
{
    const wxString value = wxString::FromUTF8(text);
    // ChangeValue sets the text without sending a text-changed event, so loading the controls does
    // not look like typing.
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
    // "+5" becomes "5". "+-5" and "++5" keep their plus, and a lone "+" is too short to lose it,
    // so from_chars refuses all three.
    if (v.size() > 1 && v.front() == '+' && v[1] != '-' && v[1] != '+')
        v.remove_prefix(1);
    return v;
}

template <typename T>
bool ParseWhole(const std::string& text, T& value)
{
    // The whole trimmed text must be read: "12abc" stops at 'a' and is refused, as is empty text.
    // For an unsigned member "-5" is refused, and "99999999999" into an int fails as out of range.
    const std::string_view v = Trimmed(text);
    if (v.empty())
        return false;
    // The text is parsed into a local, so a refused text leaves the member untouched.
    T parsed{};
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (ec != std::errc() || end != v.data() + v.size())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan"; they are refused here.
        if (!std::isfinite(parsed))
            return false;
    }
    value = parsed;
    return true;
}

[[noreturn]] void Refuse(CDataExchange* pDX, const std::string& text)
{
    // The message comes first, then Fail throws, so this never returns.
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
    // Negative zero becomes plain 0, so it never shows as "-0"; infinity and NaN pass through
    // unchanged.
    if (value == 0 || !std::isfinite(value))
        value = std::isfinite(value) ? T(0) : value;
    char buf[400];
    const T magnitude = std::fabs(value);
    // Inside [1e-5, 1e15) the fixed form is used, so 1e10 shows as 10000000000 rather than 1e+10.
    // Outside that range the shortest form is used: 0.000001 gives "1e-06".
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
    // This path is taken for infinities, NaN, values past the float range, and doubles such as 0.1
    // that no float equals exactly.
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
    // On refused text the member keeps its earlier value.
    if (!ParseWhole(WindowText(pCtrl), value))
        Refuse(pDX, kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, std::to_string(value));
        return;
    }
    if (!ParseWhole(WindowText(pCtrl), value))
        Refuse(pDX, kParseUInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, FormatEditNumber(value));
        return;
    }
    // The text is parsed as a double, and magnitudes past float's range are refused rather than
    // becoming infinity: "1e39" is refused, while "1e38" is taken.
    double parsed = 0.0;
    if (!ParseWhole(WindowText(pCtrl), parsed) ||
        std::fabs(parsed) > double(std::numeric_limits<float>::max()))
        Refuse(pDX, kParseReal);
    value = float(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetWindowText(pCtrl, FormatEditNumber(value));
        return;
    }
    if (!ParseWhole(WindowText(pCtrl), value))
        Refuse(pDX, kParseReal);
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value)
{
    // A string is never refused here; DDV_MaxChars does any length check.
    wxWindow* pCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(pCtrl);
    else
        SetWindowText(pCtrl, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // A missing control, or one that is not a check box, is skipped, and the member keeps its
    // value.
    auto* pCheck = dynamic_cast<wxCheckBox*>(pDX->PrepareCtrl(nIDC));
    if (!pCheck)
        return;
    // Any nonzero member loads as checked, and saving always stores 0 or 1.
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
    // Bounds are inclusive: with 1 and 10, the values 1 and 10 are taken and 0 and 11 are refused.
    // The DDX call before this one has already stored the value in the member.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Please enter an integer between " + std::to_string(minVal) + " and " +
                    std::to_string(maxVal) + ".");
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Please enter an integer between " + std::to_string(minVal) + " and " +
                    std::to_string(maxVal) + ".");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    // The bounds are formatted as floats, so 0.1f reads "0.1" in the message.
    Refuse(pDX, "Please enter a number between " + FormatEditNumber(minVal) + " and " +
                    FormatEditNumber(maxVal) + ".");
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    Refuse(pDX, "Please enter a number between " + FormatEditNumber(minVal) + " and " +
                    FormatEditNumber(maxVal) + ".");
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // While loading, the limit goes on the control prepared last, so this call must follow the
        // DDX call for the same edit.
        if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pDX->m_pLastCtrl))
            pEdit->SetMaxLength(nChars);
        return;
    }
    // Length is counted in wxString characters, not UTF-8 bytes: "é" counts as one, not two.
    if (int(wxString::FromUTF8(value).length()) > nChars)
        Refuse(pDX, "Please enter no more than " + std::to_string(nChars) + " characters.");
}

// --- the page ----------------------------------------------------------------

CPropertyPage::CPropertyPage(int nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CPropertyPage::~CPropertyPage()
{
    // A page still attached to a sheet is detached from it first.
    if (m_pSheet)
        m_pSheet->RemovePage(this);
}

bool CPropertyPage::Create(wxWindow* parent)
{
    // A second Create returns true without building the controls again.
    if (m_bCreated)
        return true;
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    // With no template or a failed panel, m_bCreated stays false, so a later Create tries again.
    if (!res || !wxPanel::Create(parent, wxID_ANY))
        return false;
    m_bCreated = true;
    // The template's size becomes the client size only after the check boxes below have been
    // widened.
    m_sizeTemplate = CreateTemplateControls(this, *res);
    // GTK cannot draw a check box narrower than its box and text; such a
    // one grows to the width it needs.
    for (wxWindow* pChild : GetChildren()) {
        if (!dynamic_cast<wxCheckBox*>(pChild))
            continue;
        const int need = pChild->GetBestSize().x;
        if (pChild->GetSize().x < need)
            pChild->SetSize(need, -1);
    }
    SetClientSize(m_sizeTemplate);
    return true;
}

std::string CPropertyPage::GetCaption() const
{
    const DialogRes* res = LoadDialogRes(m_nIDTemplate);
    // A template without a caption gives an empty tab text.
    return res && res->caption ? res->caption : std::string();
}

wxWindow* CPropertyPage::GetDlgItem(int nIDC) const
{
    return FindWindow(nIDC);
}

bool CPropertyPage::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        // DoDataExchange runs its fields in order until one throws.
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CPropertyPage::Activate()
{
    // The flag is set before OnInitDialog runs, so initialisation happens once per page, ahead of
    // the first OnSetActive.
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    return OnSetActive();
}

bool CPropertyPage::OnSetActive()
{
    // The first showing follows the initialisation, which loaded the
    // controls already; later ones load them again.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    // A refused field returns false here, which keeps the page shown.
    return UpdateData(true);
}
