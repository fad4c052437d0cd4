#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializable.h"

namespace gamestatetest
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

inline Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace gamestatetest
