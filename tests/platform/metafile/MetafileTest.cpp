#include "platform/metafile/MemoryDC.h"
#include "tests/platform/metafile/MetafileBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

using namespace mftest;

namespace {

// A symbol's bytes without the 22-byte placeable header in front.
std::vector<std::uint8_t> ReadSymbol(const std::string& name)
{
    std::ifstream file(std::string(TOLVANE_SYMBOL_DIR) + "/" + name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    if (bytes.size() < 22)
        return {};
    return std::vector<std::uint8_t>(bytes.begin() + 22, bytes.end());
}

// A 64 x 16 symbol bitmap mapped from the symbols' 640 x 160 units.
CMemoryDC SymbolDC()
{
    CMemoryDC dc(64, 16);
    dc.SetMapMode(MM_TEXT);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(640, 160);
    dc.SetViewportExt(64, 16);
    return dc;
}

std::map<COLORREF, int> Histogram(const CMemoryDC& dc)
{
    std::map<COLORREF, int> h;
    for (int y = 0; y < dc.GetHeight(); ++y)
        for (int x = 0; x < dc.GetWidth(); ++x)
            ++h[dc.GetPixel(x, y)];
    return h;
}

struct SymbolCase {
    const char* file;
    COLORREF background;
    COLORREF pen;
};

class DemoSymbol : public ::testing::TestWithParam<SymbolCase> {};

} // namespace

// Every demo symbol plays to its end and shows only its rock colour and its
// pattern colour, the rock colour dominating and the pattern clearly there.
TEST_P(DemoSymbol, PlaysIntoRockAndPatternColours)
{
    const SymbolCase c = GetParam();
    const std::vector<std::uint8_t> bytes = ReadSymbol(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
    ASSERT_TRUE(mf);
    CMemoryDC dc = SymbolDC();
    EXPECT_TRUE(dc.PlayMetaFile(*mf));

    const auto h = Histogram(dc);
    const int total = 64 * 16;
    int other = total;
    const int bg = h.count(c.background) ? h.at(c.background) : 0;
    const int pen = h.count(c.pen) ? h.at(c.pen) : 0;
    other -= bg + pen;
    EXPECT_EQ(other, 0) << c.file << ": pixels of neither colour";
    EXPECT_GT(bg, total / 2) << c.file;
    EXPECT_GT(pen, total / 20) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoSymbol,
    ::testing::Values(SymbolCase{"sandstone.wmf", RGB(255, 236, 139), RGB(0, 0, 0)},
                      SymbolCase{"shale.wmf", RGB(176, 196, 170), RGB(0, 0, 0)},
                      SymbolCase{"siltstone.wmf", RGB(222, 206, 150), RGB(0, 0, 0)},
                      SymbolCase{"limestone.wmf", RGB(168, 210, 240), RGB(0, 0, 0)},
                      SymbolCase{"dolomite.wmf", RGB(214, 180, 232), RGB(0, 0, 0)},
                      SymbolCase{"conglomerate.wmf", RGB(250, 196, 120), RGB(0, 0, 0)},
                      SymbolCase{"coal.wmf", RGB(20, 20, 20), RGB(110, 110, 110)},
                      SymbolCase{"anhydrite.wmf", RGB(246, 200, 222), RGB(0, 0, 0)}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// The patterns land where their logical coordinates put them: ten logical
// units to a pixel.
TEST(MetafilePlayer, PatternsAtTheirPixels)
{
    {
        const auto bytes = ReadSymbol("shale.wmf");
        auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
        ASSERT_TRUE(mf);
        CMemoryDC dc = SymbolDC();
        dc.PlayMetaFile(*mf);
        // A dash from x 20 to 120 at y 20; the rows between stay rock colour.
        EXPECT_EQ(dc.GetPixel(5, 2), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(5, 4), RGB(176, 196, 170));
    }
    {
        const auto bytes = ReadSymbol("coal.wmf");
        auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
        ASSERT_TRUE(mf);
        CMemoryDC dc = SymbolDC();
        dc.PlayMetaFile(*mf);
        // Full-width rules at y 30, 80 and 130.
        for (int x : {0, 31, 63}) {
            EXPECT_EQ(dc.GetPixel(x, 3), RGB(110, 110, 110)) << x;
            EXPECT_EQ(dc.GetPixel(x, 8), RGB(110, 110, 110)) << x;
            EXPECT_EQ(dc.GetPixel(x, 13), RGB(110, 110, 110)) << x;
            EXPECT_EQ(dc.GetPixel(x, 5), RGB(20, 20, 20)) << x;
        }
    }
}

// Mapping, pens, brushes and the object table on small made-up files.
TEST(MetafilePlayer, MappingPensBrushesAndObjectTable)
{
    Builder b;
    b.Record(kSetWindowOrg, {0, 0})
        .Record(kSetWindowExt, {16, 16})                       // height, width
        .Record(kCreateFont, {0})                              // slot 0, not drawn with
        .Record(kCreatePen, {0, 0, 0, 0x00FF, 0x0000})         // slot 1: red
        .Record(kCreateBrush, {0, 0xFF00, 0x0000, 0})          // slot 2: green
        .Record(kSelectObject, {1})
        .Record(kSelectObject, {2})
        .Record(kRectangle, {8, 8, 0, 0})                      // bottom, right, top, left
        .Record(kDeleteObject, {1})
        .Record(kCreatePen, {5, 0, 0, 0, 0})                   // null pen takes slot 1
        .Record(kSelectObject, {1})
        .Record(kRectangle, {16, 16, 8, 8})
        .Record(kSelectObject, {40})                           // no such object
        .Eof();
    const auto bytes = b.Bytes();
    auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
    ASSERT_TRUE(mf);

    CMemoryDC dc(32, 32);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(32, 32);
    EXPECT_TRUE(dc.PlayMetaFile(*mf));
    // Two pixels per unit: the first box covers 0..15 with a red outline
    // (right and bottom edges excluded) and green inside.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 7), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(16, 16), RGB(0, 255, 0));   // second box, no outline
    EXPECT_EQ(dc.GetPixel(31, 31), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(20, 4), RGB(0, 0, 0));      // never drawn

    // In MM_TEXT the extents are ignored: one unit is one pixel.
    CMemoryDC text(32, 32);
    EXPECT_FALSE(text.SetWindowExt(16, 16));
    text.PlayMetaFile(*mf);
    EXPECT_EQ(text.GetPixel(12, 12), RGB(0, 255, 0));
    EXPECT_EQ(text.GetPixel(20, 20), RGB(0, 0, 0));
}

TEST(MetafilePlayer, LinesPolylinesPolygonsEllipses)
{
    Builder b;
    b.Record(kCreatePen, {0, 0, 0, 0xFFFF, 0x00FF})   // white
        .Record(kCreateBrush, {0, 0x00FF, 0x0000, 0})  // red
        .Record(kSelectObject, {0})
        .Record(kSelectObject, {1})
        .Record(kMoveTo, {1, 0})                        // y, x
        .Record(kLineTo, {1, 10})
        .Record(kPolyline, {3, 0, 3, 5, 3, 5, 6})
        .Record(kPolygon, {4, 20, 0, 30, 0, 30, 10, 20, 10})
        .Record(kEllipse, {30, 30, 20, 20})
        .Eof();
    const auto bytes = b.Bytes();
    auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
    ASSERT_TRUE(mf);
    CMemoryDC dc(32, 32);
    EXPECT_TRUE(dc.PlayMetaFile(*mf));
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0);
    EXPECT_EQ(dc.GetPixel(0, 1), white);
    EXPECT_EQ(dc.GetPixel(9, 1), white);
    EXPECT_EQ(dc.GetPixel(10, 1), RGB(0, 0, 0));   // a line's last pixel is not drawn
    EXPECT_EQ(dc.GetPixel(3, 3), white);
    EXPECT_EQ(dc.GetPixel(5, 5), white);
    EXPECT_EQ(dc.GetPixel(25, 5), red);            // polygon inside
    EXPECT_EQ(dc.GetPixel(20, 5), white);          // its outline
    EXPECT_EQ(dc.GetPixel(25, 25), red);           // ellipse inside
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(0, 0, 0));  // outside the ellipse's curve
}

// Damaged and hostile metafiles: none reads out of bounds, hangs or draws
// beyond the bitmap; each stops where it goes wrong.
TEST(MetafilePlayer, HostileBytes)
{
    EXPECT_FALSE(SetMetaFileBitsEx(0, nullptr));
    {
        const std::vector<std::uint8_t> shortHeader = {1, 0, 9, 0, 0, 3};
        EXPECT_FALSE(SetMetaFileBitsEx(shortHeader.size(), shortHeader.data()));
        auto bad = Builder().Eof().Bytes();
        bad[2] = 4;   // header size that is not 9 words
        EXPECT_FALSE(SetMetaFileBitsEx(bad.size(), bad.data()));
    }

    const auto fill = [](Builder& b) {
        b.Record(kCreateBrush, {0, 0x00FF, 0, 0}).Record(kSelectObject, {0});
    };
    struct Case {
        const char* what;
        Builder builder;
        bool bComplete;
    };
    std::vector<Case> cases;
    {
        Builder b;
        fill(b);
        b.Raw(0, kRectangle, {4, 4, 0, 0});   // size 0 would loop for ever
        cases.push_back({"record size 0", b, false});
    }
    {
        Builder b;
        fill(b);
        b.Raw(0x7FFFFFFF, kRectangle, {4, 4, 0, 0});
        cases.push_back({"record size beyond the file", b, false});
    }
    {
        Builder b;
        fill(b);
        b.Raw(3 + 1, kPolygon, {0xFFFF});   // 65535 points announced, none given
        b.Raw(3 + 3, kPolyline, {0x7FFF, 1, 2});
        b.Record(kRectangle, {4, 4, 0, 0});
        b.Eof();
        cases.push_back({"huge point counts", b, true});
    }
    {
        Builder b;
        fill(b);
        b.Record(kSetWindowExt, {0, 0});                 // refused, no division by 0
        b.Record(kRectangle, {-32768, 32767, 32767, -32768});
        b.Record(kCreatePen, {0, 32767, 0, 0xFFFF, 0xFF});
        b.Record(kSelectObject, {1});
        b.Record(kMoveTo, {-32768, -32768});
        b.Record(kLineTo, {32767, 32767});
        b.Record(kEllipse, {32767, 32767, -32768, -32768});
        b.Record(0x0626, {1, 2, 3});                     // a record this player skips
        b.Record(kSelectObject, {0xFFFF});
        b.Record(kDeleteObject, {0xFFFF});
        b.Record(kRectangle, {});                        // parameters missing
        b.Eof();
        cases.push_back({"extreme values and unknown records", b, true});
    }
    {
        Builder b;
        fill(b);
        b.Record(kRectangle, {4, 4, 0, 0});
        cases.push_back({"no EOF record", b, true});
    }

    for (Case& c : cases) {
        auto bytes = c.builder.Bytes();
        auto mf = SetMetaFileBitsEx(bytes.size(), bytes.data());
        ASSERT_TRUE(mf) << c.what;
        CMemoryDC dc(16, 16);
        dc.SetMapMode(MM_ANISOTROPIC);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(dc.PlayMetaFile(*mf), c.bComplete) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }

    // Every prefix of a real symbol plays safely.
    const auto symbol = ReadSymbol("dolomite.wmf");
    ASSERT_GT(symbol.size(), 18u);
    for (std::size_t n = 18; n < symbol.size(); n += 7) {
        auto mf = SetMetaFileBitsEx(n, symbol.data());
        ASSERT_TRUE(mf);
        CMemoryDC dc = SymbolDC();
        dc.PlayMetaFile(*mf);
    }
}
