#pragma once

#include <cstdint>
#include <string>

namespace Poker::cc
{

// The checks that keep unverified code out of the installation: the Ed25519 signature of the
// version list under the update key, and the SHA-256 of every fetched file. On OpenSSL's libcrypto.
class CUpdateSignature
{
public:
    static constexpr std::size_t kPublicKeyBytes = 32;
    static constexpr std::size_t kSignatureBytes = 64;

    // True when `signature` (64 raw bytes) is the Ed25519 signature of exactly `data` under the
    // 32-byte raw public key; false for any other length or a key OpenSSL refuses.
    static bool verify(const std::string& publicKey, const std::string& data, const std::string& signature);

    // The SHA-256 of the file at path as 64 lower-case hex digits, read in chunks without
    // following a symbolic link; `size` receives its length. Empty when the file cannot be read
    // or is longer than maxBytes.
    static std::string sha256File(const std::string& path, std::uint64_t maxBytes, std::uint64_t& size);
    static std::string sha256(const std::string& data);

    // The raw key of a text of 64 hex digits; empty for anything else.
    static std::string keyFromHex(const std::string& hex);
};

// The key the loader checks the update lists with, set when the loader is built (the operator's
// public key, 64 hex digits); empty when the build gave none, and then no list is accepted.
std::string builtInUpdatePublicKey();

}  // namespace Poker::cc
