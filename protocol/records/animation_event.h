#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One step of a table animation (a card dealt, bets swept into the pot, a pot paid out, a
// player's action, a table message), sent in vectors with the game-state updates of a table;
// the game states and the table scene replay them. The parameters, the second table-message text
// and the attachment are the client's own: never on the wire, never in the text.
class CAnimationEvent : public ISerializable
{
public:
    // Event types.
    static constexpr std::int32_t kCardToPlayer = 1;
    static constexpr std::int32_t kCardToTable = 2;
    static constexpr std::int32_t kBetsToPot = 3;
    static constexpr std::int32_t kChangeBet = 4;
    static constexpr std::int32_t kChangeDealer = 5;
    static constexpr std::int32_t kChangeActive = 6;
    static constexpr std::int32_t kPotToPlayer = 7;
    static constexpr std::int32_t kPotToRake = 8;
    static constexpr std::int32_t kPlayerAction = 9;
    static constexpr std::int32_t kPlayerWin = 10;
    static constexpr std::int32_t kSingleBetToPot = 11;
    static constexpr std::int32_t kPotToCash = 12;
    static constexpr std::int32_t kTableMessage = 15;
    static constexpr std::int32_t kCardToWidow = 16;
    static constexpr std::int32_t kBetToWinner = 19;
    static constexpr std::int32_t kBetToRake = 22;
    static constexpr std::int32_t kAnteToPot = 23;
    static constexpr std::int32_t kChangeAnte = 24;
    static constexpr std::int32_t kPlayerShowCards = 25;
    static constexpr std::int32_t kCardToWildJoker = 26;
    static constexpr std::int32_t kCardToOpenDeck = 27;
    static constexpr std::int32_t kCardFromOpenDeck = 28;
    static constexpr std::int32_t kCardToFinishSlot = 29;
    static constexpr std::uint32_t kNoSeat = 255;
    static constexpr std::uint32_t kExtraFundsSince = 197;

    CAnimationEvent() = default;
    explicit CAnimationEvent(std::int32_t type) : m_type(type) {}

    // The four mnemonics travel for pots paid, actions and wins; the table message for type 15.
    void write(COutStream& out) const override;
    // Mnemonics and table message are read only for their types; otherwise they keep their value.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CAnimationEvent( type=<key>, action=..., funds=..., [extraFunds=..., ]seatIdx=... ... )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Whether the type carries the four combination mnemonics.
    static bool hasMnemonics(std::int32_t type) noexcept;

    // A pot paid back to the only player in it: a pot-to-player or pot-to-cash step marked "UB".
    bool isUncalledBet() const;
    // A player action the server took because the player's time ran out (marked "TO").
    bool isTimeOutAction() const;

    std::int32_t m_type = 0;    // char; an "AnimationType" value
    std::int32_t m_action = 0;  // char; a player action, or a seat, pot or row for some types
    std::int64_t m_funds = 0;
    std::int64_t m_extraFunds = 0;     // since 197
    std::uint32_t m_seatIdx = kNoSeat;  // u8
    zad::base::CStringUtf8 m_highCMnemoU;
    zad::base::CStringUtf8 m_lowCMnemoU;
    zad::base::CStringUtf8 m_highCMnemoL;
    zad::base::CStringUtf8 m_lowCMnemoL;
    zad::base::CStringUtf8 m_tableMessage;

    // Grouped entries that the owner adds when it merges events of one kind.
    std::vector<std::int64_t> m_params;
    // The parameter of the table message.
    zad::base::CStringUtf8 m_tableMessageParam;
    // An object the table view attaches; shared by copies.
    std::shared_ptr<void> m_attachment;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
