#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/gamestate/desk.h"

namespace Poker
{

class CAnimationEvent;

// The client's copy of one table's game at one moment: table state, game and pot type, the
// seats, the desk, whose turn it is, the pause and the actions the player may take. The data
// model reads one from each game-state message (always into a new object) and shares it
// read-only; changes are made on clones. Poker and rummy states derive from it, append their
// fields after the base's wire form and clone to their own type.
//
// Wire form: u32 flags, char tableState, gameType, potType, u8 seat count and the seats (with
// their markers), the desk, u8 action count and the actions in ascending order (char each),
// u8 dealerIdx, activeIdx, clientIdx, playerEntryIdx, u32 gameId, tableId, tournId, u8
// tournLevel, roundN, char tablePauseType, i16 pausedSec, u16 secPerMove, secRemains,
// secTimeBank, u8 seat-rake count and the rakes (i64c). No version gate of its own.
class CClientGameStateBase : public ISerializable
{
public:
    // A seat index that names no seat (dealer, active, own seat).
    static constexpr std::uint32_t kNoSeat = 255;

    // State flag word.
    static constexpr std::uint32_t kRunTwice = 0x1;        // T: a second board is dealt
    static constexpr std::uint32_t kFlagL = 0x2;           // L
    static constexpr std::uint32_t kFlagA = 0x4;           // A: cleared by every poker step
    static constexpr std::uint32_t kShowWinChance = 0x8;   // F: the window shows the seats' wc

    static constexpr std::int32_t kNoPause = 'N';
    // A seat cash that counts as none in the cash queries.
    static constexpr std::int64_t kNoCash = -1;

    CClientGameStateBase();
    // n new seats; gameType 0.
    explicit CClientGameStateBase(std::size_t seatCount);
    CClientGameStateBase(const CClientGameStateBase&) = default;
    CClientGameStateBase(CClientGameStateBase&&) = default;
    CClientGameStateBase& operator=(const CClientGameStateBase&) = default;
    CClientGameStateBase& operator=(CClientGameStateBase&&) = default;
    ~CClientGameStateBase() override = default;

    void write(COutStream& out) const override;
    // Reads the base fields and stamps receivedAt with the current UTC time. The stream fails
    // when the data ends early; the state is then partly read and the caller drops it.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // The multi-line text of the logs; never throws.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // A heap copy of the same most-derived type, owned by the caller. Raises std::logic_error
    // when a derived state did not override doClone().
    std::unique_ptr<CClientGameStateBase> clone() const;

    // The steps that play a state change out event by event on a clone: what changes when the
    // event's animation starts and once it has ended. `target` is the state the message brought.
    // The base steps are defined with the other steps of the game states.
    virtual void beginEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel);
    virtual void finishEvent(const CAnimationEvent& event, const CClientGameStateBase& target, bool parallel);
    // Empties the pot of a state that starts a hand.
    virtual void clearPots();

    // The seat at the index; std::out_of_range ("invalid vector<T> subscript") beyond the seats.
    CClientSeat& seat(std::size_t index);
    const CClientSeat& seat(std::size_t index) const;
    // seat(clientIdx): the same error when the client does not sit here.
    CClientSeat& clientSeat();
    const CClientSeat& clientSeat() const;

    bool isActionAvailable(std::int32_t action) const;
    // The first seat of the player, kNoSeat when none.
    std::uint32_t seatIndexOfPlayer(std::uint32_t playerId) const;
    // Seats dealt into the hand (flag D).
    std::size_t numSeatsInGame() const;
    std::size_t numOccupiedSeats() const;
    // The fewest cards among seats in the hand and not folded; 0 when there is none (or 14).
    std::size_t minCardsInHand() const;
    // Every seat in the hand holds exactly one card (true when none is).
    bool allInGameSeatsHaveOneCard() const;
    // Seats in the hand whose cash is below the amount.
    std::size_t countInHandBelow(std::int64_t amount) const;
    // The largest bet among seats with a player, never below 0.
    std::int64_t maxSeatBet() const;
    // The largest cash among seats with a player, never below 0.
    std::int64_t maxPlayerCash() const;
    // The smallest cash among seats with a player; 0 when there is none. A seat whose cash is
    // kNoCash counts as none, wherever it sits.
    std::int64_t minPlayerCash() const;

