// The walk through a game record: the pictures a table window or replay shows event by event,
// and the notifications that tell a live table window what changed.

#include <algorithm>
#include <stdexcept>

#include "config/poker_configuration.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"

namespace Poker::cdm
{

namespace
{

constexpr std::uint32_t kGamesCacheWalkNoSeat = CClientGameStateBase::kNoSeat;
constexpr std::int32_t kNTFullRefresh = 24;
constexpr std::int32_t kNTRound = 25;
constexpr std::int32_t kNTTurn = 26;
constexpr std::int32_t kNTSeat = 27;
// Base of four consecutive codes: postFull() and postChanges() add a table state of 0 to 3 to it,
// so state 2 is posted as 30. Both check that range first, or the sum would leave this block.
constexpr std::int32_t kNTTableState0 = 28;
// A seat the window must redraw whatever else changed.
constexpr std::uint32_t kSeatRedraw = 0x400;
constexpr std::uint32_t kSeatDisconnected = 0x100;

// Without a configuration object the answer is false, and the event pictures are built without
// parallel animations.
bool parallelAnimations()
{
    const common::CPokerConfiguration* configuration = common::CPokerConfiguration::instance();
    return configuration != nullptr && configuration->useParallelAnimations();
}

// Plays an event from start to end on the given state. finishEvent() needs the same object, target
// and mode as the beginEvent() before it; eventPictures() shows the moment between the two calls.
void applyFully(CClientGameStateBase& state, const CAnimationEvent& event, const CClientGameStateBase& target,
                bool parallel)
{
    state.beginEvent(event, target, parallel);
    state.finishEvent(event, target, parallel);
}

// The three pictures of event k of a step: before it, while it plays and after it.
void eventPictures(const CClientGameStateBase& from, const CGameStateHolder& step,
                   const CGameStateHolder::StatePtr& target, std::size_t k, bool lastShowsStored, CGameStateStep& out)
{
    const bool parallel = parallelAnimations();
    // The replay runs on a clone because `from` is the stored state of the step before. Events 0
    // to k-1 are applied in full: for k = 2, events 0 and 1 are played and the result is the
    // picture before event 2.
    std::shared_ptr<CClientGameStateBase> before(from.clone());
    for (std::size_t j = 0; j < k; ++j)
        applyFully(*before, step.events[j], *target, parallel);
    std::shared_ptr<CClientGameStateBase> during(before->clone());
    during->beginEvent(step.events[k], *target, parallel);
    std::shared_ptr<const CClientGameStateBase> after;
    // After the last event the stored state replaces the computed one, so a forward walk ends on
    // exactly what was recorded. With three events this happens at k = 2. prevStep() passes false
    // and gets the played result.
    if (lastShowsStored && k + 1 == step.events.size())
    {
        after = target;
    }
    else
    {
        std::shared_ptr<CClientGameStateBase> played(before->clone());
        applyFully(*played, step.events[k], *target, parallel);
        after = played;
    }
    out.event = step.events[k];
    out.before = before;
    out.during = during;
    out.after = after;
}

// Used when there is no single event to show. One state object serves as all three pictures, and
// the event type tells a step's state (kEndState) from an edge of the record (kEndData).
void showWhole(const CGameStateHolder::StatePtr& state, std::int32_t type, CGameStateStep& out)
{
    out.event = CAnimationEvent(type);
    out.before = state;
    out.during = state;
    out.after = state;
}

}  // namespace

CGameCursor CGamesCache::cursorAtStart(std::uint32_t gameId, bool live) const
{
    CGameCursor cursor;
    cursor.live = live;
    cursor.gameId = gameId;
    return cursor;
}

// Puts the cursor on the last event, not behind it, so that nextStep() can still play that event.
// A record of 4 steps whose last has 3 events gives stepIdx 3 and eventIdx 2. An unknown game
// leaves gameId unset.
CGameCursor CGamesCache::cursorAtEnd(std::uint32_t gameId, bool live) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    CGameCursor cursor;
    cursor.live = live;
    const CGameRecord* record = find(gameId);
    if (record == nullptr)
        return cursor;
    cursor.gameId = gameId;
    if (!record->steps.empty())
    {
        cursor.stepIdx = static_cast<std::uint32_t>(record->steps.size() - 1);
        const std::size_t events = record->steps.back()->events.size();
        cursor.eventIdx = events == 0 ? 0 : static_cast<std::uint32_t>(events - 1);
    }
    return cursor;
}

