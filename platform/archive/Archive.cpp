/*
 * Implements CArchive's binary form. Integers are written and read byte by byte in little-endian
 * order through PutLittle and GetLittle, texts and counts carry escape-coded length prefixes, and
 * every typed operator ends in Write or ReadExact on the one wrapped stream. Each raw read or
 * write first checks the archive's mode, so a storing archive throws on a read and a loading one
 * throws on a write. Texts pass through the ANSI conversion both ways, so the archive holds
 * Windows-1252 while the program sees UTF-8. Failures surface as CArchiveException with a cause
 * and a message that names the archive when it has a name.
 */
#include "platform/archive/Archive.h"

#include "platform/archive/AnsiText.h"

#include <istream>
#include <ostream>

CArchiveException::CArchiveException(int cause, std::string strError)
    : m_cause(cause), m_strError(std::move(strError))
{
}

CArchive::CArchive(std::iostream& stream, Mode nMode, std::string strName)
    : m_stream(stream), m_nMode(nMode), m_strName(std::move(strName))
{
}

// Throws readOnly when a write is tried on a loading archive, and writeOnly when a read is tried
// on a storing one.
void CArchive::CheckMode(Mode nWanted) const
{
    if (m_nMode == nWanted)
        return;
    if (nWanted == store)
        throw CArchiveException(CArchiveException::readOnly,
                                "The archive is open for reading and cannot be written.");
    throw CArchiveException(CArchiveException::writeOnly,
                            "The archive is open for writing and cannot be read.");
}

void CArchive::Write(const void* pBuf, std::size_t nCount)
{
    CheckMode(store);
    if (nCount == 0)
        return;
    m_stream.write(static_cast<const char*>(pBuf), static_cast<std::streamsize>(nCount));
    if (!m_stream)
        throw CArchiveException(CArchiveException::genericException,
                                "Could not write to the archive" +
                                    (m_strName.empty() ? std::string() : " " + m_strName) + ".");
}

// A short read sets failbit and eofbit; clearing just those two keeps the stream usable for a
// later Read, while badbit, a real error, stays set.
std::size_t CArchive::Read(void* pBuf, std::size_t nCount)
{
    CheckMode(load);
    if (nCount == 0)
        return 0;
    m_stream.read(static_cast<char*>(pBuf), static_cast<std::streamsize>(nCount));
    auto got = static_cast<std::size_t>(m_stream.gcount());
    if (got < nCount)
        m_stream.clear(m_stream.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
    return got;
}

void CArchive::ReadExact(void* pBuf, std::size_t nCount)
{
    if (Read(pBuf, nCount) != nCount)
        throw CArchiveException(CArchiveException::endOfFile,
                                "The archive" +
                                    (m_strName.empty() ? std::string() : " " + m_strName) +
                                    " ends before the item being read.");
}

// A loading archive has nothing to flush, so the call does nothing there.
void CArchive::Flush()
{
    if (IsStoring()) {
        m_stream.flush();
        if (!m_stream)
            throw CArchiveException(CArchiveException::genericException,
                                    "Could not write to the archive.");
    }
}

namespace {

template <typename T>
void PutLittle(CArchive& ar, T v, std::size_t n)
{
    unsigned char b[8];
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
    ar.Write(b, n);
}

std::uint64_t GetLittle(CArchive& ar, std::size_t n)
{
    unsigned char b[8];
    ar.ReadExact(b, n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
}

} // namespace

CArchive& CArchive::operator<<(std::uint8_t by)
{
    PutLittle(*this, by, 1);
    return *this;
}
CArchive& CArchive::operator<<(std::uint16_t w)
{
    PutLittle(*this, w, 2);
    return *this;
}
CArchive& CArchive::operator<<(std::int16_t n)
{
    PutLittle(*this, static_cast<std::uint16_t>(n), 2);
    return *this;
}
CArchive& CArchive::operator<<(std::uint32_t dw)
{
    PutLittle(*this, dw, 4);
    return *this;
}
CArchive& CArchive::operator<<(std::uint64_t qw)
{
    PutLittle(*this, qw, 8);
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& by)
{
    by = static_cast<std::uint8_t>(GetLittle(*this, 1));
    return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& w)
{
    w = static_cast<std::uint16_t>(GetLittle(*this, 2));
    return *this;
}
CArchive& CArchive::operator>>(std::int16_t& n)
{
    // Reading the two bytes unsigned and then casting gives back the negative value that was
    // written; for example, FF FF becomes -1.
    n = static_cast<std::int16_t>(static_cast<std::uint16_t>(GetLittle(*this, 2)));
    return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& dw)
{
    dw = static_cast<std::uint32_t>(GetLittle(*this, 4));
    return *this;
}
CArchive& CArchive::operator>>(std::uint64_t& qw)
{
    qw = GetLittle(*this, 8);
    return *this;
}

CArchive& CArchive::operator<<(const std::string& str)
{
    std::string ansi = Utf8ToAnsi(str);
    std::uint64_t len = ansi.size();
    // The length counts bytes of the converted ANSI text, not of the UTF-8 input. Each bound stops
    // short of 0xFF, 0xFFFE and 0xFFFF because those values mark the next form or the wide form;
    // for example, 300 bytes are written as FF, 2C 01.
    if (len < 0xFF) {
        *this << static_cast<std::uint8_t>(len);
    } else if (len < 0xFFFE) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(len);
    } else if (len < 0xFFFFFFFFull) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(len);
    } else {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(0xFFFFFFFFu) << len;
    }
    Write(ansi.data(), ansi.size());
    return *this;
}

