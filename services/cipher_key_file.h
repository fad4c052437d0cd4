#pragma once

#include <cstddef>

#include "base/string_utf8.h"

namespace Poker::cc
{

// The installation's cipher key: 32 random bytes in an owner-only file of the per-user data
// folder, made on first use and read by the client and the loader alike. Every value that
// CStringCipher enciphers depends on it, so the file is never replaced once it exists: a damaged
// file is reported and left for the user to remove.
class CCipherKeyFile
{
public:
    static constexpr std::size_t kKeySize = 32;
    // "cipher.key".
    static const char* const kFileName;

    // The folder of the key file; the empty text (the start value) stands for the per-user data
    // folder of the application (XDG AppLocalDataLocation). Tests point it at a folder of their own.
    static void setFolder(const zad::base::CStringUtf8& folder);
    static zad::base::CStringUtf8 folder();
    static zad::base::CStringUtf8 path();

    // Fills `key` from the file, making the folder and the file first when there are none. Two
    // programs that start at once end up with the same key. A file that group or others may read
    // is tightened to 0600. False, with an error logged, when the key cannot be had.
    static bool read(unsigned char (&key)[kKeySize]);
};

}  // namespace Poker::cc
