#pragma once

#include <cstdint>
#include <set>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::utils
{

class CSkinTextStyle;

// The lobby's filter model: the player's choices for one lobby list (money type, game and pot
// types, stake or buy-in classes, table sizes, speeds, a search text) and, row by row, which
// tables and tournaments the list shows. The indexed lobby lists call rebuildMinBuyInRanges once
// before each filter pass and then one of the two tests per record; none of them changes the
// list. This base holds the shared choices with their editing; it has nothing to prepare,
// accepts every row and keeps nothing in the settings. The table and tournament filters of
// utils/skinned override the tests with their rules and load and save the choices. GUI thread.
class TTFilter
{
public:
    // Letter codes held in 32-bit integers; the "unsigned" sets order their values unsigned.
    using IntSet = std::set<std::int32_t>;
    using UIntSet = std::set<std::uint32_t>;

    static constexpr std::int32_t kNoMoneyType = '_';

    TTFilter() = default;
    TTFilter(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType, bool hidePlayMoney);
    TTFilter(const TTFilter&) = default;
    TTFilter& operator=(const TTFilter&) = default;
    virtual ~TTFilter();

    // The tournament test: true when the tournament is to be shown.
    virtual bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const;
    // The table test: true when the table is to be shown.
    virtual bool matchText(const Poker::CTableInfo& table, const CSkinTextStyle& style) const;
    // Whether an advanced criterion is set: hidePlayMoney, game types, table sizes or speeds.
    virtual bool anyCriterionSet() const;
    // Reads and writes the choices in the per-user settings; nothing here.
    virtual void load();
    virtual void save();
    // Empties the five sets, then useAdvancedOptions = anyCriterionSet().
    virtual void clearSets();
    // Derived state that the tests read, brought up to date before a filter pass.
    virtual void rebuildMinBuyInRanges();

    // Set editing as the filter panels do it: add 0 empties the set, remove 0 does nothing, set
    // empties the set and adds a value other than 0; "selected" is true for 0 exactly while the
    // set is empty; "first" is the smallest element or 0.
    void addGameType(std::int32_t value);
    void removeGameType(std::int32_t value);
    void setGameType(std::int32_t value);
    bool isGameTypeSelected(std::int32_t value) const;
    std::int32_t firstGameType() const;
    void addPotType(std::int32_t value);
    void removePotType(std::int32_t value);
    void setPotType(std::int32_t value);
    bool isPotTypeSelected(std::int32_t value) const;
    std::int32_t firstPotType() const;
    void addStakeType(std::int32_t value);
    void removeStakeType(std::int32_t value);
    bool isStakeTypeSelected(std::int32_t value) const;
    void addMaxPlayers(std::uint32_t value);
    void removeMaxPlayers(std::uint32_t value);
    void setMaxPlayers(std::uint32_t value);
    bool isMaxPlayersSelected(std::uint32_t value) const;
    std::uint32_t firstMaxPlayers() const;
    void addBaseTimeout(std::uint32_t value);
    void removeBaseTimeout(std::uint32_t value);
    void setBaseTimeout(std::uint32_t value);
    bool isBaseTimeoutSelected(std::uint32_t value) const;
    std::uint32_t firstBaseTimeout() const;

    // An empty choice of game types admits the game types of the menus' display order; the game
    // types of the shown tab that the menus do not offer are admitted whatever the choice.
    bool isGameTypeAccepted(std::int32_t gameType) const;

    // The stake class of a cash table by its small blind (smallest units): 1 high (above 600),
    // 2 medium (101 to 600), 3 low (26 to 100), 4 micro (1 to 25), 5 none (0 or less).
    static std::int32_t stakeClassOfSmallBlind(std::int64_t smallBlind);

    zad::base::CStringUtf8 m_listName;  // names the settings group; empty: nothing is kept
    bool m_useMoneyType = false;
    std::int32_t m_moneyType = kNoMoneyType;
    bool m_hidePlayMoney = false;
    IntSet m_gameTypes;
    IntSet m_potTypes;
    IntSet m_stakeTypes;       // stake classes (tables) or buy-in classes (tournaments), 1 to 5
    UIntSet m_maxPlayers;      // table sizes
    UIntSet m_baseTimeouts;    // table speed codes, or tournament level-time bounds in seconds
    std::int32_t m_privateMode = 0;  // 0 all, 1 private only, 2 non-private only, other: nothing
    bool m_useAdvancedOptions = false;
    zad::base::CStringUtf8 m_searchText;  // set by the lobby, not kept
    // The game types outside the menus' display order that the lobby's shown tab lists (its
    // rummy kinds, say): the tab itself chose them. Set by the lobby, not kept.
    IntSet m_tabGameTypes;
};

// Set editing shared by the filters' own sets (see TTFilter).
template <class Set, class Value>
void addFilterValue(Set& set, Value value)
{
    if (value == 0)
        set.clear();
    else
        set.insert(value);
}
template <class Set, class Value>
void removeFilterValue(Set& set, Value value)
{
    if (value != 0)
        set.erase(value);
}
template <class Set, class Value>
void setFilterValue(Set& set, Value value)
{
    set.clear();
    if (value != 0)
        set.insert(value);
}
template <class Set, class Value>
bool isFilterValueSelected(const Set& set, Value value)
{
    return set.empty() ? value == 0 : set.count(value) != 0;
}

}  // namespace Poker::utils
