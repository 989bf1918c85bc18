// Ids of the surface-location fields: the same controls in the Select
// Survey dialog (130) and on the Surface Coordinates page (139).
#pragma once

constexpr int IDC_NORTH = 1001;
constexpr int IDC_EAST = 1002;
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
