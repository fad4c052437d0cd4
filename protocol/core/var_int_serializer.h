#pragma once

#include <cstdint>
#include <type_traits>

#include "protocol/core/serializer.h"

namespace Poker
{

// Variable-length unsigned integer: 7-bit groups, least significant first; a set flag bit (0x80)
// in a byte means that more bytes follow. 1 to 5 bytes for 32 bits, 1 to 10 for 64.
// A number whose bytes do not end within that many bytes, or whose last group holds bits beyond
// T, is malformed: the stream fails and the target is left unchanged.
template <typename T>
class CVarUIntMSBSerializer : public CSerializer<T>
{
    static_assert(std::is_unsigned_v<T> && (sizeof(T) == 4 || sizeof(T) == 8), "32 or 64-bit unsigned only");

public:
    static constexpr unsigned kMaxBytes = (sizeof(T) * 8 + 6) / 7;

    constexpr CVarUIntMSBSerializer() noexcept = default;

    void write(COutStream& out, const T& value) const override { writeValue(out, value); }
    void read(CInStream& in, T& target) const override { readValue(in, target); }
    std::uint32_t size(const T& value, std::uint32_t /*version*/) const override { return valueSize(value); }

    // The same forms without the virtual call, for code that knows the kind at compile time.
    static void writeValue(COutStream& out, T value)
    {
        std::uint8_t bytes[kMaxBytes];
        out.write(bytes, encodeValue(value, bytes));
    }
    // Fills `bytes` (room for kMaxBytes) and returns how many of them the value takes.
    static unsigned encodeValue(T value, std::uint8_t* bytes)
    {
        unsigned count = 0;
        while (value >= kFlag)
        {
            bytes[count++] = static_cast<std::uint8_t>(kFlag | (value & 0xFF));
            value >>= 7;
        }
        bytes[count++] = static_cast<std::uint8_t>(value);
        return count;
    }

    static void readValue(CInStream& in, T& target)
    {
        T result = 0;
        unsigned shift = 0;
        for (unsigned i = 0; i < kMaxBytes; ++i)
        {
            std::uint8_t byte = 0;
            if (!in.readByte(byte))
                return;
            const T group = static_cast<T>(byte & static_cast<std::uint8_t>(~kFlag));
            // The last group may carry only the bits the value has left: more is a number too
            // large for T, not one to be cut to its low bits.
            if (shift != 0 && (group >> (sizeof(T) * 8 - shift)) != 0)
            {
                in.fail();
                return;
            }
            result |= group << shift;
            if ((byte & kFlag) == 0)
            {
                target = result;
                return;
            }
            shift += 7;
        }
        // Still continuing after the widest form: a longer run would shift past the value's width.
        in.fail();
    }

    static std::uint32_t valueSize(T value)
    {
        std::uint32_t count = 1;
        for (; value >= kFlag; value >>= 7)
            ++count;
        return count;
    }

    static const CVarUIntMSBSerializer& instance()
    {
        static const CVarUIntMSBSerializer* const s_instance = new CVarUIntMSBSerializer();
        return *s_instance;
    }

private:
    static constexpr std::uint8_t kFlag = 0x80;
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
