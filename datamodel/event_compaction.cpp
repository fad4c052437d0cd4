/*
 * Shortens the list of animation events of one step in place: events that play together become one
 * event, whose m_params takes a group of values for each event folded into it. Bets, antes and
 * actions are merged first, then the previous seats are appended, and with parallel animations the
 * cards, pot moves, pauses and highlights are grouped last. The earliest event of a group keeps
 * its own fields and its place, and fold moves a later one into it. Folding erases from the
 * vector, so the scans work by index and look at the size again on each pass.
 */
#include "datamodel/event_compaction.h"

#include <algorithm>
#include <cstdint>

#include "config/poker_configuration.h"

namespace Poker::cdm
{

namespace
{

using Events = std::vector<CAnimationEvent>;
using Ev = CAnimationEvent;

std::int64_t eventCompactionFlag(bool value)
{
    return value ? 1 : 0;
}

std::int64_t seatOf(const CAnimationEvent& event)
{
    return static_cast<std::int64_t>(event.m_seatIdx);
}

std::int64_t actionOf(const CAnimationEvent& event)
{
    return static_cast<std::int64_t>(event.m_action);
}

// Appends the folded event's group to the merged one and removes it from the list.
void fold(Events& events, std::size_t into, std::size_t from)
{
    // Both references point into the vector, so the erase has to stay the last step. Callers pass
    // into < from, which keeps the index of the merged event unchanged by the erase.
    const CAnimationEvent& f = events[from];
    std::vector<std::int64_t>& p = events[into].m_params;
    // The group's width depends on the type. A bet of 100 at seat 4 folded into a bet of 50 at
    // seat 2 appends {100, 4}; the merged event still holds 50 and seat 2 in its own fields, not
    // in m_params.
    switch (f.m_type)
    {
    case Ev::kChangeBet:
    case Ev::kChangeAnte:
        p.insert(p.end(), {f.m_funds, seatOf(f)});
        break;
    case Ev::kPlayerAction:
        p.insert(p.end(), {actionOf(f), seatOf(f), f.m_funds, eventCompactionFlag(f.isTimeOutAction())});
        break;
    case Ev::kCardToTable:
        p.push_back(eventCompactionFlag(f.m_action != 0));
        break;
    case Ev::kCardToPlayer:
        p.push_back(seatOf(f));
        break;
    case Ev::kCardToWidow:
        p.insert(p.end(), {seatOf(f), actionOf(f)});
        break;
    case Ev::kPotToPlayer:
        p.insert(p.end(), {seatOf(f), f.m_funds, actionOf(f), eventCompactionFlag(f.isUncalledBet())});
        break;
    case Ev::kPotToCash:
        p.insert(p.end(), {seatOf(f), f.m_funds, eventCompactionFlag(f.isUncalledBet())});
        break;
    case Ev::kPotToRake:
    case Ev::kBetToWinner:
        p.insert(p.end(), {seatOf(f), f.m_funds, actionOf(f)});
        break;
    case Ev::kBetToRake:
        p.insert(p.end(), {seatOf(f), f.m_funds});
        break;
    default:  // highlight-seat, mark-seat
        p.insert(p.end(), {seatOf(f), eventCompactionFlag(f.m_action != 0)});
        break;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(from));
}

// Highlight and mark have no case of their own in fold and take its default group, so a new type
// that is to be folded needs a case there unless that group suits it.
constexpr std::int32_t kPause = 18;
constexpr std::int32_t kHighlightSeat = 20;
constexpr std::int32_t kMarkSeat = 21;

// Every later event of the type joins the one at i.
void foldAllLater(Events& events, std::size_t i)
{
    const std::int32_t type = events[i].m_type;
    for (std::size_t j = i + 1; j < events.size();)
    {
        // After a fold the next event has slid into place j, so j advances only when nothing was
        // removed.
        if (events[j].m_type == type)
            fold(events, i, j);
        else
            ++j;
    }
}

// Runs whatever the switches say. Each event leads in turn and collects later ones of its kind,
// even across unrelated events in between.
void mergeBetsAndActions(Events& events, const CClientGameStateBase& state)
{
    for (std::size_t i = 0; i + 1 < events.size();)
    {
        // This reference outlives the folds below: erasing at j > i moves only the elements behind
        // j and never reallocates.
        const CAnimationEvent& e = events[i];
        switch (e.m_type)
        {
        case Ev::kChangeBet:
            // Bets before the sweep into the pot animate together; one after it starts anew.
            for (std::size_t j = i + 1; j < events.size();)
            {
                const CAnimationEvent& f = events[j];
                // A sweep of all bets ends the group, a single sweep only when it is for the
                // leading event's seat. With bet 1, bet 2, single sweep 1, bet 1, the first two
                // join and the last bet stays apart.
                if (f.m_type == Ev::kBetsToPot || (f.m_type == Ev::kSingleBetToPot && f.m_seatIdx == e.m_seatIdx))
                    break;
                if (f.m_type == Ev::kChangeBet)
                    fold(events, i, j);
                else
                    ++j;
            }
            break;
        case Ev::kChangeAnte:
            for (std::size_t j = i + 1; j < events.size();)
            {
                if (events[j].m_type == Ev::kAnteToPot)
                    break;
                if (events[j].m_type == Ev::kChangeAnte)
                    fold(events, i, j);
                else
                    ++j;
            }
            break;
        case Ev::kPlayerAction:
            for (std::size_t j = i + 1; j < events.size();)
            {
                // Only equal actions join and nothing in between stops the scan: A, A, B, A
                // becomes A with two groups, followed by B.
                if (events[j].m_type == Ev::kPlayerAction && events[j].m_action == e.m_action)
                    fold(events, i, j);
                else
                    ++j;
            }
            break;
        case Ev::kChangeActive:
            // Only the move to the seat whose timer the window shows is animated.
            if (e.m_seatIdx != state.activeIdx || state.secPerMove == 0)
            {
                // The following event moves into place i, so continue skips the increment and that
                // event is looked at next.
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            break;
        default:
            break;
        }
        ++i;
    }
}

// Appends one value to each dealer or active-seat change on every call. Neither type is ever
// folded, so these values do not mix with the groups in m_params.
void appendPreviousSeats(Events& events, const CClientGameStateBase& previous)
{
    for (CAnimationEvent& e : events)
    {
        if (e.m_type == Ev::kChangeDealer)
            e.m_params.push_back(static_cast<std::int64_t>(previous.dealerIdx));
        else if (e.m_type == Ev::kChangeActive)
            e.m_params.push_back(static_cast<std::int64_t>(previous.activeIdx));
    }
}

// Collects either one card for each of several seats or a run of cards for a single seat. Cards to
// seats 1, 2, 3, 1, 2, 3 become seat 1 with {2, 3}, and the second round is left for the next
// leading event, which gives the same again. Cards to 1, 1, 1 become seat 1 with {1, 1}.
void groupCardsToPlayer(Events& events, std::size_t i)
{
    for (std::size_t j = i + 1; j < events.size();)
    {
        const CAnimationEvent& e = events[i];
        const CAnimationEvent& f = events[j];
        if (f.m_type != Ev::kCardToPlayer)
        {
            ++j;
            continue;
        }
        const std::int64_t seat = seatOf(e);
        // The group spans several seats when this card or a card folded earlier goes to a seat
        // other than the leading one.
        const bool severalSeats = f.m_seatIdx != e.m_seatIdx ||
                                  std::any_of(e.m_params.begin(), e.m_params.end(),
                                              [seat](std::int64_t value) { return value != seat; });
        const bool seatCovered = f.m_seatIdx == e.m_seatIdx ||
                                 std::find(e.m_params.begin(), e.m_params.end(), seatOf(f)) != e.m_params.end();
        // A round of one card per seat is one group; the next round starts the next group.
        if (severalSeats && seatCovered)
            ++j;
        else
            fold(events, i, j);
    }
}

// Keeps the pause at i and drops later ones that repeat it, going by the event directly before
// each. In X, pause, X, pause the second pause also follows an X, so it goes and X, pause, X
// remains.
void dropRepeatedPauses(Events& events, std::size_t i)
{
    const std::int32_t prior = i == 0 ? 0 : events[i - 1].m_type;
    // The funds are compared by their low 32 bits on both sides.
    const auto funds = static_cast<std::uint32_t>(events[i].m_funds);
    for (std::size_t j = i + 1; j < events.size();)
    {
        const CAnimationEvent& before = events[j - 1];
        const bool repeated = before.m_type == prior ||
                              (before.m_type == kPause && static_cast<std::uint32_t>(before.m_funds) == funds);
        if (events[j].m_type == kPause && repeated)
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
        else
            ++j;
    }
}

void groupHighlights(Events& events, std::size_t i)
{
    const std::int32_t type = events[i].m_type;
    const bool on = events[i].m_action != 0;
    for (std::size_t j = i + 1; j < events.size();)
    {
        if (events[j].m_type != type)
        {
            ++j;
            continue;
        }
        // Folding stops at the first event that switches the other way, so order is kept: on 1, on
        // 2, off 1, on 3 groups only the first two, and the last one stays behind the off.
        if ((events[j].m_action != 0) != on)
            break;
        fold(events, i, j);
    }
}

// The groupings remove only events behind i, so the index stays good and the loop visits just the
// events that are left. The last event has nothing behind it to join.
void groupParallel(Events& events, const CCompactionSwitches& switches)
{
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
    {
        switch (events[i].m_type)
        {
        case Ev::kCardToTable:
            foldAllLater(events, i);
            break;
        case Ev::kCardToPlayer:
            if (switches.cardToPlayer)
                groupCardsToPlayer(events, i);
            break;
        case Ev::kCardToWidow:
            if (switches.cardToWidow)
                foldAllLater(events, i);
            break;
        case Ev::kPotToPlayer:
        case Ev::kPotToCash:
            // Pots to players and pots to cash share this switch but never a group, because
            // foldAllLater compares the exact type.
            if (!switches.sequentialPotToPlayer)
                foldAllLater(events, i);
            break;
        case Ev::kPotToRake:
        case Ev::kBetToWinner:
        case Ev::kBetToRake:
            foldAllLater(events, i);
            break;
        case kPause:
            dropRepeatedPauses(events, i);
            break;
        case kHighlightSeat:
        case kMarkSeat:
            groupHighlights(events, i);
            break;
        default:
            break;
        }
    }
}

}  // namespace

CCompactionSwitches CCompactionSwitches::fromConfiguration()
{
    CCompactionSwitches switches;
    const common::CPokerConfiguration* configuration = common::CPokerConfiguration::instance();
    // Without a configuration the defaults hold, all false, which selects sequential playing.
    if (configuration == nullptr)
        return switches;
    switches.parallel = configuration->useParallelAnimations();
    switches.cardToPlayer = configuration->useParallelAnimationsCardToPlayer();
    switches.cardToWidow = configuration->useParallelAnimationsCardToWidow();
    switches.sequentialPotToPlayer = configuration->useSequentialAnimationsPotToPlayer();
    return switches;
}

void compactAnimationEvents(std::vector<CAnimationEvent>& events, const CClientGameStateBase& previous,
                            const CClientGameStateBase& state, const CCompactionSwitches& switches)
{
    // The merge comes before the seats are appended, so an active-seat change it drops gets no
    // previous seat.
    mergeBetsAndActions(events, state);
    appendPreviousSeats(events, previous);
    if (!switches.parallel)
    {
        // Sequential playing reads the previous seat a second time.
        appendPreviousSeats(events, previous);
        return;
    }
    groupParallel(events, switches);
}

}  // namespace Poker::cdm
