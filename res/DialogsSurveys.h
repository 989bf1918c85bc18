// Ids of the survey dialogs and their controls: Select Survey (130),
// Survey List (137) and Remove Survey (138).
#pragma once

constexpr int IDD_SELECT_SURVEY = 130;
constexpr int IDD_SURVEY_LIST = 137;
constexpr int IDD_REMOVE_SURVEY = 138;

// Select Survey: location fields.
constexpr int IDC_NORTH = 1001;
constexpr int IDC_EAST = 1002;
constexpr int IDC_QUARTER_SECTION = 1003;
constexpr int IDC_BLOCK = 1021;
constexpr int IDC_UNIT = 1022;
constexpr int IDC_QRT_UNIT = 1023;
constexpr int IDC_DLS_ENABLE = 1024;
constexpr int IDC_NTS_ENABLE = 1025;
constexpr int IDC_ROAD = 1056;
constexpr int IDC_TWN = 1057;
constexpr int IDC_SEC = 1058;
constexpr int IDC_SERIES = 1059;
constexpr int IDC_AREA = 1060;
constexpr int IDC_SHEET = 1061;
constexpr int IDC_CORNER = 1062;
constexpr int IDC_NS_CORNER = 1063;
constexpr int IDC_EW_CORNER = 1064;
constexpr int IDC_RANGE = 1065;
constexpr int IDC_MERIDIAN = 1066;
constexpr int IDC_DEG_N = 1067;
constexpr int IDC_MIN_N = 1068;
constexpr int IDC_SEC_N = 1069;
constexpr int IDC_DMS = 1070;
constexpr int IDC_DEG_W = 1071;
constexpr int IDC_MIN_W = 1072;
constexpr int IDC_SEC_W = 1073;
// Select Survey: the recent list and the well list.
constexpr int IDC_MRU_LIST = 1080;
constexpr int IDC_WELL_LIST = 1081;

// Survey List: the combo box; Remove Survey: the list box.
constexpr int IDC_SURVEY_COMBO = 1065;
constexpr int IDC_SURVEY_LISTBOX = 1065;
