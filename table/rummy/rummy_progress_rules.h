#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/rummy_hand_results.h"

namespace Poker
{
class CRummyClientGameState;
}

namespace Poker::forms::rummy
{

// Tabs of the game progress panel (their buttons' control ids).
constexpr std::int32_t kDiscardedCardsTab = 14001;
constexpr std::int32_t kResultsTab = 14002;
constexpr std::int32_t kScoreBoardTab = 14003;

// One occupied seat and the cards it put on the open deck, oldest first.
struct CDiscardRow
{
    zad::base::CStringUtf8 name;
    std::vector<std::int32_t> cards;
};
// A row per occupied seat in seat order; pile entries of empty seats or seats past the table are
// left out.
std::vector<CDiscardRow> discardRowsOf(const Poker::CRummyClientGameState& state);

// The left edges of n overlapping cards in a strip W × H: a card's width from the reference
// card's proportions, a step of min(card width, (W − card width) ÷ (n − 1)). No reference height
// gives no cards.
struct CDiscardStrip
{
    double cardWidth = 0.0;
    std::vector<std::int32_t> lefts;
};
CDiscardStrip discardStripOf(std::size_t count, std::int32_t width, std::int32_t height, std::int32_t referenceWidth,
                             std::int32_t referenceHeight);

// The score board of a batch: one line per hand, oldest first, then the totals line (hand number
// 0), in which only the points won are summed; the seats of the batch, ascending.
struct CScoreBoard
{
    std::vector<Poker::CRummyHandResults> lines;
    std::vector<std::uint32_t> seats;
};
CScoreBoard scoreBoardOf(const Poker::CRummyClientGameState& state);
// The seat count of the skin's layout: from the batch's seat count up to the game's maximum, the
// first n whose item "seat1of<n>" the layout has; 0 when none has.
std::int32_t scoreBoardLayoutSeats(std::size_t seats, std::int32_t maxPlayers,
                                   const std::function<bool(const zad::base::CStringUtf8&)>& hasItem);
// The item of column i (from 0) of a layout for that many seats: "seat<i+1>of<n>".
zad::base::CStringUtf8 scoreBoardColumnItem(std::size_t column, std::int32_t layoutSeats);
// What a seat's cell of a line reads: "eliminated" (empty text and true) for a seat without an
// entry after it lost the batch in an earlier line, else its points won.
bool scoreBoardEliminated(const CScoreBoard& board, std::size_t line, std::uint32_t seat);

}  // namespace Poker::forms::rummy
