/*
 * Keeps a bounded set of game records behind one lock, each a list of steps with a state, its
 * events and a time, plus a running summary. A received state is cloned, masked, completed from
 * the previous state and appended; the first state of a hand may get two constructed steps before
 * it. A replay rebuilds a record by sending its snapshots down the same path. Shown cards are
 * parked by setReplaySeats until revealMuckedCards works them into copies of the states. Readers
 * get copies or shared pointers to constant states, so a stored state must not be changed in
 * place.
 */
#include "datamodel/games_cache.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/game_parameters.h"
#include "config/mini_config_values.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_dispatcher.h"
#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/hand_history_rec.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kGamesCacheCastingFailed = "GameState casting failed";
constexpr std::uint32_t kGamesCacheNoSeat = CClientGameStateBase::kNoSeat;
// A table whose players may see each other's names (no masking).
constexpr std::uint32_t kTableShowsNames = 0x40;
constexpr std::int32_t kMuckAction = 11;
constexpr std::int32_t kDealerSelected = 17;
constexpr std::int32_t kBetToWinner = CAnimationEvent::kBetToWinner;
constexpr std::int32_t kBetToRake = CAnimationEvent::kBetToRake;

// The table fills the upper 32 bits and the entry the lower, so no two pairs share a key: table 5
// with entry 2 gives 0x500000002. The cast must precede the shift, as a 32-bit value cannot be
// shifted by 32.
std::uint64_t tableEntryKey(std::uint32_t tableId, std::uint32_t playerEntryIdx)
{
    return (static_cast<std::uint64_t>(tableId) << 32) | playerEntryIdx;
}

// The limits are tested before adding because signed overflow is undefined. A sum beyond the range
// stops at its end: the maximum plus 1 stays the maximum.
std::int64_t gamesCacheSaturatedAdd(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

std::int64_t saturatedSub(std::int64_t a, std::int64_t b)
{
    // The minimum has no positive counterpart, so it cannot be negated. Subtracting it is done as
    // adding the maximum and then 1: for a = -5 that gives the maximum minus 4, the exact result.
    if (b == std::numeric_limits<std::int64_t>::min())
        return gamesCacheSaturatedAdd(gamesCacheSaturatedAdd(a, std::numeric_limits<std::int64_t>::max()), 1);
    return gamesCacheSaturatedAdd(a, -b);
}

[[noreturn]] void throwOutOfRange()
{
    throw std::out_of_range("invalid vector<T> subscript");
}

// The draw for the button: every seat dealt in holds exactly one card (and some seat is dealt in).
bool isDealerDraw(const CClientGameStateBase& state)
{
    return state.numSeatsInGame() > 0 && state.allInGameSeatsHaveOneCard();
}

// For these game types updateSummary records the client's points and net result.
bool isChineseGameType(std::int32_t gameType)
{
    switch (gameType)
    {
    case 'N':
    case 'F':
    case 'U':
    case 'I':
    case 'L':
    case 'M':
        return true;
    default:
        return false;
    }
}

// The members of an event that compaction may have merged: its own seat, action and funds,
// then one member per group of its params.
struct CEventMember
{
    std::uint32_t seat;
    // In a pot-to-player group this carries the group's pot value; groups without an action leave
    // it 0.
    std::int32_t action;
    std::int64_t funds;
};

// Calls visit for the event itself and then for each whole group in its params, so readers need
// not know whether events were merged. A player action of seat 2 with the params 11, 3, 0, 0
// visits seat 2 and then seat 3 with action 11. An incomplete group at the end is ignored by the
// loop bounds.
template <class Visit>
void forEachMember(const CAnimationEvent& e, Visit visit)
{
    visit(CEventMember{e.m_seatIdx, e.m_action, e.m_funds});
    const std::vector<std::int64_t>& p = e.m_params;
    auto seatAt = [&p](std::size_t i) { return static_cast<std::uint32_t>(p[i]); };
    switch (e.m_type)
    {
    case CAnimationEvent::kPlayerAction:  // action, seat, funds, timed out
        for (std::size_t i = 0; i + 4 <= p.size(); i += 4)
            visit(CEventMember{seatAt(i + 1), static_cast<std::int32_t>(p[i]), p[i + 2]});
        break;
    case CAnimationEvent::kChangeBet:  // funds, seat
    case CAnimationEvent::kChangeAnte:
        for (std::size_t i = 0; i + 2 <= p.size(); i += 2)
            visit(CEventMember{seatAt(i + 1), 0, p[i]});
        break;
    case CAnimationEvent::kPotToPlayer:  // seat, funds, pot, uncalled
        for (std::size_t i = 0; i + 4 <= p.size(); i += 4)
            visit(CEventMember{seatAt(i), static_cast<std::int32_t>(p[i + 2]), p[i + 1]});
        break;
    case CAnimationEvent::kPotToCash:  // seat, funds, uncalled
        for (std::size_t i = 0; i + 3 <= p.size(); i += 3)
            visit(CEventMember{seatAt(i), 0, p[i + 1]});
        break;
    default:
        break;
    }
}

// Events and seats name seats of the state; anything beyond is an error of the server's data.
void checkSeatIndexes(const std::vector<CAnimationEvent>& events, const CClientGameStateBase& state)
{
    // Covers the client index and each event's own seat. Seat numbers inside params are not looked
    // at here, so code that uses them as an index has to bound them itself, as revealMuckedCards
    // does.
    const std::size_t seats = state.seats.size();
    if (state.clientIdx != kGamesCacheNoSeat && state.clientIdx >= seats)
        throwOutOfRange();
    for (const CAnimationEvent& e : events)
    {
        if (e.m_seatIdx != CAnimationEvent::kNoSeat && e.m_seatIdx >= seats)
            throwOutOfRange();
    }
}

// Takes back what a hand puts on the table while the players, their stacks and the dealer stay.
// Bets are cleared for poker and the open deck for rummy; resetTableState is asked for by the
// earlier of the two lead-in steps alone.
void clearForLeadIn(CClientGameStateBase& s, bool poker, bool resetTableState)
{
    s.clearTurn();
    s.clearSeatCards();
    s.clearPots();
    if (poker)
    {
        s.clearAllBets();
    }
    else if (auto* rummy = dynamic_cast<CRummyClientGameState*>(&s))
    {
        rummy->clearOpenDeck();
    }
    if (resetTableState)
        s.resetTableState();
}

// The cache never shares a caller's state: a copy of the same kind (poker, rummy, or the base
// part of anything else).
std::shared_ptr<CClientGameStateBase> cloneShared(const CClientGameStateBase& state)
{
    return copyGameStateByKind(state);
}

}  // namespace

