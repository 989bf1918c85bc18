/*
 * Tests the 24-bit bitmap files written from a CMemoryDC: PackDib24 gives the info header and
 * pixel rows, WriteDibFile puts the 14-byte file header in front, and LoadDibFile reads a file
 * back into a CDibImage. The first test checks every header field of a 64 x 16 image and the
 * bottom-up row order. The second corrupts a good file one field at a time and expects each load
 * to fail with no pixels left behind. The helpers read and write whole files as bytes.
 */
#include "platform/metafile/DibFile.h"
#include "platform/metafile/MemoryDC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const std::string& name)
{
    // The process id in the name keeps test runs that happen at the same time from sharing a file.
    return testing::TempDir() + "dib_" + std::to_string(getpid()) + "_" + name;
}

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Reads four bytes little-endian; the top byte is widened to 32 bits first so the shift by 24
    // cannot overflow a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

} // namespace

// A 64 x 16 symbol bitmap: 3126 bytes laid out as a bottom-up 24-bit file,
// and read back pixel for pixel.
TEST(DibFile, SymbolBitmapWrittenAndReadBack)
{
    CMemoryDC dc(64, 16);
    dc.SetPixel(0, 0, RGB(10, 20, 30));     // top-left
    dc.SetPixel(63, 15, RGB(40, 50, 60));   // bottom-right
    const auto dib = PackDib24(dc);
    // 3112 = 40-byte info header + 16 rows of 64 x 3 = 192 bytes, a row length already a multiple
    // of 4 so no padding: 40 + 3072.
    ASSERT_EQ(dib.size(), 3112u);

    const std::string path = TempPath("symbol.bmp");
    ASSERT_TRUE(WriteDibFile(path, dib));
    const auto file = ReadAll(path);
    // 3126 = 14-byte file header + 3112, and the pixels start at 14 + 40 = 54, the offset checked
    // at byte 10.
    ASSERT_EQ(file.size(), 3126u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), 3126u);
    EXPECT_EQ(U32(file, 6), 0u);
    EXPECT_EQ(U32(file, 10), 54u);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 64u);
    EXPECT_EQ(U32(file, 22), 16u);
    // One plane, 24 bits per pixel, no compression, and an image size of 3072 pixel bytes.
    EXPECT_EQ(file[26] | (file[27] << 8), 1);
    EXPECT_EQ(file[28] | (file[29] << 8), 24);
    EXPECT_EQ(U32(file, 30), 0u);
    EXPECT_EQ(U32(file, 34), 3072u);
    for (std::size_t i = 38; i < 54; ++i)
        EXPECT_EQ(file[i], 0) << i;
    // The bottom row comes first: bottom-right is its last pixel, blue first.
    EXPECT_EQ(file[54 + 63 * 3 + 0], 60);
    EXPECT_EQ(file[54 + 63 * 3 + 2], 40);
    // 54 + 15 * 192 is the start of the last stored row, the top row, whose first pixel is
    // top-left with blue 30.
    EXPECT_EQ(file[54 + 15 * 192 + 0], 30);

    CDibImage image;
    ASSERT_TRUE(LoadDibFile(path, image));
    EXPECT_EQ(image.nWidth, 64);
    EXPECT_EQ(image.nHeight, 16);
    // The loaded bits equal the DC's own bits, so both keep the same bottom-up BGR layout.
    EXPECT_EQ(image.bits, dc.GetBits());

    // A file of the same name is replaced.
    CMemoryDC other(64, 16);
    ASSERT_TRUE(WriteDibFile(path, PackDib24(other)));
    ASSERT_TRUE(LoadDibFile(path, image));
    EXPECT_EQ(image.bits, other.GetBits());
    std::remove(path.c_str());
}

TEST(DibFile, RefusesWhatItCannotRead)
{
    CMemoryDC dc(4, 2);
    dc.SetPixel(0, 0, RGB(1, 2, 3));
    const std::string path = TempPath("bad.bmp");
    ASSERT_TRUE(WriteDibFile(path, PackDib24(dc)));
    const auto good = ReadAll(path);

    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> patch;
        std::size_t truncate;
    };
    // Each case either overwrites bytes of the good file at offset at, or cuts truncate bytes off
    // its end. For the 4 x 2 image the file is 14 + 40 + 2 * 12 = 78 bytes, so "truncated header"
    // keeps only 20.
    const std::vector<Case> cases = {
        {"not BM", 0, {'X'}, 0},
        {"32 bits per pixel", 28, {32, 0}, 0},
        {"compressed", 30, {1, 0, 0, 0}, 0},
        {"zero width", 18, {0, 0, 0, 0}, 0},
        {"huge width", 18, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
        {"pixels beyond the file", 10, {0xF0, 0xFF, 0xFF, 0x0F}, 0},
        {"truncated pixels", 0, {}, 10},
        {"truncated header", 0, {}, good.size() - 20},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        for (std::size_t i = 0; i < c.patch.size(); ++i)
            bytes[c.at + i] = c.patch[i];
        // Resizing by zero leaves the patched-only cases at full length.
        bytes.resize(bytes.size() - c.truncate);
        WriteAll(path, bytes);
        CDibImage image;
        EXPECT_FALSE(LoadDibFile(path, image)) << c.what;
        EXPECT_TRUE(image.bits.empty()) << c.what;
    }

    // Rows stored top-down (negative height) come back bottom-up.
    auto topDown = good;
    // Bytes 22..25 become FE FF FF FF, the little-endian two's complement of -2, which marks rows
    // stored top-down.
    topDown[22] = 0xFE;
    topDown[23] = topDown[24] = topDown[25] = 0xFF;   // -2
    WriteAll(path, topDown);
    CDibImage image;
    ASSERT_TRUE(LoadDibFile(path, image));
    EXPECT_EQ(image.nHeight, 2);
    // Read top-down, the second stored row holds pixel (0,0); after flipping to bottom-up it comes
    // first in bits, and its blue byte is 3 from RGB(1,2,3).
    EXPECT_EQ(image.bits[0], 3);   // the top-left pixel now in the first row

    EXPECT_FALSE(LoadDibFile(path + ".missing", image));
    // Three bytes are too few for a bitmap, and the write refuses them.
    EXPECT_FALSE(WriteDibFile(path, {1, 2, 3}));
    EXPECT_FALSE(WriteDibFile(testing::TempDir() + "no/such/folder/x.bmp", PackDib24(dc)));
    std::remove(path.c_str());
}
