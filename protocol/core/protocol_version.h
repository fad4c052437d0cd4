#pragma once

#include <cstdint>

namespace Poker
{

// The peer's protocol version travels with every stream; 0 means not negotiated yet.
// The newest version passes every field threshold and serves in-process copies.
constexpr std::uint32_t kNewestProtocolVersion = 0xFFFFFFFFu;

// The version the client speaks.
constexpr std::uint32_t kClientProtocolVersion = 248;

}  // namespace Poker
