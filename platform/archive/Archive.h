// A byte stream in the framework's archive form, over any iostream (a file
// or memory). Items are little-endian; texts are written in the ANSI code
// page (Windows-1252) with the framework's length prefix:
//   below 255 chars          one byte
//   below 0xFFFE             FF, 16-bit length
//   below 0xFFFFFFFF         FF, FFFF, 32-bit length
//   otherwise                FF, FFFF, FFFFFFFF, 64-bit length
// The reading side also takes the wide form (FF, FFFE, then a length in the
// same forms counting 16-bit characters).
// Counts (byte arrays) are 16-bit below 0xFFFF, else FFFF and 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// The framework's containers, as standard ones.
using CByteArray = std::vector<unsigned char>;
using CMapStringToString = std::map<std::string, std::string>;

class CArchiveException : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    CArchiveException(int cause, std::string strError);
    const char* what() const noexcept override { return m_strError.c_str(); }

    int m_cause = none;
    std::string m_strError;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // The stream must outlive the archive. strName names it in messages.
    CArchive(std::iostream& stream, Mode nMode, std::string strName = std::string());
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }
    const std::string& GetName() const { return m_strName; }

    // Raw bytes. Write throws when the stream fails; Read returns how many
    // bytes it got (fewer only at the end of the stream).
    void Write(const void* pBuf, std::size_t nCount);
    std::size_t Read(void* pBuf, std::size_t nCount);
    // Exactly nCount bytes or CArchiveException(endOfFile).
    void ReadExact(void* pBuf, std::size_t nCount);
    void Flush();

    CArchive& operator<<(std::uint8_t by);
    CArchive& operator<<(std::uint16_t w);
    CArchive& operator<<(std::int16_t n);
    CArchive& operator<<(std::uint32_t dw);
    CArchive& operator<<(std::uint64_t qw);
    // A text given in UTF-8, written in the ANSI code page.
    CArchive& operator<<(const std::string& str);
    CArchive& operator<<(const char* psz) { return *this << std::string(psz); }

    CArchive& operator>>(std::uint8_t& by);
    CArchive& operator>>(std::uint16_t& w);
    CArchive& operator>>(std::int16_t& n);
    CArchive& operator>>(std::uint32_t& dw);
    CArchive& operator>>(std::uint64_t& qw);
    // A text in either form, handed back in UTF-8.
    CArchive& operator>>(std::string& str);

    void WriteCount(std::uint64_t nCount);
    std::uint64_t ReadCount();

    // A byte array: its count, then the bytes.
    void SerializeBytes(CByteArray& arr);

private:
    void CheckMode(Mode nWanted) const;
    std::uint64_t ReadStringLength(bool& bWide);

    std::iostream& m_stream;
    Mode m_nMode;
    std::string m_strName;
};
