/*
 * Exchanges a well's surface location between a form's controls and a CSurfaceLocation, with each
 * field's check right after its own exchange. The letter checks for area, block and quarter unit
 * run last, and only when saving with m_bNTS set. FillCornerList fills the corner combo box. The
 * two enable functions take the location's current flags and enable or disable the NTS group, the
 * DLS group, and the minute and second fields.
 */
#include "app/SurfaceLocationForm.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <wx/combobox.h>
#include <wx/window.h>

#include "data/SurfaceLocation.h"
#include "platform/dialog/DataExchange.h"
#include "platform/msgbox/MessageBox.h"
#include "res/DialogsSurfaceLocation.h"

namespace {

// A letter field passes when it is empty or its lower-cased text occurs in
// the letters allowed: exactly one letter of the range, in either case.
void CheckLetter(CDataExchange* pDX, int nIDC, const std::string& text, const char* allowed,
                 const char* message, const char* caption)
{
    // Lower-casing lets "F" and "f" both match the area letters, while "Q" is not among them and
    // fails.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // A substring test, so an empty field passes, because find of an empty string returns 0.
    if (std::string(allowed).find(lower) != std::string::npos)
        return;
    MessageBoxA(nullptr, message, caption, MB_ICONERROR);
    // Points the exchange at the offending edit before failing, so the failure concerns that
    // field.
    pDX->PrepareEditCtrl(nIDC);
    pDX->Fail();
}

void EnableItems(wxWindow* pForm, std::initializer_list<int> ids, bool bEnable)
{
    // IDs with no window on the form are skipped, so a form lacking some of these controls still
    // works.
    for (int id : ids)
        if (wxWindow* w = pForm->FindWindow(id))
            w->Enable(bEnable);
}

}  // namespace