// Keeps the first characters and replaces each of the others by a star, so the length still shows:
// "Player" with keep 2 becomes "Pl****". A keep of 0 switches masking off, and a name no longer
// than keep is returned whole.
CStringUtf8 maskedPlayerName(const CStringUtf8& name, std::uint32_t keep)
{
    const std::size_t length = name.length();
    if (keep == 0 || length <= keep)
        return name;
    CStringUtf8 masked = name.left(keep);
    for (std::size_t i = keep; i < length; ++i)
        masked.append("*");
    return masked;
}

CGamesCache::CGamesCache(CClientDataModel* owner) : m_owner(owner)
{
}

CGamesCache::~CGamesCache()
{
    // Readers on other threads may still hold the lock for a moment.
    zad::base::CCriticalSectionLock lock(m_lock);
    m_records.clear();
    m_replaySeats.clear();
    m_currentGames.clear();
}

std::uint32_t CGamesCache::currentPlayerId() const
{
    // Without an owner the id is 0, which getGameStats treats as nobody.
    return m_owner != nullptr ? m_owner->currentPlayerId() : 0;
}

bool CGamesCache::useDisplayName() const
{
    return m_owner != nullptr && m_owner->miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

void CGamesCache::setRecordLimit(std::size_t limit)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    // With 16 or more a tenth of the limit is at least 1, so an eviction goes below the limit: 16
    // gives a target of 15.
    m_recordLimit = std::max<std::size_t>(limit, 16);
    evictIfFull();
}

CGameRecord* CGamesCache::find(std::uint32_t gameId)
{
    const auto it = m_records.find(gameId);
    return it == m_records.end() ? nullptr : it->second.record.get();
}

const CGameRecord* CGamesCache::find(std::uint32_t gameId) const
{
    const auto it = m_records.find(gameId);
    return it == m_records.end() ? nullptr : it->second.record.get();
}

// The clock grows with every touch, so a larger value means more recently used. An unknown id
// leaves the clock alone.
void CGamesCache::touch(std::uint32_t gameId) const
{
    const auto it = m_records.find(gameId);
    if (it != m_records.end())
        it->second.touched = ++m_clock;
}

// Callers hold the lock. An existing record is returned as it is, whatever kind likeState has, and
// without being touched. Records live behind pointers, so the returned reference survives growth
// of the map, but not the eviction of that record.
CGameRecord& CGamesCache::findOrCreate(std::uint32_t gameId, const CClientGameStateBase* likeState)
{
    if (CGameRecord* record = find(gameId))
        return *record;
    auto record = std::make_unique<CGameRecord>();
    record->gameId = gameId;
    record->initialState = makeEmptyGameStateLike(likeState);
    record->startTime = zad::base::utcNow();
    CGameRecord& created = *record;
    Slot& slot = m_records[gameId];
    slot.record = std::move(record);
    // Touched before the eviction check: holding the newest clock value is what keeps the record
    // just created from being evicted.
    slot.touched = ++m_clock;
    evictIfFull();
    return created;
}

