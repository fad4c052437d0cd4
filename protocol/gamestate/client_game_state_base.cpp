/*
 * Keeps the client's copy of one table's state: it moves the state to and from the wire, clones
 * it, prints it for the logs and answers questions about the seats. One template, walk(), fixes
 * the field order, and write(), read() and size() run it with a different walker. The log text is
 * put together from small append methods, so that a derived state can reuse the lines and slip in
 * its own parts. The queries filter the seats by their flags or by hasPlayer(), and the two
 * filters are not interchangeable. The changing methods at the end edit the state in place and are
 * meant for clones, as a state that was read is shared read-only.
 */
#include "protocol/gamestate/client_game_state_base.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "base/date_time.h"
#include "config/core/value_text_converters.h"
#include "protocol/gamestate/gamestate_text.h"
#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace Poker
{

namespace
{

// Start value for the search in minCardsInHand(), where it also stands for "no hand found".
constexpr std::size_t kNoCards = 14;

// A count byte says at most this many seats.
constexpr std::uint32_t kMaxSeats = 0xFF;

// Reads the seat count and the seats into their places: places beyond the count are dropped and
// new places start as new seats. Seats are added one at a time, so a short state never makes
// more seats than it carries bytes for.
void readSeats(std::vector<CClientSeat>& seats, CInStream& in)
{
    std::uint8_t count = 0;
    // When the count cannot be read, the seats stay as they were.
    if (in.failed() || !in.readByte(count))
        return;
    // With 9 places and a count of 6, places 6 to 8 go and 0 to 5 stay as objects. A seat sent as
    // unchanged therefore keeps most of its old fields.
    if (seats.size() > count)
        seats.erase(seats.begin() + count, seats.end());
    for (std::size_t i = 0; i < count && !in.failed(); ++i)
    {
        // The list was cut to at most count places and grows by one each pass, so i is never
        // beyond size() here.
        if (i == seats.size())
            seats.emplace_back();
        seats[i].read(in);
    }
}

}  // namespace

CClientGameStateBase::CClientGameStateBase() = default;

CClientGameStateBase::CClientGameStateBase(std::size_t seatCount) : gameType(0), seats(seatCount)
{
}

// Self is const for writing and sizing and mutable for reading. The order of the calls is the wire
// format: a field added, moved or widened here changes all three operations together, and derived
// states append their fields after the last one.
template <class Self, class Walker>
void CClientGameStateBase::walk(Self& self, Walker& w)
{
    w.u32(self.flags);
    w.chr(self.tableState);
    w.chr(self.gameType);
    w.chr(self.potType);
    // Reading needs its own branch because existing places are reused rather than rebuilt. It must
    // be if constexpr: readSeats() takes a mutable vector and would not compile for the const Self
    // of the other walkers.
    if constexpr (Walker::kReading)
        readSeats(self.seats, w.stream());
    else
        w.list(ECountKind::u8, self.seats, [](auto& walker, auto& seat) { walker.record(seat); });
    w.record(self.desk);
    w.list(ECountKind::u8, self.available, [](auto& walker, auto& action) { walker.chr(action); });
    w.u8(self.dealerIdx);
    w.u8(self.activeIdx);
    w.u8(self.clientIdx);
    w.u8(self.playerEntryIdx);
    w.u32(self.gameId);
    w.u32(self.tableId);
    w.u32(self.tournId);
    w.u8(self.tournLevel);
    w.u8(self.roundN);
    w.chr(self.tablePauseType);
    // Goes through a signed 16-bit helper, unlike the times below it, because -1 is a valid value.
    gamestate::i16(w, self.pausedSec);
    w.u16(self.secPerMove);
    w.u16(self.secRemains);
    w.u16(self.secTimeBank);
    w.list(ECountKind::u8, self.seatRakes, [](auto& walker, auto& rake) { walker.i64c(rake); });
}

void CClientGameStateBase::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

// Derived reads call this first and then read their own fields from the same stream, so it has to
// stop exactly after the seat rakes.
void CClientGameStateBase::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
    // The window runs the turn timers from this moment.
    receivedAt = zad::base::utcNowAsString();
}

