// Conversion between the program's UTF-8 texts and the ANSI code page
// (Windows-1252) that archives hold and that old Windows clients wrote into
// well databases. Characters the code page lacks become "?"; bytes that are
// not UTF-8 pass through unchanged.
#pragma once

#include <string>

std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);
// One UTF-16 code unit sequence (little-endian pairs already joined).
std::string Utf16ToAnsi(const std::u16string& wide);

// Text from outside (a database, a driver's message): kept when it is
// valid UTF-8, otherwise read as Windows-1252.
std::string Utf8OrAnsiToUtf8(const std::string& text);