// Removes records until nine tenths of the limit remain: with a limit of 1000, the 1001st record
// brings the count down to 900. Records that are not some table's current game go first, the
// current games after them. Pinned records and the newest one are not candidates, so the target
// may be missed.
void CGamesCache::evictIfFull()
{
    if (m_records.size() <= m_recordLimit)
        return;
    // Down to nine tenths at once, so that a long run of new games does not scan on every game.
    const std::size_t target = m_recordLimit - m_recordLimit / 10;
    std::vector<std::uint32_t> protectedIds;
    for (const auto& entry : m_currentGames)
        protectedIds.push_back(entry.second);
    // Sorted for the binary search below.
    std::sort(protectedIds.begin(), protectedIds.end());
    struct Candidate
    {
        bool unfinished;
        std::uint64_t touched;
        std::uint32_t gameId;
    };
    std::vector<Candidate> candidates;
    std::vector<Candidate> current;
    for (const auto& [gameId, slot] : m_records)
    {
        // The newest record is the one being filled.
        if (slot.touched == m_clock || std::find(m_pinned.begin(), m_pinned.end(), gameId) != m_pinned.end())
            continue;
        const bool isCurrent = std::binary_search(protectedIds.begin(), protectedIds.end(), gameId);
        (isCurrent ? current : candidates).push_back({!slot.record->replayReady, slot.touched, gameId});
    }
    // Finished games go before unfinished ones and, within each group, the longest untouched
    // first. A finished game touched at 90 thus goes before an unfinished one touched at 10.
    auto order = [](const Candidate& a, const Candidate& b) {
        return a.unfinished != b.unfinished ? !a.unfinished : a.touched < b.touched;
    };
    std::sort(candidates.begin(), candidates.end(), order);
    // Only an endless run of tables leaves too many current games: the oldest of them go too.
    std::sort(current.begin(), current.end(), order);
    candidates.insert(candidates.end(), current.begin(), current.end());
    for (const Candidate& candidate : candidates)
    {
        if (m_records.size() <= target)
            break;
        m_records.erase(candidate.gameId);
        m_replaySeats.erase(candidate.gameId);
    }
    // Entries whose record was just removed are dropped as well, so m_currentGames does not keep
    // naming games that are gone.
    for (auto it = m_currentGames.begin(); it != m_currentGames.end();)
        it = m_records.count(it->second) == 0 ? m_currentGames.erase(it) : std::next(it);
}

void CGamesCache::compactEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& previous,
                                const CClientGameStateBase& state)
{
    compactAnimationEvents(events, previous, state, CCompactionSwitches::fromConfiguration());
}

// Returns false, with out unchanged, for an unknown game. A record without steps gives an empty
// state of the record's kind. Otherwise the caller gets a clone of the last state, which it may
// change freely.
bool CGamesCache::previousStateFor(std::uint32_t gameId, std::shared_ptr<CClientGameStateBase>& out) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    if (record == nullptr)
        return false;
    if (record->steps.empty())
    {
        out = makeEmptyGameStateLike(record->initialState.get());
        return true;
    }
    const auto& state = record->steps.back()->state;
    if (!state)
        throw zad::base::ELogicError(kGamesCacheCastingFailed);
    out = cloneShared(*state);
    return true;
}

