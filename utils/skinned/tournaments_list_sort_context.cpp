/*
 * Decides which of two tournament rows comes first in a lobby list, for one column and one
 * direction. The constructor turns the column's key text into a number once, and lessThan switches
 * on it for each pair of rows. Unless the list is sorted by state, lessThan first moves finished
 * rows to the end, and only then applies the column's own rule. Most rules hand their values to a
 * short-lived comparator that knows both rows and the direction, and that fetches names and ids
 * through rowName and rowId. Converted texts and amounts come from a Pass object that lives as
 * long as the context and is shared by its comparisons.
 */
#include "utils/skinned/tournaments_list_sort_context.h"

#include <utility>

#include "config/core/value_text_converters.h"
#include "gui/skin_ls.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "utils/skinned/list_cell_rules.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using Poker::CTournamentInfo;

namespace
{

// The header stores the key as a plain int, so these values stay private to this file and their
// numeric order has no effect on sorting.
enum TournamentsListSortContextKey
{
    kTournamentsOther,
    kTournamentsId,
    kTournamentsName,
    kTournamentsState,
    kTournamentsGameType,
    kTournamentsSpeed,
    kTournamentsPrize,
    kTournamentsSummarizedPrize,
    kTournamentsPlayers,
    kTournamentsBuyIn,
    kTournamentsStart,
    kTournamentsStyle,
};

int tournamentsListSortContextKeyOf(const CStringUtf8& key)
{
    static const std::pair<const char*, TournamentsListSortContextKey> kKeys[] = {
        {"tournamentId", kTournamentsId},  {"tournament", kTournamentsName}, {"state", kTournamentsState}, {"game-type", kTournamentsGameType},
        {"speed", kTournamentsSpeed},      {"prize", kTournamentsPrize},     {"prize-summarized", kTournamentsSummarizedPrize},
        {"players", kTournamentsPlayers},  {"buy-in", kTournamentsBuyIn},    {"start", kTournamentsStart}, {"style", kTournamentsStyle},
    };
    for (const auto& [name, value] : kKeys)
    {
        if (key.compare(name) == 0)
            return value;
    }
    // An unknown key is accepted: lessThan still puts finished rows last and treats the other
    // pairs as equal.
    return kTournamentsOther;
}

// 'D' is completed and 'C' is cancelled.
bool isDone(const CTournamentInfo& tournament)
{
    return tournament.m_state == 'C' || tournament.m_state == 'D';
}

}  // namespace

// True selects the row given as a, false the one given as b. Sorting by name follows the display
// form, including a flight's phase, not the raw name of the record.
CStringUtf8 TournamentsListPresentationManagerItemComparator::rowName(bool first) const
{
    return first ? tournamentDisplayName(m_a) : tournamentDisplayName(m_b);
}

std::uint32_t TournamentsListPresentationManagerItemComparator::rowId(bool first) const
{
    return first ? m_a.m_id : m_b.m_id;
}

// Held through a pointer, so lessThan can be const and still use the converters and amounts as
// non-const objects.
struct CTournamentsListSortContext::Pass
{
    CConverterTexts converters;
    CDisplayAmounts amounts;
    CStringUtf8 noneValue;
};

// The map and the skin are kept by address and must outlive the context; the key text is needed
// only here.
CTournamentsListSortContext::CTournamentsListSortContext(const TournamentInfoExMap* extended, const CStringUtf8& key,
                                                         bool ascending, const Poker::gui::CSkinLS& skin,
                                                         bool statusOrder)
    : m_extended(extended),
      m_key(tournamentsListSortContextKeyOf(key)),
      m_ascending(ascending),
      m_skin(skin),
      m_statusOrder(statusOrder),
      m_pass(std::make_unique<Pass>())
{
    // Only the start column shows this text, so it is looked up once per sort and not for each
    // comparison.
    if (m_key == kTournamentsStart)
        m_pass->noneValue = skin.getString("common-string.none-value");
}

