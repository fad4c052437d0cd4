/*
 * Builds ordering functions that sort hand histories and tournament histories by a named column.
 * The column name is turned into an enum value once, when the function is made; each comparison
 * then constructs a comparator for the two rows and asks its before(). That method compares the
 * column's own values and passes ties on to further keys such as the game id or the row name.
 * Winners and hand cards are compared as joined texts, read byte by byte instead of being built
 * unless a card code is out of range.
 */
#include "utils/hand_history_comparator.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/records/cards_text.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// A text made of segments joined by a separator between a prefix and a suffix, read byte by byte
// without being built: the "winners" and "hand_cards" orders compare such texts on every
// comparison of a sort.
template <class Segment>
class JoinedText
{
public:
    // Stores only views and the segment callable, so the texts behind them must outlive the
    // object. The object is also a read cursor: next() moves it forward and nothing rewinds it.
    JoinedText(std::string_view prefix, std::string_view separator, std::string_view suffix, std::size_t count,
               Segment segment)
        : m_prefix(prefix), m_separator(separator), m_suffix(suffix), m_count(count), m_segment(segment)
    {
    }

    // The next byte (0 to 255), or -1 at the end.
    int next()
    {
        // Prefix, segments, separators and suffix are numbered as one row of views: two segments
        // give 5 (prefix, segment 0, separator, segment 1, suffix). With no segments the formula
        // would give 1 and lose the suffix, hence the 2, so an empty hand still reads "{}".
        const std::size_t views = m_count == 0 ? 2 : 2 * m_count + 1;
        while (m_view < views)
        {
            const std::string_view text = view(m_view, views);
            // Empty views, such as the winners' prefix, are skipped by the loop. The cast keeps
            // bytes above 127 positive, so none can be mistaken for the -1 end mark.
            if (m_offset < text.size())
                return static_cast<unsigned char>(text[m_offset++]);
            ++m_view;
            m_offset = 0;
        }
        return -1;
    }

private:
    std::string_view view(std::size_t k, std::size_t views) const
    {
        if (k == 0)
            return m_prefix;
        if (k == views - 1)
            return m_suffix;
        // Past the prefix, even positions are segments and odd ones separators: k = 3 gives j = 2,
        // which is segment 1.
        const std::size_t j = k - 1;
        return j % 2 == 0 ? m_segment(j / 2) : m_separator;
    }

    std::string_view m_prefix;
    std::string_view m_separator;
    std::string_view m_suffix;
    std::size_t m_count;
    Segment m_segment;
    std::size_t m_view = 0;
    std::size_t m_offset = 0;
};

// Takes both cursors by value, so the caller's do not move. The end mark -1 is below every byte,
// so "ab" sorts before "ab, cd"; two end marks together mean equal.
template <class A, class B>
int compareJoined(A a, B b)
{
    for (;;)
    {
        const int x = a.next();
        const int y = b.next();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            return 0;
    }
}

std::string_view viewOf(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

// The winners joined with ", ", compared byte by byte (unsigned).
int compareWinners(const Poker::CHandHistoryRec& a, const Poker::CHandHistoryRec& b)
{
    // The inner lambda refers to the row itself, which has to outlive the comparison. Lists that
    // join to the same text count as equal: one winner "a, b" and two winners "a" and "b".
    const auto segments = [](const Poker::CHandHistoryRec& row) {
        return [&row](std::size_t i) { return viewOf(row.m_winners[i]); };
    };
    return compareJoined(JoinedText("", ", ", "", a.m_winners.size(), segments(a)),
                         JoinedText("", ", ", "", b.m_winners.size(), segments(b)));
}

// The text of a card code of the lists (-1 to 55), made once.
std::string_view knownCardText(std::int32_t code)
{
    // The 57 texts are shifted by one, so code -1 is at index 0 and 55 at index 56. Callers must
    // keep to that range, as compareHandCards does. The array is static, so the returned views
    // stay valid between calls.
    static const std::array<std::string, 57> texts = [] {
        std::array<std::string, 57> made;
        for (std::int32_t c = -1; c <= 55; ++c) made[static_cast<std::size_t>(c + 1)] = Poker::cardText(c).c_str();
        return made;
    }();
    return texts[static_cast<std::size_t>(code + 1)];
}

// The hand cards' texts ("{As Kd}"), compared byte by byte; a code outside -1..55 takes its
// text the slow way.
int compareHandCards(const Poker::CHandHistoryRec& a, const Poker::CHandHistoryRec& b)
{
    const auto inRange = [](const std::vector<std::int32_t>& cards) {
        return std::all_of(cards.begin(), cards.end(), [](std::int32_t c) { return c >= -1 && c <= 55; });
    };
    const std::vector<std::int32_t>& x = a.m_handCards.cards();
    const std::vector<std::int32_t>& y = b.m_handCards.cards();
    // One code out of range in either hand sends both hands to the built texts, since
    // knownCardText has no entry for it.
    if (!inRange(x) || !inRange(y))
        return Poker::cardsText(x).compare(Poker::cardsText(y));
    const auto segments = [](const std::vector<std::int32_t>& cards) {
        return [&cards](std::size_t i) { return knownCardText(cards[i]); };
    };
    // The closing brace takes part in the order: "{As Kd}" sorts before "{As}" because a space is
    // below '}'.
    return compareJoined(JoinedText("{", " ", "}", x.size(), segments(x)),
                         JoinedText("{", " ", "}", y.size(), segments(y)));
}

}  // namespace

