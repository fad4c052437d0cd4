#include "base/string_utf8.h"

#include <array>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <string_view>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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

std::uint32_t decodeUtf8(const char* p);

namespace
{

// ---------------------------------------------------------------------------------------------
// Byte scans behind the searches and the UTF-8 check

// Length of the sequence at `p` when it is the shortest form of its code point, one to four
// bytes, lying wholly before `end`; 0 for anything else (overlong, five or six bytes, a stray
// byte, a cut sequence). Distinct shortest forms are distinct code points, so where every
// character is in shortest form, comparing bytes is comparing code points.
inline int shortestFormLength(const char* s, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const unsigned b = p[0];
    if (b < 0x80)
        return 1;
    const std::ptrdiff_t left = end - s;
    auto cont = [](unsigned x) { return (x & 0xC0u) == 0x80u; };
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && cont(p[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF)
        return left >= 3 && cont(p[1]) && cont(p[2]) && (b != 0xE0 || p[1] >= 0xA0) ? 3 : 0;
    if (b >= 0xF0 && b <= 0xF7)
        return left >= 4 && cont(p[1]) && cont(p[2]) && cont(p[3]) && (b != 0xF0 || p[1] >= 0x90) ? 4 : 0;
    return 0;
}

// The first byte in [p, end) that equals `stop` (below 0x80) or has its top bit set; `end` when
// none. The searches stop there: an ASCII byte is a character of its own, anything else needs a
// look. A search for a non-ASCII character passes 0x7F and steps over the DEL bytes it meets.
// Reads only inside the range.
const char* findStopPortable(const char* p, const char* end, unsigned char stop)
{
    const std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t pattern = ones * stop;
    while (end - p >= 8)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t x = w ^ pattern;
        // Top bit of a byte set when that byte is zero in x (a hit) or has its own top bit set.
        if ((((x - ones) & ~x) | w) & (ones << 7))
            break;
        p += 8;
    }
    for (; p < end; ++p)
    {
        const auto b = static_cast<unsigned char>(*p);
        if (b == stop || b >= 0x80)
            return p;
    }
    return end;
}

#if defined(__SSE2__)
const char* findStopSse2(const char* p, const char* end, unsigned char stop)
{
    const __m128i pattern = _mm_set1_epi8(static_cast<char>(stop));
    auto stops = [&](const char* at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, pattern), x)));
    };
    const std::ptrdiff_t total = end - p;
    while (end - p >= 16)
    {
        if (const unsigned m = stops(p))
            return p + __builtin_ctz(m);
        p += 16;
    }
    if (p == end)
        return end;
    if (total < 16)
        return findStopPortable(p, end, stop);
    // The last sixteen bytes, the ones already looked at dropped.
    const unsigned m = stops(end - 16) >> (16 - (end - p));
    return m != 0 ? p + __builtin_ctz(m) : end;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ZAD_HAVE_AVX2_SCAN 1
