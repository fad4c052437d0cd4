/*
 * Enciphers short texts with AES-256-GCM under a key that CCipherKeyFile supplies. Pass phrase and
 * salt text do not shape the key; they form a context that is authenticated with the data, so a
 * block opens only under the same pair. init has to succeed before encrypt or decrypt does
 * anything but return null, and it may be called again for another pair. A block is laid out as
 * nonce, body of the text's own length, then tag.
 */
#include "services/string_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

namespace Poker::cc
{
namespace
{

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Null and empty are treated alike: both select the fallback.
const char* orDefault(const char* text, const char* fallback)
{
    return text == nullptr || *text == 0 ? fallback : text;
}

}  // namespace

// These texts go into the authenticated context, so changing one makes the blocks enciphered with
// it unreadable.
const char* const CStringCipher::kDefaultPassPhrase = "shared value";
const char* const CStringCipher::kDefaultSaltText = "installation";
const char* const CStringCipher::kStartTokenUse = "StartToken";
const char* const CStringCipher::kWebStorageUse = "WebStorage";
const char* const CStringCipher::kSavedPasswordUse = "SavedPassword";

CStringCipher::CStringCipher() : m_ready(false), m_key{} {}

CStringCipher::~CStringCipher()
{
    clear();
}

void CStringCipher::clear() noexcept
{
    m_ready = false;
    // Unlike a plain memset before the object's end, this wipe is not optimised away.
    OPENSSL_cleanse(m_key, sizeof m_key);
    m_context.clear();
}

bool CStringCipher::init(const char* passPhrase, const char* saltText)
{
    clear();
    // Neither text holds a NUL, so the NUL between them keeps ("ab", "c") apart from ("a", "bc").
    m_context.append(orDefault(passPhrase, kDefaultPassPhrase));
    m_context.push_back('\0');
    m_context.append(orDefault(saltText, kDefaultSaltText));
    m_ready = CCipherKeyFile::read(m_key);
    // A failed read may have filled part of the key, so the buffer is wiped again.
    if (!m_ready)
        OPENSSL_cleanse(m_key, sizeof m_key);
    return m_ready;
}

std::unique_ptr<unsigned char[]> CStringCipher::encrypt(const char* text, std::size_t& length) const
{
    // Set before the checks, so a null result comes with length 0.
    length = 0;
    if (!m_ready || text == nullptr)
        return nullptr;
    // Looking one byte past the limit tells a text of exactly kMaxTextSize from a longer one
    // without scanning all of the latter.
    const std::size_t size = ::strnlen(text, kMaxTextSize + 1);
    if (size > kMaxTextSize)
        return nullptr;

    std::unique_ptr<unsigned char[]> result(new unsigned char[size + kOverhead]);
    unsigned char* nonce = result.get();
    unsigned char* body = nonce + kNonceSize;
    unsigned char* tag = body + size;
    // GCM breaks down when a nonce repeats under one key, so each call draws a new one. The same
    // text therefore gives a different block each time.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
        return nullptr;

    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // The order is fixed: cipher, nonce length, key and nonce, context, text, final, tag. The
    // update with a null output feeds the context as authenticated data and writes nothing. The &&
    // chain stops at the first step that fails.
    const bool ok =
        context != nullptr &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) ==
            1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, m_key, nonce) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &written,
                          reinterpret_cast<const unsigned char*>(m_context.data()),
                          static_cast<int>(m_context.size())) == 1 &&
        EVP_EncryptUpdate(context.get(), body, &written, reinterpret_cast<const unsigned char*>(text),
                          static_cast<int>(size)) == 1 &&
        static_cast<std::size_t>(written) == size &&
        // GCM writes nothing more at the end; the pointer only has to be valid.
        EVP_EncryptFinal_ex(context.get(), tag, &finalWritten) == 1 && finalWritten == 0 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
    if (!ok)
    {
        OPENSSL_cleanse(result.get(), size + kOverhead);
        return nullptr;
    }
    length = size + kOverhead;
    return result;
}

std::unique_ptr<char[]> CStringCipher::decrypt(const void* data, std::size_t length) const
{
    // The lower bound is tested before the subtraction, which would wrap around for a shorter
    // block. A block of exactly kOverhead bytes is valid and gives an empty text.
    if (!m_ready || data == nullptr || length < kOverhead || length - kOverhead > kMaxTextSize)
        return nullptr;
    const std::size_t size = length - kOverhead;
    const auto* nonce = static_cast<const unsigned char*>(data);
    const unsigned char* body = nonce + kNonceSize;
    // The tag is copied: OpenSSL takes it through a non-const pointer.
    unsigned char tag[kTagSize];
    std::memcpy(tag, body + size, kTagSize);

    // The extra byte holds the closing NUL, and also keeps out + size a valid pointer for the
    // final call.
    std::unique_ptr<char[]> result(new char[size + 1]);
    auto* out = reinterpret_cast<unsigned char*>(result.get());
    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // Mirrors encrypt: the context must go in before the body, and the expected tag before the
    // final call that compares it.
    const bool ok =
        context != nullptr &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) ==
            1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, m_key, nonce) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &written,
                          reinterpret_cast<const unsigned char*>(m_context.data()),
                          static_cast<int>(m_context.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &written, body, static_cast<int>(size)) == 1 &&
        static_cast<std::size_t>(written) == size &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
        // Fails when the tag does not match: the plain text must not be used.
        EVP_DecryptFinal_ex(context.get(), out + size, &finalWritten) == 1 && finalWritten == 0;
    if (!ok)
    {
        // The body is deciphered into the buffer before the tag is checked, so on a mismatch it
        // holds unverified plain text, which is wiped before the buffer is freed.
        OPENSSL_cleanse(out, size + 1);
        return nullptr;
    }
    out[size] = 0;
    return result;
}

}  // namespace Poker::cc
