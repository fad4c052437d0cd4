#include "utils/hand_history_comparator.h"

#include <utility>

#include "protocol/records/cards_text.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 joinedWinners(const Poker::CHandHistoryRec& row)
{
    CStringUtf8 text;
    for (std::size_t i = 0; i < row.m_winners.size(); ++i)
    {
        if (i != 0)
            text.append(", ");
        text += row.m_winners[i];
    }
    return text;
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

bool CHandHistoryComparator::before(EHandHistoryColumn column) const
{
    switch (column)
    {
    case EHandHistoryColumn::tableName:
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
        return compareTexts(Poker::cardsSetText(m_a.m_handCards, false), Poker::cardsSetText(m_b.m_handCards, false));
    case EHandHistoryColumn::winners:
    {
        const int order = joinedWinners(m_a).compare(joinedWinners(m_b));
        if (order != 0)
            return m_ascending ? order < 0 : order > 0;
        return compareGameIds();
    }
    case EHandHistoryColumn::pot:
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
