// Screenshots: the current view rendered once more off-screen, captioned and
// saved as a bitmap file.
#include "scene/ExtOpenGl.h"

void CExtOpenGl::SaveScreen(CGLWindow*)
{
    // Renders, captions and writes the off-screen picture.
}

bool CExtOpenGl::CreateOffscreenContext(CGLWindow*)
{
    // Makes the off-screen bitmap and its context current.
    return false;
}

bool CExtOpenGl::SetBitmapPixelFormat(CGLWindow*, std::uint32_t)
{
    // The bitmap's pixel format.
    return false;
}

void CExtOpenGl::SetupScreenshotLighting()
{
    // Light and material of the off-screen context.
}

void CExtOpenGl::DrawCaptions(CGLWindow*)
{
    // Captions of the multi view.
}

void CExtOpenGl::DrawSingleCaptions(CGLWindow*)
{
    // Captions of a single view.
}

void CExtOpenGl::WriteScreenshot(CGLWindow*, bool)
{
    // Writes the bitmap file and restores the window context.
}

std::vector<unsigned char> CExtOpenGl::BitmapToDib(COffscreenGLWindow*, std::uint32_t)
{
    // Packs a bitmap into a device-independent bitmap.
    return {};
}