EHandHistoryColumn handHistoryColumnOf(const CStringUtf8& column)
{
    static const std::pair<const char*, EHandHistoryColumn> kColumns[] = {
        {"table_name", EHandHistoryColumn::tableName}, {"game_stamp", EHandHistoryColumn::gameStamp},
        {"result", EHandHistoryColumn::result},        {"hand_cards", EHandHistoryColumn::handCards},
        {"winners", EHandHistoryColumn::winners},      {"pot", EHandHistoryColumn::pot},
    };
    for (const auto& [name, value] : kColumns)
    {
        if (column.compare(name) == 0)
            return value;
    }
    return EHandHistoryColumn::other;
}

EHistoryPlayerInTournamentColumn historyPlayerInTournamentColumnOf(const CStringUtf8& column)
{
    static const std::pair<const char*, EHistoryPlayerInTournamentColumn> kColumns[] = {
        {"start", EHistoryPlayerInTournamentColumn::start},
        {"buy-in", EHistoryPlayerInTournamentColumn::buyIn},
        {"place", EHistoryPlayerInTournamentColumn::place},
        {"prize", EHistoryPlayerInTournamentColumn::prize},
    };
    for (const auto& [name, value] : kColumns)
    {
        if (column.compare(name) == 0)
            return value;
    }
    return EHistoryPlayerInTournamentColumn::other;
}

CStringUtf8 CHandHistoryComparator::rowName(bool first) const
{
    return first ? m_a.m_tableName : m_b.m_tableName;
}

std::uint32_t CHandHistoryComparator::rowId(bool first) const
{
    return first ? m_a.m_tableId : m_b.m_tableId;
}

// Three-way and independent of the sort direction, unlike compareGameIds, whose bool already says
// whether the first row goes first.
int CHandHistoryComparator::compareRowNames() const
{
    return m_a.m_tableName.compare(m_b.m_tableName);
}

bool CHandHistoryComparator::compareGameIds() const
{
    if (m_a.m_gameId != m_b.m_gameId)
        return ordered(m_a.m_gameId, m_b.m_gameId);
    return compareByName();
}

