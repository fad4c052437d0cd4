/*
 * Checks a SHA-1 class against published digests and against OpenSSL. The class is used in a fixed
 * order: update() as often as needed, then final(), then writeDigest(). The helpers turn the 20
 * raw bytes into lower-case hex, so that digests are compared as text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <openssl/sha.h>

#include "base/sha1.h"
#include "base/string_utf8.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_sha1_test
{

namespace
{

using zad::base::CSHA1;

std::string hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    // Taken as unsigned, because a negative char would index in front of the table. 0xda gives 13
    // and 10, so the text is da.
    for (unsigned char c : bytes)
    {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

std::string digestText(CSHA1& sha)
{
    sha.final();
    std::ostringstream out;
    sha.writeDigest(out);
    EXPECT_EQ(out.str().size(), 20u);
    return hex(out.str());
}

std::string sha1Of(const std::string& message)
{
    CSHA1 sha;
    sha.update(message.data(), message.size());
    return digestText(sha);
}

std::string opensslSha1(const std::string& message)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest);
    return hex(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}

TEST(Sha1, PublishedDigests)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(sha1Of(c.message), c.digest);
    }
}

// Around the padding boundary: 55 bytes still fit the length in their block, 56 need a second one.
TEST(Sha1, LengthsAroundTheBlockBoundaryMatchOpenSsl)
{
    // Padding adds one byte and an 8-byte length: 119 + 9 = 128 fills two blocks exactly, and 120
    // needs a third.
    for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u})
    {
        std::string message;
        for (std::size_t i = 0; i < length; ++i)
            message += static_cast<char>('a' + i % 26);
        SCOPED_TRACE(length);
        EXPECT_EQ(sha1Of(message), opensslSha1(message));
    }
}

// The bytes are i * 7 cut to 8 bits, so zero bytes and values above 127 occur. Cuts at 0 and 300
// make one of the two updates empty, and 63 to 65 lie around a block edge.
TEST(Sha1, FeedingInPiecesGivesTheSameDigest)
{
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>(i * 7);
    const std::string whole = sha1Of(message);
    EXPECT_EQ(whole, opensslSha1(message));
    for (std::size_t cut : {0u, 1u, 63u, 64u, 65u, 150u, 299u, 300u})
    {
        SCOPED_TRACE(cut);
        CSHA1 sha;
        sha.update(message.data(), cut);
        sha.update(message.data() + cut, message.size() - cut);
        EXPECT_EQ(digestText(sha), whole);
    }
    // Byte by byte.
    CSHA1 sha;
    for (char c : message)
        sha.update(&c, 1);
    EXPECT_EQ(digestText(sha), whole);
}

// The two text updates count as one joined message, as in the WebSocket accept value. The 5000
// stream bytes are 78 blocks and 8 bytes more, so a part block is left at the end of the input.
TEST(Sha1, TextAndStreamFormsFeedTheSameBytes)
{
    const std::string message(5000, 'q');
    CSHA1 fromText;
    fromText.update(zad::base::CStringUtf8("dGhlIHNhbXBsZSBub25jZQ=="));
    fromText.update(zad::base::CStringUtf8("258EAFA5-E914-47DA-95CA-C5AB0DC85B11"));
    EXPECT_EQ(digestText(fromText), "b37a4f2cc0624f1690f64606cf385945b2bec4ea");

    std::istringstream in(message);
    CSHA1 fromStream;
    fromStream.update(in);
    EXPECT_EQ(digestText(fromStream), opensslSha1(message));
}

}  // namespace

}  // namespace zad_sha1_test
