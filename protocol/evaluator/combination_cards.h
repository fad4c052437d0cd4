#pragma once

#include <cstdint>

// Card arithmetic of the combination code. A code is never used as an index: ranks and suits
// of any received code are plain numbers.
namespace Poker::combination
{

constexpr int kAceRank = 12;
// What an ace counts in a half where aces play low: below the deuce.
constexpr int kLowAceRank = -2;

inline bool isPresent(std::int32_t code)
{
    return code != -1;
}

// -1 for a missing card; arithmetic shift for any other code.
inline int rankOf(std::int32_t code)
{
    return code == -1 ? -1 : code >> 2;
}

inline int suitOf(std::int32_t code)
{
    return code & 3;
}

}  // namespace Poker::combination
