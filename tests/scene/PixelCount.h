// Pixel counting over an off-screen frame, shared by the scene test fixtures.
#pragma once

#include "platform/WinTypes.h"
#include "platform/gl/OffscreenWindow.h"

#include <vector>

namespace scenetest {

// Pixels of one colour in the whole buffer.
inline int CountPixels(const COffscreenGLWindow& wnd, COLORREF c)
{
    int n = 0;
    for (int y = 0; y < wnd.GetHeight(); ++y)
        for (int x = 0; x < wnd.GetWidth(); ++x)
            if (wnd.GetPixel(x, y) == c)
                ++n;
    return n;
}

// Every pixel of the buffer, row by row: two frames compared pixel by pixel.
inline std::vector<COLORREF> AllPixels(const COffscreenGLWindow& wnd)
{
    std::vector<COLORREF> out;
    out.reserve(static_cast<std::size_t>(wnd.GetWidth()) * wnd.GetHeight());
    for (int y = 0; y < wnd.GetHeight(); ++y)
        for (int x = 0; x < wnd.GetWidth(); ++x)
            out.push_back(wnd.GetPixel(x, y));
    return out;
}

}  // namespace scenetest
