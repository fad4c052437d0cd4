#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/core/protocol_version.h"
#include "protocol/core/serializable.h"
#include "tests/protocol/records/record_test_util.h"

// Golden wire tests: a record's fields written out as a table (field, wire form, value, version
// gate) from which this file's own tiny encoder builds the expected bytes. The record under test
// is filled with the same values and must write exactly those bytes at every version around its
// gates; reading them back must give every field again. Nothing here calls the project's
// serializers, so a field that trades places with another, changes width or moves across a
// version gate fails the test.
namespace golden
{

using recordtest::Bytes;

enum class Form
{
    u8,      // one byte (also one-character fields)
    u16,     // little-endian
    u32,     // little-endian, also signed 32-bit fields
    f64,     // IEEE double, little-endian
    bool8,   // 0 or 1
    varu,    // 7-bit groups, lowest first, 0x80 = more follows
    vars,    // zig-zag, then varu
    amount,  // the compact amount: header (low 5 bits, 0x20 negative, tail kind in bits 6-7), tail
    str,     // u16 length (0x8000 | low 15 bits, then u16 high bits when longer), the UTF-8 bytes
};

constexpr std::uint32_t kAlways = 0;
constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

// One field on the wire. The field travels to peers of version `since` and later, and before
// `until` (a retired field).
struct Field
{
    std::string name;
    Form form;
    long long number = 0;
    std::string text = {};
    double real = 0;
    std::uint32_t since = kAlways;
    std::uint32_t until = kNever;
    bool count = false;  // a list count, or a field spelled again: may repeat another value

