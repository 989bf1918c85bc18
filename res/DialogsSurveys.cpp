// Dialog templates of the survey dialogs: Select Survey (130), Survey List
// (137) and Remove Survey (138).
#include "res/DialogsSurveys.h"

#include "res/Resource.h"
#include "res/ResourceTables.h"

namespace {

// Height of one edit field.
constexpr int kEditH = 12;

}  // namespace

// Builds each of the three templates once, as a function-local static on the first call, and
// returns a pointer to the one whose id matches; the pointers stay valid for the rest of the
// program. Positions are in dialog units and vector order is tab order. Select Survey keeps a
// 7-unit margin: the lists span x 7..392 (7 + 385), the DLS and NTS boxes span 7..197 and
// 202..392, and OK and Cancel end at y 411 (397 + 14) in the 418-high dialog. Each label sits 2
// units below its edit so that it centres on it: 251 + 8/2 = 249 + 12/2 = 255.
const DialogRes* LoadSelectSurveyDialogRes(int nID)
{
    // The combo boxes' heights include their drop-down lists; the corner
    // box's and the survey box's lists are sorted by the dialogs themselves
    // (without regard to case, as the users know it).
    static const DialogRes selectSurvey = {
        IDD_SELECT_SURVEY, "Select Survey to Plot", 0, 0, 399, 418, "MS Sans Serif", 8,
        {
            {IDC_STATIC, CtlKind::Static, "Most Recently Used", 7, 5, 120, 8, CS_NONE},
            {IDC_MRU_LIST, CtlKind::ListView, nullptr, 7, 15, 385, 38, CS_SINGLESEL},
            {IDC_STATIC, CtlKind::Static, "Well List", 7, 58, 120, 8, CS_NONE},
            {IDC_WELL_LIST, CtlKind::ListView, nullptr, 7, 68, 385, 97, CS_SINGLESEL | CS_OWNERDATA},

            {IDC_STATIC, CtlKind::Static, "Bore Hole Long/Lat (Surface Location)", 7, 171, 200, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Degree\xC2\xB0:", 40, 181, 55, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Minutes:", 100, 181, 55, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Seconds:", 160, 181, 55, 8, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Lat:", 7, 193, 30, 8, CS_NONE},
            {IDC_DEG_N, CtlKind::Edit, nullptr, 40, 191, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_MIN_N, CtlKind::Edit, nullptr, 100, 191, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_SEC_N, CtlKind::Edit, nullptr, 160, 191, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Long:", 7, 207, 30, 8, CS_NONE},
            {IDC_DEG_W, CtlKind::Edit, nullptr, 40, 205, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_MIN_W, CtlKind::Edit, nullptr, 100, 205, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_SEC_W, CtlKind::Edit, nullptr, 160, 205, 55, kEditH, CS_AUTOHSCROLL},
            {IDC_DMS, CtlKind::CheckBox, "DMS Format", 225, 198, 70, 10, CS_NONE},
            {IDC_QUARTER_SECTION, CtlKind::CheckBox, "Coordinates from quarter section", 300, 198, 90, 10, CS_HIDDEN},

            {IDC_STATIC, CtlKind::GroupBox, "DLS", 7, 222, 190, 166, CS_NONE},
            {IDC_DLS_ENABLE, CtlKind::CheckBox, "Enable", 15, 234, 60, 10, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Meters North of South Boundary:", 15, 251, 115, 8, CS_NONE},
            {IDC_NORTH, CtlKind::Edit, nullptr, 132, 249, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Meters East of West Boundary:", 15, 267, 115, 8, CS_NONE},
            {IDC_EAST, CtlKind::Edit, nullptr, 132, 265, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Road Allowance:", 15, 283, 115, 8, CS_NONE},
            {IDC_ROAD, CtlKind::Edit, nullptr, 132, 281, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Section:", 15, 299, 115, 8, CS_NONE},
            {IDC_SEC, CtlKind::Edit, nullptr, 132, 297, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Township:", 15, 315, 115, 8, CS_NONE},
            {IDC_TWN, CtlKind::Edit, nullptr, 132, 313, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Range:", 15, 331, 115, 8, CS_NONE},
            {IDC_RANGE, CtlKind::Edit, nullptr, 132, 329, 58, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Meridian:", 15, 347, 115, 8, CS_NONE},
            {IDC_MERIDIAN, CtlKind::Edit, nullptr, 132, 345, 58, kEditH, CS_AUTOHSCROLL},

            {IDC_STATIC, CtlKind::GroupBox, "NTS", 202, 222, 190, 166, CS_NONE},
            {IDC_NTS_ENABLE, CtlKind::CheckBox, "Enable", 210, 234, 60, 10, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Series:", 210, 251, 36, 8, CS_NONE},
            {IDC_SERIES, CtlKind::Edit, nullptr, 248, 249, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Area:", 210, 267, 36, 8, CS_NONE},
            {IDC_AREA, CtlKind::Edit, nullptr, 248, 265, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Sheet:", 210, 283, 36, 8, CS_NONE},
            {IDC_SHEET, CtlKind::Edit, nullptr, 248, 281, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Block:", 210, 299, 36, 8, CS_NONE},
            {IDC_BLOCK, CtlKind::Edit, nullptr, 248, 297, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Unit:", 210, 315, 36, 8, CS_NONE},
            {IDC_UNIT, CtlKind::Edit, nullptr, 248, 313, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "\xC2\xBCUnit:", 210, 331, 36, 8, CS_NONE},
            {IDC_QRT_UNIT, CtlKind::Edit, nullptr, 248, 329, 40, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "Corner:", 296, 251, 30, 8, CS_NONE},
            {IDC_CORNER, CtlKind::ComboBox, nullptr, 328, 249, 56, 60, CS_DROPDOWN},
            {IDC_STATIC, CtlKind::Static, "NS:", 296, 267, 30, 8, CS_NONE},
            {IDC_NS_CORNER, CtlKind::Edit, nullptr, 328, 265, 56, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "EW:", 296, 283, 30, 8, CS_NONE},
            {IDC_EW_CORNER, CtlKind::Edit, nullptr, 328, 281, 56, kEditH, CS_AUTOHSCROLL},
            {IDC_STATIC, CtlKind::Static, "* Surface Hole Location", 296, 299, 90, 8, CS_NONE},

            {IDCANCEL_RES, CtlKind::Button, "Cancel", 285, 397, 50, 14, CS_NONE},
            {IDOK_RES, CtlKind::DefButton, "OK", 342, 397, 50, 14, CS_NONE},
        }};
    // Survey List: OK and Cancel end at x 179 (129 + 50), 7 units inside the 186-wide dialog. The
    // combo box is 112 high in an 88-high dialog because its height includes the drop-down list,
    // and CS_DROPDOWN lets a name be typed as well as picked. Its id, 1065, is also
    // IDC_SURVEY_LISTBOX and IDC_RANGE, both of which belong to other dialogs.
    static const DialogRes surveyList = {
        IDD_SURVEY_LIST, "Survey List", 0, 0, 186, 88, "MS Sans Serif", 8,
        {
            {IDOK_RES, CtlKind::DefButton, "OK", 129, 7, 50, 14, CS_NONE},
            {IDCANCEL_RES, CtlKind::Button, "Cancel", 129, 24, 50, 14, CS_NONE},
            {IDC_STATIC, CtlKind::Static, "Choose Survey Set ", 7, 11, 64, 8, CS_NONE},
            {IDC_SURVEY_COMBO, CtlKind::ComboBox, nullptr, 7, 23, 98, 112, CS_DROPDOWN},
        }};
    // Remove Survey: CS_MULTIPLESEL lets several entries in the list box be chosen at once, and
    // CS_NOTIFY makes the list box tell the dialog of each click. OK and Cancel end at x 231 (181
    // + 50), 7 units inside the 238-wide dialog.
    static const DialogRes removeSurvey = {
        IDD_REMOVE_SURVEY, "Select Survey to Remove", 0, 0, 238, 70, "MS Sans Serif", 8,
        {
            {IDOK_RES, CtlKind::DefButton, "OK", 181, 7, 50, 14, CS_NONE},
            {IDCANCEL_RES, CtlKind::Button, "Cancel", 181, 24, 50, 14, CS_NONE},
            {IDC_SURVEY_LISTBOX, CtlKind::ListBox, nullptr, 7, 7, 153, 40,
             CS_MULTIPLESEL | CS_NOTIFY},
        }};
    switch (nID) {
    // 130, 137 and 138 differ from 100 and 104, which LoadDialogRes answers before calling here,
    // so these templates are the ones that come back for their ids.
    case IDD_SELECT_SURVEY:
        return &selectSurvey;
    case IDD_SURVEY_LIST:
        return &surveyList;
    case IDD_REMOVE_SURVEY:
        return &removeSurvey;
    default:
        // Any other id gives nullptr, which LoadDialogRes takes as not held here and passes on to
        // LoadPropertyPageDialogRes.
        return nullptr;
    }
}
