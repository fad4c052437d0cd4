#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializable.h"

namespace recordtest
{

using Bytes = std::vector<std::uint8_t>;

// The record's bytes at a protocol version; checks that size() announced exactly them.
inline Bytes bytesOf(const Poker::ISerializable& record, std::uint32_t version)
{
    const std::uint32_t announced = record.size(version);
    Bytes buffer(announced + 64, 0xCC);
    Poker::COutStream out(buffer.data(), buffer.size(), version);
    record.write(out);
    EXPECT_FALSE(out.failed());
    EXPECT_EQ(out.bytesWritten(), announced) << "size(" << version << ") differs from the bytes written";
    buffer.resize(out.bytesWritten());
    return buffer;
}

// Reads the bytes at a version; expects the record to take all of them and the stream to hold.
inline void readAll(Poker::ISerializable& record, const Bytes& bytes, std::uint32_t version)
{
    Poker::CInStream in(bytes.data(), bytes.size(), version);
    record.read(in);
    EXPECT_FALSE(in.failed()) << "at version " << version;
    EXPECT_EQ(in.bytesRead(), bytes.size()) << "at version " << version;
}

inline Bytes hex(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.begin(), text.end());
}

// Position of a byte pattern in the bytes, or npos.
inline std::size_t findBytes(const Bytes& bytes, const Bytes& pattern)
{
    const auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? std::string::npos : static_cast<std::size_t>(it - bytes.begin());
}

// "0A FF 00": upper-case hex pairs separated by single spaces.
inline std::string hexText(const Bytes& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes)
    {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// One row of a bytes-and-text table: a maker of the record, its bytes (hexText) and its text.
struct RecordCase
{
    const char* what;
    std::function<std::unique_ptr<Poker::ISerializable>()> make;
    const char* bytes;
    const char* text;
};

// A maker of a new R, filled by `fill` when given.
template <class R>
std::function<std::unique_ptr<Poker::ISerializable>()> with(std::function<void(R&)> fill = nullptr)
{
    return [fill]
    {
        auto record = std::make_unique<R>();
        if (fill)
            fill(*record);
        return std::unique_ptr<Poker::ISerializable>(std::move(record));
    };
}

// At each version: the record's bytes and text are the row's, and the bytes read back into a
// fresh record give the same bytes and text again.
inline void expectBytesAndTexts(const std::vector<RecordCase>& cases, std::initializer_list<std::uint32_t> versions)
{
    for (const RecordCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto record = c.make();
        for (std::uint32_t version : versions)
        {
            const Bytes bytes = bytesOf(*record, version);
            EXPECT_EQ(hexText(bytes), c.bytes);
            EXPECT_EQ(str(record->toString(version)), c.text);
            auto back = c.make();
            readAll(*back, bytes, version);
            EXPECT_EQ(hexText(bytesOf(*back, version)), c.bytes);
            EXPECT_EQ(str(back->toString(version)), c.text);
        }
    }
}

}  // namespace recordtest