// With `stop` below 0x80, u = byte ^ stop is zero at a hit and negative (as a signed byte)
// exactly where the byte has its top bit set: a stop is u <= 0, and four blocks fold into one
// test through their signed minimum. Lambdas would not inherit the target: the steps are
// spelled out.
#define ZAD_STOP_XOR(at) _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), pattern)
#define ZAD_STOP_BITS(u) static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(one, u)))
__attribute__((target("avx2"))) const char* findStopAvx2(const char* p, const char* end, unsigned char stop)
{
    const __m256i pattern = _mm256_set1_epi8(static_cast<char>(stop));
    const __m256i one = _mm256_set1_epi8(1);
    const std::ptrdiff_t total = end - p;
    if (total >= 160)
    {
        // One unaligned block, then aligned ones (the overlap is looked at twice).
        if (const unsigned m = ZAD_STOP_BITS(ZAD_STOP_XOR(p)))
            return p + __builtin_ctz(m);
        p = reinterpret_cast<const char*>((reinterpret_cast<std::uintptr_t>(p) + 32) & ~std::uintptr_t{31});
    }
    while (end - p >= 128)
    {
        const __m256i a = ZAD_STOP_XOR(p);
        const __m256i b = ZAD_STOP_XOR(p + 32);
        const __m256i c = ZAD_STOP_XOR(p + 64);
        const __m256i d = ZAD_STOP_XOR(p + 96);
        if (ZAD_STOP_BITS(_mm256_min_epi8(_mm256_min_epi8(a, b), _mm256_min_epi8(c, d))) != 0)
        {
            if (const unsigned m = ZAD_STOP_BITS(a))
                return p + __builtin_ctz(m);
            if (const unsigned m = ZAD_STOP_BITS(b))
                return p + 32 + __builtin_ctz(m);
            if (const unsigned m = ZAD_STOP_BITS(c))
                return p + 64 + __builtin_ctz(m);
            return p + 96 + __builtin_ctz(ZAD_STOP_BITS(d));
        }
        p += 128;
    }
    while (end - p >= 32)
    {
        if (const unsigned m = ZAD_STOP_BITS(ZAD_STOP_XOR(p)))
            return p + __builtin_ctz(m);
        p += 32;
    }
    if (p == end)
        return end;
    if (total < 32)
        return findStopSse2(p, end, stop);
    const unsigned m = ZAD_STOP_BITS(ZAD_STOP_XOR(end - 32)) >> (32 - (end - p));
    return m != 0 ? p + __builtin_ctz(m) : end;
}
#undef ZAD_STOP_XOR
#undef ZAD_STOP_BITS

// The same scan 64 bytes a register, with mask registers; the rest of a range shorter than a
// register goes to the AVX2 scan.
__attribute__((target("avx512f,avx512bw"))) const char* findStopAvx512(const char* p, const char* end,
                                                                        unsigned char stop)
{
    const __m512i pattern = _mm512_set1_epi8(static_cast<char>(stop));
    const __m512i one = _mm512_set1_epi8(1);
    if (end - p >= 256)
    {
        const __m512i u = _mm512_xor_si512(_mm512_loadu_si512(p), pattern);
        if (const std::uint64_t m = _mm512_cmplt_epi8_mask(u, one))
            return p + __builtin_ctzll(m);
        p = reinterpret_cast<const char*>((reinterpret_cast<std::uintptr_t>(p) + 64) & ~std::uintptr_t{63});
    }
    while (end - p >= 128)
    {
        const __m512i a = _mm512_xor_si512(_mm512_loadu_si512(p), pattern);
        const __m512i b = _mm512_xor_si512(_mm512_loadu_si512(p + 64), pattern);
        if (_mm512_cmplt_epi8_mask(_mm512_min_epi8(a, b), one) != 0)
        {
            if (const std::uint64_t m = _mm512_cmplt_epi8_mask(a, one))
                return p + __builtin_ctzll(m);
            return p + 64 + __builtin_ctzll(_mm512_cmplt_epi8_mask(b, one));
        }
        p += 128;
    }
    while (end - p >= 64)
    {
        if (const std::uint64_t m = _mm512_cmplt_epi8_mask(_mm512_xor_si512(_mm512_loadu_si512(p), pattern), one))
            return p + __builtin_ctzll(m);
        p += 64;
    }
    return p == end ? end : findStopAvx2(p, end, stop);
}
#endif

using FindStop = const char* (*)(const char*, const char*, unsigned char);

FindStop chooseFindStop()
{
#if defined(ZAD_HAVE_AVX2_SCAN)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return findStopAvx512;
    if (__builtin_cpu_supports("avx2"))
        return findStopAvx2;
#endif
    return findStopSse2;
}

inline const char* findStop(const char* p, const char* end, unsigned char stop)
{
    // Chosen on first use: a search may run while other files' statics are being built.
    static const FindStop best = chooseFindStop();
    return best(p, end, stop);
}
#else
inline const char* findStop(const char* p, const char* end, unsigned char stop)
{
    return findStopPortable(p, end, stop);
}
#endif