// Shows what is at the cursor, then moves on: a step's events one by one, then its stored state,
// then the next step. Step 0 has no state to animate from, so its events are skipped. On false the
// position is unchanged.
bool CGamesCache::nextStep(CGameCursor& cursor, CGameStateStep& out, bool revealed)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(cursor.gameId);
    if (record == nullptr || record->steps.empty())
        return false;
    touch(cursor.gameId);
    const auto& steps = record->steps;
    // Behind the last step the cursor stays put and the latest state is shown again. When another
    // step is appended, the same index points at it and the walk goes on.
    if (cursor.stepIdx >= steps.size())
    {
        showWhole(record->lastState(revealed), kEndData, out);
        return true;
    }
    const CGameStateHolder& step = *steps[cursor.stepIdx];
    const auto state = step.getGameState(revealed);
    if (!state)
        return false;
    // Sent once and ahead of the pictures, because later notifications carry only the differences
    // between neighbouring steps and need a full starting point.
    if (cursor.sendFull && cursor.notify)
    {
        postFull(cursor, *state);
        cursor.sendFull = false;
    }
    if (cursor.stepIdx != 0 && cursor.eventIdx < step.events.size())
    {
        const auto from = steps[cursor.stepIdx - 1]->getGameState(revealed);
        if (!from)
            return false;
        eventPictures(*from, step, state, cursor.eventIdx, true, out);
        ++cursor.eventIdx;
        return true;
    }
    // Reached once the step's events are used up, so a step's changes are announced after its
    // animations.
    if (cursor.stepIdx != 0 && cursor.notify)
    {
        if (const auto from = steps[cursor.stepIdx - 1]->getGameState(revealed))
            postChanges(cursor, *from, *state);
    }
    showWhole(state, kEndState, out);
    ++cursor.stepIdx;
    cursor.eventIdx = 0;
    return true;
}

bool CGamesCache::prevStep(CGameCursor& cursor, CGameStateStep& out, bool revealed)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(cursor.gameId);
    if (record == nullptr || record->steps.empty())
        return false;
    touch(cursor.gameId);
    const auto& steps = record->steps;
    if (cursor.stepIdx > steps.size())
    {
        cursor.stepIdx = static_cast<std::uint32_t>(steps.size());
        cursor.eventIdx = 0;
    }
    // Goes back one event inside a step: eventIdx 2 gives k = 1, and the cursor stays on event 1,
    // which nextStep() would play again. An index beyond the events or a missing state falls
    // through to a whole step back.
    if (cursor.eventIdx > 0 && cursor.stepIdx > 0 && cursor.stepIdx < steps.size())
    {
        const CGameStateHolder& step = *steps[cursor.stepIdx];
        const std::size_t k = std::min<std::size_t>(cursor.eventIdx - 1, step.events.size());
        const auto state = step.getGameState(revealed);
        const auto from = steps[cursor.stepIdx - 1]->getGameState(revealed);
        if (k < step.events.size() && state && from)
        {
            cursor.eventIdx = static_cast<std::uint32_t>(k);
            eventPictures(*from, step, state, k, false, out);
            return true;
        }
    }
    const bool atStart = cursor.stepIdx == 0;
    cursor.eventIdx = 0;
    if (!atStart)
    {
        --cursor.stepIdx;
        // The picture at the start of a step is the stored state of the step before. From stepIdx
        // 3 the cursor goes to 2 and shows step 1; from 1 it goes to 0 and shows step 0, as
        // nothing precedes it.
        const std::size_t shown = cursor.stepIdx == 0 ? 0 : cursor.stepIdx - 1;
        showWhole(steps[shown]->getGameState(revealed), kEndState, out);
        return true;
    }
    showWhole(steps[0]->getGameState(revealed), kEndData, out);
    return true;
}

