#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "base/string_utf8.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializable.h"

namespace Poker
{

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "fixed-width values are copied as they lie in memory: the wire is little-endian");

namespace detail
{
// Texts shared by the serializer family.
zad::base::CStringUtf8 labelledText(const char* label, long long value);
zad::base::CStringUtf8 labelledText(const char* label, unsigned long long value);
zad::base::CStringUtf8 labelledText(const char* label, double value);
// One character; 0 gives the empty text and a byte with the top bit an escape such as "\xE9".
zad::base::CStringUtf8 charText(char value);

template <typename T>
struct CValueLabel;
template <>
struct CValueLabel<int>
{
    static constexpr const char* kText = "int";
};
template <>
struct CValueLabel<unsigned int>
{
    static constexpr const char* kText = "unsigned int";
};
template <>
struct CValueLabel<short>
{
    static constexpr const char* kText = "short";
};
template <>
struct CValueLabel<unsigned short>
{
    static constexpr const char* kText = "unsigned short";
};
template <>
struct CValueLabel<unsigned char>
{
    static constexpr const char* kText = "unsigned char";
};
template <>
struct CValueLabel<double>
{
    static constexpr const char* kText = "double";
};
template <>
struct CValueLabel<unsigned long long>
{
    static constexpr const char* kText = "unsigned __int64";
};
}  // namespace detail

// Turns one value of type T into bytes on a protocol stream and back, sizes it and prints it.
// Stateless: each kind exists once, reached through instance(), and is shared by every holder
// and record. The primary template is the fixed-width little-endian form of int, unsigned int,
// short, unsigned short, char, unsigned char and double; bool, long long (compact form),
// strings and records have their own specialisations below.
// A read that runs out of data fails the stream and leaves the target unchanged.
template <typename T>
class CSerializer
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "no serializer for this type");

public:
    constexpr CSerializer() noexcept = default;
    virtual ~CSerializer() = default;

    // Writes only when the stream's peer version is at least `minVersion`.
    virtual void writeVersioned(COutStream& out, const T& value, std::uint32_t minVersion) const
    {
        if (out.version() >= minVersion)
            write(out, value);
    }
    virtual void write(COutStream& out, const T& value) const { writeValue(out, value); }
    // For a peer older than `minVersion` the target takes the default and nothing is read.
    virtual void readVersioned(CInStream& in, T& target, const T& defaultValue, std::uint32_t minVersion) const
    {
        if (in.version() < minVersion)
            target = defaultValue;
        else
            read(in, target);
    }
    virtual void read(CInStream& in, T& target) const { readValue(in, target); }
    virtual std::uint32_t size(const T& /*value*/, std::uint32_t /*version*/) const { return sizeof(T); }
    // "[int] 42" and so on; a char prints as itself.
    virtual zad::base::CStringUtf8 toText(const T& value, std::uint32_t /*version*/) const
    {
        if constexpr (std::is_same_v<T, char>)
            return detail::charText(value);
        else if constexpr (std::is_floating_point_v<T>)
            return detail::labelledText(detail::CValueLabel<T>::kText, static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>)
            return detail::labelledText(detail::CValueLabel<T>::kText, static_cast<long long>(value));
        else
            return detail::labelledText(detail::CValueLabel<T>::kText, static_cast<unsigned long long>(value));
    }

    // The same forms without the virtual call, for code that knows the kind at compile time.
    static void writeValue(COutStream& out, const T& value) { out.write(&value, sizeof(T)); }
    static void readValue(CInStream& in, T& target)
    {
        T value;
        if (in.read(&value, sizeof(T)) == sizeof(T))
            target = value;
    }

    static const CSerializer& instance()
    {
        // Never destroyed: holders may still use it while other statics are torn down.
        static const CSerializer* const s_instance = new CSerializer();
        return *s_instance;
    }
};

// One byte: 1 for true, 0 for false; any non-zero byte reads as true. Prints "true"/"false".
template <>
class CSerializer<bool>
{
public:
    constexpr CSerializer() noexcept = default;
    virtual ~CSerializer();

    virtual void writeVersioned(COutStream& out, const bool& value, std::uint32_t minVersion) const;
    virtual void write(COutStream& out, const bool& value) const;
    virtual void readVersioned(CInStream& in, bool& target, const bool& defaultValue, std::uint32_t minVersion) const;
    virtual void read(CInStream& in, bool& target) const;
    virtual std::uint32_t size(const bool& value, std::uint32_t version) const;
    virtual zad::base::CStringUtf8 toText(const bool& value, std::uint32_t version) const;

    static const CSerializer& instance();
};

// The compact signed 64-bit form of money amounts: a header byte with the low 5 bits of the
// magnitude, the sign (bit 5) and how many bytes follow (bits 6-7: 0, 2, 4 or 8), then the rest
// of the magnitude little-endian. 1, 3, 5 or 9 bytes. Prints the plain signed decimal.
template <>
class CSerializer<long long>
{
public:
    constexpr CSerializer() noexcept = default;
    virtual ~CSerializer();

    virtual void writeVersioned(COutStream& out, const long long& value, std::uint32_t minVersion) const;
    virtual void write(COutStream& out, const long long& value) const;
    virtual void readVersioned(CInStream& in, long long& target, const long long& defaultValue,
                               std::uint32_t minVersion) const;
    virtual void read(CInStream& in, long long& target) const;
    virtual std::uint32_t size(const long long& value, std::uint32_t version) const;
    virtual zad::base::CStringUtf8 toText(const long long& value, std::uint32_t version) const;