// Whether [p, end) is a row of whole shortest-form characters (shortestFormLength's rule: no
// overlong form, no five- or six-byte sequence, no stray or missing continuation byte, nothing
// cut by `end`), 32 bytes at a time. Each byte is judged with the one before it: the high
// nibble of the earlier byte, its low nibble and the high nibble of the later one each look up
// the faults the pair may show, and a fault is a bit set in all three; a third or fourth byte
// must be a continuation byte exactly when the lead two or three places before asks for it.
// Surrogates and code points up to 0x1FFFFF are characters here, as they are for
// shortestFormLength. Returns false on any doubt; never reads outside the range.
#if defined(ZAD_HAVE_AVX2_SCAN)
namespace sf
{
constexpr char kTooShort = 1 << 0;    // a lead not followed by a continuation byte
constexpr char kTooLong = 1 << 1;     // a continuation byte after an ASCII byte
constexpr char kOverlong3 = 1 << 2;   // E0 80..9F
constexpr char kTooLarge = 1 << 3;    // F8..FF followed by a continuation byte
constexpr char kOverlong2 = 1 << 5;   // C0 or C1 followed by a continuation byte
constexpr char kOverlong4 = 1 << 6;   // F0 80..8F
constexpr char kTwoConts = static_cast<char>(1 << 7);  // a continuation after a continuation
constexpr char kCarry = kTooShort | kTooLong | kTwoConts;
}  // namespace sf

#define ZAD_SF_TABLE(...) _mm256_setr_epi8(__VA_ARGS__, __VA_ARGS__)
__attribute__((target("avx2"))) bool isShortestFormRangeAvx2(const char* p, const char* end)
{
    using namespace sf;
    const __m256i firstHigh = ZAD_SF_TABLE(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                                           kTooLong, kTwoConts, kTwoConts, kTwoConts, kTwoConts,
                                           kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3,
                                           kTooShort | kTooLarge | kOverlong4);
    const __m256i firstLow = ZAD_SF_TABLE(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                                          kCarry, kCarry, kCarry, kCarry, kCarry, kCarry | kTooLarge,
                                          kCarry | kTooLarge, kCarry | kTooLarge, kCarry | kTooLarge,
                                          kCarry | kTooLarge, kCarry | kTooLarge, kCarry | kTooLarge,
                                          kCarry | kTooLarge);
    const __m256i secondHigh = ZAD_SF_TABLE(
        kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kOverlong4 | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge, kTooLong | kOverlong2 | kTwoConts | kTooLarge,
        kTooLong | kOverlong2 | kTwoConts | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i thirdFrom = _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80));
    const __m256i fourthFrom = _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80));
    const __m256i high = _mm256_set1_epi8(static_cast<char>(0x80));
    // The last bytes of a block that would still need continuation bytes after it.
    const __m256i incompleteFrom = _mm256_setr_epi8(
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, static_cast<char>(0xF0 - 1), static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    __m256i previous = _mm256_setzero_si256();
    __m256i error = _mm256_setzero_si256();
    __m256i incomplete = _mm256_setzero_si256();
    alignas(32) char tail[32];
    const char* noRunBefore = p;
    for (;;)
    {
        // Runs of ASCII 128 bytes at a time, unless a sequence from before still waits; after a
        // run that was not all ASCII, its blocks are taken one by one before the next try.
        if (p >= noRunBefore && end - p >= 128 && _mm256_testz_si256(incomplete, incomplete))
        {
            const auto* at = reinterpret_cast<const __m256i*>(p);
            const __m256i d = _mm256_loadu_si256(at + 3);
            const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(at), _mm256_loadu_si256(at + 1)),
                                                _mm256_or_si256(_mm256_loadu_si256(at + 2), d));
            if (_mm256_movemask_epi8(any) == 0)
            {
                previous = d;
                p += 128;
                continue;
            }
            noRunBefore = p + 128;
        }
        const bool last = end - p < 32;
        __m256i input;
        if (last)
        {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, static_cast<std::size_t>(end - p));
            input = _mm256_load_si256(reinterpret_cast<const __m256i*>(tail));
        }
        else
            input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        if (_mm256_movemask_epi8(input) == 0)
        {
            error = _mm256_or_si256(error, incomplete);
            incomplete = _mm256_setzero_si256();
        }
        else
        {
            const __m256i carried = _mm256_permute2x128_si256(previous, input, 0x21);
            const __m256i prev1 = _mm256_alignr_epi8(input, carried, 15);
            const __m256i prev2 = _mm256_alignr_epi8(input, carried, 14);
            const __m256i prev3 = _mm256_alignr_epi8(input, carried, 13);
            const __m256i faults = _mm256_and_si256(
                _mm256_and_si256(
                    _mm256_shuffle_epi8(firstHigh, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), nibble)),
                    _mm256_shuffle_epi8(firstLow, _mm256_and_si256(prev1, nibble))),
                _mm256_shuffle_epi8(secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble)));
            const __m256i mustContinue = _mm256_and_si256(
                _mm256_or_si256(_mm256_subs_epu8(prev2, thirdFrom), _mm256_subs_epu8(prev3, fourthFrom)), high);
            error = _mm256_or_si256(error, _mm256_xor_si256(faults, mustContinue));
            incomplete = _mm256_subs_epu8(input, incompleteFrom);
        }
        previous = input;
        if (last)
            break;
        p += 32;
    }
    // The last block is padded with zero bytes (at least one, a whole block of them when the
    // range ends with a full block), so a sequence cut by the end fails there.
    return _mm256_testz_si256(error, error) != 0;
}
#undef ZAD_SF_TABLE