void ExchangeSurfaceLocation(CDataExchange* pDX, CSurfaceLocation& loc)
{
    // The road allowance, the corner offsets and the latitude and longitude
    // are checked in single precision, as the scene takes them.
    DDX_Text(pDX, IDC_EAST, loc.m_dblEast);
    DDV_MinMaxDouble(pDX, loc.m_dblEast, 0., 1609.344);
    DDX_Text(pDX, IDC_NORTH, loc.m_dblNorth);
    DDV_MinMaxDouble(pDX, loc.m_dblNorth, 0., 1609.344);
    DDX_Text(pDX, IDC_BLOCK, loc.m_strBlock);
    DDV_MaxChars(pDX, loc.m_strBlock, 1);
    DDX_Text(pDX, IDC_UNIT, loc.m_nUnit);
    DDV_MinMaxInt(pDX, loc.m_nUnit, 1, 100);
    DDX_Text(pDX, IDC_QRT_UNIT, loc.m_strQrtUnit);
    DDV_MaxChars(pDX, loc.m_strQrtUnit, 1);
    DDX_Check(pDX, IDC_DLS_ENABLE, loc.m_bDLS);
    DDX_Check(pDX, IDC_NTS_ENABLE, loc.m_bNTS);
    DDX_Text(pDX, IDC_ROAD, loc.m_dblRoad);
    DDV_MinMaxFloat(pDX, loc.m_dblRoad, 0.f, 100.f);
    DDX_Text(pDX, IDC_TWN, loc.m_nTwn);
    DDV_MinMaxInt(pDX, loc.m_nTwn, 1, 126);
    DDX_Text(pDX, IDC_SEC, loc.m_nSec);
    DDV_MinMaxInt(pDX, loc.m_nSec, 1, 36);
    DDX_Text(pDX, IDC_SERIES, loc.m_nSeries);
    DDV_MinMaxInt(pDX, loc.m_nSeries, 92, 104);
    DDX_Text(pDX, IDC_AREA, loc.m_strArea);
    DDV_MaxChars(pDX, loc.m_strArea, 1);
    DDX_Text(pDX, IDC_SHEET, loc.m_nSheet);
    DDV_MinMaxInt(pDX, loc.m_nSheet, 1, 16);
    DDX_CBString(pDX, IDC_CORNER, loc.m_strCorner);
    // The corner offsets get no range, only DDV_SingleNumber's check.
    DDX_Text(pDX, IDC_NS_CORNER, loc.m_dblNSCorner);
    DDV_SingleNumber(pDX, loc.m_dblNSCorner);
    DDX_Text(pDX, IDC_EW_CORNER, loc.m_dblEWCorner);
    DDV_SingleNumber(pDX, loc.m_dblEWCorner);
    DDX_Text(pDX, IDC_RANGE, loc.m_nRange);
    DDV_MinMaxInt(pDX, loc.m_nRange, 1, 30);
    DDX_Text(pDX, IDC_MERIDIAN, loc.m_nMeridian);
    DDV_MinMaxInt(pDX, loc.m_nMeridian, 0, 8);
    DDX_Text(pDX, IDC_DEG_N, loc.m_dblDegN);
    DDV_MinMaxFloat(pDX, loc.m_dblDegN, 0.f, 360.f);
    DDX_Text(pDX, IDC_MIN_N, loc.m_dblMinN);
    DDV_MinMaxFloat(pDX, loc.m_dblMinN, 0.f, 60.f);
    DDX_Text(pDX, IDC_SEC_N, loc.m_dblSecN);
    DDV_MinMaxFloat(pDX, loc.m_dblSecN, 0.f, 60.f);
    DDX_Check(pDX, IDC_DMS, loc.m_bDMS);
    DDX_Text(pDX, IDC_DEG_W, loc.m_dblDegW);
    DDV_MinMaxFloat(pDX, loc.m_dblDegW, 0.f, 360.f);
    DDX_Text(pDX, IDC_MIN_W, loc.m_dblMinW);
    DDV_MinMaxFloat(pDX, loc.m_dblMinW, 0.f, 60.f);
    DDX_Text(pDX, IDC_SEC_W, loc.m_dblSecW);
    DDV_MinMaxFloat(pDX, loc.m_dblSecW, 0.f, 60.f);

    // Letters are checked only when taking values from the form and only with m_bNTS set; with NTS
    // off, the location keeps whatever letters it holds.
    if (!pDX->m_bSaveAndValidate || !loc.m_bNTS)
        return;
    CheckLetter(pDX, IDC_AREA, loc.m_strArea, "abcdefghijklmnop",
                "Area Letter must be between A and P", "Area Error");
    CheckLetter(pDX, IDC_BLOCK, loc.m_strBlock, "abcdefghijkl",
                "Block Letter must be between A and L", "Block Error");
    CheckLetter(pDX, IDC_QRT_UNIT, loc.m_strQrtUnit, "abcd",
                "\xC2\xBC Unit Letter must be between A and D", "\xC2\xBC Unit Error");
}

void FillCornerList(wxWindow* pForm)
{
    // If IDC_CORNER is missing or is not a combo box, the cast yields null and nothing is added.
    if (auto* pCorner = dynamic_cast<wxComboBox*>(pForm->FindWindow(IDC_CORNER))) {
        // Sorted as the users' platform sorts: without regard to case.
        for (const char* corner : {"NE", "NW", "SE", "SW"})
            pCorner->Append(corner);
    }
}

void EnableSystemControls(wxWindow* pForm, const CSurfaceLocation& loc)
{
    // The groups follow their own flags: with both systems checked both groups are enabled, and
    // with neither all these fields are disabled. The enable check boxes and the degree fields are
    // not touched here.
    EnableItems(pForm,
                {IDC_BLOCK, IDC_UNIT, IDC_QRT_UNIT, IDC_SERIES, IDC_AREA, IDC_SHEET, IDC_CORNER,
                 IDC_NS_CORNER, IDC_EW_CORNER},
                loc.m_bNTS != 0);
    EnableItems(pForm, {IDC_NORTH, IDC_EAST, IDC_ROAD, IDC_TWN, IDC_SEC, IDC_RANGE, IDC_MERIDIAN},
                loc.m_bDLS != 0);
}

void EnableDmsControls(wxWindow* pForm, const CSurfaceLocation& loc)
{
    // IDC_DEG_N and IDC_DEG_W are not in this list, so m_bDMS does not change them.
    EnableItems(pForm, {IDC_MIN_N, IDC_SEC_N, IDC_MIN_W, IDC_SEC_W}, loc.m_bDMS != 0);
}
