// 24-bit device-independent bitmaps in memory and in bitmap files: packing a
// memory DC's bitmap, writing it as a bitmap file, and reading such a file
// back (what LoadImage does with LR_LOADFROMFILE | LR_CREATEDIBSECTION for
// the files this program writes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMemoryDC;

// The DC's bitmap as one block: a 40-byte BITMAPINFOHEADER (24 bits,
// uncompressed, rows bottom-up, no colour table) followed by the pixels.
std::vector<std::uint8_t> PackDib24(const CMemoryDC& dc);

// Writes the 14-byte file header (pixels right after the header) and the
// packed DIB; an existing file is replaced. false when the block is not a
// packed DIB or the file cannot be created or written.
bool WriteDibFile(const std::string& strPath, const std::vector<std::uint8_t>& packedDib);

// A bitmap read back from a file: rows bottom-up, each pixel blue, green,
// red, each row padded to a multiple of four bytes.
struct CDibImage {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint8_t> bits;
};

// Reads an uncompressed 24-bit bitmap file (rows bottom-up or top-down; the
// result is always bottom-up). false, with the image empty, for any other
// kind of file, a size beyond 16384 pixels a side, or a file that ends
// before its pixels do.
bool LoadDibFile(const std::string& strPath, CDibImage& image);
