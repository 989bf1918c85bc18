// Small value types the program shares between its layers, in the shape the
// rest of the code expects of them (colours as 0x00BBGGRR, rectangles with
// exclusive right and bottom edges).
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

// A colour as OpenGL takes it: red, green and blue from 0 to 1, each byte
// divided by 255.
template <typename T>
void ColourComponents(COLORREF c, T (&rgb)[3])
{
    rgb[0] = T(GetRValue(c) / 255.0);
    rgb[1] = T(GetGValue(c) / 255.0);
    rgb[2] = T(GetBValue(c) / 255.0);
}

// Components back as a colour, each times 255 and cut toward zero: a
// colour made by ColourComponents comes back whole.
template <typename T>
COLORREF ColourOfComponents(const T (&rgb)[3])
{
    return RGB(unsigned(int(rgb[0] * T(255))), unsigned(int(rgb[1] * T(255))),
               unsigned(int(rgb[2] * T(255))));
}

struct POINT {
    int x = 0;
    int y = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
