#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "utils/list_presentation_manager_item_comparator_base.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class CFavoriteTables;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The comparator of two cash-table rows: names are the table names, ids the table ids.
class TablesListPresentationManagerItemComparator : public ListPresentationManagerItemComparatorBase
{
public:
    TablesListPresentationManagerItemComparator(bool ascending, const Poker::CTableInfo& a,
                                                const Poker::CTableInfo& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b)
    {
    }
    zad::base::CStringUtf8 rowName(bool first) const override;
    std::uint32_t rowId(bool first) const override;
    int compareRowNames() const override;

private:
    const Poker::CTableInfo& m_a;
    const Poker::CTableInfo& m_b;
};

// The order of the lobby's cash-table lists for one column key and direction: the player's
// favourite tables first in both directions, then the column's rule, ties by name and id. Every
// key's order is a strict weak order, as std::sort needs. Built by the list for one sort pass
// (the server's clock and converter texts are taken once per pass) and dropped; holds pointers
// only. The favourite tables are the application's (CPersistentGameOptions::favoriteTables);
// null means none. GUI thread.
class CTablesListSortContext
{
public:
    CTablesListSortContext(const zad::base::CStringUtf8& key, bool ascending, const Poker::gui::CSkinLS& skin,
                           const Poker::cc::CFavoriteTables* favorites = nullptr);
    ~CTablesListSortContext();
    CTablesListSortContext(const CTablesListSortContext&) = delete;
    CTablesListSortContext& operator=(const CTablesListSortContext&) = delete;

    // Whether row A sorts before row B.
    bool lessThan(const Poker::CTableInfo& a, const Poker::CTableInfo& b) const;

    // Takes the keys that the column compares first once for the `count` rows stored from `rows`
    // on (a list's records), so that comparing two of them looks their keys up by position. Rows
    // elsewhere still compare; the rows must stay where they are until the pass ends.
    void prepareRows(const Poker::CTableInfo* rows, std::size_t count);

private:
    struct Pass;

    int m_key;
    bool m_ascending;
    const Poker::gui::CSkinLS& m_skin;
    const Poker::cc::CFavoriteTables* m_favorites;
    std::unique_ptr<Pass> m_pass;
};

}  // namespace Poker::utils