// The same check 64 bytes a register; the tables are the ones above in each 128-bit lane.
namespace sf
{
struct alignas(64) CLanes
{
    char bytes[64];
};
constexpr CLanes lanes(std::initializer_list<int> lane)
{
    CLanes t{};
    for (int i = 0; i < 64; ++i)
        t.bytes[i] = static_cast<char>(lane.begin()[i % 16]);
    return t;
}
constexpr CLanes kFirstHigh = lanes({kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                                     kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
                                     kTooShort | kOverlong3, kTooShort | kTooLarge | kOverlong4});
constexpr CLanes kFirstLow = lanes({kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry,
                                    kCarry, kCarry, kCarry, kCarry, kCarry | kTooLarge, kCarry | kTooLarge,
                                    kCarry | kTooLarge, kCarry | kTooLarge, kCarry | kTooLarge, kCarry | kTooLarge,
                                    kCarry | kTooLarge, kCarry | kTooLarge});
constexpr CLanes kSecondHigh = lanes({kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                                      kTooShort, kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kOverlong4 | kTooLarge,
                                      kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
                                      kTooLong | kOverlong2 | kTwoConts | kTooLarge,
                                      kTooLong | kOverlong2 | kTwoConts | kTooLarge, kTooShort, kTooShort, kTooShort,
                                      kTooShort});
// The last bytes of a register that would still need continuation bytes after it.
constexpr CLanes incompleteFrom64()
{
    CLanes t{};
    for (int i = 0; i < 61; ++i)
        t.bytes[i] = static_cast<char>(0xFF);
    t.bytes[61] = static_cast<char>(0xF0 - 1);
    t.bytes[62] = static_cast<char>(0xE0 - 1);
    t.bytes[63] = static_cast<char>(0xC0 - 1);
    return t;
}
constexpr CLanes kIncompleteFrom = incompleteFrom64();
}  // namespace sf