void CGamesCache::postFull(const CGameCursor& cursor, const CClientGameStateBase& state) const
{
    // The cursor's address serves as the requester. The cast only fits the parameter type; nothing
    // here writes through the pointer.
    void* requester = const_cast<CGameCursor*>(&cursor);
    const std::uint32_t table = state.tableId;
    post(kNTFullRefresh, table, nullptr, requester);
    post(kNTRound, table, [&state](CNotification& n) { n.setIntParam(static_cast<std::int32_t>(state.roundN)); },
         requester);
    post(kNTTurn, table,
         [&state, &cursor](CNotification& n) {
             n.setUIntParam(state.playerEntryIdx);
             n.setIntValue("gameId", static_cast<std::int32_t>(state.gameId));
             n.setIntValue("isLiveGame", cursor.live ? 1 : 0);
             n.setIntValue("numActions", static_cast<std::int32_t>(state.available.size()));
         },
         requester);
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        post(kNTSeat, table,
             [&state, i](CNotification& n) {
                 n.setIntParam(static_cast<std::int32_t>(i));
                 n.setTag((state.seats[i].flags & kSeatRedraw) != 0 ? "!" : "");
             },
             requester);
    }
    if (state.tableState >= 0 && state.tableState <= 3)
        post(kNTTableState0 + state.tableState, table, nullptr, requester);
}

void CGamesCache::postChanges(const CGameCursor& cursor, const CClientGameStateBase& before,
                              const CClientGameStateBase& state) const
{
    void* requester = const_cast<CGameCursor*>(&cursor);
    const std::uint32_t table = state.tableId;
    if (state.roundN != before.roundN)
    {
        post(kNTRound, table,
             [&state](CNotification& n) { n.setIntParam(static_cast<std::int32_t>(state.roundN)); }, requester);
    }
    // The turn is posted whenever actions are available, even if nothing about it changed; with
    // none available, only a difference counts.
    if (!state.available.empty() || !CGameStateHolder::sameTurnState(before, state))
    {
        post(kNTTurn, table,
             [&state, &cursor](CNotification& n) {
                 n.setUIntParam(state.playerEntryIdx);
                 n.setIntValue("gameId", static_cast<std::int32_t>(state.gameId));
                 n.setIntValue("isLiveGame", cursor.live ? 1 : 0);
                 n.setIntValue("numActions", static_cast<std::int32_t>(state.available.size()));
             },
             requester);
    }
    // A step never has more seats than the one before it: anything else is broken data.
    if (before.seats.size() < state.seats.size())
        throw std::out_of_range("invalid vector<T> subscript");
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        const CClientSeat& now = state.seats[i];
        const CClientSeat& was = before.seats[i];
        const bool clientHere = state.clientIdx == i;
        const bool clientWasHere = before.clientIdx == i;
        // If the client moves from seat 2 to seat 5, both seats count as changed. A difference in
        // cash, bet or cards alone posts nothing here.
        const bool changed = (now.flags & kSeatRedraw) != 0 || now.id != was.id || now.avt != was.avt ||
                             (now.flags & CBaseSeat::kFemale) != (was.flags & CBaseSeat::kFemale) ||
                             now.pr != was.pr || (now.flags & kSeatDisconnected) != (was.flags & kSeatDisconnected) ||
                             clientHere != clientWasHere;
        if (!changed)
            continue;
        post(kNTSeat, table,
             [&now, i](CNotification& n) {
                 n.setIntParam(static_cast<std::int32_t>(i));
                 n.setTag((now.flags & kSeatRedraw) != 0 ? "!" : "");
             },
             requester);
    }
    if (state.tableState != before.tableState && state.tableState >= 0 && state.tableState <= 3)
        post(kNTTableState0 + state.tableState, table, nullptr, requester);
}

}  // namespace Poker::cdm
