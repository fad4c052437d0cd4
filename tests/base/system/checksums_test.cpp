// CRC-32, SHA-1 and Base64 give the outputs the system has always given, whole and fed in
// pieces, around the 64-byte block edges and for long inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "base/sha1.h"
#include "base/system/base64.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::zad_checksums_test
{
namespace
{

// A fixed xorshift pattern: every length is a prefix-free sample of "random" bytes.
std::vector<unsigned char> patternBytes(std::size_t n)
{
    std::vector<unsigned char> bytes(n);
    std::uint32_t x = 2463534242u;
    for (unsigned char& b : bytes)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<unsigned char>(x >> 24);
    }
    return bytes;
}

std::string hex(const std::array<std::uint8_t, CSHA1::kDigestSize>& digest)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t c : digest)
    {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

struct Known
{
    std::size_t length;
    std::uint32_t crc;
    const char* sha1;
    std::uint32_t base64Crc;  // CRC-32 of the Base64 text
    const char* base64;       // the text itself for the short ones
};

const Known kKnown[] = {
    {0, 0x00000000u, "da39a3ee5e6b4b0d3255bfef95601890afd80709", 0x00000000u, ""},
    {1, 0x7EBE16CDu, "a979ef10cc6f6a36df6b8a323307ee3bb2e2db9c", 0x0E6F7A5Au, "Kw=="},
    {63, 0x8A90294Au, "a7637dedc5da26f9f349f59dcc3aad51965eb3af", 0xB3A60840u,
     "K5R7d9IWUCksnkS7rOR0lFVj3NP8xEUGs0aSmghzW/1RSnIyD9Kr7E1LcHxyL1OfJ21Gcs4JiyX/ahpSDSQE"},
    {64, 0x75EF59C5u, "16e6554ca3a9982ff4b75c28af263e53cba1d15b", 0xA0589EDDu,
     "K5R7d9IWUCksnkS7rOR0lFVj3NP8xEUGs0aSmghzW/1RSnIyD9Kr7E1LcHxyL1OfJ21Gcs4JiyX/ahpSDSQErg=="},
    {65, 0x007A8529u, "3bf84df50fea766806c5f63cf18fc10cd4138ba3", 0x90C59035u,
     "K5R7d9IWUCksnkS7rOR0lFVj3NP8xEUGs0aSmghzW/1RSnIyD9Kr7E1LcHxyL1OfJ21Gcs4JiyX/ahpSDSQEruM="},
    {4096, 0xCAF831C1u, "68fe5afd2076bcc2070eb351261b7c250c2f6e93", 0xAC12A867u, nullptr},
    {1u << 20, 0x202250DEu, "f5120dc4403dff43dd87649f8e2975431cabec57", 0xDB53B113u, nullptr},
};

TEST(Checksums, KnownOutputsWhole)
{
    for (const Known& k : kKnown)
    {
        SCOPED_TRACE(k.length);
        const std::vector<unsigned char> bytes = patternBytes(k.length);
        EXPECT_EQ(CCrc32::compute(bytes.data(), bytes.size()), k.crc);
        CSHA1 sha;
        sha.update(bytes.data(), bytes.size());
        sha.final();
        EXPECT_EQ(hex(sha.digest()), k.sha1);
        const std::string text = base64Encode(bytes.data(), bytes.size());
        EXPECT_EQ(text.size(), (k.length + 2) / 3 * 4);
        EXPECT_EQ(CCrc32::compute(text.data(), text.size()), k.base64Crc);
        if (k.base64 != nullptr)
        {
            EXPECT_EQ(text, k.base64);
        }
    }
}

// The same outputs when the bytes arrive in two or three pieces split anywhere near a block edge.
TEST(Checksums, KnownOutputsInPieces)
{
    const std::size_t splits[] = {0, 1, 55, 56, 63, 64, 65, 127, 128, 4095};
    for (const Known& k : kKnown)
    {
        const std::vector<unsigned char> bytes = patternBytes(k.length);
        for (std::size_t first : splits)
        {
            for (std::size_t second : splits)
            {
                if (first + second > k.length)
                    continue;
                SCOPED_TRACE(std::to_string(k.length) + " split " + std::to_string(first) + "+" +
                             std::to_string(second));
                const unsigned char* p = bytes.data();
                const std::size_t rest = k.length - first - second;
                CCrc32 crc;
                crc.update(p, first);
                crc.update(p + first, second);
                EXPECT_EQ(crc.update(p + first + second, rest), k.crc);
                EXPECT_EQ(crc.value(), k.crc);
                CSHA1 sha;
                sha.update(p, first);
                sha.update(p + first, second);
                sha.update(p + first + second, rest);
                sha.final();
                EXPECT_EQ(hex(sha.digest()), k.sha1);
            }
        }
    }
}

// A copy carries on from where the original was; the original is unaffected.
TEST(Checksums, Sha1CopiesCarryOnIndependently)
{
    const std::vector<unsigned char> bytes = patternBytes(65);
    CSHA1 original;
    original.update(bytes.data(), 30);
    CSHA1 copy = original;
    copy.update(bytes.data() + 30, 35);
    copy.final();
    EXPECT_EQ(hex(copy.digest()), "3bf84df50fea766806c5f63cf18fc10cd4138ba3");
    original.update(bytes.data() + 30, 33);
    original.final();
    EXPECT_EQ(hex(original.digest()), "a7637dedc5da26f9f349f59dcc3aad51965eb3af");
}

}  // namespace
}  // namespace zad::base::zad_checksums_test
