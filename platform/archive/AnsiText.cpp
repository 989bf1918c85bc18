/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 one code point at a time. A private table
 * gives the code points of the bytes 0x80 to 0x9F, and every other byte up to 0xFF stands for the
 * code point of the same number, so ToAnsi and AnsiToUtf8 both work from that one table.
 * DecodeUtf8 checks a single sequence, which lets Utf8ToAnsi and Utf8OrAnsiToUtf8 tell UTF-8 apart
 * from stray ANSI bytes. No function keeps state, so they can be called in any order.
 */
#include "platform/archive/AnsiText.h"

#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves
// undefined map to the control code of the same number, as Windows does.
const char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A code point found at kHigh[i] becomes byte 0x80 + i, so a text made by AnsiToUtf8 goes back to
// the same bytes; anything else, such as U+0100, becomes '?'.
char ToAnsi(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Writes 1 to 4 bytes depending on the size of cp; for example, 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of a well-formed UTF-8 sequence at s[i] and its code point;
// 0 when the bytes there are not one.
std::size_t DecodeUtf8(const std::string& s, std::size_t i, char32_t& cp)
{
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b = byte(i);
    std::size_t len;
    // Lead bytes 0xC0 and 0xC1 and those above 0xF4 are refused, since they could only start
    // overlong forms or code points past 0x10FFFF.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong three- and four-byte forms and UTF-16 surrogate values are refused too, so each
    // character has exactly one accepted encoding.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string Utf8ToAnsi(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            // Not UTF-8: the byte is taken as it stands.
            out += static_cast<char>(b);
            ++i;
        } else {
            out += ToAnsi(cp);
            i += len;
        }
    }
    return out;
}

std::string AnsiToUtf8(const std::string& ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string Utf16ToAnsi(const std::u16string& wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // Only a high surrogate followed by a low one is joined; for example, D83D DE00 gives
        // 0x1F600, which ToAnsi turns into '?'. A lone surrogate goes to ToAnsi unchanged and also
        // becomes '?'.
        char32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        out += ToAnsi(cp);
    }
    return out;
}

std::string Utf8OrAnsiToUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(text, i, cp);
        // One bad sequence sends the whole text to AnsiToUtf8, so a text is never read partly as
        // UTF-8 and partly as Windows-1252.
        if (len == 0)
            return AnsiToUtf8(text);
        i += len;
    }
    return text;
}
