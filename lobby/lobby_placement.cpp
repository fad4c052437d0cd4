#include "lobby/lobby_placement.h"

#include <cstdint>
#include <cstdlib>

namespace Poker::forms
{

namespace
{

// A window frame's width either way: the centring counts the frame in.
constexpr std::int64_t kCentredSlack = 16;

}  // namespace

Poker::scl::CPosition placeLobbyForTables(const Poker::scl::CPosition& area, const Poker::scl::CPosition& lobby)
{
    if (area.width <= 0 || area.height <= 0 || lobby.width <= 0 || lobby.height <= 0)
        return lobby;
    // Counted wide: sizes from a hostile screen setup must not overflow.
    const std::int64_t pair = 2 * std::int64_t{lobby.width};
    if (pair > area.width)
        return lobby;
    const std::int64_t centred = std::int64_t{area.x} + (std::int64_t{area.width} - lobby.width) / 2;
    if (std::llabs(static_cast<long long>(lobby.x - centred)) > kCentredSlack)
        return lobby;
    Poker::scl::CPosition placed = lobby;
    placed.x = static_cast<std::int32_t>(std::int64_t{area.x} + (std::int64_t{area.width} - pair) / 2);
    return placed;
}

}  // namespace Poker::forms
