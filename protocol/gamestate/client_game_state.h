#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/gamestate/chinese_hand_results.h"
#include "protocol/gamestate/client_game_state_base.h"

namespace Poker
{

class CAnimationEvent;
class CCardsSet;
class CGameParameters;

// The game state of a poker table (every game but rummy, Chinese poker included): the common
// state plus the side pots, the blind seats, the bounds of the client player's next bet, the
// names of the winning combinations and the Chinese-poker results. The table window reads it to
// fill the bet controls, draw the pots and show the scores.
//
// Wire form: the base's, then u8 side-pot count and the pots (i64c), u8 sbIdx, bbIdx, i64c
// callFunds, minRaiseFunds, maxRaiseFunds, stepFunds, maxBet, str highCName, lowCName,
// highCMnemo, lowCMnemo, the three counted Chinese-poker record lists (u8 counts), u8
// chineseBatchCount, chineseBatchIndex, mixedBatchCount, mixedBatchIndex, char lowerCard.
class CClientGameState : public CClientGameStateBase
{
public:
    CClientGameState() = default;
    // n new seats and one main pot of 0.
    explicit CClientGameState(std::size_t seatCount);
    CClientGameState(const CClientGameState&) = default;
    CClientGameState(CClientGameState&&) = default;
    CClientGameState& operator=(const CClientGameState&) = default;
    CClientGameState& operator=(CClientGameState&&) = default;
    ~CClientGameState() override = default;

    void write(COutStream& out) const override;
    // Reads the base and the poker fields; stamps receivedAt again at the end.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // The multi-line text of the logs; never throws.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // The steps that play a hand out event by event on a clone. The target must be a poker
    // state (std::bad_cast otherwise); it is checked before anything changes.
    void beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel) override;
    void finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel) override;
    // The pot and every side pot become 0; the side pots keep their number.
    void clearPots() override;

    // The combination name of one Chinese-poker row (0, 1, 2) of a seat: highCName holds one
    // line per seat, a line of three tab-separated texts names the three rows. When the lines do
    // not match the seats the whole text is the answer; a line without three texts is the
    // answer for every row.
    zad::base::CStringUtf8 seatCombinationName(std::size_t seatIndex, std::size_t row) const;
    // A negative number: every hand's scores added per player, hand number -1. Otherwise a copy
    // of the first hand with that number, or an empty result with that number.
    CChineseHandResults handResultsFor(std::int32_t handNumber) const;
    // The result of the player at seat A against the player at seat B, seen from A (an entry
    // stored the other way round comes back swapped and negated); empty when none pairs them.
    // Seats not below the seat count raise std::out_of_range.
    CChineseP2PResult p2pResult(std::size_t seatA, std::size_t seatB) const;
    // The row results of the seat's player, or an empty result for that player id.
    // std::out_of_range for a bad seat index.
    CChinesePlayerHandResults playerHandResultsOf(std::size_t seatIndex) const;
    // Points won minus points lost by the seat's player over all p2p results (points only).
    // std::out_of_range for a bad seat index.
    CChineseP2PResult seatPoints(std::size_t seatIndex) const;
    // Whether three Chinese-poker rows (the parts 0, 1, 2 of `cards`) are laid in a valid order
    // under the game's rules: back >= middle >= front; for 'L' back > front and a middle of high
    // card ten or lower. Each row is valued with the hand evaluator together with the board.
    static bool isChineseArrangementValid(const CGameParameters& rules, const std::vector<std::int32_t>& board,
                                          const CCardsSet& cards);

    std::vector<std::int64_t> sidePots;  // entry 0 is the main pot
    std::uint32_t sbIdx = kNoSeat;
    std::uint32_t bbIdx = kNoSeat;
    std::int64_t callFunds = 0;
    std::int64_t minRaiseFunds = 0;
    std::int64_t maxRaiseFunds = 0;
    std::int64_t stepFunds = 0;
    std::int64_t maxBet = 0;
    zad::base::CStringUtf8 highCName;
    zad::base::CStringUtf8 lowCName;
    zad::base::CStringUtf8 highCMnemo;
    zad::base::CStringUtf8 lowCMnemo;
    std::vector<CChineseP2PResult> p2pResults;
    std::vector<CChinesePlayerHandResults> playerHandResults;
    std::vector<CChineseHandResults> handResults;
    std::uint32_t chineseBatchCount = 0;  // 0: no batch
    std::uint32_t chineseBatchIndex = 0;
    std::uint32_t mixedBatchCount = 0;  // 0: no batch
    std::uint32_t mixedBatchIndex = 0;
    std::int32_t lowerCard = 0;  // 0: a full deck

protected:
    std::unique_ptr<CClientGameStateBase> doClone() const override;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
