// A memory device context over a 24-bit bitmap, with the window/viewport
// mapping of GDI, that plays Windows metafiles into its pixels. It stands in
// for a DIB section selected into a memory DC and CDC::PlayMetaFile.
//
// Playing understands the records the rock symbols are made of (window
// origin and extent, pens, brushes, object selection and deletion, lines,
// polylines, polygons, rectangles, ellipses); every other record is skipped.
// A truncated or malformed metafile stops the playback where it goes wrong;
// nothing is ever read outside the metafile's bytes.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Map modes and device capabilities that the rock symbols use.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// A standard Windows metafile held in memory: the 18-byte header and the
// records, without a placeable header in front.
class CMetaFile {
public:
    explicit CMetaFile(std::vector<std::uint8_t> bits) : m_bits(std::move(bits)) {}
    const std::vector<std::uint8_t>& GetBits() const { return m_bits; }

private:
    std::vector<std::uint8_t> m_bits;
};

// A metafile from its bytes; null when they are too short to hold the
// metafile header or the header is not one.
std::unique_ptr<CMetaFile> SetMetaFileBitsEx(std::size_t nSize, const std::uint8_t* pData);

class CMemoryDC {
public:
    // A bitmap of nWidth x nHeight pixels, all 0 (black).
    CMemoryDC(int nWidth, int nHeight);

    // 96 pixels per inch, as a screen-compatible DC reports; the bitmap's
    // size for HORZRES and VERTRES.
    int GetDeviceCaps(int nIndex) const;

    // Returns the previous mode. In MM_TEXT one logical unit is one pixel
    // and the extents are ignored.
    int SetMapMode(int nMode);
    int GetMapMode() const { return m_nMapMode; }
    // An extent of 0 in either direction is refused (false), as GDI does.
    bool SetWindowExt(int cx, int cy);
    bool SetViewportExt(int cx, int cy);
    void SetWindowOrg(int x, int y);
    void SetViewportOrg(int x, int y);
    // Logical to device coordinates, rounded to the nearest pixel.
    void LPtoDP(POINT* pPoints, int nCount) const;

    // Plays the metafile's records into the bitmap; false when the records
    // end early (a truncated or malformed file), true at its EOF record or
    // at its end.
    bool PlayMetaFile(const CMetaFile& metafile);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Bytes per row: three per pixel, rounded up to a multiple of four.
    int GetStride() const { return m_nStride; }
    // The pixels as a bottom-up DIB holds them: rows from the bottom, each
    // pixel blue, green, red.
    const std::vector<std::uint8_t>& GetBits() const { return m_bits; }
    // The pixel at device x, y (y counted from the top), as 0x00BBGGRR;
    // 0 outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    // A pen or brush as the DC holds it while playing.
    struct Pen {
        int nStyle = 0;   // 0 solid ... 5 null
        int nWidth = 0;   // logical units; 0 is one pixel
        COLORREF colour = 0;
    };
    struct Brush {
        int nStyle = 0;   // 0 solid, 1 null, 2 hatched
        COLORREF colour = RGB(255, 255, 255);
    };

private:
    struct DPoint {
        double x, y;
    };
    DPoint ToDevice(int x, int y) const;
    int PenWidthPixels() const;
    void StrokeLine(DPoint a, DPoint b);
    void StrokePath(const std::vector<DPoint>& points, bool bClosed);
    void FillPolygon(const std::vector<DPoint>& points, COLORREF colour);
    void FillRect(DPoint a, DPoint b, COLORREF colour);
    void FillEllipse(DPoint a, DPoint b, COLORREF colour);
    void StrokeEllipse(DPoint a, DPoint b);
    void Stamp(int x, int y, int nWidth, COLORREF colour);

    int m_nWidth;
    int m_nHeight;
    int m_nStride;
    std::vector<std::uint8_t> m_bits;

    int m_nMapMode = MM_TEXT;
    POINT m_windowOrg{0, 0};
    POINT m_windowExt{1, 1};
    POINT m_viewportOrg{0, 0};
    POINT m_viewportExt{1, 1};

    Pen m_pen{0, 0, RGB(0, 0, 0)};
    Brush m_brush{0, RGB(255, 255, 255)};
    POINT m_ptCurrent{0, 0};
};