__attribute__((target("avx512f,avx512bw"))) bool isShortestFormRangeAvx512(const char* p, const char* end)
{
    using namespace sf;
    const __m512i firstHigh = _mm512_load_si512(kFirstHigh.bytes);
    const __m512i firstLow = _mm512_load_si512(kFirstLow.bytes);
    const __m512i secondHigh = _mm512_load_si512(kSecondHigh.bytes);
    const __m512i nibble = _mm512_set1_epi8(0x0F);
    const __m512i thirdFrom = _mm512_set1_epi8(static_cast<char>(0xE0 - 0x80));
    const __m512i fourthFrom = _mm512_set1_epi8(static_cast<char>(0xF0 - 0x80));
    const __m512i high = _mm512_set1_epi8(static_cast<char>(0x80));
    // The previous register's last 128-bit lane, then this one's first three lanes.
    const __m512i carry = _mm512_setr_epi64(6, 7, 8, 9, 10, 11, 12, 13);
    const __m512i incompleteFrom = _mm512_load_si512(kIncompleteFrom.bytes);
    __m512i previous = _mm512_setzero_si512();
    __m512i error = _mm512_setzero_si512();
    __m512i incomplete = _mm512_setzero_si512();
    alignas(64) char tail[64];
    const char* noRunBefore = p;
    for (;;)
    {
        // Runs of ASCII 256 bytes at a time, as above.
        if (p >= noRunBefore && end - p >= 256 && _mm512_test_epi8_mask(incomplete, incomplete) == 0)
        {
            const __m512i d = _mm512_loadu_si512(p + 192);
            const __m512i any = _mm512_or_si512(_mm512_or_si512(_mm512_loadu_si512(p), _mm512_loadu_si512(p + 64)),
                                                _mm512_or_si512(_mm512_loadu_si512(p + 128), d));
            if (_mm512_movepi8_mask(any) == 0)
            {
                previous = d;
                p += 256;
                continue;
            }
            noRunBefore = p + 256;
        }
        const bool last = end - p < 64;
        __m512i input;
        if (last)
        {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, static_cast<std::size_t>(end - p));
            input = _mm512_load_si512(tail);
        }
        else
            input = _mm512_loadu_si512(p);
        if (_mm512_movepi8_mask(input) == 0)
        {
            error = _mm512_or_si512(error, incomplete);
            incomplete = _mm512_setzero_si512();
        }
        else
        {
            const __m512i carried = _mm512_permutex2var_epi64(previous, carry, input);
            const __m512i prev1 = _mm512_alignr_epi8(input, carried, 15);
            const __m512i prev2 = _mm512_alignr_epi8(input, carried, 14);
            const __m512i prev3 = _mm512_alignr_epi8(input, carried, 13);
            const __m512i faults = _mm512_and_si512(
                _mm512_and_si512(
                    _mm512_shuffle_epi8(firstHigh, _mm512_and_si512(_mm512_srli_epi16(prev1, 4), nibble)),
                    _mm512_shuffle_epi8(firstLow, _mm512_and_si512(prev1, nibble))),
                _mm512_shuffle_epi8(secondHigh, _mm512_and_si512(_mm512_srli_epi16(input, 4), nibble)));
            const __m512i mustContinue = _mm512_and_si512(
                _mm512_or_si512(_mm512_subs_epu8(prev2, thirdFrom), _mm512_subs_epu8(prev3, fourthFrom)), high);
            error = _mm512_or_si512(error, _mm512_xor_si512(faults, mustContinue));
            incomplete = _mm512_subs_epu8(input, incompleteFrom);
        }
        previous = input;
        if (last)
            break;
        p += 64;
    }
    return _mm512_test_epi8_mask(error, error) == 0;
}

using ShortestFormCheck = bool (*)(const char*, const char*);

ShortestFormCheck chooseShortestFormCheck()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return isShortestFormRangeAvx512;
    return __builtin_cpu_supports("avx2") ? isShortestFormRangeAvx2 : nullptr;
}

// The block check when the processor has one; null otherwise (callers walk instead).
inline ShortestFormCheck shortestFormCheck()
{
    static const ShortestFormCheck best = chooseShortestFormCheck();
    return best;
}
#else
inline bool (*shortestFormCheck())(const char*, const char*)
{
    return nullptr;
}
#endif

// The character by character search: code points compared, every character decoded on the
// way (a bad sequence raises). The fast paths hand over to it at the first character that is
// not in shortest form, so its results and errors are the search's.
bool matchesRest(const char* h, const char* end, const char* q, const char* needleEnd)
{
    while (q < needleEnd && h < end && decodeUtf8(h) == decodeUtf8(q))
    {
        h += leadLength(*h);
        q += leadLength(*q);
    }
    return q >= needleEnd;
}

const char* findByCodePoints(const char* from, const char* end, const char* needle, const char* needleEnd)
{
    const std::uint32_t first = decodeUtf8(needle);
    const char* needleSecond = needle + leadLength(*needle);
    for (const char* p = from; p < end;)
    {
        const std::uint32_t cp = decodeUtf8(p);
        const char* next = p + leadLength(*p);
        if (cp == first && matchesRest(next, end, needleSecond, needleEnd))
            return p;
        p = next;
    }
    return end;
}