// Each column is answered only for differing values, and ties are handed on. That keeps the order
// strict: taking "not less" as "greater" when descending would put each of two equal rows before
// the other.
bool CHandHistoryComparator::before(EHandHistoryColumn column) const
{
    switch (column)
    {
    case EHandHistoryColumn::tableName:
        // compareByName is asked here only when the names differ; rows with one table name are
        // ordered by table id and then by game id.
        if (compareRowNames() != 0)
            return compareByName();
        if (m_a.m_tableId != m_b.m_tableId)
            return ordered(m_a.m_tableId, m_b.m_tableId);
        return compareGameIds();
    case EHandHistoryColumn::gameStamp:
    {
        const int order = m_a.m_gameEnd.compare(m_b.m_gameEnd);
        if (order != 0)
            return m_ascending ? order < 0 : order > 0;
        return compareGameIds();
    }
    case EHandHistoryColumn::result:
    {
        const int order = m_a.m_result.compare(m_b.m_result);
        if (order != 0)
            return m_ascending ? order < 0 : order > 0;
        return compareGameIds();
    }
    case EHandHistoryColumn::handCards:
    {
        const int order = compareHandCards(m_a, m_b);
        if (order != 0)
            return m_ascending ? order < 0 : order > 0;
        // Equal hands go to the name comparison, not to the game id as in the other columns.
        return compareByName();
    }
    case EHandHistoryColumn::winners:
    {
        const int order = compareWinners(m_a, m_b);
        if (order != 0)
            return m_ascending ? order < 0 : order > 0;
        return compareGameIds();
    }
    case EHandHistoryColumn::pot:
        // The money type decides before the amount, so pots of different money types are never
        // compared by size.
        if (m_a.m_moneyType != m_b.m_moneyType)
            return ordered(m_a.m_moneyType, m_b.m_moneyType);
        if (m_a.m_playerPot != m_b.m_playerPot)
            return ordered(m_a.m_playerPot, m_b.m_playerPot);
        return compareGameIds();
    case EHandHistoryColumn::other:
        break;
    }
    return compareGameIds();
}

CStringUtf8 CHistoryPlayerInTournamentComparator::rowName(bool first) const
{
    return first ? m_a.m_tournamentName : m_b.m_tournamentName;
}

std::uint32_t CHistoryPlayerInTournamentComparator::rowId(bool first) const
{
    return first ? m_a.m_tournamentId : m_b.m_tournamentId;
}

int CHistoryPlayerInTournamentComparator::compareRowNames() const
{
    return m_a.m_tournamentName.compare(m_b.m_tournamentName);
}

bool CHistoryPlayerInTournamentComparator::before(EHistoryPlayerInTournamentColumn column) const
{
    switch (column)
    {
    case EHistoryPlayerInTournamentColumn::start:
        return compareTexts(m_a.m_startDate, m_b.m_startDate);
    case EHistoryPlayerInTournamentColumn::buyIn:
        if (m_a.m_moneyType != m_b.m_moneyType)
            return ordered(m_a.m_moneyType, m_b.m_moneyType);
        return compareAmounts(m_a.m_totalBuyIn, m_b.m_totalBuyIn);
    case EHistoryPlayerInTournamentColumn::place:
        if (m_a.m_placeFrom != m_b.m_placeFrom)
            return ordered(m_a.m_placeFrom, m_b.m_placeFrom);
        return compareByName();
    case EHistoryPlayerInTournamentColumn::prize:
        // The second amount counts only when the main amounts are equal, and the ticket only when
        // both are: with 100 as the main amount in both rows, second amounts 0 and 5 decide
        // without the ticket.
        if (m_a.m_mainPrizeAmount != m_b.m_mainPrizeAmount)
            return ordered(m_a.m_mainPrizeAmount, m_b.m_mainPrizeAmount);
        if (m_a.m_secondPrizeAmount != m_b.m_secondPrizeAmount)
            return ordered(m_a.m_secondPrizeAmount, m_b.m_secondPrizeAmount);
        // Ascending puts a prize without a ticket first, descending the ticket first.
        if (m_a.m_isTicket != m_b.m_isTicket)
            return ordered(m_a.m_isTicket, m_b.m_isTicket);
        return compareByName();
    case EHistoryPlayerInTournamentColumn::other:
        break;
    }
    return compareByName();
}

HandHistoryOrder handHistoryOrder(const CStringUtf8& column, bool ascending)
{
    // The lambda captures the enum value and the direction by copy, so it no longer needs the
    // column text and can outlive it.
    const EHandHistoryColumn key = handHistoryColumnOf(column);
    return [key, ascending](const Poker::CHandHistoryRec& a, const Poker::CHandHistoryRec& b) {
        return CHandHistoryComparator(ascending, a, b).before(key);
    };
}

HistoryPlayerInTournamentOrder historyPlayerInTournamentOrder(const CStringUtf8& column, bool ascending)
{
    const EHistoryPlayerInTournamentColumn key = historyPlayerInTournamentColumnOf(column);
    return [key, ascending](const Poker::CHistoryPlayerInTournamentRec& a,
                            const Poker::CHistoryPlayerInTournamentRec& b) {
        return CHistoryPlayerInTournamentComparator(ascending, a, b).before(key);
    };
}

}  // namespace Poker::utils
