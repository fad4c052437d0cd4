/*
 * Picks, creates, copies and compares the game states that a game's steps hold, and sums the
 * figures of table sessions. A record asks its last step for a state, and the step chooses between
 * the plain and the revealed one. States are handed out as shared pointers to const, so code that
 * wants to change one takes a copy through copyGameStateByKind.
 */
#include "datamodel/game_record.h"

#include <limits>

#include "base/exception.h"

namespace Poker::cdm
{

namespace
{

constexpr const char* kGameRecordCastingFailed = "GameState casting failed";

std::int64_t gameRecordSaturatedAdd(std::int64_t a, std::int64_t b)
{
    // The limit is tested before adding, because signed overflow is undefined. With a = max - 3
    // and b = 5, a is above max - 5, so the result is max.
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

}  // namespace

CGameStateHolder::CGameStateHolder(StatePtr state) : time("0000-00-00 00:00:00"), state(std::move(state))
{
}

CGameStateHolder::StatePtr CGameStateHolder::getGameState(bool revealed) const
{
    if (revealed && revealedState)
        return revealedState;
    return state;
}

void CGameStateHolder::getPokerGameState(CClientGameState& out, bool revealed) const
{
    const StatePtr chosen = getGameState(revealed);
    // The cast of a null pointer is null too, so a step without a state raises the same error as a
    // state of another kind.
    const auto* poker = dynamic_cast<const CClientGameState*>(chosen.get());
    if (poker == nullptr)
        throw zad::base::ELogicError(kGameRecordCastingFailed);
    out = *poker;
}

bool CGameStateHolder::sameTurnState(const CClientGameStateBase& a, const CClientGameStateBase& b)
{
    if (a.clientIdx != b.clientIdx || a.gameId != b.gameId || a.roundN != b.roundN)
        return false;
    // Without a client seat there is no turn to compare, so the offered actions are not looked at.
    if (a.clientIdx == CClientGameStateBase::kNoSeat)
        return true;
    // Differences in the other seat flags do not count as another turn.
    constexpr std::uint32_t kTurnBits = CBaseSeat::kSittingOut | CBaseSeat::kInHand | CBaseSeat::kFolded;
    // Guards the indexing below. When the seat is out of range in both states, the offered actions
    // alone decide.
    const bool aHas = a.clientIdx < a.seats.size();
    const bool bHas = b.clientIdx < b.seats.size();
    if (aHas != bHas)
        return false;
    if (aHas && (a.seats[a.clientIdx].flags & kTurnBits) != (b.seats[b.clientIdx].flags & kTurnBits))
        return false;
    return a.available == b.available;
}

CGameStateHolder::StatePtr CGameRecord::lastState(bool revealed) const
{
    // Only a record without steps falls back to initialState; a last step whose state is null
    // yields null.
    if (steps.empty())
        return initialState;
    return steps.back()->getGameState(revealed);
}

bool CGameRecord::hasStartedState() const
{
    for (const auto& step : steps)
    {
        // A step may have no state and is then passed over; revealed copies are not consulted.
        if (step->state && step->state->tableState != 0)
            return true;
    }
    return false;
}

std::shared_ptr<CClientGameStateBase> makeEmptyGameStateLike(const CClientGameStateBase* like)
{
    if (like == nullptr)
        return std::make_shared<CClientGameStateBase>(0);
    const std::size_t seats = like->seats.size();
    if (dynamic_cast<const CClientGameState*>(like) != nullptr)
        return std::make_shared<CClientGameState>(seats);
    if (dynamic_cast<const CRummyClientGameState*>(like) != nullptr)
        return std::make_shared<CRummyClientGameState>(seats);
    return std::make_shared<CClientGameStateBase>(seats);
}

std::shared_ptr<CClientGameStateBase> copyGameStateByKind(const CClientGameStateBase& state)
{
    // Copying through the base class alone would slice off the fields of the derived state, so the
    // kind is tested first.
    if (const auto* poker = dynamic_cast<const CClientGameState*>(&state))
        return std::make_shared<CClientGameState>(*poker);
    if (const auto* rummy = dynamic_cast<const CRummyClientGameState*>(&state))
        return std::make_shared<CRummyClientGameState>(*rummy);
    return std::make_shared<CClientGameStateBase>(state);
}

CTableSessionStats& CTableSessionStats::operator+=(const CTableSessionStats& other)
{
    smallBlindHands += other.smallBlindHands;
    bigBlindHands += other.bigBlindHands;
    otherHands += other.otherHands;
    smallBlindSeen += other.smallBlindSeen;
    bigBlindSeen += other.bigBlindSeen;
    otherSeen += other.otherSeen;
    wonPots += other.wonPots;
    wonPotsShown += other.wonPotsShown;
    fourCards += other.fourCards;
    fiveCards += other.fiveCards;
    sixCards += other.sixCards;
    sevenCards += other.sevenCards;
    // The counters are unsigned and simply wrap; only the signed balance needs the guarded
    // addition.
    balance = gameRecordSaturatedAdd(balance, other.balance);
    return *this;
}

}  // namespace Poker::cdm