const char* findCharByCodePoints(const char* from, const char* end, std::uint32_t codePoint)
{
    for (const char* p = from; p < end;)
    {
        if (decodeUtf8(p) == codePoint)
            return p;
        // decodeUtf8 has checked the whole sequence, which ends before the terminator.
        p += leadLength(*p);
    }
    return end;
}

bool isShortestForm(const char* p, const char* end)
{
    while (p < end)
    {
        const int n = shortestFormLength(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

#if defined(__SSE2__)
// The UTF-8 check sixteen bytes at a time. A byte must be a continuation byte exactly when a
// lead byte one to five places before it announces a sequence that long; bytes 0xFE and 0xFF
// are never allowed. The leads of the last block carry into the next, and a zero block after the
// end catches a sequence cut by the end.
class CUtf8Blocks
{
public:
    void add(__m128i x)
    {
        const __m128i c0 = _mm_set1_epi8(static_cast<char>(0xC0));
        auto atLeast = [x](unsigned char t) {
            return _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(static_cast<char>(t))), x);
        };
        const __m128i cont = _mm_cmpeq_epi8(_mm_and_si128(x, c0), _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i l2 = atLeast(0xC0);
        const __m128i l3 = atLeast(0xE0);
        const __m128i l4 = atLeast(0xF0);
        const __m128i l5 = atLeast(0xF8);
        const __m128i l6 = atLeast(0xFC);
        const __m128i expected = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_slli_si128(l2, 1), _mm_srli_si128(m_l2, 15)),
                         _mm_or_si128(_mm_slli_si128(l3, 2), _mm_srli_si128(m_l3, 14))),
            _mm_or_si128(_mm_or_si128(_mm_slli_si128(l4, 3), _mm_srli_si128(m_l4, 13)),
                         _mm_or_si128(_mm_or_si128(_mm_slli_si128(l5, 4), _mm_srli_si128(m_l5, 12)),
                                      _mm_or_si128(_mm_slli_si128(l6, 5), _mm_srli_si128(m_l6, 11)))));
        m_error = _mm_or_si128(m_error, _mm_or_si128(_mm_xor_si128(expected, cont), atLeast(0xFE)));
        m_l2 = l2;
        m_l3 = l3;
        m_l4 = l4;
        m_l5 = l5;
        m_l6 = l6;
        m_carries = _mm_movemask_epi8(l2) != 0;
    }
    // An ASCII block after a block without leads changes nothing.
    void addAscii()
    {
        if (!m_carries)
            return;
        add(_mm_setzero_si128());
    }
    bool carries() const { return m_carries; }
    bool failed() const { return _mm_movemask_epi8(m_error) != 0; }

private:
    __m128i m_l2 = _mm_setzero_si128();
    __m128i m_l3 = _mm_setzero_si128();
    __m128i m_l4 = _mm_setzero_si128();
    __m128i m_l5 = _mm_setzero_si128();
    __m128i m_l6 = _mm_setzero_si128();
    __m128i m_error = _mm_setzero_si128();
    bool m_carries = false;
};
#endif

}  // namespace

