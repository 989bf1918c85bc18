/*
 * Converts between a CMemoryDC's 24-bit bitmap and the bitmap file format. PackDib24 builds a
 * packed DIB, WriteDibFile puts the 14-byte file header in front of such a block, and LoadDibFile
 * parses a file back into a bottom-up CDibImage. Every field is read and written byte by byte in
 * little-endian order; the structs from DibTypes.h are used only for their sizes.
 */
#include "platform/metafile/DibFile.h"

#include "platform/gl/DibTypes.h"
#include "platform/metafile/MemoryDC.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// At this limit a row is at most 49152 bytes and the whole image at most 805,306,368 bytes, so the
// size arithmetic stays far from overflow.
constexpr int kMaxSide = 16384;

std::uint32_t Read32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Read16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

} // namespace

std::vector<std::uint8_t> PackDib24(const CMemoryDC& dc)
{
    const std::vector<std::uint8_t>& pixels = dc.GetBits();
    // The DC's bits are copied as they are; CMemoryDC already stores rows bottom-up and padded to
    // four bytes, which a positive height below declares.
    std::vector<std::uint8_t> out(sizeof(BITMAPINFOHEADER) + pixels.size(), 0);
    std::uint8_t* h = out.data();
    Put32(h + 0, sizeof(BITMAPINFOHEADER));
    Put32(h + 4, static_cast<std::uint32_t>(dc.GetWidth()));
    Put32(h + 8, static_cast<std::uint32_t>(dc.GetHeight()));
    Put16(h + 12, 1);
    Put16(h + 14, 24);
    Put32(h + 16, BI_RGB);
    Put32(h + 20, static_cast<std::uint32_t>(pixels.size()));
    if (!pixels.empty())
        std::memcpy(out.data() + sizeof(BITMAPINFOHEADER), pixels.data(), pixels.size());
    return out;
}

bool WriteDibFile(const std::string& strPath, const std::vector<std::uint8_t>& packedDib)
{
    // A packed DIB starts with its header size, and only the 40-byte BITMAPINFOHEADER form is
    // accepted.
    if (packedDib.size() < sizeof(BITMAPINFOHEADER) ||
        Read32(packedDib.data()) != sizeof(BITMAPINFOHEADER))
        return false;
    std::uint8_t header[sizeof(BITMAPFILEHEADER)] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<std::uint32_t>(sizeof(BITMAPFILEHEADER) + packedDib.size()));
    // bfOffBits is 14 + 40 = 54, because the pixels follow the info header directly with no colour
    // table.
    Put32(header + 10, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(reinterpret_cast<const char*>(header), sizeof(header));
    file.write(reinterpret_cast<const char*>(packedDib.data()),
               static_cast<std::streamsize>(packedDib.size()));
    file.close();
    // close flushes the stream, so checking fail afterwards also catches a write that fails only
    // at that flush.
    return !file.fail();
}

bool LoadDibFile(const std::string& strPath, CDibImage& image)
{
    image = CDibImage();
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return false;
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
    constexpr std::size_t kHeaders = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (data.size() < kHeaders || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint8_t* info = data.data() + sizeof(BITMAPFILEHEADER);
    const std::uint32_t offBits = Read32(data.data() + 10);
    const std::uint32_t infoSize = Read32(info);
    const auto width = static_cast<std::int32_t>(Read32(info + 4));
    const auto height = static_cast<std::int32_t>(Read32(info + 8));
    // infoSize may be larger than 40 for later header forms; only the first 40 bytes are read, and
    // the pixels are found through offBits, not infoSize.
    if (infoSize < sizeof(BITMAPINFOHEADER) || Read16(info + 12) != 1 ||
        Read16(info + 14) != 24 || Read32(info + 16) != BI_RGB)
        return false;
    if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide)
        return false;
    const int rows = height < 0 ? -height : height;
    // Rows are padded to four bytes: a width of 5 needs 15 bytes, which rounds up to 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
    const std::size_t size = stride * static_cast<std::size_t>(rows);
    // offBits is checked against data.size() before the subtraction, so data.size() - offBits
    // cannot wrap around.
    if (offBits < kHeaders || offBits > data.size() || data.size() - offBits < size)
        return false;
    image.nWidth = width;
    image.nHeight = rows;
    image.bits.resize(size);
    // For a top-down file with 3 rows, output row 0 is copied from source row 2, so the result is
    // bottom-up either way.
    for (int r = 0; r < rows; ++r) {
        // A negative height stores the top row first.
        const int src = height < 0 ? rows - 1 - r : r;
        std::memcpy(&image.bits[static_cast<std::size_t>(r) * stride],
                    &data[offBits + static_cast<std::size_t>(src) * stride], stride);
    }
    return true;
}
