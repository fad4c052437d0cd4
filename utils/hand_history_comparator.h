#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"
#include "utils/list_presentation_manager_item_comparator_base.h"

namespace Poker
{
class CHandHistoryRec;
class CHistoryPlayerInTournamentRec;
}  // namespace Poker

namespace Poker::utils
{

// The comes-before test of two rows of the hand-history window's lists for one column and
// direction. A strict weak order for every column, so std::sort may use it.
using HandHistoryOrder = std::function<bool(const Poker::CHandHistoryRec&, const Poker::CHandHistoryRec&)>;
using HistoryPlayerInTournamentOrder =
    std::function<bool(const Poker::CHistoryPlayerInTournamentRec&, const Poker::CHistoryPlayerInTournamentRec&)>;

// The hand list's columns with a rule of their own; every other column orders by game number.
enum class EHandHistoryColumn
{
    other,
    tableName,  // "table_name"
    gameStamp,  // "game_stamp"
    result,     // "result"
    handCards,  // "hand_cards"
    winners,    // "winners"
    pot,        // "pot"
};
EHandHistoryColumn handHistoryColumnOf(const zad::base::CStringUtf8& column);

// The tournament list's columns with a rule of their own; every other column ("tournament")
// orders by name then id.
enum class EHistoryPlayerInTournamentColumn
{
    other,
    start,   // "start"
    buyIn,   // "buy-in"
    place,   // "place"
    prize,   // "prize"
};
EHistoryPlayerInTournamentColumn historyPlayerInTournamentColumnOf(const zad::base::CStringUtf8& column);

// Two played hands compared: names are the table names, ids the table ids. Built per compared
// pair; GUI thread.
class CHandHistoryComparator : public ListPresentationManagerItemComparatorBase
{
public:
    CHandHistoryComparator(bool ascending, const Poker::CHandHistoryRec& a, const Poker::CHandHistoryRec& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b)
    {
    }

    zad::base::CStringUtf8 rowName(bool first) const override;
    std::uint32_t rowId(bool first) const override;
    int compareRowNames() const override;

    // Whether A sorts before B in the column.
    bool before(EHandHistoryColumn column) const;

private:
    // Different game numbers in the direction, equal ones by name and table id.
    bool compareGameIds() const;

    const Poker::CHandHistoryRec& m_a;
    const Poker::CHandHistoryRec& m_b;
};

// Two tournaments of the player's tournament history: names are the tournament names, ids the
// tournament ids. Built per compared pair; GUI thread.
class CHistoryPlayerInTournamentComparator : public ListPresentationManagerItemComparatorBase
{
public:
    CHistoryPlayerInTournamentComparator(bool ascending, const Poker::CHistoryPlayerInTournamentRec& a,
                                         const Poker::CHistoryPlayerInTournamentRec& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b)
    {
    }

    zad::base::CStringUtf8 rowName(bool first) const override;
    std::uint32_t rowId(bool first) const override;
    int compareRowNames() const override;

    bool before(EHistoryPlayerInTournamentColumn column) const;

private:
    const Poker::CHistoryPlayerInTournamentRec& m_a;
    const Poker::CHistoryPlayerInTournamentRec& m_b;
};

// The comes-before tests of a column and direction, for sorting a list of rows.
HandHistoryOrder handHistoryOrder(const zad::base::CStringUtf8& column, bool ascending);
HistoryPlayerInTournamentOrder historyPlayerInTournamentOrder(const zad::base::CStringUtf8& column, bool ascending);

}  // namespace Poker::utils