// Defined here because unique_ptr needs the complete Pass type to delete it.
CTournamentsListSortContext::~CTournamentsListSortContext() = default;

bool CTournamentsListSortContext::lessThan(const CTournamentInfo& a, const CTournamentInfo& b) const
{
    // Completed, then cancelled tournaments after all others, in both directions.
    if (m_key != kTournamentsState && a.m_state != b.m_state)
    {
        // A completed row precedes only a cancelled one: 'D' against 'C' gives true, 'D' against
        // 'R' gives false. The direction is not consulted, so finished rows stay at the bottom
        // either way.
        if (a.m_state == 'D')
            return b.m_state == 'C';
        if (a.m_state == 'C')
            return false;
        if (b.m_state == 'D' || b.m_state == 'C')
            return true;
    }
    CConverterTexts& converters = m_pass->converters;
    const auto inDisplayCurrency = [this](std::int64_t amount, std::int32_t moneyType) {
        return m_pass->amounts.convert(amount, moneyType);
    };
    const TournamentsListPresentationManagerItemComparator comparator(m_ascending, a, b);
    const bool up = m_ascending;
    // Descending swaps the operands and does not negate the result, so equal values give false in
    // both directions, as a strict order requires.
    const auto ordered = [up](auto x, auto y) { return up ? x < y : y < x; };

    switch (m_key)
    {
    case kTournamentsId:
        return ordered(a.m_id, b.m_id);
    case kTournamentsName:
        return comparator.compareByName();
    // Compares the skin's state texts, so the order follows the displayed wording and not the
    // state letters.
    case kTournamentsState:
        return comparator.compareTexts(tournamentStateText(a, m_skin, "pokerformatter.tournament-state."),
                                       tournamentStateText(b, m_skin, "pokerformatter.tournament-state."));
    case kTournamentsGameType:
    {
        const int games = converters.text(::GameType, a.m_gameType).compare(converters.text(::GameType, b.m_gameType));
        if (games != 0)
            return up ? games < 0 : games > 0;
        static const CStringUtf8 kNoPot;
        // Reached only when the game texts match. Games without a pot kind all use the same text
        // here, so they tie and fall through to the name.
        const CStringUtf8& potA =
            gameTypeHasPotKind(a.m_gameType) ? converters.text(::PotType, a.m_potType) : kNoPot;
        const CStringUtf8& potB =
            gameTypeHasPotKind(b.m_gameType) ? converters.text(::PotType, b.m_potType) : kNoPot;
        const int pots = potA.compare(potB);
        if (pots != 0)
            return up ? pots < 0 : pots > 0;
        return comparator.compareByName();
    }
    case kTournamentsSpeed:
        // Uses the raw level time: 200 and 300 seconds share a speed class but are still different
        // values here.
        return comparator.compareCounts(a.m_lvlTime, b.m_lvlTime);
    case kTournamentsPrize:
        // Prizes may be in different money types, so both are converted to one display currency
        // before they are compared.
        return comparator.compareAmounts(inDisplayCurrency(tournamentListPrize(a, m_extended), a.m_moneyType),
                                         inDisplayCurrency(tournamentListPrize(b, m_extended), b.m_moneyType));
    case kTournamentsSummarizedPrize:
        return comparator.compareAmounts(
            inDisplayCurrency(tournamentListSummarizedPrize(a, m_extended), a.m_moneyType),
            inDisplayCurrency(tournamentListSummarizedPrize(b, m_extended), b.m_moneyType));
    case kTournamentsPlayers:
        if (a.m_tournamentType == 'G' && b.m_tournamentType == 'G')
        {
            if (a.m_plrs[1] != b.m_plrs[1])
                return ordered(a.m_plrs[1], b.m_plrs[1]);
            // With 3 registered in both, a 6-seat Sit&Go precedes a 9-seat one when ascending.
            if (a.m_maxPl != b.m_maxPl)
                return ordered(a.m_maxPl, b.m_maxPl);
            return comparator.compareByName();
        }
        return comparator.compareCounts(a.m_plrs[1], b.m_plrs[1]);
    case kTournamentsBuyIn:
    {
        // Rows of different money types are separated by type first, so totals are only compared
        // within one type.
        if (a.m_moneyType != b.m_moneyType)
            return ordered(a.m_moneyType, b.m_moneyType);
        // The knockout value counts whether or not knockout is used.
        const auto total = [&inDisplayCurrency](const CTournamentInfo& row) {
            // A buy-in of 1000, a fee of 100 and a knockout value of 500 give 1600 before
            // conversion. Saturating sums keep huge amounts from wrapping to negative and sorting
            // at the wrong end.
            return inDisplayCurrency(
                Poker::saturatingAdd(Poker::saturatingAdd(row.m_buyIn, row.m_entryFee), row.m_bntyKnockoutValue),
                row.m_moneyType);
        };
        const std::int64_t totalA = total(a);
        const std::int64_t totalB = total(b);
        return totalA == totalB ? comparator.compareByName() : ordered(totalA, totalB);
    }
    case kTournamentsStart:
    {
        // Returns a reference, so each branch must yield a string that outlives the call: a
        // static, the pass's text or the row's own field. The type is tested first, so a cancelled
        // Sit&Go gives the empty text.
        const auto startOf = [this](const CTournamentInfo& row) -> const CStringUtf8& {
            static const CStringUtf8 kEmpty;
            if (row.m_tournamentType == 'G')
                return kEmpty;
            if (row.m_state == 'C')
                return m_pass->noneValue;
            return row.m_start;
        };
        const auto byStart = [&]() { return comparator.compareTexts(startOf(a), startOf(b)); };
        if (m_statusOrder)
        {
            // Running first, then announced and registering, then the rest (ascending).
            const auto rank = [](const CTournamentInfo& row) {
                // These letters are states; the 'G' below is a state too, unlike the 'G' of
                // m_tournamentType, which marks a Sit&Go.
                if (row.m_state == 'R')
                    return 0;
                if (row.m_state == 'A' || row.m_state == 'G')
                    return 1;
                return 2;
            };
            const int rankA = rank(a);
            const int rankB = rank(b);
            if (rankA != rankB && (rankA < 2 || rankB < 2))
            {
                // Exactly one of the two is of the better of their classes.
                const bool first = rankA < rankB;
                return up ? first : !first;
            }
            if (isDone(a) != isDone(b))
                return !isDone(a);
            return byStart();
        }
        // Scheduled tournaments first when ascending, last when descending. Two other types
        // that differ (Sit&Go and manual) sort by their letters once the finished ones are
        // apart, Sit&Go first when ascending: by the type alone each would sort before the
        // other when descending, and by start texts a manual tournament without a start would
        // fall among the Sit&Go ones, which sort by players, in no consistent order.
        const bool scheduledA = a.m_tournamentType == 'S';
        const bool scheduledB = b.m_tournamentType == 'S';
        // Ascending, a scheduled A gives true; descending, it gives false and an unscheduled A
        // gives true.
        if (scheduledA != scheduledB)
            return scheduledA == up;
        if (isDone(a) != isDone(b))
            return !isDone(a);
        if (a.m_tournamentType != b.m_tournamentType)
            return ordered(a.m_tournamentType, b.m_tournamentType);
        if (isDone(a))
            return byStart();
        if (a.m_tournamentType == 'G' && b.m_tournamentType == 'G')
        {
            // More registered players first when ascending.
            const TournamentsListPresentationManagerItemComparator reversed(!m_ascending, a, b);
            if (a.m_plrs[1] == b.m_plrs[1])
                return comparator.compareByName();
            return reversed.compareCounts(a.m_plrs[1], b.m_plrs[1]);
        }
        return byStart();
    }
    case kTournamentsStyle:
        return comparator.compareTexts(styleLabel(a.m_style), styleLabel(b.m_style));
    default:
        return false;
    }
}

}  // namespace Poker::utils
