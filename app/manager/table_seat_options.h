#pragma once

#include <cstdint>

namespace Poker::cc
{

// The state of a table window's option check boxes that the application object carries from the
// window of the table a tournament player leaves to the window of the player's next table: one
// flag a box, and the control id of the first extra box the old window had (0: none). The common
// table logic fills the fields of the boxes every table window has; the poker window fills those
// of its own boxes. A field whose box a window lacks keeps what the caller put there.
struct CTableSeatOptions
{
    bool dealerChat = false;
    bool sitOutNextBigBlind = false;
    bool sitOut = false;
    bool ante = false;
    bool blind = false;
    bool waitBigBlind = false;
    bool muckLosingHand = false;
    bool runItTwice = false;
    bool bankUp = false;
    bool checkFold = false;
    bool fold = false;
    bool checkCallAny = false;
    bool checkCall = false;
    bool betRaiseAny = false;
    bool betRaise = false;
    bool standPat = false;
    bool autoRebuy = false;
    bool autoRebuy2x = false;
    bool autoAddon = false;
    bool sound = false;
    bool sharePrize = false;
    bool straddle = false;
    bool autoDiscard = false;
    // The rummy table's automatic drop.
    bool autoDrop = false;
    std::int32_t extraCheckBoxId = 0;
};

}  // namespace Poker::cc
