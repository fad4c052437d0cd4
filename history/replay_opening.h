#pragma once

#include <cstdint>

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

// Opens a played hand for the player: in the table's replay window at once when the games store
// holds its states (CAppManager::openReplay, the seats then turned by `seatShift`), otherwise
// asks the server for it with `requester` as the asking window (GetGameReplay); the answer
// opens it through the application object (notification 82). The window opened now, or null.
// What every list of hands uses (selector, hand histories, look-up). GUI thread.
Poker::gui::IPokerDialog* openOrRequestReplay(Poker::cc::CAppManager& app, void* requester, std::uint32_t tableId,
                                              std::uint32_t entryKey, std::uint32_t gameId, std::int32_t seatShift);

}  // namespace Poker::forms