    // clearBet on every seat (each gets the changed mark).
    void clearAllBets();
    // The client leaves its seat: its turn ends when it was active, then clientIdx is kNoSeat.
    void forgetClientSeat();
    // Nobody's turn: activeIdx kNoSeat, no time, no actions.
    void clearTurn();
    // Every seat's cards become empty (each gets the changed mark).
    void clearSeatCards();
    void resetTableState() { tableState = 0; }
    // The active player's time bank becomes the time of the move.
    void startTimeBank();
    void addBoardCard(std::int32_t code) { desk.addBoardCard(code); }
    void addSecondBoardCard(std::int32_t code) { desk.addSecondBoardCard(code); }

    std::int32_t tableState = 0;  // 0 no hand, 1 hand running, 2 show-down, 3 hand over
    std::int32_t gameType = 'H';
    std::int32_t potType = 'F';
    std::vector<CClientSeat> seats;
    CDesk desk;
    std::set<std::int32_t> available;  // player actions, one character each on the wire
    std::uint32_t dealerIdx = kNoSeat;
    std::uint32_t activeIdx = kNoSeat;
    std::uint32_t clientIdx = kNoSeat;
    std::uint32_t playerEntryIdx = 0;
    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t tournId = 0;
    std::uint32_t tournLevel = 0;
    std::uint32_t roundN = 0;
    std::int32_t tablePauseType = kNoPause;
    std::int32_t pausedSec = -1;  // i16 on the wire; -1: no countdown
    std::uint32_t secPerMove = 0;
    std::uint32_t secRemains = 0;
    std::uint32_t secTimeBank = 0;
    std::int64_t collectedBets = 0;       // during a step; not on the wire
    zad::base::CStringUtf8 tableMessage;  // during a step; not on the wire
    std::vector<std::int64_t> seatRakes;
    std::uint32_t flags = 0;
    zad::base::CStringUtf8 receivedAt;  // UTC date-time of the read; not on the wire

protected:
    // Each derived state returns std::make_unique<ItsType>(*this).
    virtual std::unique_ptr<CClientGameStateBase> doClone() const;

    // The lines of the text, for the derived states to assemble theirs. Each ends with "\n".
    // "<opening><state> gameType=<text> potType=<text>"
    void appendOpeningLine(zad::base::CStringUtf8& text, const char* opening, std::int32_t state) const;
    // "  i. <seat text>" per seat.
    void appendSeatLines(zad::base::CStringUtf8& text, std::uint32_t version) const;
    void appendDeskLine(zad::base::CStringUtf8& text, std::uint32_t version) const;
    // "Available[<text> ...] )"
    void appendAvailableLine(zad::base::CStringUtf8& text) const;
    // "dealerIdx=<d><afterDealer>   activeIdx=...   clientIdx=...   playerEntryIdx=..."
    void appendIndexLine(zad::base::CStringUtf8& text, const zad::base::CStringUtf8& afterDealer) const;
    // "gameId=...   tableId=...   tournId=..."
    void appendIdLine(zad::base::CStringUtf8& text) const;
    // "tournLevel=...   roundN=...<tail>"
    void appendRoundLine(zad::base::CStringUtf8& text, const zad::base::CStringUtf8& tail) const;
    // "tablePauseType=...   pausedSec=...   secPerMove=...   secRemains=...   secTimeBank=..."
    void appendPauseLine(zad::base::CStringUtf8& text) const;
    // "Flags=[" + for each letter of `letters` (among T, L, A, F) the letter or '_' + "]"
    void appendFlagsLine(zad::base::CStringUtf8& text, const char* letters) const;
    // Nothing without rakes, else "\nSeat rakes [ <money> ...]\n".
    void appendSeatRakesLines(zad::base::CStringUtf8& text) const;
    // The amount as the money text of the unknown money type.
    static void appendMoney(zad::base::CStringUtf8& text, std::int64_t amount);

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
