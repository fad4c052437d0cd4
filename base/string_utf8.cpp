#include "base/string_utf8.h"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>

#include "base/crc32.h"
#include "base/exception.h"

namespace zad::base
{

namespace
{

constexpr std::array<std::uint8_t, 256> makeLeadLengths()
{
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
    {
        if (b < 0x80)
            t[b] = 1;
        else if (b < 0xC0)
            t[b] = 0;
        else if (b < 0xE0)
            t[b] = 2;
        else if (b < 0xF0)
            t[b] = 3;
        else if (b < 0xF8)
            t[b] = 4;
        else if (b < 0xFC)
            t[b] = 5;
        else if (b < 0xFE)
            t[b] = 6;
        else
            t[b] = 0;
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> kLeadLength = makeLeadLengths();

inline std::uint8_t leadLength(char c)
{
    return kLeadLength[static_cast<unsigned char>(c)];
}

inline bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps over one character without decoding it: the lead byte and the continuation bytes it
// announces that are really there. Always advances, never beyond `end`; stray bytes count as
// one character each. Used by the walks that only count characters.
inline const char* nextChar(const char* p, const char* end)
{
    int n = leadLength(*p);
    ++p;
    for (int i = 1; i < n && p < end && isContinuation(*p); ++i) ++p;
    return p;
}

char* newBlock(std::size_t size)
{
    return static_cast<char*>(::operator new(size));
}

std::size_t checkedCTextLength(const char* text)
{
    if (text == nullptr)
        return 0;
    std::size_t n = std::strlen(text);
    if (!CStringUtf8::isValidUtf8(text, n))
        throw EUtf8EncodingException();
    return n;
}

// Length of the well-formed UTF-8 that starts the range, stopping at `end` or at a zero byte.
// A sequence cut by `end` is ill-formed: nothing beyond the caller's range is read.
std::size_t checkedRangeLength(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && *p != 0)
    {
        int n = leadLength(*p);
        if (n == 0 || end - p < n)
            throw EUtf8EncodingException();
        for (int i = 1; i < n; ++i)
        {
            if (!isContinuation(p[i]))
                throw EUtf8EncodingException();
        }
        p += n;
    }
    return static_cast<std::size_t>(p - begin);
}

template <typename T>
inline bool isInside(const char* p, const T* begin, const T* end)
{
    auto u = reinterpret_cast<std::uintptr_t>(p);
    return u >= reinterpret_cast<std::uintptr_t>(begin) && u < reinterpret_cast<std::uintptr_t>(end);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Encodings

int utf8LeadLength(unsigned char lead) noexcept
{
    return kLeadLength[lead];
}

int utf8SequenceLength(std::uint32_t cp)
{
    if (cp < 0x80)
        return 1;
    if (cp < 0x800)
        return 2;
    if (cp < 0x10000)
        return 3;
    if (cp < 0x200000)
        return 4;
    if (cp < 0x4000000)
        return 5;
    if (cp < 0x80000000u)
        return 6;
    throw EUcs4EncodingException();
}

int encodeUtf8(std::uint32_t cp, char* out)
{
    static constexpr unsigned char kLeadMark[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    int n = utf8SequenceLength(cp);
    if (n == 1)
    {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    for (int i = n - 1; i > 0; --i)
    {
        out[i] = static_cast<char>(0x80 | (cp & 0x3F));
        cp >>= 6;
    }
    out[0] = static_cast<char>(kLeadMark[n] | cp);
    return n;
}

std::uint32_t decodeUtf8(const char* p)
{
    auto b = static_cast<unsigned char>(p[0]);
    if (b < 0x80)
        return b;
    int n = kLeadLength[b];
    if (n == 0)
        throw EUtf8EncodingException();
    if (n > 6)
        throw EInternalEncodingException();
    std::uint32_t cp = b & (0x7Fu >> n);
    for (int i = 1; i < n; ++i)
    {
        auto c = static_cast<unsigned char>(p[i]);
        if ((c & 0xC0) != 0x80)
            throw EUtf8EncodingException();
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

std::uint32_t decodeUtf16(const char16_t* p)
{
    std::uint32_t u = p[0];
    if (u < 0xD800 || u > 0xDFFF)
        return u;
    if (u >= 0xDC00)
        throw EUcs2EncodingException();
    std::uint32_t low = p[1];
    if (low < 0xDC00 || low > 0xDFFF)
        throw EUcs2EncodingException();
    return 0x10000 + (((u & 0x3FF) << 10) | (low & 0x3FF));
}

bool CStringUtf8::isValidUtf8(const char* bytes, std::size_t count) noexcept
{
    const char* p = bytes;
    const char* end = bytes + count;
    while (p < end)
    {
        // Eight ASCII bytes at a time.
        while (end - p >= 8)
        {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (w & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        auto b = static_cast<unsigned char>(*p);
        if (b < 0x80)
        {
            ++p;
            continue;
        }
        int n = kLeadLength[b];
        if (n == 0 || end - p < n)
            return false;
        for (int i = 1; i < n; ++i)
        {
            if (!isContinuation(p[i]))
                return false;
        }
        p += n;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Storage

CStringUtf8::CStringUtf8() noexcept
    : m_begin(m_inline), m_end(m_inline), m_capacityEnd(m_inline + kInlineCapacity)
{
    std::memset(m_inline, 0, kInlineCapacity);
}

CStringUtf8::CStringUtf8(const CStringUtf8& other) : CStringUtf8()
{
    replaceContent(other.m_begin, other.size());
}

CStringUtf8::CStringUtf8(CStringUtf8&& other) noexcept : CStringUtf8()
{
    if (other.isInline())
    {
        std::memcpy(m_inline, other.m_inline, kInlineCapacity);
        m_end = m_inline + other.size();
        std::memset(other.m_inline, 0, kInlineCapacity);
    }
    else
    {
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capacityEnd = other.m_capacityEnd;
        other.m_begin = other.m_inline;
        other.m_capacityEnd = other.m_inline + kInlineCapacity;
    }
    other.m_end = other.m_begin;
}

CStringUtf8::CStringUtf8(const char* text) : CStringUtf8()
{
    std::size_t n = checkedCTextLength(text);
    replaceContent(text, n);
}

CStringUtf8::CStringUtf8(std::size_t capacity) : CStringUtf8()
{
    reserve(capacity);
}

CStringUtf8::CStringUtf8(const char* text, std::size_t length) : CStringUtf8()
{
    assign(text, length);
}

CStringUtf8::CStringUtf8(const char* begin, const char* end) : CStringUtf8()
{
    initFromUTF8Range(begin, end);
}

CStringUtf8::CStringUtf8(const char16_t* text) : CStringUtf8()
{
    assignUcs2(text);
}

CStringUtf8::~CStringUtf8()
{
    releaseBlock(isInline() ? nullptr : m_begin);
}

void CStringUtf8::releaseBlock(char* block) noexcept
{
    if (block != nullptr)
        ::operator delete(block);
}

char* CStringUtf8::allocate(std::size_t capacity)
{
    if (this->capacity() >= capacity)
    {
        // Bytes past the terminator are always zero: only the content needs clearing.
        std::memset(m_begin, 0, size());
        m_end = m_begin;
        return nullptr;
    }
    char* block = newBlock(capacity);
    std::memset(block, 0, capacity);
    char* old = isInline() ? nullptr : m_begin;
    if (old == nullptr)
        std::memset(m_inline, 0, kInlineCapacity);
    m_begin = block;
    m_end = block;
    m_capacityEnd = block + capacity;
    return old;
}

// Replaces the content by `count` bytes; the bytes may lie inside this string's own buffer.
void CStringUtf8::replaceContent(const char* bytes, std::size_t count)
{
    if (count < capacity())
    {
        std::size_t oldSize = size();
        if (count != 0)
            std::memmove(m_begin, bytes, count);
        if (oldSize > count)
            std::memset(m_begin + count, 0, oldSize - count);
        m_end = m_begin + count;
        *m_end = 0;
        return;
    }
    if (count >= std::numeric_limits<std::size_t>::max() - 1)
        throw std::bad_alloc();
    // Exact-size block; the old one is freed only after the copy.
    char* block = newBlock(count + 1);
    std::memcpy(block, bytes, count);
    block[count] = 0;
    char* old = isInline() ? nullptr : m_begin;
    if (old == nullptr)
        std::memset(m_inline, 0, kInlineCapacity);
    m_begin = block;
    m_end = block + count;
    m_capacityEnd = block + count + 1;
    releaseBlock(old);
}

void CStringUtf8::reserve(std::size_t capacity)
{
    if (this->capacity() >= capacity)
        return;
    std::size_t used = size() + 1;
    char* block = newBlock(capacity);
    std::memcpy(block, m_begin, used);
    std::memset(block + used, 0, capacity - used);
    char* old = isInline() ? nullptr : m_begin;
    if (old == nullptr)
        std::memset(m_inline, 0, kInlineCapacity);
    m_end = block + (m_end - m_begin);
    m_begin = block;
    m_capacityEnd = block + capacity;
    releaseBlock(old);
}

void CStringUtf8::growFor(std::size_t extra)
{
    const std::size_t used = size();
    const std::size_t maxSize = std::numeric_limits<std::size_t>::max() / 4;
    if (extra > maxSize || used > maxSize - extra)
        throw std::bad_alloc();
    const std::size_t needed = used + extra + 1;
    std::size_t cap = capacity();
    if (cap >= needed)
        return;
    if (cap < kInlineCapacity)
        cap = kInlineCapacity;
    while (cap < needed) cap *= 2;
    reserve(cap);
}

void CStringUtf8::appendBytes(const char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    if (isInside(bytes, m_begin, m_capacityEnd))
    {
        // Appending a piece of ourselves: the buffer may move.
        std::size_t offset = static_cast<std::size_t>(bytes - m_begin);
        growFor(count);
        std::memmove(m_end, m_begin + offset, count);
    }
    else
    {
        growFor(count);
        std::memcpy(m_end, bytes, count);
    }
    m_end += count;
    *m_end = 0;
}

CStringUtf8& CStringUtf8::operator=(const CStringUtf8& other)
{
    if (this != &other)
        replaceContent(other.m_begin, other.size());
    return *this;
}

CStringUtf8& CStringUtf8::operator=(CStringUtf8&& other) noexcept
{
    if (this == &other)
        return *this;
    if (other.isInline() || other.size() < capacity())
    {
        // Fits the buffer we have: no allocation can happen.
        replaceContent(other.m_begin, other.size());
        other.clear();
        return *this;
    }
    releaseBlock(isInline() ? nullptr : m_begin);
    std::memset(m_inline, 0, kInlineCapacity);
    m_begin = other.m_begin;
    m_end = other.m_end;
    m_capacityEnd = other.m_capacityEnd;
    other.m_begin = other.m_inline;
    other.m_end = other.m_inline;
    other.m_capacityEnd = other.m_inline + kInlineCapacity;
    return *this;
}

CStringUtf8& CStringUtf8::operator=(const char* text)
{
    if (text == m_begin)
        return *this;
    std::size_t n = checkedCTextLength(text);
    replaceContent(text, n);
    return *this;
}

CStringUtf8& CStringUtf8::assign(const char* text, std::size_t length)
{
    if (text == nullptr && length != 0)
        throw EInvalidArgument("CStringUtf8::assign: null text");
    if (length != 0 && !isValidUtf8(text, length))
        throw EUtf8EncodingException();
    replaceContent(text, length);
    return *this;
}

CStringUtf8& CStringUtf8::initFromUTF8Range(const char* begin, const char* end)
{
    if (reinterpret_cast<std::uintptr_t>(end) < reinterpret_cast<std::uintptr_t>(begin))
        throw EInvalidArgument("CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    std::size_t n = begin == nullptr ? 0 : checkedRangeLength(begin, end);
    replaceContent(begin, n);
    return *this;
}

namespace
{
// Bytes of the UTF-8 form of zero-terminated UTF-16 text; bad surrogates raise.
std::size_t utf8SizeOfUcs2(const char16_t* text)
{
    std::size_t total = 0;
    for (const char16_t* p = text; *p != 0;)
    {
        std::uint32_t cp = decodeUtf16(p);
        p += cp >= 0x10000 ? 2 : 1;
        total += static_cast<std::size_t>(utf8SequenceLength(cp));
    }
    return total;
}

char* writeUcs2AsUtf8(const char16_t* text, char* out)
{
    for (const char16_t* p = text; *p != 0;)
    {
        std::uint32_t cp = decodeUtf16(p);
        p += cp >= 0x10000 ? 2 : 1;
        out += encodeUtf8(cp, out);
    }
    return out;
}
}  // namespace

CStringUtf8& CStringUtf8::assignUcs2(const char16_t* text)
{
    if (text == nullptr)
    {
        clear();
        return *this;
    }
    std::size_t n = utf8SizeOfUcs2(text);
    char* old = allocate(n + 1);
    m_end = writeUcs2AsUtf8(text, m_begin);
    *m_end = 0;
    releaseBlock(old);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Appending

CStringUtf8& CStringUtf8::operator+=(const CStringUtf8& other)
{
    appendBytes(other.m_begin, other.size());
    return *this;
}

CStringUtf8& CStringUtf8::append(const char* text)
{
    if (text != nullptr)
        appendBytes(text, std::strlen(text));
    return *this;
}

CStringUtf8& CStringUtf8::append(const char* begin, const char* end)
{
    if (begin != nullptr && reinterpret_cast<std::uintptr_t>(end) > reinterpret_cast<std::uintptr_t>(begin))
        appendBytes(begin, static_cast<std::size_t>(end - begin));
    return *this;
}

CStringUtf8& CStringUtf8::appendUtf8Char(const char* p)
{
    if (p == nullptr)
        return *this;
    int n = leadLength(*p);
    if (n == 0)
        return *this;
    // A sequence cut short (by a terminator or any other byte) appends nothing.
    for (int i = 1; i < n; ++i)
    {
        if (!isContinuation(p[i]))
            return *this;
    }
    appendBytes(p, static_cast<std::size_t>(n));
    return *this;
}

CStringUtf8& CStringUtf8::appendUcs4(std::uint32_t codePoint)
{
    char buffer[6];
    int n = encodeUtf8(codePoint, buffer);
    appendBytes(buffer, static_cast<std::size_t>(n));
    return *this;
}

CStringUtf8& CStringUtf8::appendUcs2(const char16_t* text)
{
    if (text == nullptr)
        return *this;
    std::size_t n = utf8SizeOfUcs2(text);
    growFor(n);
    m_end = writeUcs2AsUtf8(text, m_end);
    *m_end = 0;
    return *this;
}

CStringUtf8& CStringUtf8::appendAscii(char c)
{
    auto b = static_cast<unsigned char>(c);
    if (b == 0 || b > 127)
        throw EAnsiEncodingException();
    appendBytes(&c, 1);
    return *this;
}

CStringUtf8& CStringUtf8::appendXmlEscaped(const CStringUtf8& other)
{
    if (&other == this)
    {
        CStringUtf8 copy(other);
        return appendXmlEscaped(copy);
    }
    const char* p = other.m_begin;
    const char* run = p;
    const char* end = other.m_end;
    for (; p < end; ++p)
    {
        const char* escape;
        switch (*p)
        {
            case '&':
                escape = "&amp;";
                break;
            case '"':
                escape = "&quot;";
                break;
            case '<':
                escape = "&lt;";
                break;
            case '>':
                escape = "&gt;";
                break;
            case '\n':
                escape = "&#10;";
                break;
            case '\r':
                escape = "&#13;";
                break;
            default:
                continue;
        }
        appendBytes(run, static_cast<std::size_t>(p - run));
        appendBytes(escape, std::strlen(escape));
        run = p + 1;
    }
    appendBytes(run, static_cast<std::size_t>(end - run));
    return *this;
}

CStringUtf8& CStringUtf8::operator<<(std::int32_t value)
{
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendBytes(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return *this;
}

CStringUtf8& CStringUtf8::operator<<(std::uint32_t value)
{
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendBytes(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return *this;
}

CStringUtf8& CStringUtf8::operator<<(std::int64_t value)
{
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendBytes(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return *this;
}

CStringUtf8& CStringUtf8::appendUnsignedDecimal(std::uint64_t value)
{
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendBytes(buffer, static_cast<std::size_t>(r.ptr - buffer));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::size_t CStringUtf8::length() const noexcept
{
    std::size_t count = 0;
    const char* p = m_begin;
    // The terminator is never a continuation byte, so the walk stops at the first zero byte.
    while (*p != 0)
    {
        p = nextChar(p, m_end + 1);
        ++count;
    }
    return count;
}

bool CStringUtf8::isAscii() const noexcept
{
    for (const char* p = m_begin; *p != 0; ++p)
    {
        if (static_cast<unsigned char>(*p) > 127)
            return false;
    }
    return true;
}

bool CStringUtf8::isSpace(std::uint32_t cp) noexcept
{
    return cp == 9 || cp == 10 || cp == 11 || cp == 13 || cp == 32;
}

bool CStringUtf8::startsWith(const CStringUtf8& other) const noexcept
{
    return other.size() <= size() && std::memcmp(m_begin, other.m_begin, other.size()) == 0;
}

bool CStringUtf8::endsWith(const CStringUtf8& other) const noexcept
{
    return other.size() <= size() && std::memcmp(m_end - other.size(), other.m_begin, other.size()) == 0;
}

void CStringUtf8::clear() noexcept
{
    std::memset(m_begin, 0, size());
    m_end = m_begin;
}

// ---------------------------------------------------------------------------------------------
// Search and pieces

const char* CStringUtf8::findChar(std::uint32_t codePoint, const char* from) const
{
    if (!isInside(from, m_begin, m_end))
        return m_end;
    for (const char* p = from; p < m_end;)
    {
        if (decodeUtf8(p) == codePoint)
            return p;
        // decodeUtf8 has checked the whole sequence, which ends before the terminator.
        p += leadLength(*p);
    }
    return m_end;
}

const char* CStringUtf8::find(const CStringUtf8& needle, const char* from) const
{
    if (!isInside(from, m_begin, m_end))
        return m_end;
    if (needle.empty())
        return from;
    const std::uint32_t first = decodeUtf8(needle.m_begin);
    const char* needleSecond = needle.m_begin + leadLength(*needle.m_begin);
    for (const char* p = from; p < m_end;)
    {
        const std::uint32_t cp = decodeUtf8(p);
        const char* next = p + leadLength(*p);
        if (cp == first)
        {
            const char* h = next;
            const char* q = needleSecond;
            while (q < needle.m_end && h < m_end && decodeUtf8(h) == decodeUtf8(q))
            {
                h += leadLength(*h);
                q += leadLength(*q);
            }
            if (q >= needle.m_end)
                return p;
        }
        p = next;
    }
    return m_end;
}

std::vector<CStringUtf8> CStringUtf8::split(const CStringUtf8& separator) const
{
    std::vector<CStringUtf8> pieces;
    if (empty())
        return pieces;
    if (separator.empty())
    {
        pieces.push_back(*this);
        return pieces;
    }
    const char* start = m_begin;
    for (;;)
    {
        const char* hit = find(separator, start);
        if (hit == m_end)
            break;
        pieces.emplace_back();
        pieces.back().replaceContent(start, static_cast<std::size_t>(hit - start));
        start = hit + separator.size();
    }
    if (start < m_end)
    {
        pieces.emplace_back();
        pieces.back().replaceContent(start, static_cast<std::size_t>(m_end - start));
    }
    return pieces;
}

CStringUtf8 CStringUtf8::replace(std::uint32_t from, std::uint32_t to) const
{
    char encoded[6];
    const auto encodedSize = static_cast<std::size_t>(encodeUtf8(to, encoded));
    CStringUtf8 result(size() + 1);
    for (const char* p = m_begin; p < m_end;)
    {
        const std::uint32_t cp = decodeUtf8(p);
        const std::size_t n = leadLength(*p);
        if (cp == from)
            result.appendBytes(encoded, encodedSize);
        else
            result.appendBytes(p, n);
        p += n;
    }
    return result;
}

CStringUtf8 CStringUtf8::midByIndex(std::size_t start, std::size_t count) const
{
    const char* p = m_begin;
    for (std::size_t i = 0; i < start && p < m_end; ++i) p = nextChar(p, m_end);
    return mid(p, count);
}

CStringUtf8 CStringUtf8::mid(const char* start, std::size_t count) const
{
    CStringUtf8 result;
    if (!isInside(start, m_begin, m_end))
        return result;
    const char* q = start;
    for (std::size_t i = 0; i < count && q < m_end; ++i) q = nextChar(q, m_end);
    result.replaceContent(start, static_cast<std::size_t>(q - start));
    return result;
}

CStringUtf8 CStringUtf8::right(std::size_t count) const
{
    std::size_t total = 0;
    for (const char* p = m_begin; p < m_end; p = nextChar(p, m_end)) ++total;
    if (total <= count)
        return *this;
    return midByIndex(total - count, count);
}

namespace
{
template <typename Map>
CStringUtf8 mapAscii(const CStringUtf8& s, Map map)
{
    CStringUtf8 result(s);
    char* p = const_cast<char*>(result.begin());
    const char* end = result.end();
    while (p < end)
    {
        auto b = static_cast<unsigned char>(*p);
        if (b < 0x80)
        {
            *p = map(*p);
            ++p;
        }
        else
        {
            decodeUtf8(p);
            p += leadLength(*p);
        }
    }
    return result;
}
}  // namespace

CStringUtf8 CStringUtf8::toLower() const
{
    return mapAscii(*this, [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
}

CStringUtf8 CStringUtf8::toUpper() const
{
    return mapAscii(*this, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
}

CStringUtf8 CStringUtf8::trim() const
{
    const char* p = m_begin;
    while (p < m_end)
    {
        if (!isSpace(decodeUtf8(p)))
            break;
        p += leadLength(*p);
    }
    CStringUtf8 result;
    if (p == m_end)
        return result;
    const char* q = m_end;
    while (q > p)
    {
        const char* r = q - 1;
        while (r > p && isContinuation(*r)) --r;
        const std::uint32_t cp = decodeUtf8(r);
        if (!isSpace(cp) || r + leadLength(*r) != q)
            break;
        q = r;
    }
    result.replaceContent(p, static_cast<std::size_t>(q - p));
    return result;
}

// ---------------------------------------------------------------------------------------------
// Comparison and hashing

int CStringUtf8::compare(const CStringUtf8& other) const noexcept
{
    return std::strcmp(m_begin, other.m_begin);
}

int CStringUtf8::compare(const char* other) const noexcept
{
    return std::strcmp(m_begin, other == nullptr ? "" : other);
}

std::uint32_t CStringUtf8::hash() const noexcept
{
    return CCrc32::compute(m_begin, size());
}

bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) == 0;
}

bool operator==(const CStringUtf8& a, const char* b) noexcept
{
    return a.compare(b) == 0;
}

bool operator==(const char* a, const CStringUtf8& b) noexcept
{
    return b.compare(a) == 0;
}

bool operator!=(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) != 0;
}

bool operator!=(const CStringUtf8& a, const char* b) noexcept
{
    return a.compare(b) != 0;
}

bool operator!=(const char* a, const CStringUtf8& b) noexcept
{
    return b.compare(a) != 0;
}

bool operator<(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) < 0;
}

bool operator>(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) > 0;
}

bool operator<=(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) <= 0;
}

bool operator>=(const CStringUtf8& a, const CStringUtf8& b) noexcept
{
    return a.compare(b) >= 0;
}

CStringUtf8 operator+(const CStringUtf8& a, const char* b)
{
    std::size_t n = b == nullptr ? 0 : std::strlen(b);
    CStringUtf8 result(a.size() + n + 1);
    result += a;
    result.append(b);
    return result;
}

CStringUtf8 operator+(const CStringUtf8& a, const CStringUtf8& b)
{
    CStringUtf8 result(a.size() + b.size() + 1);
    result += a;
    result += b;
    return result;
}

CStringUtf8 operator+(const char* a, const CStringUtf8& b)
{
    CStringUtf8 result(a);
    result += b;
    return result;
}

CStringUtf8 operator+(const CStringUtf8& a, char c)
{
    auto b = static_cast<unsigned char>(c);
    if (b == 0 || b > 127)
        throw EAnsiEncodingException();
    CStringUtf8 result(a.size() + 2);
    result += a;
    result.appendAscii(c);
    return result;
}

// ---------------------------------------------------------------------------------------------
// UTF-16

void CStringUtf8::toStdWStringInto(std::u16string& target) const
{
    std::u16string result;
    result.reserve(size());
    for (const char* p = m_begin; p < m_end;)
    {
        const std::uint32_t cp = decodeUtf8(p);
        if (cp > 0x10FFFF)
            throw EUcs2EncodingException();
        if (cp >= 0x10000)
        {
            result.push_back(static_cast<char16_t>(((cp - 0x10000) >> 10) | 0xD800));
            result.push_back(static_cast<char16_t>((cp & 0x3FF) | 0xDC00));
        }
        else
        {
            result.push_back(static_cast<char16_t>(cp));
        }
        p += leadLength(*p);
    }
    target.swap(result);
}

std::u16string CStringUtf8::toStdWString() const
{
    std::u16string result;
    toStdWStringInto(result);
    return result;
}

}  // namespace zad::base
