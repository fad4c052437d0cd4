#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/no_copy.h"
#include "services/cipher_key_file.h"

namespace Poker::cc
{

// Enciphers short texts for storage: saved passwords, the start token the loader hands to the
// client, the "InfoData" update addresses and values web pages keep. The key is the
// installation's own (CCipherKeyFile); every value gets a fresh random nonce and is bound to the
// two texts given to init, so a value copied to another nick or another use does not decipher.
// The stored form is nonce (12 bytes), cipher text, tag (16 bytes): kOverhead bytes longer than
// the text. One object per use, on the stack.
class CStringCipher : private zad::base::NoCopy
{
public:
    static constexpr std::size_t kMaxTextSize = 2048;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::size_t kOverhead = kNonceSize + kTagSize;

    // The texts that stand in for a null or empty argument of init.
    static const char* const kDefaultPassPhrase;
    static const char* const kDefaultSaltText;
    // Names of the uses that have no owner of their own, passed as the pass phrase so that a
    // start token, a web page's value and a saved password cannot stand for one another.
    static const char* const kStartTokenUse;
    static const char* const kWebStorageUse;
    static const char* const kSavedPasswordUse;

    CStringCipher();
    ~CStringCipher();

    // Binds the object to the value's owner or use (pass phrase: a nick, a use name or the
    // configured endpoints hash) and to a second text (salt), either of which may be null or
    // empty, and reads the installation key. False when the key cannot be had; each call starts
    // from scratch.
    bool init(const char* passPhrase, const char* saltText);
    bool isReady() const noexcept { return m_ready; }

    // The plain text of `length` bytes of stored form, followed by a NUL. Null when the object is
    // not ready, the length cannot be a stored form of at most kMaxTextSize bytes, or the value
    // was altered, made with another key or bound to other texts.
    std::unique_ptr<char[]> decrypt(const void* data, std::size_t length) const;
    // The stored form of the text's bytes up to its NUL; `length` receives its size (the text's
    // length + kOverhead). Null, with `length` 0, when not ready, for a null text, for a text
    // over kMaxTextSize bytes or when the cipher fails.
    std::unique_ptr<unsigned char[]> encrypt(const char* text, std::size_t& length) const;

private:
    void clear() noexcept;

    bool m_ready;
    unsigned char m_key[CCipherKeyFile::kKeySize];
    // The associated data: pass phrase, NUL, salt.
    std::string m_context;
};

}  // namespace Poker::cc