    // The same form without the virtual call, for code that knows the kind at compile time.
    static void writeCompact(COutStream& out, long long value)
    {
        std::uint8_t bytes[9];
        out.write(bytes, encodeCompact(value, bytes));
    }
    // Fills `bytes` (room for 9) and returns how many of them the value takes.
    static unsigned encodeCompact(long long value, std::uint8_t* bytes)
    {
        // The magnitude as unsigned, so that the smallest value has the magnitude 2^63.
        const auto raw = static_cast<std::uint64_t>(value);
        const std::uint64_t magnitude = value < 0 ? 0 - raw : raw;
        const std::uint64_t rest = magnitude >> 5;
        const unsigned tail = compactTail(rest);
        bytes[0] = static_cast<std::uint8_t>((magnitude & kCompactLowBits) | (value < 0 ? kCompactNegative : 0) |
                                             (tail << kCompactTailShift));
        std::memcpy(bytes + 1, &rest, 8);  // little-endian host; only the tail's bytes are sent
        return 1 + compactTailBytes(tail);
    }
    static void readCompact(CInStream& in, long long& target)
    {
        std::uint8_t header = 0;
        if (!in.readByte(header))
            return;
        const unsigned count = compactTailBytes(header >> kCompactTailShift);
        std::uint64_t rest = 0;
        if (in.read(&rest, count) != count)
            return;
        const std::uint64_t magnitude = (rest << 5) | (header & kCompactLowBits);
        target = static_cast<long long>((header & kCompactNegative) != 0 ? 0 - magnitude : magnitude);
    }
    static std::uint32_t compactSize(long long value)
    {
        const auto raw = static_cast<std::uint64_t>(value);
        return 1 + compactTailBytes(compactTail((value < 0 ? 0 - raw : raw) >> 5));
    }

    static const CSerializer& instance();

private:
    static constexpr std::uint8_t kCompactLowBits = 0x1F;
    static constexpr std::uint8_t kCompactNegative = 0x20;
    static constexpr unsigned kCompactTailShift = 6;

    // The length code of the magnitude's upper bits: 0, 2, 4 or 8 bytes follow.
    static unsigned compactTail(std::uint64_t rest)
    {
        return rest == 0 ? 0 : rest <= 0xFFFF ? 1 : rest <= 0xFFFFFFFFu ? 2 : 3;
    }
    static unsigned compactTailBytes(unsigned tail) { return tail == 3 ? 8 : tail * 2; }
};

// Length-prefixed UTF-8 text: 2 bytes of length up to 0x7FFF, else 2 bytes (0x8000 | low 15
// bits) and 2 bytes (length >> 15); then the bytes, no terminator. A received text keeps at most
// kMaxReceivedLength bytes, ends at its first zero byte and must be UTF-8
// (EUtf8EncodingException otherwise); a declared length above the cap fails the stream.
template <>
class CSerializer<zad::base::CStringUtf8>
{
public:
    static constexpr std::uint32_t kMaxReceivedLength = 2000000;

    constexpr CSerializer() noexcept = default;
    virtual ~CSerializer();

    virtual void writeVersioned(COutStream& out, const zad::base::CStringUtf8& value, std::uint32_t minVersion) const;
    virtual void write(COutStream& out, const zad::base::CStringUtf8& value) const;
    virtual void readVersioned(CInStream& in, zad::base::CStringUtf8& target,
                               const zad::base::CStringUtf8& defaultValue, std::uint32_t minVersion) const;
    virtual void read(CInStream& in, zad::base::CStringUtf8& target) const;
    virtual std::uint32_t size(const zad::base::CStringUtf8& value, std::uint32_t version) const;
    virtual zad::base::CStringUtf8 toText(const zad::base::CStringUtf8& value, std::uint32_t version) const;

    // The same form without the virtual call, for code that knows the kind at compile time.
    static void writeText(COutStream& out, const zad::base::CStringUtf8& value);
    static void readText(CInStream& in, zad::base::CStringUtf8& target);
    static std::uint32_t textSize(const zad::base::CStringUtf8& value)
    {
        const auto length = static_cast<std::uint32_t>(value.size());
        return length + (length <= 0x7FFF ? 2 : 4);
    }

    static const CSerializer& instance();
};

// Embedded records: whatever the record's own write produces, with no header and no length.
template <>
class CSerializer<ISerializable>
{
public:
    constexpr CSerializer() noexcept = default;
    virtual ~CSerializer();

    virtual void writeVersioned(COutStream& out, const ISerializable& value, std::uint32_t minVersion) const;
    virtual void write(COutStream& out, const ISerializable& value) const;
    // For a peer older than `minVersion` the default is copied into the target: written and read
    // back at the newest version, so exactly the fields a record serializes are copied.
    virtual void readVersioned(CInStream& in, ISerializable& target, const ISerializable& defaultValue,
                               std::uint32_t minVersion) const;
    // Reads the record only for a peer of at least `minVersion`; otherwise leaves it untouched.
    virtual void readVersionedNoDefault(CInStream& in, ISerializable& target, std::uint32_t minVersion) const;
    virtual void read(CInStream& in, ISerializable& target) const;
    virtual std::uint32_t size(const ISerializable& value, std::uint32_t version) const;
    virtual zad::base::CStringUtf8 toText(const ISerializable& value, std::uint32_t version) const;

    static const CSerializer& instance();
};

// The record serializer under another name: the element serializer of the client seat list.
class CSerializerAsNonObject : public CSerializer<ISerializable>
{
public:
    constexpr CSerializerAsNonObject() noexcept = default;
    static const CSerializerAsNonObject& instance();
};

// Copies `source` into `target` (records of one type) by writing it and reading it back at the
// newest protocol version.
void copyByWire(const ISerializable& source, ISerializable& target);

}  // namespace Poker
