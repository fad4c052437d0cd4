#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializable.h"
#include "protocol/core/serializer.h"
#include "protocol/core/var_int_serializer.h"

// One description of a record's wire order drives its write, read and size, so that size(v)
// always equals the bytes written at v. A record spells its fields once, as a template over a
// walker, and hands that template each of the three walkers:
//
//     template <class Self, class Walker>
//     static void walk(Self& self, Walker& w)
//     {
//         w.u32(self.m_id);
//         w.chr(self.m_gameType);
//         if (w.since(204))
//             w.chr(self.m_mode);
//         else
//             w.oldPeer(self.m_mode, '_');
//     }
//     void write(COutStream& out) const override { CRecordWriter w(out); walk(*this, w); }
//     void read(CInStream& in) override { CRecordReader r(in); walk(*this, r); }
//     std::uint32_t size(std::uint32_t v) const override { CRecordSizer s(v); walk(*this, s); return s.total(); }
//
// A retired field (a zero placeholder for peers from A up to B, nothing from B on) is read into
// a local and dropped:
//
//         if (w.since(A) && !w.since(B))
//         {
//             std::uint32_t placeholder = 0;
//             w.u32(placeholder);
//         }
//
// A moved field is spelled at both places, each under its own gate.
//
// Wire kinds (all little-endian): u8, u16, u32, i32, chr (one character, the reader
// sign-extends), boolean (any non-zero byte is true), f64, i64c (the compact amount form), varu,
// vars, str, record (an embedded ISerializable) and counted lists. A value held in a wider
// integer than its kind sends its low bits. Reading stops changing fields once the stream has
// failed; the caller tests the stream.
namespace Poker
{

// How a counted list sends its element count.
enum class ECountKind
{
    u8,
    u16,
    u32,
    varu,
};

namespace wiredetail
{
inline std::uint32_t maxCount(ECountKind kind)
{
    switch (kind)
    {
    case ECountKind::u8:
        return 0xFF;
    case ECountKind::u16:
        return 0xFFFF;
    default:
        return 0xFFFFFFFFu;
    }
}

// Elements that a list sends: as many as its count kind can say, so the count and the elements
// that follow it always agree.
template <class List>
std::uint32_t sentCount(const List& list, ECountKind kind)
{
    const std::uint64_t n = list.size();
    const std::uint32_t limit = maxCount(kind);
    return n > limit ? limit : static_cast<std::uint32_t>(n);
}

template <class T>
void appendElement(std::vector<T>& list, T&& value)
{
    list.push_back(std::move(value));
}

template <class T, class C>
void appendElement(std::set<T, C>& list, T&& value)
{
    list.insert(std::move(value));
}

// Room for the elements a vector is about to read, sized by the bytes still to read rather
// than by the received count: every kept element takes at least one byte, and the room never
// exceeds kReserveBytesPerByte times those bytes (the count of a short message cannot claim
// more memory than its data could fill). Saves moving large records as the vector grows.
constexpr std::size_t kReserveBytesPerByte = 8;

template <class T, class A>
void reserveByData(std::vector<T, A>& list, std::uint32_t count, std::size_t remaining)
{
    std::size_t room = count < remaining ? count : remaining;
    const std::size_t byMemory = remaining / sizeof(T) * kReserveBytesPerByte;
    if (room > byMemory)
        room = byMemory;
    list.reserve(room);
}

template <class List>
void reserveByData(List&, std::uint32_t, std::size_t)
{
}

// Reads one element through read(element) and keeps it when the stream still holds. A vector
// reads it in its place, so that a large record is not built aside and moved in.
template <class T, class A, class Read>
bool readElement(std::vector<T, A>& list, Read read, const CInStream& in)
{
    T& value = list.emplace_back();
    try
    {
        read(value);
    }
    catch (...)
    {
        // A text that is no UTF-8 ends the read: the list keeps only whole elements.
        list.pop_back();
        throw;
    }
    if (!in.failed())
        return true;
    list.pop_back();
    return false;
}

template <class List, class Read>
bool readElement(List& list, Read read, const CInStream& in)
{
    typename List::value_type value{};
    read(value);
    if (in.failed())
        return false;
    appendElement(list, std::move(value));
    return true;
}

// Copies `count` bytes: the short texts that make up much of a record by a few overlapping
// loads and stores of exactly those bytes, instead of a library call each.
inline void copyBytes(char* to, const char* from, std::size_t count)
{
    if (count > 32)
    {
        std::memcpy(to, from, count);
    }
    else if (count > 16)
    {
        // 17 to 32 bytes: the first and the last 16, overlapping in the middle.
        char head[16];
        char tail[16];
        std::memcpy(head, from, 16);
        std::memcpy(tail, from + count - 16, 16);
        std::memcpy(to, head, 16);
        std::memcpy(to + count - 16, tail, 16);
    }
    else if (count >= 8)
    {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    }
    else if (count >= 4)
    {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    }
    else if (count != 0)
    {
        // 1 to 3 bytes: the first, the middle and the last cover them.
        const char first = from[0];
        const char middle = from[count / 2];
        const char last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

// The count of a list in its kind, then each element through element(walker, element): the same
// for every walker that writes or sizes (the reader reads element by element instead).
template <class Walker, class List, class ElementFn>
void putList(Walker& walker, ECountKind kind, const List& elements, ElementFn element)
{
    const std::uint32_t count = sentCount(elements, kind);
    switch (kind)
    {
    case ECountKind::u8:
        walker.u8(count);
        break;
    case ECountKind::u16:
        walker.u16(count);
        break;
    case ECountKind::u32:
        walker.u32(count);
        break;
    case ECountKind::varu:
        walker.varu(count);
        break;
    }
    auto it = elements.begin();
    for (std::uint32_t i = 0; i < count; ++i, ++it)
        element(walker, *it);
}
}  // namespace wiredetail

// Writes the fields to a protocol output stream.
class CRecordWriter
{
public:
    static constexpr bool kReading = false;

    explicit CRecordWriter(COutStream& out) : m_out(out) {}

    std::uint32_t version() const { return m_out.version(); }
    // The peer knows fields added in that version.
    bool since(std::uint32_t minVersion) const { return m_out.version() >= minVersion; }
    COutStream& stream() const { return m_out; }

    template <class T>
    void u8(const T& value)
    {
        m_out.writeByte(static_cast<std::uint8_t>(value));
    }
    template <class T>
    void u16(const T& value)
    {
        CSerializer<unsigned short>::writeValue(m_out, static_cast<unsigned short>(value));
    }
    template <class T>
    void u32(const T& value)
    {
        CSerializer<unsigned int>::writeValue(m_out, static_cast<unsigned int>(value));
    }
    template <class T>
    void i32(const T& value)
    {
        CSerializer<int>::writeValue(m_out, static_cast<int>(value));
    }
    template <class T>
    void chr(const T& value)
    {
        m_out.writeByte(static_cast<std::uint8_t>(value));
    }
    void boolean(const bool& value) { m_out.writeByte(value ? 1 : 0); }
    void f64(const double& value) { CSerializer<double>::writeValue(m_out, value); }
    template <class T>
    void i64c(const T& value)
    {
        static_assert(std::is_integral_v<T> && sizeof(T) == 8, "amounts are 64-bit");
        CSerializer<long long>::writeCompact(m_out, static_cast<long long>(value));
    }
    template <class T>
    void varu(const T& value)
    {
        CVarUIntMSBSerializer<unsigned int>::writeValue(m_out, static_cast<unsigned int>(value));
    }
    template <class T>
    void vars(const T& value)
    {
        CVarUIntMSBSerializer<unsigned int>::writeValue(
            m_out, CVarSignIntMSBSerializer<int, unsigned int>::encode(static_cast<int>(value)));
    }
    void str(const zad::base::CStringUtf8& value) { CSerializer<zad::base::CStringUtf8>::writeText(m_out, value); }
    void record(const ISerializable& value) { value.write(m_out); }

    // The count in its kind, then each element through element(walker, element).
    template <class List, class ElementFn>
    void list(ECountKind kind, const List& elements, ElementFn element)
    {
        wiredetail::putList(*this, kind, elements, element);
    }

    // Reader-only: the value a field takes from a peer too old to send it.
    template <class T, class V>
    void oldPeer(const T&, const V&)
    {
    }

private:
    COutStream& m_out;
};

// Writes the fields into a block claimed from a memory output stream, without the stream's
// checks per field. A write that would pass the block's end stores nothing and marks the writer.
class CRecordBlockWriter
{
public:
    static constexpr bool kReading = false;

    CRecordBlockWriter(char* begin, char* end, std::uint32_t version)
        : m_begin(begin), m_pos(begin), m_end(end), m_version(version)
    {
    }

    std::uint32_t version() const { return m_version; }
    bool since(std::uint32_t minVersion) const { return m_version >= minVersion; }
    // A write did not fit the block.
    bool overflowed() const { return m_overflow; }
    std::size_t written() const { return static_cast<std::size_t>(m_pos - m_begin); }

    template <class T>
    void u8(const T& value)
    {
        byte(static_cast<std::uint8_t>(value));
    }
    template <class T>
    void u16(const T& value)
    {
        fixed(static_cast<unsigned short>(value));
    }
    template <class T>
    void u32(const T& value)
    {
        fixed(static_cast<unsigned int>(value));
    }
    template <class T>
    void i32(const T& value)
    {
        fixed(static_cast<int>(value));
    }
    template <class T>
    void chr(const T& value)
    {
        byte(static_cast<std::uint8_t>(value));
    }
    void boolean(const bool& value) { byte(value ? 1 : 0); }
    void f64(const double& value) { fixed(value); }
    template <class T>
    void i64c(const T& value)
    {
        static_assert(std::is_integral_v<T> && sizeof(T) == 8, "amounts are 64-bit");
        std::uint8_t encoded[9];
        put(encoded, CSerializer<long long>::encodeCompact(static_cast<long long>(value), encoded));
    }
    template <class T>
    void varu(const T& value)
    {
        std::uint8_t encoded[CVarUIntMSBSerializer<unsigned int>::kMaxBytes];
        put(encoded, CVarUIntMSBSerializer<unsigned int>::encodeValue(static_cast<unsigned int>(value), encoded));
    }
    template <class T>
    void vars(const T& value)
    {
        varu(CVarSignIntMSBSerializer<int, unsigned int>::encode(static_cast<int>(value)));
    }
    void str(const zad::base::CStringUtf8& value)
    {
        const auto length = static_cast<std::uint32_t>(value.size());
        if (length <= 0x7FFF)
        {
            // The usual short text: its length and bytes under one check of the room.
            if (length + 2u <= static_cast<std::size_t>(m_end - m_pos))
            {
                const auto prefix = static_cast<std::uint16_t>(length);
                std::memcpy(m_pos, &prefix, 2);
                wiredetail::copyBytes(m_pos + 2, value.c_str(), length);
                m_pos += 2 + length;
                return;
            }
            fixed(static_cast<std::uint16_t>(length));
        }
        else
        {
            fixed(static_cast<std::uint16_t>(0x8000 | (length & 0x7FFF)));
            fixed(static_cast<std::uint16_t>(length >> 15));
        }
        put(value.c_str(), length);
    }

    template <class List, class ElementFn>
    void list(ECountKind kind, const List& elements, ElementFn element)
    {
        wiredetail::putList(*this, kind, elements, element);
    }

    template <class T, class V>
    void oldPeer(const T&, const V&)
    {
    }

private:
    void byte(std::uint8_t value)
    {
        if (m_pos != m_end)
            *m_pos++ = static_cast<char>(value);
        else
            m_overflow = true;
    }
    template <class T>
    void fixed(const T& value)
    {
        put(&value, sizeof value);
    }
    void put(const void* data, std::size_t count)
    {
        if (count <= static_cast<std::size_t>(m_end - m_pos))
        {
            std::memcpy(m_pos, data, count);
            m_pos += count;
        }
        else
        {
            m_overflow = true;
        }
    }

    char* m_begin;
    char* m_pos;
    char* m_end;
    std::uint32_t m_version;
    bool m_overflow = false;
};

// Reads the fields from a protocol input stream. A field keeps its value when the data ends
// before it; the stream tells the caller.
class CRecordReader
{
public:
    static constexpr bool kReading = true;

    explicit CRecordReader(CInStream& in) : m_in(in) {}

    std::uint32_t version() const { return m_in.version(); }
    bool since(std::uint32_t minVersion) const { return m_in.version() >= minVersion; }
    bool failed() const { return m_in.failed(); }
    CInStream& stream() const { return m_in; }

    template <class T>
    void u8(T& target)
    {
        std::uint8_t byte = 0;
        if (m_in.readByte(byte))
            target = static_cast<T>(byte);
    }
    template <class T>
    void u16(T& target)
    {
        readAs<unsigned short>(&CSerializer<unsigned short>::readValue, target);
    }
    template <class T>
    void u32(T& target)
    {
        readAs<unsigned int>(&CSerializer<unsigned int>::readValue, target);
    }
    template <class T>
    void i32(T& target)
    {
        readAs<int>(&CSerializer<int>::readValue, target);
    }
    template <class T>
    void chr(T& target)
    {
        std::uint8_t byte = 0;
        if (m_in.readByte(byte))
            target = static_cast<T>(static_cast<signed char>(byte));
    }
    void boolean(bool& target)
    {
        std::uint8_t byte = 0;
        if (m_in.readByte(byte))
            target = byte != 0;
    }
    void f64(double& target) { readAs<double>(&CSerializer<double>::readValue, target); }
    template <class T>
    void i64c(T& target)
    {
        static_assert(std::is_integral_v<T> && sizeof(T) == 8, "amounts are 64-bit");
        readAs<long long>(&CSerializer<long long>::readCompact, target);
    }
    template <class T>
    void varu(T& target)
    {
        readAs<unsigned int>(&CVarUIntMSBSerializer<unsigned int>::readValue, target);
    }
    template <class T>
    void vars(T& target)
    {
        unsigned int wire = 0;
        readAs<unsigned int>(&CVarUIntMSBSerializer<unsigned int>::readValue, wire);
        if (!m_in.failed())
            target = static_cast<T>(CVarSignIntMSBSerializer<int, unsigned int>::decode(wire));
    }
    // Invalid UTF-8 raises EUtf8EncodingException.
    void str(zad::base::CStringUtf8& target)
    {
        if (!m_in.failed())
            CSerializer<zad::base::CStringUtf8>::readText(m_in, target);
    }
    void record(ISerializable& target)
    {
        if (!m_in.failed())
            target.read(m_in);
    }

    // Empties the list, reads the count and then adds one element at a time while the stream
    // holds: a received count never reserves memory, and a short stream ends the loop.
    template <class List, class ElementFn>
    void list(ECountKind kind, List& elements, ElementFn element)
    {
        elements.clear();
        std::uint32_t count = 0;
        readCount(kind, count);
        wiredetail::reserveByData(elements, count, m_in.remainingHint());
        for (std::uint32_t i = 0; i < count && !m_in.failed(); ++i)
        {
            const std::uint32_t before = m_in.bytesRead();
            if (!wiredetail::readElement(elements, [&](auto& value) { element(*this, value); }, m_in))
                break;
            // An element that takes no bytes could not end a huge count by itself.
            if (m_in.bytesRead() == before)
                break;
        }
    }

    template <class T, class V>
    void oldPeer(T& target, const V& value)
    {
        target = static_cast<T>(value);
    }

private:
    // Reads a value of the wire type W; the target changes only when the read succeeds.
    template <class W, class T>
    void readAs(void (*readValue)(CInStream&, W&), T& target)
    {
        if (m_in.failed())
            return;
        W value{};
        readValue(m_in, value);
        if (!m_in.failed())
            target = static_cast<T>(value);
    }

    void readCount(ECountKind kind, std::uint32_t& count)
    {
        switch (kind)
        {
        case ECountKind::u8:
            u8(count);
            break;
        case ECountKind::u16:
            u16(count);
            break;
        case ECountKind::u32:
            u32(count);
            break;
        case ECountKind::varu:
            varu(count);
            break;
        }
        if (m_in.failed())
            count = 0;
    }

    CInStream& m_in;
};

// Counts the bytes that CRecordWriter would write at a protocol version.
class CRecordSizer
{
public:
    static constexpr bool kReading = false;

    explicit CRecordSizer(std::uint32_t version) : m_version(version) {}

    std::uint32_t version() const { return m_version; }
    bool since(std::uint32_t minVersion) const { return m_version >= minVersion; }
    std::uint32_t total() const { return m_total; }

    template <class T>
    void u8(const T&)
    {
        m_total += 1;
    }
    template <class T>
    void u16(const T&)
    {
        m_total += 2;
    }
    template <class T>
    void u32(const T&)
    {
        m_total += 4;
    }
    template <class T>
    void i32(const T&)
    {
        m_total += 4;
    }
    template <class T>
    void chr(const T&)
    {
        m_total += 1;
    }
    void boolean(const bool&) { m_total += 1; }
    void f64(const double&) { m_total += 8; }
    template <class T>
    void i64c(const T& value)
    {
        static_assert(std::is_integral_v<T> && sizeof(T) == 8, "amounts are 64-bit");
        m_total += CSerializer<long long>::compactSize(static_cast<long long>(value));
    }
    template <class T>
    void varu(const T& value)
    {
        m_total += CVarUIntMSBSerializer<unsigned int>::valueSize(static_cast<unsigned int>(value));
    }
    template <class T>
    void vars(const T& value)
    {
        m_total += CVarUIntMSBSerializer<unsigned int>::valueSize(
            CVarSignIntMSBSerializer<int, unsigned int>::encode(static_cast<int>(value)));
    }
    void str(const zad::base::CStringUtf8& value)
    {
        m_total += CSerializer<zad::base::CStringUtf8>::textSize(value);
    }
    void record(const ISerializable& value) { m_total += value.size(m_version); }
    // For parts that size themselves.
    void addBytes(std::uint32_t count) { m_total += count; }

    template <class List, class ElementFn>
    void list(ECountKind kind, const List& elements, ElementFn element)
    {
        wiredetail::putList(*this, kind, elements, element);
    }

    template <class T, class V>
    void oldPeer(const T&, const V&)
    {
    }

private:
    std::uint32_t m_version;
    std::uint32_t m_total = 0;
};

// Writes a record through its walk: straight into the rest of a memory block, keeping the
// bytes written, when the record fits there; else (a standard stream, too little room) field by
// field through the stream, which stores what fits and fails.
template <class Self, class Walk>
void writeRecord(const Self& self, COutStream& out, Walk walk)
{
    if (const std::size_t room = out.roomInPlace(); room != 0)
    {
        char* block = out.claimInPlace(room);
        CRecordBlockWriter w(block, block + room, out.version());
        walk(self, w);
        if (!w.overflowed())
        {
            out.unclaim(room - w.written());
            return;
        }
        out.unclaim(room);
    }
    CRecordWriter w(out);
    walk(self, w);
}

// A u32-counted list of embedded records, such as the player rows of a history entry. The count
// has no bound of its own: the reader stops at the first row the data cannot hold.
template <class Walker, class Rows>
void walkRecordRows(Walker& w, Rows& rows)
{
    w.list(ECountKind::u32, rows, [](auto& walker, auto& row) { walker.record(row); });
}

// A u32-counted map of money-type letter to amount, each entry the letter and the amount.
template <class Map, class Walker>
void walkMoneyBalances(const Map& balances, Walker& w)
{
    w.list(ECountKind::u32, balances,
           [](auto& walker, const auto& entry)
           {
               walker.chr(entry.first);
               walker.i64c(entry.second);
           });
}

// Entry by entry while the stream holds: a received count never reserves memory (every entry
// takes at least two bytes), and a money type that comes twice keeps the later amount.
template <class Map>
void walkMoneyBalances(Map& balances, CRecordReader& r)
{
    balances.clear();
    std::uint32_t count = 0;
    r.u32(count);
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i)
    {
        std::int32_t moneyType = 0;
        std::int64_t amount = 0;
        r.chr(moneyType);
        r.i64c(amount);
        if (r.failed())
            break;
        balances[moneyType] = amount;
    }
}

}  // namespace Poker
