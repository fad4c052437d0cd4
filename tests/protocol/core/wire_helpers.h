#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializable.h"

namespace Poker::test
{

using Bytes = std::vector<std::uint8_t>;

// "05 25 44": bytes as text, so that failures show them.
inline std::string hex(const Bytes& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i != 0)
            text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// The bytes that `writeTo(out)` produces on a roomy memory stream of that version.
template <typename F>
Bytes written(std::uint32_t version, F&& writeTo)
{
    std::vector<std::uint8_t> buffer(1 << 17);
    COutStream out(buffer.data(), buffer.size(), version);
    writeTo(out);
    buffer.resize(out.bytesWritten());
    return buffer;
}

inline Bytes written(const ISerializable& value, std::uint32_t version)
{
    return written(version, [&](COutStream& out) { value.write(out); });
}

}  // namespace Poker::test

namespace zad::base
{
// Lets test failures show texts rather than bytes.
inline void PrintTo(const CStringUtf8& text, std::ostream* os)
{
    *os << '"' << text.c_str() << '"';
}
}  // namespace zad::base