// Appends a received state to its game's record. Checks, cloning and masking work on local data
// first; the record is changed from the lock on. The previous state is then found, unchanged seats
// are filled in, the summary data are updated and the step is stored.
void CGamesCache::addGameState(const std::vector<CAnimationEvent>& events, const CClientGameStateBase& received)
{
    // Game id 0 belongs to no game and is dropped without an error.
    if (received.gameId == 0)
        return;
    // Checked before anything is stored, so a state with a bad seat index throws and leaves the
    // cache as it was.
    checkSeatIndexes(events, received);
    std::shared_ptr<CClientGameStateBase> state = cloneShared(received);

    // Masking and the look-ups of other caches come before the games-cache lock.
    const common::CPokerConfiguration* configuration = common::CPokerConfiguration::instance();
    const std::uint32_t keep = configuration != nullptr ? configuration->anonymizePlayerNameWithNumOfStartingChars() : 0;
    std::uint32_t previousKey = 0;
    CTournamentStateBlock amounts;
    const bool tournamentHand = state->tournId != 0 && state->tableState >= 1;
    if (m_owner != nullptr)
    {
        // Needed only if the game has no step yet, but looked up now because that is not known
        // before the lock is taken.
        previousKey = m_owner->tables().getPreviousGameId(state->tableId, state->playerEntryIdx, state->gameId, false);
        if (tournamentHand)
            amounts = m_owner->tournaments().getTournamentStateBlock(state->tournId);
    }
    if (keep != 0)
    {
        const std::uint32_t tableFlags =
            m_owner != nullptr ? m_owner->tables().getTablePermanent(state->tableId).m_flags : 0;
        if ((tableFlags & kTableShowsNames) == 0)
        {
            const std::uint32_t me = currentPlayerId();
            for (CClientSeat& seat : state->seats)
            {
                // An unchanged seat is filled in later from the previous state, whose names were
                // masked when that state was stored.
                if (!seat.hasPlayer() || seat.isUnchangedPlaceholder())
                    continue;
                // The current player's own names stay readable; the changed mark below is set on
                // that seat too.
                if (seat.id != me)
                {
                    seat.dn = maskedPlayerName(seat.dn, keep);
                    seat.nk = maskedPlayerName(seat.nk, keep);
                }
                seat.flags |= CBaseSeat::kChanged;
            }
        }
    }

    zad::base::CCriticalSectionLock lock(m_lock);
    // Entered before the record is created, so an eviction started by findOrCreate already ranks
    // this game among the current ones. The table's earlier game loses that protection at the same
    // moment.
    m_currentGames[tableEntryKey(state->tableId, state->playerEntryIdx)] = state->gameId;
    CGameRecord& record = findOrCreate(state->gameId, state.get());
    // Needed for a record that existed already, since findOrCreate sets the clock of new ones
    // only.
    touch(state->gameId);

    std::shared_ptr<CClientGameStateBase> previous;
    if (!record.steps.empty())
    {
        // The state as received is used, without revealed cards, so that a reveal does not leak
        // into the seats and comparisons of later steps.
        if (auto last = record.lastState(false))
            previous = cloneShared(*last);
    }
    else if (previousKey != 0)
    {
        // The first state of a hand continues from the last state of the table's earlier game, so
        // unchanged seats and the old dealer carry over from one hand to the next.
        if (auto last = findOrCreate(previousKey, state.get()).lastState(false))
            previous = cloneShared(*last);
    }
    // From here on previous is not null; the code below recognises a real predecessor by its
    // non-zero game id.
    if (!previous)
        previous = makeEmptyGameStateLike(state.get());

    // A seat sent as unchanged takes the previous state's seat. The wire marks it with player id
    // 1, which a real player may have too: the placeholder mark decides.
    if (previous->gameId != 0)
    {
        for (std::size_t i = 0; i < state->seats.size(); ++i)
        {
            if (state->seats[i].isUnchangedPlaceholder())
                state->seats[i] = previous->seat(i);
        }
    }

    // The client's hand is replaced only by a larger one, so a later state with the cards cleared
    // does not lose them: after two cards, a state with none keeps the two.
    if (state->clientIdx != kGamesCacheNoSeat)
    {
        const CClientSeat& mine = state->clientSeat();
        record.playerId = mine.id;
        if (mine.cards.cardCount() > record.handCards.cardCount())
            record.handCards = mine.cards;
    }
    const std::vector<std::int32_t>& board = state->desk.board();
    const std::vector<std::int32_t>& second = state->desk.secondBoard();
    // Works like the hand: the fullest table seen is kept, the second board after the first. Two
    // boards of five make ten cards, and a later empty desk leaves them.
    if (record.tableCards.cardCount() < board.size() + second.size())
    {
        record.tableCards.assign(board);
        record.tableCards.appendCards(second);
    }
    // The tournament amounts are fixed as the hand begins, so a change during the hand does not
    // alter the record. They are taken again while the last step has no state or table state 0, or
    // if none had been received.
    if (tournamentHand &&
        (record.steps.empty() || record.steps.back()->state == nullptr || record.steps.back()->state->tableState == 0 ||
         record.prizeAmounts.receivedAt == 0))
        record.prizeAmounts = amounts;

    auto step = std::make_unique<CGameStateHolder>();
    step->time = zad::base::utcNow();
    step->events = events;
    step->state = state;
    // The first state leaves the end equal to the start; from the second state on the end moves to
    // the time of the step.
    record.endTime = record.endTime == zad::base::zeroDateTime() ? record.startTime : step->time;

    // The new and the previous state must be of the same kind before lead-in steps are considered.
    const bool pokerKinds = dynamic_cast<const CClientGameState*>(state.get()) != nullptr &&
                            dynamic_cast<const CClientGameState*>(previous.get()) != nullptr;
    const bool rummyKinds = dynamic_cast<const CRummyClientGameState*>(state.get()) != nullptr &&
                            dynamic_cast<const CRummyClientGameState*>(previous.get()) != nullptr;
    // Lead-in steps are built for the first state of a game alone, when it already carries events,
    // such as posted blinds, that a replay needs something to play from.
    if (record.steps.empty() && !events.empty() && state->tableState == 1 &&
        (state->roundN == 0 || isDealerDraw(*state)) && (pokerKinds || rummyKinds))
        addLeadInSteps(record, *step, *state, previous, events);

    // The very first step has no state before it for its events to act on, so they are dropped.
    // After addLeadInSteps the list is no longer empty, and the events are kept and compacted
    // against the second lead-in state.
    if (record.steps.empty())
        step->events.clear();
    else
        compactEvents(step->events, *previous, *state);
    record.steps.push_back(std::move(step));
    // Receives the original events, since updateSummary reads each event's own seat and would miss
    // seats that compaction had moved into the params.
    updateSummary(record, *state, events);
}

