#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "utils/list_presentation_manager_item_comparator_base.h"
#include "utils/skinned/tournament_list_cell_formatter.h"

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The comparator of two tournament rows: names are the display names, ids the tournament ids.
class TournamentsListPresentationManagerItemComparator : public ListPresentationManagerItemComparatorBase
{
public:
    TournamentsListPresentationManagerItemComparator(bool ascending, const Poker::CTournamentInfo& a,
                                                     const Poker::CTournamentInfo& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b)
    {
    }
    zad::base::CStringUtf8 rowName(bool first) const override;
    std::uint32_t rowId(bool first) const override;

private:
    const Poker::CTournamentInfo& m_a;
    const Poker::CTournamentInfo& m_b;
};

// The order of the lobby's tournament lists for one column key and direction: completed, then
// cancelled tournaments after all others in both directions (except by "state"), then the
// column's rule, ties by name and id. With the status order, "start" puts running tournaments
// first, then the announced and registering ones. Every key's order is a strict weak order, as
// std::sort needs. Built by the list for one sort pass and dropped; holds pointers only (the map
// may be null). GUI thread.
class CTournamentsListSortContext
{
public:
    CTournamentsListSortContext(const TournamentInfoExMap* extended, const zad::base::CStringUtf8& key, bool ascending,
                                const Poker::gui::CSkinLS& skin, bool statusOrder);
    ~CTournamentsListSortContext();
    CTournamentsListSortContext(const CTournamentsListSortContext&) = delete;
    CTournamentsListSortContext& operator=(const CTournamentsListSortContext&) = delete;

    // Whether row A sorts before row B.
    bool lessThan(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) const;

private:
    struct Pass;

    const TournamentInfoExMap* m_extended;
    int m_key;
    bool m_ascending;
    const Poker::gui::CSkinLS& m_skin;
    bool m_statusOrder;
    std::unique_ptr<Pass> m_pass;
};

}  // namespace Poker::utils
