#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace zad::base
{

// The text type of the whole system: UTF-8 bytes followed by a terminating zero byte.
// Texts of up to 19 bytes live in an inline buffer; longer ones in an owned heap block.
// Constructors and assignments from raw text check UTF-8; the raw appenders do not.
// Positions are byte positions (pointers into the buffer, end() when nothing is found).
class CStringUtf8
{
public:
    static constexpr std::size_t kInlineCapacity = 20;

    CStringUtf8() noexcept;
    CStringUtf8(const CStringUtf8& other);
    CStringUtf8(CStringUtf8&& other) noexcept;
    // The bytes up to the first zero byte, checked as UTF-8; a null pointer gives the empty string.
    CStringUtf8(const char* text);
    // Empty string with room for `capacity` bytes (terminator included).
    explicit CStringUtf8(std::size_t capacity);
    // Exactly `length` bytes, checked as UTF-8 as a whole (zero bytes stay in the content).
    CStringUtf8(const char* text, std::size_t length);
    // The range through initFromUTF8Range.
    CStringUtf8(const char* begin, const char* end);
    // Zero-terminated UTF-16 text; a null pointer gives the empty string.
    explicit CStringUtf8(const char16_t* text);
    ~CStringUtf8();

    CStringUtf8& operator=(const CStringUtf8& other);
    CStringUtf8& operator=(CStringUtf8&& other) noexcept;
    CStringUtf8& operator=(const char* text);
    CStringUtf8& assign(const char* text, std::size_t length);
    // Copies the range, stopping early at a zero byte; the copied part is checked.
    CStringUtf8& initFromUTF8Range(const char* begin, const char* end);
    CStringUtf8& assignUcs2(const char16_t* text);

    // Appending; nothing is checked unless said.
    CStringUtf8& operator+=(const CStringUtf8& other);
    CStringUtf8& append(const char* text);
    CStringUtf8& append(const char* begin, const char* end);
    // The one sequence that starts at `p`; a byte that cannot begin a sequence appends nothing.
    CStringUtf8& appendUtf8Char(const char* p);
    CStringUtf8& appendUcs4(std::uint32_t codePoint);
    CStringUtf8& appendUcs2(const char16_t* text);
    // Bytes 1 to 127 only; anything else raises EAnsiEncodingException.
    CStringUtf8& appendAscii(char c);
    CStringUtf8& appendXmlEscaped(const CStringUtf8& other);

    // Decimal text of the number.
    CStringUtf8& operator<<(std::int32_t value);
    CStringUtf8& operator<<(std::uint32_t value);
    CStringUtf8& operator<<(std::int64_t value);
    // Other integer widths (long long, unsigned long, short, ...) print the same way.
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                                      !std::is_same_v<T, char>>>
    CStringUtf8& operator<<(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return *this << static_cast<std::int64_t>(value);
        else
            return appendUnsignedDecimal(static_cast<std::uint64_t>(value));
    }

    const char* c_str() const noexcept { return m_begin; }
    const char* begin() const noexcept { return m_begin; }
    const char* end() const noexcept { return m_end; }
    std::size_t size() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    bool empty() const noexcept { return m_end == m_begin; }
    // Buffer size in bytes, terminator included.
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_capacityEnd - m_begin); }
    bool isInline() const noexcept { return m_begin == m_inline; }

    // Number of characters up to the first zero byte.
    std::size_t length() const noexcept;
    bool isAscii() const noexcept;
    static bool isSpace(std::uint32_t codePoint) noexcept;
    static bool isValidUtf8(const char* bytes, std::size_t count) noexcept;
    bool startsWith(const CStringUtf8& other) const noexcept;
    bool endsWith(const CStringUtf8& other) const noexcept;
    void clear() noexcept;

    // Search; `from` is a position inside this string.
    const char* findChar(std::uint32_t codePoint) const { return findChar(codePoint, m_begin); }
    const char* findChar(std::uint32_t codePoint, const char* from) const;
    const char* find(const CStringUtf8& needle) const { return find(needle, m_begin); }
    const char* find(const CStringUtf8& needle, const char* from) const;
    std::vector<CStringUtf8> split(const CStringUtf8& separator) const;
    CStringUtf8 replace(std::uint32_t from, std::uint32_t to) const;

    // At most `count` characters starting at character index `start`.
    template <typename Index, typename = std::enable_if_t<std::is_integral_v<Index>>>
    CStringUtf8 mid(Index start, std::size_t count = static_cast<std::size_t>(-1)) const
    {
        if constexpr (std::is_signed_v<Index>)
        {
            if (start < 0)
                start = 0;
        }
        return midByIndex(static_cast<std::size_t>(start), count);
    }
    // At most `count` characters starting at byte position `start`.
    CStringUtf8 mid(const char* start, std::size_t count = static_cast<std::size_t>(-1)) const;
    CStringUtf8 left(std::size_t count) const { return midByIndex(0, count); }
    CStringUtf8 right(std::size_t count) const;
    CStringUtf8 toLower() const;
    CStringUtf8 toUpper() const;
    CStringUtf8 trim() const;

    // Byte-wise over unsigned bytes up to the first zero byte.
    int compare(const CStringUtf8& other) const noexcept;
    int compare(const char* other) const noexcept;
    // CRC-32 of the content bytes.
    std::uint32_t hash() const noexcept;

    // Number texts; failures raise EConversionException.
    std::int32_t toInt32(int radix = 10) const;
    std::uint32_t toUInt32(int radix = 10) const;
    std::int64_t toInt64(int radix = 10) const;
    std::uint64_t toUInt64(int radix = 10) const;
    double toDouble() const;
    static CStringUtf8 fromInt32(std::int32_t value, int radix = 10);
    static CStringUtf8 fromUInt32(std::uint32_t value, int radix = 10);
    static CStringUtf8 fromInt64(std::int64_t value, int radix = 10);
    static CStringUtf8 fromUInt64(std::uint64_t value, int radix = 10);
    static CStringUtf8 fromDouble(double value);
    static CStringUtf8 fromDouble(double value, int precision);

    // The whole content as UTF-16 (a zero byte becomes a zero unit).
    std::u16string toStdWString() const;
    void toStdWStringInto(std::u16string& target) const;

    // Grows the buffer to at least `capacity` bytes (terminator included).
    void reserve(std::size_t capacity);

