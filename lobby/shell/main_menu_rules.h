#pragma once

#include <cstdint>

#include "utils/game_type_lists.h"
#include "utils/skinned/tt_list_filter.h"

// Small rules the main menu's filter pages share (main_menu_panel.cpp and
// main_menu_filter_pages.cpp). GUI thread.
namespace Poker::forms::menurules
{

// A Chinese-poker game type; a code the game parameters do not know is not one.
inline bool isChinese(std::int32_t gameType)
{
    try
    {
        return Poker::utils::isChineseGameType(gameType);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// The toggle of the option pages: 0 empties the set, a chosen value leaves it, another joins
// it. False when nothing changed (0 on an empty set).
template <class Set, class Value>
bool toggleValue(Set& set, Value value)
{
    if (value == 0)
    {
        if (set.empty())
            return false;
        set.clear();
        return true;
    }
    if (set.erase(value) == 0)
        set.insert(value);
    return true;
}

// The pot-type codes of the limits pages, option 1 to 3.
inline std::int32_t potTypeCode(std::int32_t option, bool chinese)
{
    static const char kPlain[] = {'F', 'P', 'U'};
    static const char kChinese[] = {'O', 'T', 'W'};
    return (chinese ? kChinese : kPlain)[option - 1];
}

// Stores a money-type choice ('_' for any); false when the filter already holds it.
inline bool applyMoneyType(Poker::utils::TTListFilter& filter, std::int32_t moneyType)
{
    const bool chosen = moneyType != Poker::utils::TTFilter::kNoMoneyType;
    if (filter.m_useMoneyType == chosen && (!chosen || filter.m_moneyType == moneyType))
        return false;
    filter.setMoneyTypeSelection(chosen, moneyType);
    return true;
}

}  // namespace Poker::forms::menurules
