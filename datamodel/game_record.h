#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/cards_set.h"

namespace Poker::cdm
{

// One step of a game record: the time it was received, the animation events that lead from the
// step before to it (already compacted) and the state after them. Once mucked cards of the game
// become known the step also holds a revealed copy of its state. Stored states never change:
// readers get shared pointers and clone before applying events.
class CGameStateHolder
{
public:
    using StatePtr = std::shared_ptr<const CClientGameStateBase>;

    CGameStateHolder() = default;
    // The state is shared with the caller, not copied; time is the zero date-time.
    explicit CGameStateHolder(StatePtr state);

    // The revealed state when asked for and there is one, otherwise the plain state (may be null).
    StatePtr getGameState(bool revealed) const;
    // Assigns the chosen state to out when it is a poker state; otherwise raises ELogicError
    // "GameState casting failed" and leaves out as it was.
    void getPokerGameState(CClientGameState& out, bool revealed) const;
    // Whether two states show the player the same turn: client seat, game, round, the client
    // seat's sitting-out, in-hand and folded bits and the actions offered, in order.
    static bool sameTurnState(const CClientGameStateBase& a, const CClientGameStateBase& b);

    zad::base::CStringUtf8 time;
    std::vector<CAnimationEvent> events;
    StatePtr state;
    StatePtr revealedState;
};

// Everything a game record holds except its steps: what hand lists, statistics and the
// hand-history export read. A default one (zero date-times, no cards) stands for an unknown game.
struct CGameRecordInfo
{
    std::uint32_t gameId = 0;
    std::uint32_t playerId = 0;
    zad::base::CStringUtf8 startTime{"0000-00-00 00:00:00"};
    zad::base::CStringUtf8 endTime{"0000-00-00 00:00:00"};
    // The tournament's level block as it was when the hand began.
    CTournamentStateBlock prizeAmounts;
    std::int64_t pot = 0;
    std::int32_t chinesePoints = 0;
    std::vector<zad::base::CStringUtf8> winners;
    bool replayReady = false;
    bool known = false;
    bool historyStarted = false;
    zad::base::CStringUtf8 historyText;
    bool historyDone = false;
    CCardsSet tableCards;
    CCardsSet handCards;
};

// One game (hand) the client has seen: the summary and the steps, oldest first. Owned by the
// games cache; read and written only under its lock.
class CGameRecord : public CGameRecordInfo
{
public:
    // The last step's state, or initialState when there are no steps.
    CGameStateHolder::StatePtr lastState(bool revealed) const;
    // A step's state has a table state other than 0.
    bool hasStartedState() const;
    void clearSteps() { steps.clear(); }

    std::vector<std::unique_ptr<CGameStateHolder>> steps;
    // An empty state of the kind and seat count of the state that created the record.
    CGameStateHolder::StatePtr initialState;
};

// A new empty state of the most derived kind of `like` (poker, rummy or the plain base) with its
// seat count; a plain state without seats when like is null.
std::shared_ptr<CClientGameStateBase> makeEmptyGameStateLike(const CClientGameStateBase* like);
// A copy of the same kind: a poker state as poker, a rummy state as rummy, anything else as its
// base part.
std::shared_ptr<CClientGameStateBase> copyGameStateByKind(const CClientGameStateBase& state);

// The figures of the table statistics panel for one game (or summed over a table's games).
struct CTableSessionStats
{
    std::uint32_t smallBlindHands = 0;
    std::uint32_t bigBlindHands = 0;
    std::uint32_t otherHands = 0;
    std::uint32_t smallBlindSeen = 0;
    std::uint32_t bigBlindSeen = 0;
    std::uint32_t otherSeen = 0;
    std::uint32_t wonPots = 0;
    std::uint32_t wonPotsShown = 0;
    std::uint32_t fourCards = 0;
    std::uint32_t fiveCards = 0;
    std::uint32_t sixCards = 0;
    std::uint32_t sevenCards = 0;
    std::int64_t balance = 0;

    // Field by field; the balance saturates at the ends of its range.
    CTableSessionStats& operator+=(const CTableSessionStats& other);
};

}  // namespace Poker::cdm
