// Sections and fixed keys of the two profile files.
#pragma once

#include <string>

#include "scene/WellSettings.h"

// QUARLEX32.INI (and, after start-up, the settings file).
constexpr const char* kSectionTransfer = "Data Transfer Parameters";
constexpr const char* kSectionGeneral = "General";

// The settings file: one section per well (WellSection, scene/WellSettings.h).
constexpr const char* kSectionSurveyMru = "Survey MRU";
constexpr const char* kKeyLastMru = "Last MRU";
constexpr int kMruCount = 10;

// "m_spins[r][c]" for the camera table.
std::string CameraKey(int nRow, int nColumn);
// Default text of a camera entry ("5000.00" for the zoom of every row).
std::string CameraDefault(int nRow, int nColumn);
// Whether a camera entry may be taken from the settings file: a finite
// number within what navigation reaches (turns within a million degrees,
// zoom, height and offset within ten million scene units).
bool CameraAccepts(int nColumn, double dValue);
// "MRU1" .. "MRU10".
std::string MruKey(int nIndex);

// One entry of the recent-wells list: "name$UWI".
struct MruEntry {
    std::string strName;
    std::string strUWI;
};
// Splits a stored value at its last "$": a UWI never holds one, so a well
// name with "$" comes back whole. False for an empty value or one without
// "$" (such values are skipped).
bool ParseMruValue(const std::string& strValue, MruEntry& entry);
std::string FormatMruValue(const MruEntry& entry);
