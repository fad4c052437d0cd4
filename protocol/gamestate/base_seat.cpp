/*
 * Serializes a seat, prints it for logs, changes its money and cards, and answers questions about
 * its state. One walk template names the wire fields in order, and write, read and size run it
 * with different walkers, so the three agree on the layout. The methods that change money or cards
 * end by setting the changed mark in flags, whereas read and reset overwrite flags as a whole.
 */
#include "protocol/gamestate/base_seat.h"

#include <algorithm>

#include "protocol/gamestate/gamestate_text.h"
#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace Poker
{

namespace
{

constexpr std::uint32_t kSecondCardsSince = 191;
constexpr std::uint32_t kCodeSince = 225;

// A mask may hold several bits: L (0x1C00000) shows when any one of its three is set.
struct CLetter
{
    char letter;
    std::uint32_t mask;
};

// The order of the seat text, not of the bits.
constexpr CLetter kFlagLetters[] = {
    {'A', 0x1},        {'D', 0x2},        {'B', 0x4},        {'P', 0x10},       {'R', 0x80},      {'T', 0x100},
    {'W', 0x200},      {'X', 0x20},       {'S', 0x2000000},  {'C', 0x4000000},  {'H', 0x8000000}, {'O', 0x10000000},
    {'I', 0x20000000}, {'U', 0x40000000}, {'Y', 0x10000},    {'L', 0x1C00000},  {'F', 0x8},
};
constexpr CLetter kFlag2Letters[] = {
    {'Z', 0x1}, {'a', 0x80}, {'p', 0x100}, {'s', 0x8}, {'r', 0x10},
};

// Writes one character per table entry, '_' for a clear flag, so the column keeps its width: flags
// 0x3 gives "AD" and then 15 underscores.
template <std::size_t N>
void appendLetters(CStringUtf8& text, std::uint32_t flags, const CLetter (&letters)[N])
{
    char buffer[N + 1];
    for (std::size_t i = 0; i < N; ++i)
        buffer[i] = (flags & letters[i].mask) != 0 ? letters[i].letter : '_';
    buffer[N] = '\0';
    text.append(buffer);
}

constexpr int kMoneyWidth = 7;

}  // namespace

// Self is const for writing and sizing, mutable for reading. The order of the calls is the wire
// layout, so a moved line shifts the fields after it.
template <class Self, class Walker>
void CBaseSeat::walk(Self& self, Walker& w)
{
    w.u32(self.flags);
    w.u32(self.flags2);
    w.i64c(self.cash);
    w.i64c(self.bet);
    w.i64c(self.ante);
    gamestate::i16(w, self.points);
    w.u16(self.spentSec);
    w.varu(self.lvl);
    w.record(self.cards);
    if (w.since(kSecondCardsSince))
    {
        w.record(self.secondCards);
    }
    else if constexpr (Walker::kReading)
    {
        // Data from before version 191 has no second set, so a seat that is read into again must
        // drop the one it held. The constexpr test keeps this call out of the const
        // instantiations, where it would not compile.
        self.secondCards.clear();
    }
    if (w.since(kCodeSince))
        w.chr(self.code);
    else
        w.oldPeer(self.code, kNoCode);
}

void CBaseSeat::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CBaseSeat::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CBaseSeat::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CBaseSeat::toString(std::uint32_t) const
{
    CStringUtf8 text(256);
    appendBaseText(text);
    return text;
}

void CBaseSeat::appendBaseText(CStringUtf8& text) const
{
    text.append("[");
    appendLetters(text, flags, kFlagLetters);
    appendLetters(text, flags2, kFlag2Letters);
    text.append(" ");
    text << lvl;
    text.append(" ");
    gamestate::appendMoneyPadded(text, cash, kMoneyWidth);
    text.append(" ");
    gamestate::appendMoneyPadded(text, bet, kMoneyWidth);
    text.append(" ");
    gamestate::appendMoney(text, ante);
    text.append(" ");
    text += cardsSetText(cards, false);
    if (secondCards.cardCount() != 0)
    {
        text.append(" *");
        text += cardsSetText(secondCards, false);
    }
    text.append(" ");
    // The code is received: an odd byte prints as an escape so that a log line never throws.
    if (static_cast<std::uint8_t>(code) == 0)
        text.append("\\0");
    else
        appendCode(text, code);
    text.append(" ");
    text << points;
    text.append(" ");
    text << spentSec;
    text.append("]");
}

void CBaseSeat::reset()
{
    flags = 0;
    flags2 = 0;
    cash = 0;
    bet = 0;
    ante = 0;
    points = 0;
    spentSec = 0;
    cards.clear();
    secondCards.clear();
    code = kNoCode;
}

bool CBaseSeat::isInPlay(bool countSittingOut, std::int64_t minCash) const
{
    if (!hasPlayer())
        return false;
    // Cash below the minimum is no bar once something is at stake: with minCash 100, a seat with
    // cash 0 and bet 50 passes.
    if (!(cash >= minCash || bet > 0 || ante > 0 || cards.cardCount() != 0))
        return false;
    if ((flags & kNeverInPlay) != 0)
        return false;
    if ((flags & kSittingOut) != 0 && !countSittingOut && (flags2 & kSittingOutInPlay) == 0)
        return false;
    return (flags & kReserved) == 0;
}

void CBaseSeat::addCard(std::int32_t cardCode)
{
    cards.appendCards({cardCode});
    markChanged();
}

void CBaseSeat::addBet(std::int64_t amount)
{
    bet = saturatingAdd(bet, amount);
    markChanged();
}

void CBaseSeat::addAnte(std::int64_t amount)
{
    ante = saturatingAdd(ante, amount);
    markChanged();
}

void CBaseSeat::addCash(std::int64_t amount)
{
    // A negative amount counts as 0, yet the changed mark is still set.
    cash = saturatingAdd(cash, std::max<std::int64_t>(amount, 0));
    markChanged();
}

void CBaseSeat::subtractCash(std::int64_t amount)
{
    cash = saturatingSub(cash, amount);
    markChanged();
}

std::int64_t CBaseSeat::takeBet(std::int64_t amount)
{
    // With a bet of 300 and an amount of 500, 300 is taken and returned and the bet ends at 0.
    const std::int64_t taken = std::min(amount, bet);
    bet = saturatingSub(bet, taken);
    markChanged();
    return taken;
}

void CBaseSeat::clearBet()
{
    bet = 0;
    markChanged();
}

void CBaseSeat::clearAnte()
{
    ante = 0;
    markChanged();
}

void CBaseSeat::removeCardAt(std::size_t position)
{
    // A bad position throws here, before the mark is set.
    cards.removeAt(position);
    markChanged();
}

void CBaseSeat::setCards(const CCardsSet& set)
{
    cards = set;
    markChanged();
}

bool CBaseSeat::isBlank() const
{
    // The changed mark is masked out because clearing a seat's bet or cards sets it.
    return !hasPlayer() && (flags & ~kChanged) == 0 && cash == 0 && bet == 0 && cards.cardCount() == 0;
}

bool CBaseSeat::allCardsKnown() const
{
    if ((flags & kInHand) == 0 || cards.cardCount() == 0)
        return false;
    // The code -1 stands for a card that is not known, so a single one makes the answer false.
    const auto& codes = cards.cards();
    return std::find(codes.begin(), codes.end(), -1) == codes.end();
}

}  // namespace Poker
