// Ids of the survey dialogs and their controls: Select Survey (130),
// Survey List (137) and Remove Survey (138).
#pragma once

#include "res/DialogsSurfaceLocation.h"

constexpr int IDD_SELECT_SURVEY = 130;
constexpr int IDD_SURVEY_LIST = 137;
constexpr int IDD_REMOVE_SURVEY = 138;

// Select Survey: the location fields (DialogsSurfaceLocation.h) and the
// hidden quarter-section check.
constexpr int IDC_QUARTER_SECTION = 1003;
// Select Survey: the recent list and the well list.
constexpr int IDC_MRU_LIST = 1080;
constexpr int IDC_WELL_LIST = 1081;

// Survey List: the combo box; Remove Survey: the list box.
constexpr int IDC_SURVEY_COMBO = 1065;
constexpr int IDC_SURVEY_LISTBOX = 1065;
