#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "datamodel/event_compaction.h"
#include "datamodel/game_record.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/animation_event.h"

namespace Poker
{
class CGameReplayInfo;
class CHandHistoryRec;
}  // namespace Poker

namespace Poker::cdm
{

class CClientDataModel;
class CNotification;
struct CSitDownView;

// Where a walk through a game record stands; owned by the caller (a table window, the replay
// window, the hand-history export) and moved by the games cache's nextStep and prevStep.
struct CGameCursor
{
    bool sendFull = true;  // post the full set of notifications at the next step
    bool notify = true;    // post change notifications while stepping forwards
    bool live = false;     // the walk follows a live table ("isLiveGame")
    std::uint32_t gameId = 0;
    std::uint32_t stepIdx = 0;   // the next step to show
    std::uint32_t eventIdx = 0;  // the next event of that step
};

// One picture of a walk: the state before the event, while it is animated and after it, and
// the event itself (end-state 13 or end-data 14 when the walk shows a whole step or has ended).
struct CGameStateStep
{
    std::shared_ptr<const CClientGameStateBase> before;
    std::shared_ptr<const CClientGameStateBase> during;
    std::shared_ptr<const CClientGameStateBase> after;
    CAnimationEvent event;
};

// Masks a player name for tables that hide names: the first `keep` code points and one "*" for
// each further code point; names of at most `keep` code points, and every name when keep is 0,
// stay as they are.
zad::base::CStringUtf8 maskedPlayerName(const zad::base::CStringUtf8& name, std::uint32_t keep);

// The data model's store of game records by game id: every game state received becomes a step
// of its game (with lead-in steps at the start of a hand and compacted events), hand lists and
// replays fill and rebuild records, and table windows, replays and the hand-history export walk
// them. The worker thread writes; any thread reads copies and shared immutable states. One
// re-entrant lock guards everything (applyGameReplay appends through addGameState); while it is
// held only the tables and tournaments caches, the user lock and the notification queue are
// taken. Records are kept up to a limit: beyond it the oldest finished games go first, never the
// newest game of a table or a game walked recently.
class CGamesCache : private zad::base::NoCopy
{
public:
    static constexpr std::size_t kDefaultRecordLimit = 5000;
    // Animation event types the walk produces.
    static constexpr std::int32_t kEndState = 13;
    static constexpr std::int32_t kEndData = 14;

    // Without an owner (tests, tools) there are no tables, tournaments, player or notifications:
    // names are not masked and nothing is posted.
    explicit CGamesCache(CClientDataModel* owner);
    ~CGamesCache();

    // Appends one step for the state's game; nothing for game id 0. Seat indexes out of range
    // (events, the client seat, an unchanged seat beyond the previous state) raise
    // std::out_of_range before anything is stored.
    void addGameState(const std::vector<CAnimationEvent>& events, const CClientGameStateBase& state);
    // The events of a new step rewritten for the table window (event_compaction.h), with the
    // configuration's switches.
    static void compactEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& previous,
                              const CClientGameStateBase& state);

    // The state before a new state of that table entry: a copy of the last step's plain state of
    // the game (ELogicError "GameState casting failed" when that step has no state), or an empty
    // state of the record's kind when it has no steps. False when the game is unknown.
    bool previousStateFor(std::uint32_t gameId, std::shared_ptr<CClientGameStateBase>& out) const;

    // Mucked cards of the game shown from the muck on, from the stored replay seats.
    void revealMuckedCards(std::uint32_t gameId);
    // The seats of ClientSeatsForReplay, kept for a known game with steps.
    void setReplaySeats(std::uint32_t gameId, const std::vector<CClientSeat>& seats);
    // One row of HandsHistory.
    void applyHandHistory(const CHandHistoryRec& rec);
    // Rebuilds the game from a replay; notification 83 when it replaced only not-started steps.
    void applyGameReplay(std::uint32_t gameId, const CGameReplayInfo& replay);

    CGameRecordInfo getInfo(std::uint32_t gameId) const;
    bool isKnown(std::uint32_t gameId) const;
    bool isReplayReady(std::uint32_t gameId) const;
    bool hasNoStartedState(std::uint32_t gameId) const;
    void setHistoryDone(std::uint32_t gameId);
    // The hand-history export began the hand's text (its folder in text).
    void setHistoryStarted(std::uint32_t gameId, const zad::base::CStringUtf8& text);
    // Copies of the steps (states shared); empty for an unknown game.
    std::vector<CGameStateHolder> getSteps(std::uint32_t gameId) const;
    std::size_t stepCount(std::uint32_t gameId) const;
    std::size_t recordCount() const;
    // The last state of the game (getGameState(revealed) of its last step, or its initial
    // state); null for an unknown game.
    std::shared_ptr<const CClientGameStateBase> lastState(std::uint32_t gameId, bool revealed) const;

    // The views a successful SitDown needs of the game: its last step and the one before.
    void fillSitDownView(std::uint32_t gameId, std::uint32_t earlierGameId, CSitDownView& view) const;

    // Walks.
    CGameCursor cursorAtStart(std::uint32_t gameId, bool live) const;
    CGameCursor cursorAtEnd(std::uint32_t gameId, bool live) const;
    bool nextStep(CGameCursor& cursor, CGameStateStep& out, bool revealed);
    bool prevStep(CGameCursor& cursor, CGameStateStep& out, bool revealed);

    // The player's figures of one game; zero for an unknown game.
    CTableSessionStats getGameStats(std::uint32_t gameId) const;

    // At most this many records are kept (at least 16).
    void setRecordLimit(std::size_t limit);

    // Unlocked: the caller holds lock().
    CGameRecord& findOrCreate(std::uint32_t gameId, const CClientGameStateBase* likeState);
    CGameRecord* find(std::uint32_t gameId);
    const CGameRecord* find(std::uint32_t gameId) const;
    zad::base::CCriticalSection& lock() const noexcept { return m_lock; }

private:
    struct Slot
    {
        std::unique_ptr<CGameRecord> record;
        mutable std::uint64_t touched = 0;
    };

    void addLeadInSteps(CGameRecord& record, const CGameStateHolder& newStep, const CClientGameStateBase& state,
                        std::shared_ptr<CClientGameStateBase>& previous, const std::vector<CAnimationEvent>& events);
    void updateSummary(CGameRecord& record, const CClientGameStateBase& state,
                       const std::vector<CAnimationEvent>& events);
    void touch(std::uint32_t gameId) const;
    void evictIfFull();
    void post(std::int32_t type, std::uint32_t subject, const std::function<void(CNotification&)>& fill,
              void* requester) const;
    void postFull(const CGameCursor& cursor, const CClientGameStateBase& state) const;
    void postChanges(const CGameCursor& cursor, const CClientGameStateBase& before,
                     const CClientGameStateBase& state) const;
    std::uint32_t currentPlayerId() const;
    bool useDisplayName() const;

    mutable zad::base::CCriticalSection m_lock;
    CClientDataModel* m_owner;
    std::unordered_map<std::uint32_t, Slot, CIdHash> m_records;
    std::unordered_map<std::uint32_t, std::vector<CClientSeat>, CIdHash> m_replaySeats;
    // The newest game of each (table, player entry), never evicted.
    std::unordered_map<std::uint64_t, std::uint32_t> m_currentGames;
    // Records an operation holds on to while it adds steps elsewhere (a replay): never evicted.
    std::vector<std::uint32_t> m_pinned;
    mutable std::uint64_t m_clock = 0;
    std::size_t m_recordLimit = kDefaultRecordLimit;
};

}  // namespace Poker::cdm