// Constructs two steps, 2 and 1 seconds before the new one, by undoing the events on copies of its
// state. A player at 950 after posting 50 stands at 1000 in both. The second state is also handed
// back as previous, so the new step is compacted against the table before the bets.
void CGamesCache::addLeadInSteps(CGameRecord& record, const CGameStateHolder& newStep,
                                 const CClientGameStateBase& state, std::shared_ptr<CClientGameStateBase>& previous,
                                 const std::vector<CAnimationEvent>& events)
{
    const bool poker = dynamic_cast<const CClientGameState*>(&state) != nullptr;

    // Step A: the table before anything of the hand, step B: the hand begun, no blind posted yet.
    std::shared_ptr<CClientGameStateBase> a = cloneShared(state);
    clearForLeadIn(*a, poker, true);
    auto stepA = std::make_unique<CGameStateHolder>();
    stepA->time = newStep.time;
    zad::base::subtractMilliseconds(stepA->time, 2000);
    // The step is stored now and gets its state at the end, once the events are undone. The
    // reference stays valid while the list grows, as the steps are held by pointer.
    CGameStateHolder& heldA = *stepA;
    record.steps.push_back(std::move(stepA));
    record.endTime = heldA.time;

    std::shared_ptr<CClientGameStateBase> b = cloneShared(state);
    clearForLeadIn(*b, poker, false);
    auto stepB = std::make_unique<CGameStateHolder>();
    stepB->time = newStep.time;
    zad::base::subtractMilliseconds(stepB->time, 1000);
    CGameStateHolder& heldB = *stepB;
    record.steps.push_back(std::move(stepB));
    record.endTime = heldB.time;

    // Saved before previous is replaced, because the dealer of the earlier hand is found nowhere
    // else.
    const std::shared_ptr<CClientGameStateBase> oldPrevious = previous;
    previous = b;
    for (const CAnimationEvent& e : events)
    {
        if (e.m_type == CAnimationEvent::kChangeBet || (poker && e.m_type == CAnimationEvent::kChangeAnte))
        {
            // Negative funds count as 0, so undoing an event cannot reduce a stack.
            const std::int64_t funds = std::max<std::int64_t>(e.m_funds, 0);
            a->seat(e.m_seatIdx).addCash(funds);
            a->seat(e.m_seatIdx).flags |= CBaseSeat::kChanged;
            previous->seat(e.m_seatIdx).addCash(funds);
            previous->seat(e.m_seatIdx).flags |= CBaseSeat::kChanged;
        }
        else if (e.m_type == CAnimationEvent::kChangeDealer)
        {
            // Both steps show the button where the earlier hand left it, so that it moves with the
            // new step; without an earlier hand there is no dealer.
            const std::uint32_t dealer = oldPrevious->gameId != 0 ? oldPrevious->dealerIdx : kGamesCacheNoSeat;
            a->dealerIdx = dealer;
            previous->dealerIdx = dealer;
        }
    }
    // Neither is changed from here on: the steps share them.
    heldA.state = a;
    heldB.state = previous;
}

// Updates the figures kept beside the steps. It may run many times for a game, so each part either
// keeps the largest value, adds without duplicates or sets a flag that stays set.
void CGamesCache::updateSummary(CGameRecord& record, const CClientGameStateBase& state,
                                const std::vector<CAnimationEvent>& events)
{
    // Uncalled bets are taken off before the desk's pot is compared. With a recorded pot of 300
    // and 100 returned the record falls to 200, and a desk already emptied to 0 leaves it there.
    for (const CAnimationEvent& e : events)
    {
        if (e.m_type == CAnimationEvent::kPotToPlayer && e.isUncalledBet())
            record.pot = saturatedSub(record.pot, e.m_funds);
    }
    // The largest pot is kept, because the desk no longer shows it once it has been paid out.
    if (state.desk.pot() > record.pot)
        record.pot = state.desk.pot();
    if (state.tableState == 3)
        record.replayReady = true;
    if (state.tableState == 2 || state.tableState == 3)
    {
        const bool draw = isDealerDraw(state);
        const bool displayNames = useDisplayName();
        for (const CAnimationEvent& e : events)
        {
            // In the draw for the button the seat selected as dealer counts as the winner; outside
            // a draw that event names no winner.
            const bool wins = e.m_type == CAnimationEvent::kPlayerWin || (e.m_type == kDealerSelected && draw);
            if (!wins || e.m_seatIdx == CAnimationEvent::kNoSeat)
                continue;
            const CClientSeat& seat = state.seat(e.m_seatIdx);
            const CStringUtf8& name = displayNames && !seat.dn.empty() ? seat.dn : seat.nk;
            // A player who wins several pots, or whose win arrives again with a later state, is
            // listed once. Names are compared as stored, so after any masking.
            if (std::find(record.winners.begin(), record.winners.end(), name) == record.winners.end())
                record.winners.push_back(name);
        }
    }
    if (state.clientIdx != kGamesCacheNoSeat && (state.clientSeat().flags & CBaseSeat::kInHand) != 0 &&
        isChineseGameType(state.gameType))
    {
        if (const auto* poker = dynamic_cast<const CClientGameState*>(&state))
            record.chinesePoints = poker->seatPoints(state.clientIdx).points;
        // A bet-to-winner event names the paying seat as its seat and the receiving seat in its
        // action. A client who pays 30, receives 50 and gives 5 to the rake ends with 15.
        std::int64_t net = 0;
        for (const CAnimationEvent& e : events)
        {
            if (e.m_type == kBetToWinner)
            {
                if (e.m_seatIdx == state.clientIdx)
                    net = saturatedSub(net, e.m_funds);
                if (static_cast<std::uint32_t>(e.m_action) == state.clientIdx)
                    net = gamesCacheSaturatedAdd(net, e.m_funds);
            }
            else if (e.m_type == kBetToRake && e.m_seatIdx == state.clientIdx)
            {
                net = saturatedSub(net, e.m_funds);
            }
        }
        // For these games the net result takes the place of the pot and may be negative; a state
        // that moves nothing for the client leaves the earlier value.
        if (net != 0)
            record.pot = net;
    }
    if (state.tableState != 0)
        record.known = true;
}

