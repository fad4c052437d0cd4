/*
 * Checks Ed25519 signatures over bytes in memory, hashes files and strings with SHA-256, and
 * decodes the hex form of a raw public key, using OpenSSL's EVP interface. The functions that
 * return a string report failure as an empty one. As verify turns down a key that is not exactly
 * 32 bytes, a key text that did not decode makes every verification with it false. Nothing is kept
 * between calls.
 */
#include "loader/update_signature.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include <openssl/evp.h>

namespace Poker::cc
{
namespace
{

// The high half of each byte comes first, so 0x3F gives "3f". The digits are lower case, which
// matters to a caller that compares hashes as text.
std::string hex(const unsigned char* bytes, std::size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

}  // namespace

bool CUpdateSignature::verify(const std::string& publicKey, const std::string& data,
                              const std::string& signature)
{
    if (publicKey.size() != kPublicKeyBytes || signature.size() != kSignatureBytes)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()),
                                    publicKey.size()),
        &EVP_PKEY_free);
    if (!key)
        return false;
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest type stays null because Ed25519 does its own hashing; for the same reason the
    // data goes through the one-shot EVP_DigestVerify and not through update calls.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match: 0 is a wrong signature and a negative value an error, so a test for
    // non-zero would accept errors.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

std::string CUpdateSignature::sha256File(const std::string& path, std::uint64_t maxBytes, std::uint64_t& size)
{
    size = 0;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG test below
    // then turns such a file down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::string();
    struct stat status = {};
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The type is read from the open descriptor, so it belongs to the very file that is hashed,
    // even if the path is renamed meanwhile.
    bool good = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && context &&
                EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    std::vector<unsigned char> buffer(std::size_t(1) << 20);
    while (good)
    {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and keeps the result good; a negative count is a read error
        // and discards it.
        if (got <= 0)
        {
            good = got == 0;
            break;
        }
        size += static_cast<std::uint64_t>(got);
        // A file of exactly maxBytes passes. With a limit of 1500000 and full reads, the first
        // chunk (1048576) passes and the second (2097152 in total) stops the loop, so after a
        // failure size is only the count read so far.
        good = size <= maxBytes &&
               EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) == 1;
    }
    ::close(fd);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!good || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return std::string();
    return hex(digest, length);
}

std::string CUpdateSignature::sha256(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::string();
    return hex(digest, length);
}

std::string CUpdateSignature::keyFromHex(const std::string& text)
{
    // The exact length also keeps text[i + 1] below in range.
    if (text.size() != kPublicKeyBytes * 2)
        return std::string();
    std::string key;
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::string();
        // "a5" gives 10 * 16 + 5 = 165, stored as one raw byte.
        key.push_back(static_cast<char>(high * 16 + low));
    }
    return key;
}

// A macro value that is not 64 hex digits gives the same empty key as a build without the macro.
std::string builtInUpdatePublicKey()
{
#ifdef ZAD_UPDATE_PUBLIC_KEY
    return CUpdateSignature::keyFromHex(ZAD_UPDATE_PUBLIC_KEY);
#else
    return std::string();
#endif
}

}  // namespace Poker::cc
