#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/rummy_hand_results.h"

namespace Poker
{

class CAnimationEvent;
class CCardsSet;

// The game state of a rummy table (game types 'A', 'V', 'W'): the common state plus the rummy
// table's state, the wild joker, the finish slot, the open deck, the batch of deals, the results
// of the finished deals, shared prizes and the seats at the batch start. The rummy window draws
// the decks and slots from it and values the player's card groups with the meld functions.
//
// Wire form: the base's, then char rummyState, wildJoker, finishSlot, u8 open-deck count and per
// entry char card and u8 seat, u8 batchCount, batchIndex, u8 count and the hand results, u8
// finishSeat, u8 count and the shared prizes (i64c), u8 count and per entry u8 seat and str text.
class CRummyClientGameState : public CClientGameStateBase
{
public:
    // The rummy state in which a card-to-player step deals the card when it begins.
    static constexpr std::int32_t kDealAtBeginState = 6;
    // A hand never costs more than this.
    static constexpr std::int64_t kMaxHandPoints = 80;

    // Kinds of meldKind().
    enum EMeldKind : int
    {
        kNoMeld = 0,
        kPureSequence = 1,
        kSequenceWithJokers = 2,
        kSet = 3,
    };

    using OpenDeckEntry = std::pair<std::int32_t, std::uint32_t>;  // card, seat that discarded it

    CRummyClientGameState() = default;
    explicit CRummyClientGameState(std::size_t seatCount) : CClientGameStateBase(seatCount) {}
    CRummyClientGameState(const CRummyClientGameState&) = default;
    CRummyClientGameState(CRummyClientGameState&&) = default;
    CRummyClientGameState& operator=(const CRummyClientGameState&) = default;
    CRummyClientGameState& operator=(CRummyClientGameState&&) = default;
    ~CRummyClientGameState() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // The multi-line text of the logs; never throws.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // The steps of a rummy hand. The target must be a rummy state (std::bad_cast otherwise); it
    // is checked before anything changes.
    void beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel) override;
    void finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel) override;

    void clearOpenDeck() { openDeck.clear(); }

    // A wild card: the rank of the wild joker, or an ace when the wild joker is a printed joker.
    // With no wild joker (-1) no card is wild.
    static bool cardsMatchRank(std::int32_t card, std::int32_t wildJoker);
    // The cards, sorted by rank, rise by exactly one rank each (with aceLow an ace is below the 2).
    static bool isRun(const std::vector<std::int32_t>& cards, bool aceLow);
    // The natural cards make a run when up to `jokers` jokers fill its gaps; spare jokers do not
    // matter. The naturals are expected to be of `suit`.
    static bool isRunWithJokers(const std::vector<std::int32_t>& naturals, std::size_t jokers, std::int32_t suit,
                                bool aceLow);
    // 0 not a meld, 1 pure sequence, 2 sequence with jokers, 3 set.
    static int meldKind(const std::vector<std::int32_t>& cards, std::int32_t wildJoker);
    // What the hand would cost: the parts of the set are the player's groups. Jokers cost
    // nothing; with a pure sequence and a second sequence only the groups that are not melds
    // count; at most 80. A card rank without points raises std::out_of_range.
    static std::int64_t handPoints(const CCardsSet& hand, std::int32_t wildJoker);

    std::int32_t rummyState = 0;
    std::int32_t wildJoker = -1;   // -1: none
    std::int32_t finishSlot = -1;  // -1: empty
    std::uint32_t finishSeat = kNoSeat;
    std::deque<OpenDeckEntry> openDeck;  // oldest first
    std::uint32_t batchCount = 0;
    std::uint32_t batchIndex = 0;
    std::vector<CRummyHandResults> handResults;
    std::vector<std::int64_t> sharedPrizes;
    std::map<std::uint8_t, zad::base::CStringUtf8> seatsAtBatchStart;

protected:
    std::unique_ptr<CClientGameStateBase> doClone() const override;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
