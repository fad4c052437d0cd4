#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

// What every seat of a client game state holds: state bits, the money at and in front of the
// seat, and its cards. Abstract; CClientSeat is the seat that is created. Its own wire form
// (flags, flags2, cash, bet, ante, points, spentSec, lvl, cards, secondCards since 191, code
// since 225) has no marker: the client seat puts the marker in front.
class CBaseSeat : public ISerializable
{
public:
    // Seat flag word `flags`.
    static constexpr std::uint32_t kSittingOut = 0x1;       // A
    static constexpr std::uint32_t kInHand = 0x2;           // D: dealt into the current hand
    static constexpr std::uint32_t kFolded = 0x8;           // F
    static constexpr std::uint32_t kFemale = 0x40;          // gender: F when set, M when clear
    static constexpr std::uint32_t kReserved = 0x80;        // R: seat reserved for the player
    static constexpr std::uint32_t kDisconnected = 0x100;   // T
    static constexpr std::uint32_t kNeverInPlay = 0x200;    // W
    static constexpr std::uint32_t kChanged = 0x8000;       // differs from what the receiver has
    static constexpr std::uint32_t kProfessional = 0x10000000;  // O
    // Second flag word `flags2`: a sitting-out seat with this bit still counts as in play.
    static constexpr std::uint32_t kSittingOutInPlay = 0x8;  // s

    static constexpr std::int32_t kNoCode = '_';

    CBaseSeat() = default;
    CBaseSeat(const CBaseSeat&) = default;
    CBaseSeat(CBaseSeat&&) = default;
    CBaseSeat& operator=(const CBaseSeat&) = default;
    CBaseSeat& operator=(CBaseSeat&&) = default;
    ~CBaseSeat() override = default;

    // The base fields alone, without a marker.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // The base text: "[" flag letters, lvl, padded cash and bet, ante, cards, code, points,
    // spentSec "]". Never throws: a code above 127 prints as an escape such as "\xE9".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Clears flags, flags2, amounts, points, spentSec and both card sets; code becomes '_'.
    virtual void reset();
    virtual bool hasPlayer() const = 0;
    // Has a player; money, a bet, an ante or a card; not W; sitting out only when counted (or
    // flags2 says so); not reserved.
    virtual bool isInPlay(bool countSittingOut, std::int64_t minCash) const;

    // Each of these sets the changed mark. Sums stop at the ends of the 64-bit range.
    void addCard(std::int32_t code);
    void addBet(std::int64_t amount);
    void addAnte(std::int64_t amount);
    // A negative amount adds nothing.
    void addCash(std::int64_t amount);
    void subtractCash(std::int64_t amount);
    // Takes the smaller of the amount and the bet from the bet and returns it.
    std::int64_t takeBet(std::int64_t amount);
    void clearBet();
    void clearAnte();
    // Removes the card at the position (std::out_of_range for a position beyond the cards).
    void removeCardAt(std::size_t position);
    void setCards(const CCardsSet& set);

    // No player, no flag but the changed mark, no cash, no bet, no card.
    bool isBlank() const;
    // In the hand, at least one card, and every card known.
    bool allCardsKnown() const;
    bool isChanged() const { return (flags & kChanged) != 0; }

    CCardsSet cards;
    CCardsSet secondCards;
    std::uint32_t flags = 0;
    std::uint32_t flags2 = 0;
    std::int64_t cash = 0;
    std::int64_t bet = 0;
    std::int64_t ante = 0;
    std::int32_t points = 0;     // i16 on the wire
    std::uint32_t spentSec = 0;  // u16 on the wire
    std::uint32_t lvl = 0;
    std::int32_t code = kNoCode;  // one character on the wire

protected:
    void markChanged() { flags |= kChanged; }
    // Appends the base text.
    void appendBaseText(zad::base::CStringUtf8& text) const;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