// Works the cards parked by setReplaySeats into the steps of a game. It does nothing while the
// seats or the steps are missing, and parked seats then wait for a later call. After a pass they
// are erased, so the steps are not worked through again for each new state.
void CGamesCache::revealMuckedCards(std::uint32_t gameId)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    CGameRecord* record = find(gameId);
    const auto seatsIt = m_replaySeats.find(gameId);
    if (record == nullptr || record->steps.empty() || seatsIt == m_replaySeats.end())
        return;
    const std::vector<CClientSeat>& replaySeats = seatsIt->second;
    for (std::size_t s = 0; s < record->steps.size(); ++s)
    {
        for (const CAnimationEvent& e : record->steps[s]->events)
        {
            if (e.m_type != CAnimationEvent::kPlayerAction)
                continue;
            // Mucks of several seats may have been merged into one event.
            forEachMember(e, [&](const CEventMember& member) {
                // The seat may come from the params of a merged event, so it is bounded here and
                // again against each step's state.
                if (member.action != kMuckAction || member.seat >= replaySeats.size())
                    return;
                const std::vector<std::int32_t>& shown = replaySeats[member.seat].cards.cards();
                // Cards appear from the step of the muck onwards; the steps before it still show
                // the hand as hidden.
                for (std::size_t t = s; t < record->steps.size(); ++t)
                {
                    CGameStateHolder& step = *record->steps[t];
                    const auto base = step.getGameState(true);
                    if (!base || member.seat >= base->seats.size())
                        continue;
                    // The change goes into a clone that becomes the step's revealedState, so the
                    // received state, which others may share, stays as it was.
                    std::shared_ptr<CClientGameStateBase> revealed = cloneShared(*base);
                    CClientSeat& seat = revealed->seat(member.seat);
                    const std::vector<std::int32_t>& held = seat.cards.cards();
                    // Hidden cards are replaced by the shown ones, known ones are kept.
                    if (held.empty() || seat.cards.knownCards().empty())
                    {
                        CCardsSet cards;
                        cards.assign(shown);
                        seat.setCards(cards);
                    }
                    else
                    {
                        // A seat with known cards is completed rather than overwritten: if it
                        // holds 12 and the shown cards are 12 and 25, only 25 is added.
                        for (const std::int32_t card : shown)
                        {
                            if (!seat.cards.contains(card))
                                seat.addCard(card);
                        }
                    }
                    step.revealedState = revealed;
                }
            });
        }
    }
    m_replaySeats.erase(seatsIt);
}

// Parks the shown seats without changing any step; the next revealMuckedCards for the game applies
// them. They are ignored for a game without a known record or steps, and later seats replace those
// still waiting.
void CGamesCache::setReplaySeats(std::uint32_t gameId, const std::vector<CClientSeat>& seats)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    if (record == nullptr || !record->known || record->steps.empty() || seats.empty())
        return;
    m_replaySeats[gameId] = seats;
}

void CGamesCache::applyHandHistory(const CHandHistoryRec& rec)
{
    if (rec.m_gameId == 0)
        return;
    // Looked up before the games lock is taken, as in addGameState.
    CTableInfoPermanent table;
    if (m_owner != nullptr)
        table = m_owner->tables().getTablePermanent(rec.m_tableId);
    zad::base::CCriticalSectionLock lock(m_lock);
    if (CGameRecord* record = find(rec.m_gameId))
    {
        // A history entry that is not ready to replay adds nothing to a record that already
        // exists.
        if (!rec.m_replayReady)
            return;
        record->replayReady = true;
        // A record that followed the hand itself keeps its own times and cards; from the history
        // it takes just the replay flag.
        if (record->hasStartedState())
            return;
        record->known = true;
        record->startTime = rec.m_gameStart;
        // With steps present the end time belongs to them and is left alone.
        if (record->steps.empty())
            record->endTime = rec.m_gameEnd;
        record->tableCards = rec.m_tableCards;
        record->handCards = rec.m_handCards;
        return;
    }
    // The table's game type decides which kind of empty state the new record starts from. For an
    // unknown table it is the base kind without seats.
    std::unique_ptr<CClientGameStateBase> like;
    if (table.m_id != 0)
    {
        if (CGameParameters::isRummyGame(table.m_gameType))
            like = std::make_unique<CRummyClientGameState>(table.m_seats);
        else
            like = std::make_unique<CClientGameState>(table.m_seats);
    }
    else
    {
        like = std::make_unique<CClientGameStateBase>(0);
    }
    CGameRecord& record = findOrCreate(rec.m_gameId, like.get());
    record.known = true;
    record.replayReady = rec.m_replayReady;
    record.startTime = rec.m_gameStart;
    record.endTime = rec.m_gameEnd;
    record.tableCards = rec.m_tableCards;
    record.handCards = rec.m_handCards;
}

