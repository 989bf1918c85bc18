// Conversion between the program's UTF-8 texts and the ANSI code page
// (Windows-1252) that archives hold. Characters the code page lacks become
// "?"; bytes that are not UTF-8 pass through unchanged.
#pragma once

#include <string>

std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);
// One UTF-16 code unit sequence (little-endian pairs already joined).
std::string Utf16ToAnsi(const std::u16string& wide);
