// The archive byte stream: the framework's length prefixes, the ANSI code
// page, counts, timestamps, and an archive that ends too soon.
#include "data/ArchiveRecord.h"
#include "data/ExtRecordset.h"
#include "platform/archive/AnsiText.h"
#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the stream's whole contents out as unsigned bytes, so they compare directly with byte
// literals.
std::vector<unsigned char> BytesOf(const std::stringstream& ss)
{
    std::string s = ss.str();
    return std::vector<unsigned char>(s.begin(), s.end());
}

// Stores one text through a fresh storing archive and returns what the stream holds right after,
// length prefix included.
std::vector<unsigned char> Written(const std::string& text)
{
    std::stringstream ss;
    CArchive ar(ss, CArchive::store);
    ar << text;
    return BytesOf(ss);
}

TEST(ArchiveStream, TextLengthPrefixes)
{
    // Each case pairs a text length with the prefix expected before its characters. Up to 254 it
    // is one byte. From 255 it is FF and a 16-bit little-endian length. From 0xFFFE it is FF FFFF
    // and a 32-bit length. For 300 (0x012C) that gives FF 2C 01, and for 0xFFFE it gives FF FF FF
    // then FE FF 00 00.
    struct Case {
        std::size_t length;
        std::vector<unsigned char> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        std::vector<unsigned char> bytes = Written(text);
        // The size check is fatal, so the prefix slice below never reaches past the end of the
        // bytes.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + c.prefix.size()),
                  c.prefix)
            << c.length;

        // Reading the bytes back must give the same text, so the reader's choice of prefix width
        // matches the writer's at each boundary.
        std::stringstream ss(std::string(bytes.begin(), bytes.end()));
        CArchive in(ss, CArchive::load);
        std::string back;
        in >> back;
        EXPECT_EQ(back, text) << c.length;
    }
    // A short text is its length byte followed by its characters: 7, then the seven characters of
    // the marker.
    EXPECT_EQ(Written("[TABLE]"), (std::vector<unsigned char>{0x07, 0x5B, 0x54, 0x41, 0x42, 0x4C,
                                                              0x45, 0x5D}));
}

TEST(ArchiveStream, TextsTravelInTheAnsiCodePage)
{
    // é is E9 and € is 80 in Windows-1252; a character it lacks becomes "?".
    EXPECT_EQ(Written("Gr\xC3\xA9" "s \xE2\x82\xAC"),
              (std::vector<unsigned char>{0x06, 'G', 'r', 0xE9, 's', ' ', 0x80}));
    // The length counts the one written byte, not the three UTF-8 bytes of the input.
    EXPECT_EQ(Written("\xE2\x98\x83"), (std::vector<unsigned char>{0x01, '?'}));

    // Loading converts the other way: the three code-page bytes after the length 3 come back as
    // UTF-8, é as two bytes and € as three.
    std::stringstream ss(std::string("\x03" "a\xE9\x80", 4));
    CArchive in(ss, CArchive::load);
    std::string back;
    in >> back;
    EXPECT_EQ(back, "a\xC3\xA9\xE2\x82\xAC");
}

// The 32 bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1, as
// the published code page gives them: each byte read as its character, and
// the character written as the byte, so that other programs read what the
// viewer wrote. The five bytes the code page leaves undefined stand for the
// control character of the same number both ways, as Windows has them.
TEST(AnsiCodePage, TheBytes80To9FAreThoseOfThePublishedCodePage)
{
    // Zero marks the slots the code page leaves undefined; such a byte maps to the code point
    // equal to the byte.
    constexpr char32_t kUndefined = 0;
    const char32_t published[32] = {
        0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
        0x02C6, 0x2030,     0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,   // 88-8F
        kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
        0x02DC, 0x2122,     0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,   // 98-9F
    };
    for (int i = 0; i < 32; ++i) {
        const unsigned byte = 0x80 + i;
        const char32_t cp = published[i] == kUndefined ? char32_t(byte) : published[i];
        std::string utf8;
        // Every code point here is below 0x10000, so two or three UTF-8 bytes suffice. An
        // undefined slot such as 0x81 gives C2 81.
        if (cp < 0x800) {
            utf8 += char(0xC0 | (cp >> 6));
            utf8 += char(0x80 | (cp & 0x3F));
        } else {
            utf8 += char(0xE0 | (cp >> 12));
            utf8 += char(0x80 | ((cp >> 6) & 0x3F));
            utf8 += char(0x80 | (cp & 0x3F));
        }
        // Labels any failure with the byte being checked.
        SCOPED_TRACE(byte);
        // Both directions are checked, so the mapping must be one-to-one over this range.
        EXPECT_EQ(AnsiToUtf8(std::string(1, char(byte))), utf8);
        EXPECT_EQ(Utf8ToAnsi(utf8), std::string(1, char(byte)));
    }
}

