/*
 * Holds the decisions of the rummy table window as functions without stored state: which card
 * buttons show and where, how a hand's arrangement is read and written, when a drag starts, and
 * what the countdowns and the sit-out panel show. Most take plain numbers or small input structs,
 * and three read seats or the open deck from the game state. storedGroups and flattenGroups
 * convert the same arrangement in opposite directions, and practiceMarksOf counts group kinds for
 * practiceMarks.
 */
#include "table/rummy/rummy_table_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "protocol/gamestate/client_seat.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"

namespace Poker::forms::rummy
{

CCardButtonsView cardButtonsView(const CCardButtonsInput& input)
{
    CCardButtonsView view;
    // With no seat or fewer than two cards every button stays off, as it does in any state other
    // than playing or a declaration still to be made.
    if (!input.seated || input.handSize < 2)
        return view;
    const bool playing = input.rummyState == kStatePlaying;
    const bool declaring = input.rummyState == kStateDeclaring && !input.declared;
    if (!playing && !declaring)
        return view;
    // While playing, sorting is offered only until the hand has two groups; while declaring, the
    // number of groups does not matter.
    view.sort = declaring || input.groups <= 1;
    // Leaves room for one more group: with kMaxGroups at 6, the button can show at 5 groups but
    // not at 6.
    view.group = input.selected >= 2 && input.groups <= kMaxGroups - 1;
    view.addHereAllowed = input.selected >= 1;
    // A button shows over an existing group that is not among the selected ones: with 3 groups and
    // a selection in group 1, buttons 0 and 2 show.
    for (std::int32_t i = 0; i < kMaxGroups; ++i)
        view.addHere[static_cast<std::size_t>(i)] =
            view.addHereAllowed && i < input.groups && input.selectedGroups.count(i) == 0;
    return view;
}

std::vector<std::int32_t> buttonRows(const std::vector<std::int32_t>& centres, const std::vector<std::int32_t>& widths,
                                     std::int32_t gap)
{
    std::vector<std::int32_t> rows;
    // The right edge of the last button of each row so far.
    std::vector<std::int64_t> rightOfRow;
    const std::size_t count = std::min(centres.size(), widths.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        // Worked out in 64 bits so that extreme positions cannot overflow.
        const std::int64_t left = std::int64_t{centres[i]} - widths[i] / 2;
        std::size_t row = 0;
        // Takes the lowest row with room. Only the last right edge of a row is compared, so the
        // centres must come left to right. Centres 100, 130, 200 with widths of 60 and a gap of 5
        // have left edges 70, 100, 170 and get rows 0, 1, 0.
        while (row < rightOfRow.size() && left < rightOfRow[row] + gap)
            ++row;
        if (row == rightOfRow.size())
            rightOfRow.push_back(0);
        rightOfRow[row] = left + widths[i];
        rows.push_back(static_cast<std::int32_t>(row));
    }
    return rows;
}

std::string formatTwoNumbers(const std::string& format, std::int64_t first, std::int64_t second)
{
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            out += format[i];
            continue;
        }
        if (i + 1 >= format.size())
            break;
        // Takes one character after the sign, so "%12" gives the first number followed by a 2, and
        // "%%" gives one percent sign. Inserted digits are not scanned again.
        const char next = format[++i];
        if (next == '1')
            out += std::to_string(first);
        else if (next == '2')
            out += std::to_string(second);
        else
            out += next;
    }
    return out;
}

// With 5 cards, the list 2, 0, -1, -1, 2, 7, 4 gives the groups {2, 0} and {4}: the second -1
// finds nothing to close, 2 is already taken and 7 is outside the hand. Cards the list does not
// name are in no group.
std::vector<std::vector<std::int32_t>> storedGroups(std::int32_t cardCount, const std::vector<std::int32_t>& indexes)
{
    std::vector<std::vector<std::int32_t>> groups;
    std::vector<bool> taken(static_cast<std::size_t>(cardCount > 0 ? cardCount : 0), false);
    std::vector<std::int32_t> current;
    for (const std::int32_t index : indexes)
    {
        if (index == -1)
        {
            if (!current.empty())
                groups.push_back(std::move(current));
            // A moved-from vector has no guaranteed content, so it is cleared before the next
            // group begins.
            current.clear();
            continue;
        }
        // A card named twice would be drawn twice: the server's list names each card once.
        if (index < 0 || index >= cardCount || taken[static_cast<std::size_t>(index)])
            continue;
        taken[static_cast<std::size_t>(index)] = true;
        current.push_back(index);
    }
    // The last group needs no closing -1.
    if (!current.empty())
        groups.push_back(std::move(current));
    return groups;
}

std::vector<std::int32_t> flattenGroups(const std::vector<std::vector<std::int32_t>>& groups)
{
    std::vector<std::int32_t> flat;
    for (const auto& group : groups)
    {
        // The separator goes in front of each group after the first cards, so none stands at
        // either end: {2, 0} and {4} give 2, 0, -1, 4.
        if (!flat.empty())
            flat.push_back(-1);
        flat.insert(flat.end(), group.begin(), group.end());
    }
    return flat;
}

