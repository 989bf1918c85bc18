// An off-screen drawable of a fixed size: OSMesa renders into a 32-bit BGRA
// buffer whose rows run bottom-up, like a bottom-up DIB. The fourth byte of
// each pixel is OpenGL's alpha.
#pragma once

#include "platform/gl/GLWindow.h"

#include <cstdint>
#include <vector>

class COffscreenGLWindow : public CGLWindow {
public:
    COffscreenGLWindow(int nWidth, int nHeight);
    ~COffscreenGLWindow() override;

    RECT GetClientRc() const override;
    RECT GetWindowRc() const override;
    bool SetPixelFormat(const GLPixelFormat& pfd) override;
    std::unique_ptr<CGLRenderContext> CreateContext() override;

    // Where the window rectangle sits on the screen (0, 0 unless set).
    void SetScreenOrigin(int x, int y);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // W x H x 4 bytes, blue, green, red, alpha; the first row is the bottom.
    unsigned char* GetBits() { return m_bits.data(); }
    const unsigned char* GetBits() const { return m_bits.data(); }
    // The pixel at x, y counted from the bottom-left, as 0x00BBGGRR.
    COLORREF GetPixel(int x, int y) const;

    const GLPixelFormat& GetPixelFormat() const { return m_pfd; }

protected:
    void PresentFrame() override;

private:
    int m_nWidth;
    int m_nHeight;
    POINT m_ptScreen;
    bool m_bFormatSet = false;
    GLPixelFormat m_pfd;
    std::vector<unsigned char> m_bits;
};