std::uint64_t CArchive::ReadStringLength(bool& bWide)
{
    bWide = false;
    for (;;) {
        std::uint8_t by = 0;
        *this >> by;
        // Follows the same escapes as operator<<. 0xFFFE switches to the wide form only once, so
        // the loop turns at most twice.
        if (by < 0xFF)
            return by;
        std::uint16_t w = 0;
        *this >> w;
        if (w == 0xFFFE) {
            // The wide form: the length follows in the same forms.
            if (bWide)
                throw CArchiveException(CArchiveException::badSchema,
                                        "The archive holds a text of an unknown form.");
            bWide = true;
            continue;
        }
        if (w < 0xFFFF)
            return w;
        std::uint32_t dw = 0;
        *this >> dw;
        if (dw < 0xFFFFFFFFu)
            return dw;
        std::uint64_t qw = 0;
        *this >> qw;
        return qw;
    }
}

CArchive& CArchive::operator>>(std::string& str)
{
    bool bWide = false;
    std::uint64_t len = ReadStringLength(bWide);
    // Read in pieces, so that a corrupt length meets the end of the stream
    // before it meets a huge allocation.
    const std::uint64_t unit = bWide ? 2 : 1;
    std::string raw;
    std::uint64_t left = len * unit;
    // Only a wide length of 2^63 or more can overflow the byte count, and the division catches
    // that case.
    if (len != 0 && left / unit != len)
        throw CArchiveException(CArchiveException::badSchema,
                                "The archive holds a text of an impossible length.");
    while (left > 0) {
        // Each chunk is at most 64 KiB, so raw grows only as far as the stream really has bytes
        // before ReadExact throws endOfFile.
        std::size_t chunk = left > 65536 ? 65536 : static_cast<std::size_t>(left);
        std::size_t at = raw.size();
        raw.resize(at + chunk);
        ReadExact(&raw[at], chunk);
        left -= chunk;
    }
    if (bWide) {
        std::u16string wide(raw.size() / 2, u'\0');
        for (std::size_t i = 0; i < wide.size(); ++i)
            wide[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                            (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
        // Wide text goes through Windows-1252 on its way to UTF-8, so any of its characters
        // outside that code page become '?'.
        str = AnsiToUtf8(Utf16ToAnsi(wide));
    } else {
        // Narrow bytes are always taken as Windows-1252, even when they happen to be valid UTF-8.
        str = AnsiToUtf8(raw);
    }
    return *this;
}

void CArchive::WriteCount(std::uint64_t nCount)
{
    // For example, 70000 is written as FF FF, then 70 11 01 00. The value 0xFFFF itself takes the
    // longer form because it is the escape.
    if (nCount < 0xFFFF) {
        *this << static_cast<std::uint16_t>(nCount);
    } else {
        *this << static_cast<std::uint16_t>(0xFFFF);
        if (nCount < 0xFFFFFFFFull)
            *this << static_cast<std::uint32_t>(nCount);
        else
            *this << static_cast<std::uint32_t>(0xFFFFFFFFu) << nCount;
    }
}

std::uint64_t CArchive::ReadCount()
{
    std::uint16_t w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    std::uint32_t dw = 0;
    *this >> dw;
    if (dw != 0xFFFFFFFFu)
        return dw;
    std::uint64_t qw = 0;
    *this >> qw;
    return qw;
}

void CArchive::SerializeBytes(CByteArray& arr)
{
    if (IsStoring()) {
        WriteCount(arr.size());
        Write(arr.data(), arr.size());
        return;
    }
    std::uint64_t n = ReadCount();
    // Loading replaces whatever the array held, and its bytes arrive in the same 64 KiB chunks as
    // texts.
    arr.clear();
    std::uint64_t left = n;
    while (left > 0) {
        std::size_t chunk = left > 65536 ? 65536 : static_cast<std::size_t>(left);
        std::size_t at = arr.size();
        arr.resize(at + chunk);
        ReadExact(arr.data() + at, chunk);
        left -= chunk;
    }
}