private:
    char* allocate(std::size_t capacity);
    void releaseBlock(char* block) noexcept;
    void replaceContent(const char* bytes, std::size_t count);
    void appendBytes(const char* bytes, std::size_t count);
    void growFor(std::size_t extra);
    CStringUtf8& appendUnsignedDecimal(std::uint64_t value);
    CStringUtf8 midByIndex(std::size_t start, std::size_t count) const;

    // What a search has learnt of the content: every character in shortest form (searches
    // may then compare bytes at once), or not known. Any change of the content forgets it.
    // Atomic because searches are const and a text may be read by several threads.
    enum : std::uint8_t
    {
        kFormUnknown = 0,
        kFormShortest = 1,
    };
    void forgetForm() noexcept { m_form.store(kFormUnknown, std::memory_order_relaxed); }
    std::uint8_t form() const noexcept { return m_form.load(std::memory_order_relaxed); }
    void takeForm(const CStringUtf8& other) noexcept { m_form.store(other.form(), std::memory_order_relaxed); }

    char* m_begin;
    char* m_end;
    char* m_capacityEnd;
    char m_inline[kInlineCapacity];
    // In the padding after the inline buffer: the object keeps its size.
    mutable std::atomic<std::uint8_t> m_form{kFormUnknown};
};

// Construction, moving and destruction run for every text of every record read: inline.
inline CStringUtf8::CStringUtf8() noexcept
    : m_begin(m_inline), m_end(m_inline), m_capacityEnd(m_inline + kInlineCapacity), m_inline{}
{
}

inline CStringUtf8::CStringUtf8(CStringUtf8&& other) noexcept
{
    if (other.isInline())
    {
        std::memcpy(m_inline, other.m_inline, kInlineCapacity);
        m_begin = m_inline;
        m_end = m_inline + other.size();
        m_capacityEnd = m_inline + kInlineCapacity;
        std::memset(other.m_inline, 0, kInlineCapacity);
    }
    else
    {
        std::memset(m_inline, 0, kInlineCapacity);
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capacityEnd = other.m_capacityEnd;
        other.m_begin = other.m_inline;
        other.m_capacityEnd = other.m_inline + kInlineCapacity;
    }
    other.m_end = other.m_begin;
    takeForm(other);
    other.forgetForm();
}

inline CStringUtf8::~CStringUtf8()
{
    if (!isInline())
        ::operator delete(m_begin);
}

bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator==(const CStringUtf8& a, const char* b) noexcept;
bool operator==(const char* a, const CStringUtf8& b) noexcept;
bool operator!=(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator!=(const CStringUtf8& a, const char* b) noexcept;
bool operator!=(const char* a, const CStringUtf8& b) noexcept;
bool operator<(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator>(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator<=(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator>=(const CStringUtf8& a, const CStringUtf8& b) noexcept;

// Copy of the string with the C text appended unchecked.
CStringUtf8 operator+(const CStringUtf8& a, const char* b);
CStringUtf8 operator+(const CStringUtf8& a, const CStringUtf8& b);
// The C text is checked as UTF-8.
CStringUtf8 operator+(const char* a, const CStringUtf8& b);
// The character goes through appendAscii.
CStringUtf8 operator+(const CStringUtf8& a, char c);

// Sequence length by lead byte: 1 to 6, or 0 for a byte that cannot begin a sequence.
int utf8LeadLength(unsigned char lead) noexcept;
// Length of the UTF-8 form of a code point (1 to 6); top bit set raises EUcs4EncodingException.
int utf8SequenceLength(std::uint32_t codePoint);
// Writes the UTF-8 form into `out` (room for 6 bytes) and returns its length.
int encodeUtf8(std::uint32_t codePoint, char* out);
// Code point of the sequence at `p`; a bad sequence raises EUtf8EncodingException.
// Stops at the first byte that is not a continuation byte, so it never reads past a terminator.
std::uint32_t decodeUtf8(const char* p);
// Code point at `p` (two units for a surrogate pair); bad surrogates raise EUcs2EncodingException.
std::uint32_t decodeUtf16(const char16_t* p);

// The block check behind find, by register width (32 or 64 bytes), for the tests that hold each
// against the character walk: 1 when [begin, end) is all shortest-form characters, 0 when not,
// -1 when this processor has no check of that width.
int shortestFormBlockCheckForTests(const char* begin, const char* end, int width);

}  // namespace zad::base

namespace std
{
template <>
struct hash<zad::base::CStringUtf8>
{
    std::size_t operator()(const zad::base::CStringUtf8& s) const noexcept { return s.hash(); }
};
}  // namespace std