std::uint32_t CClientGameStateBase::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

std::unique_ptr<CClientGameStateBase> CClientGameStateBase::clone() const
{
    // doClone() is virtual, so this runs the most derived override. The check after it compares
    // run-time types, not the declared pointer type.
    std::unique_ptr<CClientGameStateBase> copy = doClone();
    // A derived state that forgot doClone() would be cut down to its base here.
    if (!copy || typeid(*copy) != typeid(*this))
        throw std::logic_error("CClientGameStateBase::clone: the state does not clone its own type");
    return copy;
}

std::unique_ptr<CClientGameStateBase> CClientGameStateBase::doClone() const
{
    // The copy constructor also takes the members that never travel, such as receivedAt,
    // collectedBets and tableMessage. A clone made in the middle of a step keeps them.
    return std::make_unique<CClientGameStateBase>(*this);
}

void CClientGameStateBase::clearPots()
{
    desk.clearPot();
}

// ---- Text

CStringUtf8 CClientGameStateBase::toString(std::uint32_t version) const
{
    CStringUtf8 text(1024);
    appendOpeningLine(text, "CClientGameStateBase( tableState=", tableState);
    appendSeatLines(text, version);
    appendDeskLine(text, version);
    appendAvailableLine(text);
    // The empty string fills the slot after the dealer index, where a derived state can put more
    // indexes. appendRoundLine() below has such a slot at its end.
    appendIndexLine(text, CStringUtf8());
    appendIdLine(text);
    appendRoundLine(text, CStringUtf8());
    appendPauseLine(text);
    // Only these two letters are shown for the base: flags of 0x8 give "Flags=[_F]", and a set T
    // or L bit does not appear.
    appendFlagsLine(text, "AF");
    appendSeatRakesLines(text);
    return text;
}

void CClientGameStateBase::appendOpeningLine(CStringUtf8& text, const char* opening, std::int32_t state) const
{
    text.append(opening);
    text << state;
    text.append(" gameType=");
    text += ::GameType.item(gameType).text;
    text.append(" potType=");
    text += ::PotType.item(potType).text;
    text.append("\n");
}

void CClientGameStateBase::appendSeatLines(CStringUtf8& text, std::uint32_t version) const
{
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        text.append("  ");
        text << i;
        text.append(". ");
        text += seats[i].toString(version);
        text.append("\n");
    }
}

void CClientGameStateBase::appendDeskLine(CStringUtf8& text, std::uint32_t version) const
{
    text += desk.toString(version);
    text.append("\n");
}

void CClientGameStateBase::appendAvailableLine(CStringUtf8& text) const
{
    text.append("Available[");
    // The set is ordered, so the log lists the actions in the same ascending order as the wire.
    // The ")" after the loop closes the bracket opened in the opening line.
    for (std::int32_t action : available)
    {
        text += ::PlayerAction.item(action).text;
        text.append(" ");
    }
    text.append("] )\n");
}

void CClientGameStateBase::appendIndexLine(CStringUtf8& text, const CStringUtf8& afterDealer) const
{
    text.append("dealerIdx=");
    text << dealerIdx;
    text += afterDealer;
    text.append("   activeIdx=");
    text << activeIdx;
    text.append("   clientIdx=");
    text << clientIdx;
    text.append("   playerEntryIdx=");
    text << playerEntryIdx;
    text.append("\n");
}

void CClientGameStateBase::appendIdLine(CStringUtf8& text) const
{
    text.append("gameId=");
    text << gameId;
    text.append("   tableId=");
    text << tableId;
    text.append("   tournId=");
    text << tournId;
    text.append("\n");
}