TEST(ArchiveStream, WideTextsAreRead)
{
    // FF, FFFE, then three 16-bit characters: a, é, €.
    const unsigned char raw[] = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 0xE9, 0x00, 0xAC, 0x20,
                                 0x01, 'z'};
    // Giving sizeof raw keeps the zero bytes inside the data.
    std::stringstream ss(std::string(reinterpret_cast<const char*>(raw), sizeof raw));
    CArchive in(ss, CArchive::load);
    std::string wide, next;
    in >> wide >> next;
    // After the FF FE FF lead-in, the length 3 counts 16-bit little-endian characters, not bytes,
    // and they arrive as UTF-8. The next narrow text reads as "z" only if exactly six character
    // bytes were consumed.
    EXPECT_EQ(wide, "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(next, "z");
}

TEST(ArchiveStream, ByteArraysAndTimestamps)
{
    // The inner block ends the storing archive before the stream is inspected or reloaded.
    std::stringstream ss;
    {
        CArchive ar(ss, CArchive::store);
        CByteArray small = {1, 2, 3};
        CByteArray big(0xFFFF, 7);
        ar.SerializeBytes(small);
        ar.SerializeBytes(big);
        TIMESTAMP_STRUCT ts{2021, 3, 4, 5, 6, 7, 8};
        WriteTimestamp(ar, ts);
    }
    std::vector<unsigned char> bytes = BytesOf(ss);
    // The total is 2 + 3 for the small array's 16-bit count and data, and 6 + 0xFFFF for the big
    // one's FFFF escape plus 32-bit count. The last 16 are the timestamp.
    ASSERT_EQ(bytes.size(), 2u + 3 + 6 + 0xFFFF + 16);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 11),
              (std::vector<unsigned char>{0x03, 0x00, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    // The timestamp is six 16-bit fields, then a 32-bit fraction, all little-endian; 2021 is
    // 0x07E5, written E5 07.
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 16, bytes.end()),
              (std::vector<unsigned char>{0xE5, 0x07, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06,
                                          0x00, 0x07, 0x00, 0x08, 0x00, 0x00, 0x00}));

    CArchive in(ss, CArchive::load);
    CByteArray small, big;
    TIMESTAMP_STRUCT ts{};
    in.SerializeBytes(small);
    in.SerializeBytes(big);
    ReadTimestamp(in, ts);
    EXPECT_EQ(small, (CByteArray{1, 2, 3}));
    EXPECT_EQ(big.size(), 0xFFFFu);
    EXPECT_EQ(ts.year, 2021);
    EXPECT_EQ(ts.second, 7);
    EXPECT_EQ(ts.fraction, 8u);
}

TEST(ArchiveStream, AnArchiveThatEndsTooSoonIsAnError)
{
    // Each stream ends before a text is complete, cut at a different point of the prefix or the
    // characters.
    struct Case {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"", "no length"},
        {std::string("\x05" "abc", 4), "text shorter than its length"},
        {std::string("\xFF\x2C", 2), "length cut"},
        {std::string("\xFF\xFF\xFF\xFF\x7F", 5), "huge length, no text"},
    };
    for (const Case& c : cases) {
        std::stringstream ss(c.bytes);
        CArchive in(ss, CArchive::load);
        std::string text;
        // If the read returns without throwing, the case fails.
        try {
            in >> text;
            ADD_FAILURE() << c.what;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
            // Besides the cause code, the message must say that the archive ends early.
            EXPECT_NE(std::string(e.what()).find("ends before"), std::string::npos);
        }
    }
    // Reading from an archive opened for storing is refused with an exception too.
    std::stringstream ss;
    CArchive storing(ss, CArchive::store);
    std::string text;
    EXPECT_THROW(storing >> text, CArchiveException);
}

TEST(ArchiveStream, ReadBoundStringKeepsWhatTheColumnHolds)
{
    std::stringstream ss;
    {
        CArchive ar(ss, CArchive::store);
        // The three texts are 300 a's, a short one, and 254 b's followed by é, which is one
        // code-page byte in the archive.
        ar << std::string(300, 'a') << std::string("short") << std::string(254, 'b') + "\xC3\xA9";
    }
    CArchive in(ss, CArchive::load);
    std::string a, b, c;
    // Each read keeps at most 255 bytes but consumes the whole stored text, so the next read
    // starts at the following text.
    ReadBoundString(in, a, 255);
    ReadBoundString(in, b, 255);
    ReadBoundString(in, c, 255);
    // The 300 characters are cut to the 255 bound. For c, 254 b's plus the two UTF-8 bytes of é
    // would make 256, so é is dropped whole.
    EXPECT_EQ(a, std::string(255, 'a'));
    EXPECT_EQ(b, "short");
    // A character is not cut in two.
    EXPECT_EQ(c, std::string(254, 'b'));
}

} // namespace