bool dragStarts(std::int64_t dx, std::int64_t dy, std::int32_t platformX, std::int32_t platformY)
{
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    // The larger of the two limits decides along one axis: a platform distance of 4 starts the
    // drag at 11 pixels, a distance of 20 at 20.
    return (ax >= platformX || ay >= platformY) && (ax > kDragSlackPx || ay > kDragSlackPx);
}

// Spare sequences can stand in for later places: three pure sequences alone set the first three
// marks, while secondSet would need a fourth.
CPracticeMarks practiceMarks(std::int32_t pure, std::int32_t impure, std::int32_t sets, std::int32_t groups)
{
    CPracticeMarks marks;
    marks.pureSequence = pure >= 1;
    marks.sequence = impure >= 1 || pure >= 2;
    marks.firstSet = sets >= 1 || impure >= 2 || pure >= 3;
    marks.secondSet = sets >= 2 || impure >= 3 || pure >= 4;
    marks.finish = pure + impure + sets == groups;
    return marks;
}

CPracticeMarks practiceMarksOf(const std::vector<std::int32_t>& groupKinds)
{
    std::int32_t counts[4] = {0, 0, 0, 0};
    // A kind outside 0 to 3 is not counted but is still part of the number of groups, so it keeps
    // finish false, as an invalid group does.
    for (const std::int32_t kind : groupKinds)
        if (kind >= 0 && kind <= 3)
            ++counts[kind];
    return practiceMarks(counts[1], counts[2], counts[3], static_cast<std::int32_t>(groupKinds.size()));
}

const char* poolTypeText(std::int32_t poolType)
{
    switch (poolType)
    {
        case 1:
            return "101";
        case 2:
            return "201";
        default:
            return "";
    }
}

std::int64_t pauseSecondsLeft(std::int64_t pauseSeconds, std::int64_t elapsedMs)
{
    // Divides as a double so that part seconds reach the rounding: 10 seconds less 2400 ms is 7.6
    // and gives 8, less 2600 ms gives 7. The result turns negative once the pause is well past.
    const double left = static_cast<double>(pauseSeconds) - static_cast<double>(elapsedMs) / 1000.0;
    return static_cast<std::int64_t>(std::llround(left));
}

std::int64_t resultSecondsLeft(std::int64_t pauseSeconds, std::int64_t elapsedMs, bool* timeUp)
{
    const double left = static_cast<double>(pauseSeconds) - static_cast<double>(elapsedMs) / 1000.0;
    // Judged before the fraction is cut: with 0.5 seconds left the function returns 0 but timeUp
    // is false, so a returned 0 alone does not mean the time is up.
    if (timeUp != nullptr)
        *timeUp = left <= 0.0;
    return static_cast<std::int64_t>(left);
}

std::int32_t secondsToTimerMs(std::int64_t seconds)
{
    constexpr std::int64_t kMaxMs = std::numeric_limits<std::int32_t>::max();
    if (seconds <= 0)
        return 0;
    // Compared before multiplying, so the product fits: 2147483 seconds give 2147483000 ms, and
    // one second more gives the maximum.
    if (seconds > kMaxMs / 1000)
        return static_cast<std::int32_t>(kMaxMs);
    return static_cast<std::int32_t>(seconds * 1000);
}

bool allInGameSeatsHaveOneCard(const Poker::CRummyClientGameState& state)
{
    bool any = false;
    for (const Poker::CClientSeat& seat : state.seats)
    {
        if (!seat.hasPlayer() || (seat.flags & Poker::CBaseSeat::kInHand) == 0)
            continue;
        if (seat.cards.cardCount() != 1)
            return false;
        any = true;
    }
    // Stays false when no seat was in the hand, so an empty table does not pass.
    return any;
}

bool openDeckTopIsWild(const Poker::CRummyClientGameState& state)
{
    if (state.openDeck.empty())
        return false;
    const auto& top = state.openDeck.back();
    // A top card that no seat discarded does not count, even if its rank matches the wild joker.
    if (top.second == Poker::CClientGameStateBase::kNoSeat)
        return false;
    return Poker::CRummyClientGameState::cardsMatchRank(top.first, state.wildJoker);
}

bool dealInProgress(const Poker::CRummyClientGameState& state, std::uint32_t cardsPerHand)
{
    for (const Poker::CClientSeat& seat : state.seats)
    {
        const std::size_t held = seat.cards.cardCount();
        // Empty hands are ignored, so the answer is false before the first card is dealt. With 13
        // cards per hand, one seat holding 12 is enough for true.
        if (held >= 1 && held < cardsPerHand)
            return true;
    }
    return false;
}

SitOutPanelStep sitOutPanelStep(const CSitOutInput& input)
{
    // Tested before connection and seat, so without a panel the answer is Common even when
    // disconnected.
    if (!input.available)
        return SitOutPanelStep::Common;
    if (!input.connected || !input.seated)
        return SitOutPanelStep::Remove;
    if (input.sittingOut && !input.returning && !input.resultsOpen)
        return SitOutPanelStep::Show;
    return SitOutPanelStep::Remove;
}

const char* sitOutStatusKey(std::uint32_t flags2)
{
    return (flags2 & kSitOutStatusFlag) != 0 ? "dlg.table-rummy-sitout.sitout-status"
                                              : "dlg.table-rummy-sitout.autoplay-status";
}

}  // namespace Poker::forms::rummy