void CClientGameStateBase::appendRoundLine(CStringUtf8& text, const CStringUtf8& tail) const
{
    text.append("tournLevel=");
    text << tournLevel;
    text.append("   roundN=");
    text << roundN;
    text += tail;
    text.append("\n");
}

void CClientGameStateBase::appendPauseLine(CStringUtf8& text) const
{
    text.append("tablePauseType=");
    text << tablePauseType;
    text.append("   pausedSec=");
    text << pausedSec;
    text.append("   secPerMove=");
    text << secPerMove;
    text.append("   secRemains=");
    text << secRemains;
    text.append("   secTimeBank=");
    text << secTimeBank;
    text.append("\n");
}

void CClientGameStateBase::appendFlagsLine(CStringUtf8& text, const char* letters) const
{
    text.append("Flags=[");
    // Position follows the letters, not the bit values. Flags of 0x9 with "TLAF" give "T__F"; an
    // unlisted letter keeps bit 0 and prints as '_'.
    for (const char* p = letters; *p != '\0'; ++p)
    {
        std::uint32_t bit = 0;
        switch (*p)
        {
        case 'T':
            bit = kRunTwice;
            break;
        case 'L':
            bit = kFlagL;
            break;
        case 'A':
            bit = kFlagA;
            break;
        case 'F':
            bit = kShowWinChance;
            break;
        default:
            break;
        }
        const char shown[] = {(flags & bit) != 0 ? *p : '_', '\0'};
        text.append(shown);
    }
    text.append("]\n");
}

void CClientGameStateBase::appendSeatRakesLines(CStringUtf8& text) const
{
    if (seatRakes.empty())
        return;
    text.append("\nSeat rakes [ ");
    for (std::int64_t rake : seatRakes)
    {
        appendMoney(text, rake);
        text.append(" ");
    }
    text.append("]\n");
}

void CClientGameStateBase::appendMoney(CStringUtf8& text, std::int64_t amount)
{
    gamestate::appendMoney(text, amount);
}

// ---- Queries

CClientSeat& CClientGameStateBase::seat(std::size_t index)
{
    if (index >= seats.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return seats[index];
}

const CClientSeat& CClientGameStateBase::seat(std::size_t index) const
{
    if (index >= seats.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return seats[index];
}

CClientSeat& CClientGameStateBase::clientSeat()
{
    // A seat list that was read holds at most 255 seats, indexes 0 to 254. A clientIdx of kNoSeat
    // is then out of range and ends in the exception, so callers check for a seat first.
    return seat(clientIdx);
}

const CClientSeat& CClientGameStateBase::clientSeat() const
{
    return seat(clientIdx);
}

bool CClientGameStateBase::isActionAvailable(std::int32_t action) const
{
    return available.count(action) != 0;
}

std::uint32_t CClientGameStateBase::seatIndexOfPlayer(std::uint32_t playerId) const
{
    // Index 255 means no seat: only the seats that an index can name are searched.
    const std::size_t searched = std::min<std::size_t>(seats.size(), kMaxSeats);
    for (std::size_t i = 0; i < searched; ++i)
    {
        // Compares ids only. Emptied seats have id 0, so a search for player 0 can return one of
        // them.
        if (seats[i].id == playerId)
            return static_cast<std::uint32_t>(i);
    }
    return kNoSeat;
}

std::size_t CClientGameStateBase::numSeatsInGame() const
{
    // Folded seats still count, as only the in-hand flag is tested.
    return static_cast<std::size_t>(std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return (s.flags & CBaseSeat::kInHand) != 0;
    }));
}

std::size_t CClientGameStateBase::numOccupiedSeats() const
{
    return static_cast<std::size_t>(
        std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) { return s.hasPlayer(); }));
}

