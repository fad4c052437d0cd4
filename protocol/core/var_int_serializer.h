#pragma once

#include <cstdint>
#include <type_traits>

#include "protocol/core/serializer.h"

namespace Poker
{

// Variable-length unsigned integer: 7-bit groups, least significant first; a set flag bit (0x80)
// in a byte means that more bytes follow. 1 to 5 bytes for 32 bits, 1 to 10 for 64.
// A number whose bytes do not end within that many bytes is malformed: the stream fails and
// the target is left unchanged.
template <typename T>
class CVarUIntMSBSerializer : public CSerializer<T>
{
    static_assert(std::is_unsigned_v<T> && (sizeof(T) == 4 || sizeof(T) == 8), "32 or 64-bit unsigned only");

public:
    static constexpr unsigned kMaxBytes = (sizeof(T) * 8 + 6) / 7;

    constexpr CVarUIntMSBSerializer() noexcept = default;

    void write(COutStream& out, const T& value) const override
    {
        const T flag = m_flag;
        std::uint8_t bytes[kMaxBytes];
        unsigned count = 0;
        T rest = value;
        while (rest >= flag)
        {
            bytes[count++] = static_cast<std::uint8_t>(flag | (rest & 0xFF));
            rest >>= 7;
        }
        bytes[count++] = static_cast<std::uint8_t>(rest);
        out.write(bytes, count);
    }

    void read(CInStream& in, T& target) const override
    {
        T result = 0;
        unsigned shift = 0;
        for (unsigned i = 0; i < kMaxBytes; ++i)
        {
            std::uint8_t byte = 0;
            if (!in.readByte(byte))
                return;
            result |= static_cast<T>(byte & static_cast<std::uint8_t>(~m_flag)) << shift;
            if ((byte & m_flag) == 0)
            {
                target = result;
                return;
            }
            shift += 7;
        }
        // Still continuing after the widest form: a longer run would shift past the value's width.
        in.fail();
    }

    std::uint32_t size(const T& value, std::uint32_t /*version*/) const override
    {
        const T flag = m_flag;
        std::uint32_t count = 1;
        for (T rest = value; rest >= flag; rest >>= 7)
            ++count;
        return count;
    }

    static const CVarUIntMSBSerializer& instance()
    {
        static const CVarUIntMSBSerializer* const s_instance = new CVarUIntMSBSerializer();
        return *s_instance;
    }

private:
    std::uint8_t m_flag = 0x80;
};

// Variable-length signed integer: zig-zag (0, -1, 1, -2 -> 0, 1, 2, 3), then the unsigned form.
template <typename T, typename U>
class CVarSignIntMSBSerializer : public CSerializer<T>
{
    static_assert(std::is_signed_v<T> && std::is_unsigned_v<U> && sizeof(T) == sizeof(U), "matching widths");

public:
    constexpr CVarSignIntMSBSerializer() noexcept = default;

    static U encode(T value) noexcept
    {
        return static_cast<U>(static_cast<U>(value) << 1) ^ (value < 0 ? ~U(0) : U(0));
    }
    static T decode(U value) noexcept { return static_cast<T>((value >> 1) ^ (U(0) - (value & 1))); }

    void write(COutStream& out, const T& value) const override { m_unsigned.write(out, encode(value)); }
    void read(CInStream& in, T& target) const override
    {
        if (in.failed())
            return;
        U wire = 0;
        m_unsigned.read(in, wire);
        if (!in.failed())
            target = decode(wire);
    }
    std::uint32_t size(const T& value, std::uint32_t version) const override
    {
        return m_unsigned.size(encode(value), version);
    }

    static const CVarSignIntMSBSerializer& instance()
    {
        static const CVarSignIntMSBSerializer* const s_instance = new CVarSignIntMSBSerializer();
        return *s_instance;
    }

private:
    CVarUIntMSBSerializer<U> m_unsigned;
};

}  // namespace Poker
