// What a screenshot asks of the platform and how its files are named.
#pragma once

#include <cstdint>
#include <string>

// Pixel-format flags (the Windows values).
constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001u;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004u;
constexpr std::uint32_t PFD_DRAW_TO_BITMAP = 0x00000008u;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020u;
constexpr std::uint32_t PFD_STEREO_DONTCARE = 0x80000000u;

// Bit-field compression, which a packed bitmap cannot carry.
constexpr std::uint32_t BI_BITFIELDS = 3u;

// The largest off-screen picture a screenshot renders (W x H).
constexpr long long kMaxScreenshotPixels = 20000000;

// The file-name suffix of a view type ("_TOPDOWN.BMP" for the plan view ...);
// empty for a type the view never sends.
std::string ScreenshotSuffix(int nViewType);

// The UWI as it names the well's folder and files inside "Tolvanes". A UWI
// comes from the database and must stay one name there: every "/" becomes
// "_". False for a UWI that would name the folder itself or its parent
// (empty, "." or "..").
bool ScreenshotNamePart(const std::string& strUWI, std::string* pName);