// Replaces the steps of a record by those of a replay. A state that was held before the hand had
// started is put back after the snapshots, and a notification tells how many steps were gained.
void CGamesCache::applyGameReplay(std::uint32_t gameId, const CGameReplayInfo& replay)
{
    if (gameId == 0)
        return;
    zad::base::CCriticalSectionLock lock(m_lock);
    // May be null for a replay without snapshots.
    const CClientGameStateBase* first = replay.m_snapshots.empty() ? nullptr : &replay.m_snapshots.front().state;
    CGameRecord& record = findOrCreate(gameId, first);
    touch(gameId);
    // Adding snapshots can create other records and so start an eviction. The pin keeps this one,
    // to which a reference is held throughout, from being removed.
    m_pinned.push_back(gameId);
    // Removes the pin on every way out, exceptions included. Taking the last entry is right as
    // long as pins are released in reverse order of being set.
    struct Unpin
    {
        std::vector<std::uint32_t>& pinned;
        ~Unpin() { pinned.pop_back(); }
    } unpin{m_pinned};
    std::shared_ptr<CClientGameState> saved;
    std::size_t count = 0;
    if (!record.hasStartedState() && !record.steps.empty())
    {
        // The cast is checked before clearSteps, so a state of another kind throws while the old
        // steps are still in place.
        const auto* poker = dynamic_cast<const CClientGameState*>(record.steps.back()->state.get());
        if (poker == nullptr)
            throw zad::base::ELogicError(kGamesCacheCastingFailed);
        saved = std::make_shared<CClientGameState>(*poker);
        count = record.steps.size();
    }
    // The old steps must go because addGameState appends, and the pot because updateSummary keeps
    // the larger value; otherwise a pot from before would outlast the replay's own.
    record.clearSteps();
    record.pot = 0;
    // The times are put aside because addGameState stamps the record with the current time, while
    // a replay belongs to the time the hand was played.
    const CStringUtf8 startTime = record.startTime;
    const CStringUtf8 endTime = record.endTime;
    // addGameState takes m_lock again on the same thread, so the lock has to allow nested entry.
    for (const CGameReplaySnapshot& snapshot : replay.m_snapshots)
        addGameState(snapshot.animations, snapshot.state);
    // Goes in last and without events, so it follows the snapshots as the latest state; a state of
    // another game id is not added.
    if (saved && saved->gameId == gameId)
        addGameState({}, *saved);
    record.startTime = startTime;
    record.endTime = endTime;
    if (count != 0)
    {
        // With one step before and six now, five were added; fewer steps than before count as 0
        // instead of wrapping round. A count above 0 also means that saved is set.
        const std::size_t added = record.steps.size() >= count ? record.steps.size() - count : 0;
        post(NTGameReplayLoaded, saved->tableId,
             [gameId, added](CNotification& n) {
                 n.setUIntValue("gameId", gameId);
                 n.setIntParam(static_cast<std::int32_t>(std::min<std::size_t>(added, 0x7FFFFFFF)));
             },
             nullptr);
    }
}

CGameRecordInfo CGamesCache::getInfo(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    // Copies the summary part alone, so the caller gets no steps and nothing that depends on the
    // record staying cached. An unknown game gives a default summary.
    return record == nullptr ? CGameRecordInfo() : static_cast<const CGameRecordInfo&>(*record);
}

bool CGamesCache::isKnown(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    return record != nullptr && record->known;
}

bool CGamesCache::isReplayReady(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    return record != nullptr && record->replayReady;
}

bool CGamesCache::hasNoStartedState(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    // An unknown game also counts as having no started state.
    return record == nullptr || !record->hasStartedState();
}

void CGamesCache::setHistoryDone(std::uint32_t gameId)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (CGameRecord* record = find(gameId))
        record->historyDone = true;
}

void CGamesCache::setHistoryStarted(std::uint32_t gameId, const CStringUtf8& text)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    if (CGameRecord* record = find(gameId))
    {
        record->historyStarted = true;
        record->historyText = text;
    }
}

// The list is a copy that later additions do not change, but its entries share their states with
// the record, so callers must treat those as read-only.
std::vector<CGameStateHolder> CGamesCache::getSteps(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    std::vector<CGameStateHolder> steps;
    if (const CGameRecord* record = find(gameId))
    {
        for (const auto& step : record->steps)
            steps.push_back(*step);
    }
    return steps;
}

std::size_t CGamesCache::stepCount(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    return record == nullptr ? 0 : record->steps.size();
}

std::size_t CGamesCache::recordCount() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_records.size();
}

// The shared pointer keeps the state usable after the lock is released, even if the record is
// evicted. An unknown game gives null.
std::shared_ptr<const CClientGameStateBase> CGamesCache::lastState(std::uint32_t gameId, bool revealed) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    return record == nullptr ? nullptr : record->lastState(revealed);
}

// Collects the client's seat in the last state, in the step before it and in the last state of the
// earlier game. Fields for which there is no source keep what the caller put there.
void CGamesCache::fillSitDownView(std::uint32_t gameId, std::uint32_t earlierGameId, CSitDownView& view) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    view.gameKnown = record != nullptr;
    view.hasEarlierGame = earlierGameId != 0;
    if (record == nullptr)
        return;
    auto seatOf = [](const CClientGameStateBase& state, std::uint8_t& seat, std::uint32_t& flags) {
        // An index outside the seats counts as no seat. The value is stored in eight bits and then
        // compared with the no-seat constant, so that constant has to fit into eight bits.
        seat = static_cast<std::uint8_t>(state.clientIdx < state.seats.size() ? state.clientIdx : kGamesCacheNoSeat);
        flags = seat != kGamesCacheNoSeat ? state.seats[seat].flags : 0;
    };
    const auto last = record->lastState(false);
    if (last)
    {
        // A table id of 0 does not overwrite the one already in the view.
        if (last->tableId != 0)
            view.tableId = last->tableId;
        seatOf(*last, view.seat, view.seatFlags);
    }
    std::shared_ptr<const CClientGameStateBase> before;
    if (record->steps.size() >= 2)
        before = record->steps[record->steps.size() - 2]->state;
    // With a single step, or one without a state, an empty state stands in, so the reads below
    // need no null check.
    if (!before)
        before = makeEmptyGameStateLike(last.get());
    seatOf(*before, view.previousSeat, view.previousSeatFlags);
    view.previousChips = view.previousSeat != kGamesCacheNoSeat ? before->seats[view.previousSeat].cash : 0;
    if (const CGameRecord* earlier = earlierGameId != 0 ? find(earlierGameId) : nullptr)
    {
        view.earlierGameKnown = true;
        if (const auto earlierLast = earlier->lastState(false))
            seatOf(*earlierLast, view.earlierSeat, view.earlierSeatFlags);
    }
}