std::size_t CClientGameStateBase::minCardsInHand() const
{
    // Hands of 2 and 5 cards give 2. Since the search starts at 14, a hand of 14 or more cannot
    // lower it and the answer is 0, the same as with no hand at all.
    std::size_t fewest = kNoCards;
    for (const CClientSeat& s : seats)
    {
        if ((s.flags & CBaseSeat::kInHand) != 0 && (s.flags & CBaseSeat::kFolded) == 0)
            fewest = std::min(fewest, s.cards.cardCount());
    }
    return fewest == kNoCards ? 0 : fewest;
}

bool CClientGameStateBase::allInGameSeatsHaveOneCard() const
{
    // Unlike minCardsInHand(), this does not pass over folded seats: one that is still flagged in
    // the hand and holds no card makes the answer false.
    return std::all_of(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return (s.flags & CBaseSeat::kInHand) == 0 || s.cards.cardCount() == 1;
    });
}

std::size_t CClientGameStateBase::countInHandBelow(std::int64_t amount) const
{
    // The comparison is strict, so a seat with exactly the amount is not counted. A cash of
    // kNoCash (-1) is below any amount from 0 up and does count here.
    return static_cast<std::size_t>(std::count_if(seats.begin(), seats.end(), [amount](const CClientSeat& s) {
        return (s.flags & CBaseSeat::kInHand) != 0 && s.cash < amount;
    }));
}

std::int64_t CClientGameStateBase::maxSeatBet() const
{
    std::int64_t largest = 0;
    for (const CClientSeat& s : seats)
    {
        if (s.hasPlayer())
            largest = std::max(largest, s.bet);
    }
    return largest;
}

std::int64_t CClientGameStateBase::maxPlayerCash() const
{
    // Starting at 0 also keeps a kNoCash seat from winning, so it needs no test of its own.
    std::int64_t largest = 0;
    for (const CClientSeat& s : seats)
    {
        if (s.hasPlayer())
            largest = std::max(largest, s.cash);
    }
    return largest;
}

std::int64_t CClientGameStateBase::minPlayerCash() const
{
    // A cash of kNoCash counts as none: such a seat is passed over wherever it
    // sits, so the answer never depends on the order of the seats.
    bool found = false;
    std::int64_t smallest = 0;
    for (const CClientSeat& s : seats)
    {
        if (!s.hasPlayer() || s.cash == kNoCash)
            continue;
        // found is needed because 0 is a possible cash as well as the answer for no seats. With
        // 500, -1 and 200 the result goes 500, is left alone, then becomes 200.
        if (!found || s.cash < smallest)
            smallest = s.cash;
        found = true;
    }
    return smallest;
}

void CClientGameStateBase::clearAllBets()
{
    // The changed mark this leaves on the seats makes each one that is not blank go out in full at
    // the next write.
    for (CClientSeat& s : seats)
        s.clearBet();
}

void CClientGameStateBase::forgetClientSeat()
{
    // Without this return, a client with no seat would match an activeIdx of kNoSeat below and
    // clear the turn for nothing.
    if (clientIdx == kNoSeat)
        return;
    // Must be compared before clientIdx is overwritten, or the client's own turn would not be
    // recognised.
    if (clientIdx == activeIdx)
        clearTurn();
    clientIdx = kNoSeat;
}

void CClientGameStateBase::clearTurn()
{
    activeIdx = kNoSeat;
    secPerMove = 0;
    secRemains = 0;
    secTimeBank = 0;
    available.clear();
}

void CClientGameStateBase::clearSeatCards()
{
    const CCardsSet empty;
    for (CClientSeat& s : seats)
        s.setCards(empty);
}

void CClientGameStateBase::startTimeBank()
{
    // Without a bank or an active player the running times must stay; going on with a bank of 0
    // would wipe them.
    if (secTimeBank == 0 || activeIdx == kNoSeat)
        return;
    // A bank of 30 gives secPerMove 30, secRemains 30 and secTimeBank 0. The bank is zeroed last
    // because both copies read it, and a second call then does nothing.
    secPerMove = secTimeBank;
    secRemains = secTimeBank;
    secTimeBank = 0;
}

}  // namespace Poker
