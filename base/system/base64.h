#pragma once

#include <cstddef>
#include <string>

namespace zad::base
{

// Standard Base64 (RFC 4648, alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
std::string base64Encode(const void* bytes, std::size_t length);

}  // namespace zad::base