    Field gate(std::uint32_t minVersion) const
    {
        Field f = *this;
        f.since = minVersion;
        return f;
    }
    // The same field at its other place on the wire (a field that moved in some version).
    Field again() const
    {
        Field f = *this;
        f.count = true;
        return f;
    }
    Field retiredIn(std::uint32_t version) const
    {
        Field f = *this;
        f.until = version;
        return f;
    }
};

inline Field u8(const std::string& name, long long value)
{
    return {name, Form::u8, value};
}
inline Field chr(const std::string& name, char value)
{
    return {name, Form::u8, static_cast<unsigned char>(value)};
}
inline Field u16(const std::string& name, long long value)
{
    return {name, Form::u16, value};
}
inline Field u32(const std::string& name, long long value)
{
    return {name, Form::u32, value};
}
inline Field i32(const std::string& name, long long value)
{
    return {name, Form::u32, value};
}
inline Field boolean(const std::string& name)
{
    return {name, Form::bool8, 1};
}
inline Field f64(const std::string& name, double value)
{
    Field f{name, Form::f64};
    f.real = value;
    return f;
}
inline Field varu(const std::string& name, long long value)
{
    return {name, Form::varu, value};
}
inline Field vars(const std::string& name, long long value)
{
    return {name, Form::vars, value};
}
inline Field amount(const std::string& name, long long value)
{
    return {name, Form::amount, value};
}
inline Field str(const std::string& name, std::string value)
{
    return {name, Form::str, 0, std::move(value)};
}
// A list count in the given form.
inline Field count(const std::string& name, Form form, long long value)
{
    Field f{name, form, value};
    f.count = true;
    return f;
}

inline void putLE(Bytes& out, unsigned long long value, int width)
{
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void putVaru(Bytes& out, unsigned long long value)
{
    while (value >= 0x80)
    {
        out.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void encodeField(Bytes& out, const Field& f)
{
    switch (f.form)
    {
        case Form::u8:
        case Form::bool8:
            putLE(out, static_cast<unsigned long long>(f.number), 1);
            break;
        case Form::u16:
            putLE(out, static_cast<unsigned long long>(f.number), 2);
            break;
        case Form::u32:
            putLE(out, static_cast<unsigned long long>(f.number), 4);
            break;
        case Form::f64:
        {
            unsigned long long bits = 0;
            std::memcpy(&bits, &f.real, sizeof bits);
            putLE(out, bits, 8);
            break;
        }
        case Form::varu:
            putVaru(out, static_cast<std::uint32_t>(f.number));
            break;
        case Form::vars:
        {
            const auto v = static_cast<std::int32_t>(f.number);
            putVaru(out, v < 0 ? ((static_cast<std::uint32_t>(-(v + 1)) << 1) | 1)
                               : static_cast<std::uint32_t>(v) << 1);
            break;
        }
        case Form::amount:
        {
            const bool negative = f.number < 0;
            const unsigned long long magnitude = negative ? 0 - static_cast<unsigned long long>(f.number)
                                                          : static_cast<unsigned long long>(f.number);
            const unsigned long long rest = magnitude >> 5;
            const int kind = rest == 0 ? 0 : rest <= 0xFFFF ? 1 : rest <= 0xFFFFFFFFull ? 2 : 3;
            const int tail[] = {0, 2, 4, 8};
            out.push_back(
                static_cast<std::uint8_t>((magnitude & 0x1F) | (negative ? 0x20 : 0) | (kind << 6)));
            putLE(out, rest, tail[kind]);
            break;
        }
        case Form::str:
            if (f.text.size() <= 0x7FFF)
            {
                putLE(out, f.text.size(), 2);
            }
            else
            {
                putLE(out, 0x8000 | (f.text.size() & 0x7FFF), 2);
                putLE(out, f.text.size() >> 15, 2);
            }
            out.insert(out.end(), f.text.begin(), f.text.end());
            break;
    }
}

using Table = std::vector<Field>;

// The fields of a record followed by those of the part it embeds or derives.
inline Table operator+(Table a, const Table& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline bool travels(const Field& f, std::uint32_t version)
{
    return version >= f.since && (f.until == kNever || version < f.until);
}

inline Bytes encode(const Table& table, std::uint32_t version)
{
    Bytes out;
    for (const Field& f : table)
    {
        if (travels(f, version))
            encodeField(out, f);
    }
    return out;
}

// Versions that pin every gate of the table: 0, each gate and the version before it, newest.
inline std::vector<std::uint32_t> versionsOf(const Table& table)
{
    std::set<std::uint32_t> versions = {0, Poker::kNewestProtocolVersion};
    for (const Field& f : table)
    {
        for (std::uint32_t gate : {f.since, f.until})
        {
            if (gate != kAlways && gate != kNever)
            {
                versions.insert(gate - 1);
                versions.insert(gate);
            }
        }
    }
    return {versions.begin(), versions.end()};
}

// A field table whose values could hide a swap is a broken test: every field that is not a
// count has a value of its own (numbers compared by their bytes, so 1 and a true flag collide
// only when both are one byte wide).
inline void expectDistinctValues(const std::string& record, const Table& table)
{
    std::set<std::pair<int, std::string>> seen;
    for (const Field& f : table)
    {
        if (f.count || f.form == Form::bool8)
            continue;
        Bytes bytes;
        encodeField(bytes, f);
        const int width = f.form == Form::str ? -1 : static_cast<int>(bytes.size());
        EXPECT_TRUE(seen.insert({width, std::string(bytes.begin(), bytes.end())}).second)
            << record << ": field " << f.name << " repeats another field's value";
    }
}

// One record of a golden table: a maker of the record with every field set, a maker of a
// default one, the field table and, optionally, the text form expected at the newest version
// ("" when the record's text is checked elsewhere).
struct Case
{
    const char* record;
    std::function<std::unique_ptr<Poker::ISerializable>()> make;
    std::function<std::unique_ptr<Poker::ISerializable>()> blank;
    Table fields;
    std::string text = {};
};

template <class R>
Case of(const char* record, std::function<void(R&)> fill, Table fields, std::string text = {})
{
    return Case{record,
                [fill]
                {
                    auto r = std::make_unique<R>();
                    fill(*r);
                    return std::unique_ptr<Poker::ISerializable>(std::move(r));
                },
                [] { return std::unique_ptr<Poker::ISerializable>(std::make_unique<R>()); },
                std::move(fields), std::move(text)};
}

// At each version around the table's gates the record writes the table's bytes, size() agrees,
// and a default record reading them writes them again; at the newest version it also prints
// what the filled record prints.
inline void expectGolden(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        expectDistinctValues(c.record, c.fields);
        const auto record = c.make();
        for (std::uint32_t version : versionsOf(c.fields))
        {
            SCOPED_TRACE("version " + std::to_string(version));
            const Bytes expected = encode(c.fields, version);
            const Bytes bytes = recordtest::bytesOf(*record, version);
            EXPECT_EQ(recordtest::hexText(bytes), recordtest::hexText(expected));
            const auto back = c.blank();
            recordtest::readAll(*back, expected, version);
            EXPECT_EQ(recordtest::hexText(recordtest::bytesOf(*back, version)),
                      recordtest::hexText(expected));
            if (version == Poker::kNewestProtocolVersion)
            {
                EXPECT_EQ(recordtest::str(back->toString(version)),
                          recordtest::str(record->toString(version)));
            }
        }
        if (!c.text.empty())
        {
            EXPECT_EQ(recordtest::str(record->toString(Poker::kNewestProtocolVersion)), c.text);
        }
    }
}

}  // namespace golden