// The notification is filled before it is pushed, as the queue owns it afterwards. Without an
// owner there is no queue, and fill is not called.
void CGamesCache::post(std::int32_t type, std::uint32_t subject, const std::function<void(CNotification&)>& fill,
                       void* requester) const
{
    if (m_owner == nullptr)
        return;
    auto notification = std::make_unique<CNotification>(type, subject, requester);
    if (fill)
        fill(*notification);
    m_owner->notifications().push(std::move(notification));
}

// Works out one hand's share of the session figures from the client's point of view. The steps are
// read first, collecting flags and the balance, and the flags are then turned into counts of 0 or
// 1 that getTableStats can add up.
CTableSessionStats CGamesCache::getGameStats(std::uint32_t gameId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const CGameRecord* record = find(gameId);
    if (record == nullptr)
        return {};
    const std::uint32_t me = currentPlayerId();
    bool acted = false, postedSmallBlind = false, postedBigBlind = false, showed = false, won = false;
    bool sawTableCards = false, potAwarded = false;
    // Entry n tells that some seat, not necessarily the client's, held at least n + 4 cards. Five
    // cards set the first two entries.
    bool has[4] = {false, false, false, false};
    std::int64_t balance = 0;
    for (const auto& step : record->steps)
    {
        const CClientGameStateBase* state = step->state.get();
        if (state == nullptr)
            continue;
        // A draw for the button is not a hand, so the whole game counts for nothing.
        if (isDealerDraw(*state))
            return {};
        const std::uint32_t client = state->clientIdx;
        // Steps in which the client has no seat, or the seat belongs to another player, are left
        // out.
        if (client == kGamesCacheNoSeat || client >= state->seats.size() || state->seats[client].id != me || me == 0)
            continue;
        for (const CClientSeat& seat : state->seats)
        {
            for (std::size_t n = 0; n < 4; ++n)
                has[n] = has[n] || seat.cards.cardCount() >= n + 4;
        }
        // A folded seat keeps its in-hand bit, but its player sees no more table cards.
        const std::uint32_t clientFlags = state->seats[client].flags;
        const bool inHand = (clientFlags & CBaseSeat::kInHand) != 0 && (clientFlags & CBaseSeat::kFolded) == 0;
        for (const CAnimationEvent& e : step->events)
        {
            // Merged events carry the other seats' parts in their params.
            forEachMember(e, [&](const CEventMember& member) {
                if (member.seat != client)
                    return;
                switch (e.m_type)
                {
                case CAnimationEvent::kPlayerAction:
                    acted = true;
                    // The blinds and the showing of cards are told by the action number of the
                    // client's own part of the event.
                    postedSmallBlind = postedSmallBlind || member.action == 6;
                    postedBigBlind = postedBigBlind || member.action == 7;
                    showed = showed || member.action == 10;
                    break;
                case CAnimationEvent::kPlayerWin:
                    won = true;
                    break;
                // The balance is what reached the client's stack less what the client bet: bets of
                // 50 and 150 followed by 420 from the pot give 220.
                case CAnimationEvent::kPotToCash:
                    balance = gamesCacheSaturatedAdd(balance, member.funds);
                    break;
                case CAnimationEvent::kChangeBet:
                    balance = saturatedSub(balance, member.funds);
                    break;
                default:
                    break;
                }
            });
            if (e.m_type == CAnimationEvent::kCardToTable && inHand)
                sawTableCards = true;
            if (e.m_type == CAnimationEvent::kPotToPlayer)
                potAwarded = true;
        }
    }
    CTableSessionStats stats;
    // A client who took no action in the hand adds nothing, not even a balance.
    if (!acted)
        return stats;
    // Hands are counted once a pot has been awarded; until then the balance alone is reported.
    if (potAwarded)
    {
        const std::uint32_t seen = sawTableCards ? 1 : 0;
        // Each hand falls into exactly one of three groups, and the small blind decides when both
        // blinds were posted. The seen count goes to the same group, so it cannot exceed that
        // group's hands.
        if (postedSmallBlind)
        {
            stats.smallBlindHands = 1;
            stats.smallBlindSeen = seen;
        }
        else if (postedBigBlind)
        {
            stats.bigBlindHands = 1;
            stats.bigBlindSeen = seen;
        }
        else
        {
            stats.otherHands = 1;
            stats.otherSeen = seen;
        }
        if (won)
        {
            stats.wonPots = 1;
            stats.wonPotsShown = showed ? 1 : 0;
        }
        stats.fourCards = has[0] ? 1 : 0;
        stats.fiveCards = has[1] ? 1 : 0;
        stats.sixCards = has[2] ? 1 : 0;
        stats.sevenCards = has[3] ? 1 : 0;
    }
    stats.balance = balance;
    return stats;
}

}  // namespace Poker::cdm