int shortestFormBlockCheckForTests(const char* begin, const char* end, int width)
{
#if defined(ZAD_HAVE_AVX2_SCAN)
    __builtin_cpu_init();
    if (width == 32 && __builtin_cpu_supports("avx2"))
        return isShortestFormRangeAvx2(begin, end) ? 1 : 0;
    if (width == 64 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        return isShortestFormRangeAvx512(begin, end) ? 1 : 0;
#endif
    (void)begin;
    (void)end;
    (void)width;
    return -1;
}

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

namespace
{
// The check one sequence at a time, eight ASCII bytes at a time: short texts and the rest after
// the blocks.
bool isValidUtf8Stepwise(const char* p, const char* end) noexcept
{
    while (p < end)
    {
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
}  // namespace

#if defined(ZAD_HAVE_AVX2_SCAN)
namespace
{
// Code that used the wide registers and left their upper halves set (the C library's and other
// libraries' wide-register routines do, by design of some) makes every later SSE instruction of
// the old encoding wait on them: the block check below ran two to three times slower after such
// code. Clearing the upper halves first, on processors that have them, costs one instruction.
__attribute__((target("avx"))) void clearUpperHalves() noexcept
{
    _mm256_zeroupper();
}

bool hasUpperHalves() noexcept
{
    // Asked on first use, as the scan's choice is.
    static const bool has = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return has;
}
}  // namespace
#endif

bool CStringUtf8::isValidUtf8(const char* bytes, std::size_t count) noexcept
{
    const char* p = bytes;
    const char* end = bytes + count;
#if defined(__SSE2__)
    if (count < 64)
        return isValidUtf8Stepwise(p, end);
#if defined(ZAD_HAVE_AVX2_SCAN)
    if (hasUpperHalves())
        clearUpperHalves();
#endif
    CUtf8Blocks blocks;
    auto load = [](const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    while (end - p >= 16)
    {
        // Runs of ASCII 64 bytes at a time.
        if (!blocks.carries() && end - p >= 64)
        {
            const __m128i any = _mm_or_si128(_mm_or_si128(load(p), load(p + 16)), _mm_or_si128(load(p + 32), load(p + 48)));
            if (_mm_movemask_epi8(any) == 0)
            {
                p += 64;
                continue;
            }
        }
        const __m128i x = load(p);
        if (_mm_movemask_epi8(x) == 0)
            blocks.addAscii();
        else
            blocks.add(x);
        p += 16;
        if (blocks.failed())
            return false;
    }
    // Without a lead byte in the last block no sequence runs on: the rest starts a character.
    if (!blocks.carries())
        return isValidUtf8Stepwise(p, end);
    // The rest padded with zero bytes, which are ASCII: a sequence cut by the end fails on them.
    alignas(16) char tail[16] = {};
    if (end > p)
        std::memcpy(tail, p, static_cast<std::size_t>(end - p));
    blocks.add(_mm_load_si128(reinterpret_cast<const __m128i*>(tail)));
    blocks.add(_mm_setzero_si128());
    return !blocks.failed();
#else
    return isValidUtf8Stepwise(p, end);
#endif
}

// ---------------------------------------------------------------------------------------------
// Storage

CStringUtf8::CStringUtf8(const CStringUtf8& other) : CStringUtf8()
{
    replaceContent(other.m_begin, other.size());
    takeForm(other);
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

void CStringUtf8::releaseBlock(char* block) noexcept
{
    if (block != nullptr)
        ::operator delete(block);
}

char* CStringUtf8::allocate(std::size_t capacity)
{
    forgetForm();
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
    forgetForm();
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
    forgetForm();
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
    {
        replaceContent(other.m_begin, other.size());
        takeForm(other);
    }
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
        takeForm(other);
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
    takeForm(other);
    other.forgetForm();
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
    forgetForm();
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
    forgetForm();
    std::memset(m_begin, 0, size());
    m_end = m_begin;
}

// ---------------------------------------------------------------------------------------------
// Search and pieces

const char* CStringUtf8::findChar(std::uint32_t codePoint, const char* from) const
{
    if (!isInside(from, m_begin, m_end))
        return m_end;
    if (codePoint >= 0x200000)
        return findCharByCodePoints(from, m_end, codePoint);
    char wanted[6] = {static_cast<char>(codePoint)};
    const int wantedSize = codePoint < 0x80 ? 1 : encodeUtf8(codePoint, wanted);
    // An ASCII code point stops the scan at its byte; any other at every non-ASCII byte.
    const auto stop = static_cast<unsigned char>(codePoint < 0x80 ? codePoint : 0x7F);
    for (const char* p = from;;)
    {
        const char* s = findStop(p, m_end, stop);
        if (s == m_end || (codePoint < 0x80 && static_cast<unsigned char>(*s) == codePoint))
            return s;
        if (static_cast<unsigned char>(*s) < 0x80)
        {
            p = s + 1;
            continue;
        }
        const int n = shortestFormLength(s, m_end);
        if (n == 0)
            return findCharByCodePoints(s, m_end, codePoint);
        if (n == wantedSize && std::memcmp(s, wanted, static_cast<std::size_t>(n)) == 0)
            return s;
        p = s + n;
    }
}

const char* CStringUtf8::find(const CStringUtf8& needle, const char* from) const
{
    if (!isInside(from, m_begin, m_end))
        return m_end;
    if (needle.empty())
        return from;
    // Bytes are compared while both sides are in shortest form; the first character that is
    // not (an overlong form, a bad sequence) hands the rest to the code point search.
    if (!isShortestForm(needle.m_begin, needle.m_end))
        return findByCodePoints(from, m_end, needle.m_begin, needle.m_end);
    // Where the text up to the end of the first byte match is all shortest form, that match is
    // the code point search's answer: every earlier code point match would be a byte match too,
    // and nothing on the way can raise. A plain byte search and one block check settle it;
    // anything else (an overlong form, a bad byte, a search from inside a character) is left to
    // the walk below, which gives the same answers and errors as the code point search.
    // A text that an earlier search found all shortest form needs no check: from a character's
    // start, a byte match of the needle (itself shortest form, so starting at a character) is
    // that answer.
    const auto byteSearch = [&] {
        const std::string_view text(from, static_cast<std::size_t>(m_end - from));
        const std::size_t at = text.find(std::string_view(needle.m_begin, needle.size()));
        return at == std::string_view::npos ? m_end : from + at;
    };
    if (form() == kFormShortest && !isContinuation(*from))
        return byteSearch();
    if (const auto check = shortestFormCheck())
    {
        const char* hit = byteSearch();
        const char* checkedEnd = hit == m_end ? m_end : hit + needle.size();
        if (check(from, checkedEnd))
        {
            if (from == m_begin && checkedEnd == m_end)
                m_form.store(kFormShortest, std::memory_order_relaxed);
            return hit;
        }
    }
    const char* n = needle.m_begin;
    const std::size_t needleSize = needle.size();
    const int firstSize = leadLength(*n);
    const auto lead = static_cast<unsigned char>(*n);
    const auto stop = static_cast<unsigned char>(lead < 0x80 ? lead : 0x7F);
    for (const char* p = from;;)
    {
        const char* s = findStop(p, m_end, stop);
        if (s == m_end)
            return m_end;
        int size = 1;
        if (static_cast<unsigned char>(*s) >= 0x80)
        {
            size = shortestFormLength(s, m_end);
            if (size == 0)
                return findByCodePoints(s, m_end, n, needle.m_end);
        }
        else if (*s != *n)
        {
            p = s + 1;
            continue;
        }
        // Most candidates fail on their second byte.
        if (size == 1 && needleSize > 1 && s + 1 < m_end && s[1] != n[1] &&
            static_cast<unsigned char>(s[1]) < 0x80 && static_cast<unsigned char>(n[1]) < 0x80)
        {
            p = s + 1;
            continue;
        }
        if (size == firstSize && std::memcmp(s, n, static_cast<std::size_t>(size)) == 0)
        {
            const auto room = static_cast<std::size_t>(m_end - s);
            if (room >= needleSize && std::memcmp(s, n, needleSize) == 0)
                return s;
            // The first differing byte: two different ASCII bytes there are two different
            // characters after identical ones, a certain miss. Anything else is settled
            // character by character, as the code point search would.
            std::size_t k = static_cast<std::size_t>(size);
            const std::size_t common = room < needleSize ? room : needleSize;
            while (k < common && s[k] == n[k]) ++k;
            const bool asciiMiss = k < common && static_cast<unsigned char>(s[k]) < 0x80 &&
                                   static_cast<unsigned char>(n[k]) < 0x80;
            if (!asciiMiss && matchesRest(s + size, m_end, n + size, needle.m_end))
                return s;
        }
        p = s + size;
    }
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
    // Counted first, so that the list is allocated once at its final size.
    std::size_t count = 0;
    const char* start = m_begin;
    for (;;)
    {
        const char* hit = find(separator, start);
        if (hit == m_end)
            break;
        ++count;
        start = hit + separator.size();
    }
    if (start < m_end)
        ++count;
    pieces.reserve(count);
    start = m_begin;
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
