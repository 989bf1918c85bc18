// Builds metafile byte strings record by record, for tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mftest {

class Builder {
public:
    // The 18-byte standard header; its size field is filled by Bytes().
    Builder() { m_bytes = {1, 0, 9, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}; }

    // A record with its size computed from the parameters.
    Builder& Record(unsigned function, std::initializer_list<int> params)
    {
        return Raw(static_cast<std::uint32_t>(3 + params.size()), function, params);
    }
    // A record with the size field as given, whatever the parameters.
    Builder& Raw(std::uint32_t words, unsigned function, std::initializer_list<int> params)
    {
        Put32(words);
        Put16(function);
        for (int p : params)
            Put16(static_cast<unsigned>(p) & 0xFFFF);
        return *this;
    }
    Builder& Eof() { return Record(0, {}); }

    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out = m_bytes;
        const auto words = static_cast<std::uint32_t>(out.size() / 2);
        for (int i = 0; i < 4; ++i)
            out[6 + i] = static_cast<std::uint8_t>(words >> (8 * i));
        return out;
    }

private:
    void Put16(unsigned v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Put32(std::uint32_t v)
    {
        Put16(v & 0xFFFF);
        Put16(v >> 16);
    }
    std::vector<std::uint8_t> m_bytes;
};

enum : unsigned {
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePen = 0x02FA,
    kCreateBrush = 0x02FC,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kMoveTo = 0x0214,
    kLineTo = 0x0213,
    kPolyline = 0x0325,
    kPolygon = 0x0324,
    kRectangle = 0x041B,
    kEllipse = 0x0418,
    kCreateFont = 0x02FB,
};

} // namespace mftest
