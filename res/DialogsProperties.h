// Ids of the Properties sheet's pages and their controls: Display Settings
// (107) and Surface Coordinates (139). The two pages reuse some numbers for
// different fields.
#pragma once

// Surface Coordinates: the location fields.
#include "res/DialogsSurfaceLocation.h"

// Template ids that LoadPropertyPageDialogRes answers for. LoadDialogRes tries its own switch
// (100, 104) first and then LoadSelectSurveyDialogRes (130, 137, 138). A page id equal to any of
// those would bring back that other template instead of the page.
constexpr int IDD_DISPLAY_SETTINGS = 107;
constexpr int IDD_SURFACE_COORDS = 139;

// Display Settings.
constexpr int IDC_POINT_SIZE = 1005;
constexpr int IDC_POINT_COLOR = 1006;
constexpr int IDC_POINT_SWATCH = 1007;
constexpr int IDC_LINE_SIZE_MAJOR = 1011;
constexpr int IDC_LINE_SIZE_MINOR = 1012;
constexpr int IDC_SHOW_AZIMUTH = 1013;
constexpr int IDC_SHOW_WIREFRAME = 1014;
constexpr int IDC_SHOW_TOPS = 1015;
constexpr int IDC_SCALE_INCREMENT = 1017;
constexpr int IDC_SCALE_EW = 1026;
constexpr int IDC_SCALE_NS = 1027;
constexpr int IDC_BACK_COLOR = 1028;
constexpr int IDC_BACK_SWATCH = 1029;
constexpr int IDC_COLUMN_SIZE = 1030;
constexpr int IDC_TEXT_COLOR = 1032;
constexpr int IDC_TEXT_SWATCH = 1033;
constexpr int IDC_LITH_EW = 1034;
constexpr int IDC_LITH_NS = 1035;
constexpr int IDC_NORTH_WALL = 1036;
constexpr int IDC_SOUTH_WALL = 1037;
constexpr int IDC_EAST_WALL = 1038;
constexpr int IDC_WEST_WALL = 1039;
constexpr int IDC_LITH_OPACITY = 1040;
constexpr int IDC_SHOW_PROGNOSIS = 1041;
constexpr int IDC_SHOW_TEXT_MARKERS = 1042;
constexpr int IDC_POINT_DISPLAY = 1043;
constexpr int IDC_NORTH_LABEL = 1044;
constexpr int IDC_SOUTH_LABEL = 1045;
constexpr int IDC_EAST_LABEL = 1046;
constexpr int IDC_WEST_LABEL = 1047;
constexpr int IDC_NX = 1048;
constexpr int IDC_NY = 1049;
constexpr int IDC_SX = 1050;
constexpr int IDC_SY = 1051;
constexpr int IDC_EX = 1052;
constexpr int IDC_EY = 1053;
constexpr int IDC_WX = 1054;
constexpr int IDC_WY = 1055;
// IDC_COL_EAST through IDC_ROW_SOUTH (1056..1059) have the same numbers as IDC_ROAD, IDC_TWN,
// IDC_SEC and IDC_SERIES from the included location header, which sit on the Surface Coordinates
// page. An id only has to be unique within one page, but code that serves both pages cannot tell
// these apart by number, and one switch naming both would not compile because of duplicate case
// labels.
constexpr int IDC_COL_EAST = 1056;
constexpr int IDC_COL_WEST = 1057;
constexpr int IDC_ROW_NORTH = 1058;
constexpr int IDC_ROW_SOUTH = 1059;
// 1060..1062 likewise equal IDC_AREA, IDC_SHEET and IDC_CORNER of the location fields.
constexpr int IDC_HB_LAT_DEG = 1060;
constexpr int IDC_HB_LONG_DEG = 1061;
constexpr int IDC_HB_SWATCH = 1062;
// Same number, 1070, as IDC_DMS, the DMS Format check among the location fields.
constexpr int IDC_HB_DMS = 1070;
constexpr int IDC_SHOW_SCALE = 1074;
constexpr int IDC_GRID_NUMBERS = 1075;
constexpr int IDC_WALL_CORNERS = 1076;
constexpr int IDC_LOG_TOP_EW = 1077;
constexpr int IDC_LOG_TOP_NS = 1078;
constexpr int IDC_HB_LAT_MIN = 1081;
constexpr int IDC_HB_LAT_SEC = 1082;
constexpr int IDC_HB_LONG_MIN = 1083;
constexpr int IDC_HB_LONG_SEC = 1084;
constexpr int IDC_SHOW_HB = 1085;
constexpr int IDC_HB_LINE_SIZE = 1086;
constexpr int IDC_HB_COLOR = 1087;
constexpr int IDC_HB_FORMAT = 1090;
constexpr int IDC_HB_LAT_LABEL = 1091;
constexpr int IDC_HB_LONG_LABEL = 1092;
constexpr int IDC_HB_DEG_LABEL = 1093;
constexpr int IDC_HB_MIN_LABEL = 1094;
constexpr int IDC_HB_SEC_LABEL = 1095;
constexpr int IDC_HB_NORTH = 1096;
constexpr int IDC_HB_EAST = 1097;
constexpr int IDC_HB_NORTH_LABEL = 1098;
constexpr int IDC_HB_EAST_LABEL = 1099;
constexpr int IDC_HB_METRES_LABEL = 1100;
constexpr int IDC_VSCALE = 1101;
constexpr int IDC_ZONE_OPACITY = 1102;
// The Display Settings ids stop at 1103, so the Surface Coordinates mark takes 1104. That number
// is clear of every id above and of the location header's 1001..1073.
constexpr int IDC_SHOW_ZONES = 1103;

// Surface Coordinates: the mark of a location shown as the view holds it,
// the database not read (hidden otherwise).
constexpr int IDC_COORDS_NOT_SAVED = 1104;
