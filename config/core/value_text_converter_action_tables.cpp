// Built-in tables of the player action and table animation converters.
// Columns: value, key, default English text.

#include <iterator>

#include "config/core/value_text_converter_tables.h"

namespace
{

// "pa.double-bet" shares its text with "pa.bet".
const CValueTextTableRow kPlayerActionRows[] = {
    {0, "pa.none", "None"},
    {2, "pa.check", "Check"},
    {8, "pa.bet", "Bet"},
    {1, "pa.fold", "Fold"},
    {3, "pa.call", "Call"},
    {9, "pa.raise", "Raise"},
    {10, "pa.show-cards", "Show Cards"},
    {11, "pa.muck", "Muck"},
    {4, "pa.ante", "Ante"},
    {16, "pa.hide-winning", "Hide Winning"},
    {5, "pa.bring-in", "Bring-In"},
    {6, "pa.small-blind", "Small Blind"},
    {7, "pa.big-blind", "Big Blind"},
    {12, "pa.wait", "Wait"},
    {14, "pa.wait-bb", "Wait for BB"},
    {13, "pa.sit-out", "Sit Out"},
    {15, "pa.time", "Time Bank"},
    {17, "pa.fold-show", "Fold&Show"},
    {18, "pa.draw-cards", "Discard Cards"},
    {19, "pa.stand-pat", "Stand Pat"},
    {20, "pa.extra-blind", "Extra Blind"},
    {21, "pa.chinese-play", "Play"},
    {22, "pa.chinese-natural", "Natural"},
    {23, "pa.chinese-surrender", "Surrender"},
    {24, "pa.double-bet", "Bet"},
    {25, "pa.straddle", "Straddle"},
    {26, "pa.decline-straddle", "Decline Straddle"},
    {27, "pa.fast-fold", "Fast Fold"},
    {28, "pa.all-in", "All In"},
    {29, "pa.pass", "Pass"},
    {34, "pa.rummy.draw-from-closed", "Draw from closed"},
    {33, "pa.rummy.draw-from-opened", "Draw from opened"},
    {31, "pa.rummy.discard", "Discard"},
    {30, "pa.rummy.declare", "Declare"},
    {32, "pa.rummy.drop", "Drop"},
    {35, "pa.rummy.finish", "Finish"},
};

// 34 has no item.
const CValueTextTableRow kAnimationTypeRows[] = {
    {0, "at.none", "None"},
    {1, "at.card-to-player", "Card to player"},
    {2, "at.card-to-table", "Card to table"},
    {3, "at.bets-to-pot", "Bets to pot"},
    {23, "at.ante-to-pot", "Ante to pot"},
    {4, "at.change-bet", "Change bet"},
    {24, "at.change-ante", "Change ante"},
    {25, "at.player-show-cards", "Player show cards"},
    {5, "at.change-dealer", "Change dealer"},
    {6, "at.change-active", "Change active"},
    {7, "at.pot-to-player", "Pot to player"},
    {8, "at.pot-to-rake", "Pot to rake"},
    {9, "at.player-action", "Player action"},
    {10, "at.player-win", "Player won"},
    {11, "at.single-bet-to-pot", "Single bet to pot"},
    {12, "at.pot-to-cash", "Pot to cash"},
    {13, "at.end-state", "End state"},
    {14, "at.end-data", "End data"},
    {15, "at.table-message", "Table message"},
    {16, "at.card-to-widow", "Player's card to widow"},
    {17, "at.dealer-selected", "Dealer selected"},
    {18, "at.pause", "Pause"},
    {19, "at.bet-to-winner", "Bet to winner"},
    {20, "at.highlight-seat", "Highlight seat"},
    {21, "at.mark-seat", "Mark seat"},
    {22, "at.bet-to-rake", "Bet to rake"},
    {31, "at.pot-to-winning-bet", "Pot to winning bet"},
    {32, "at.winning-bet-to-cash", "Winning bet to cash"},
    {33, "at.extra-time-bank", "Extra time bank applied"},
    {26, "at.rummy.card-to-wild-joker", "Card to wild joker"},
    {27, "at.rummy.card-to-open-deck", "Card to open deck"},
    {28, "at.rummy.card-from-open-deck", "Card from open deck"},
    {29, "at.rummy.card-to-finish-slot", "Card to finish slot"},
    {30, "at.rummy.discard-finish-slot", "Discard finish slot"},
    {35, "at.insurance.offer", "Insurance offer sent"},
    {36, "at.insurance.decision", "Insurance decision made"},
    {37, "at.insurance.fee", "Insurance fee take"},
    {38, "at.insurance.claim", "Insurance payout made"},
    {39, "at.insurance.lost-favor", "Insurance player lost favor"},
};

// Pairs each row array with its name and row count. std::size takes the count from the array
// itself, so a row added above is counted without a change here, but a new row array has to be
// listed here to be part of the group. Rows are not sorted by value, so a value is no index: in
// the player actions value 8, "pa.bet", stands at index 2. The name matters because the tables
// share numbers: 9 is "pa.raise" in one and "at.player-action" in the other.
const CValueTextTable kActionTables[] = {
    {"PlayerAction", kPlayerActionRows, std::size(kPlayerActionRows)},
    {"AnimationType", kAnimationTypeRows, std::size(kAnimationTypeRows)},
};

}  // namespace

// Gives access to the arrays above, whose names are local to this source because of the unnamed
// namespace. A const at namespace scope is local too unless an earlier declaration makes it
// extern, so the include of the tables header has to stay for other sources to link to this name.
// Within each table no value and no key occurs twice, so the converter's tie-breaks never have to
// choose between rows. Were a value repeated, a converter filled in row order would answer it with
// the first row, and a repeated key with the last.
const CValueTextTableGroup kActionValueTextTables = {kActionTables, std::size(kActionTables)};
