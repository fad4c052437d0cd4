#pragma once

#include <functional>
#include <vector>

#include "app/lobby_filter_money_types.h"
#include "utils/tt_filter.h"

namespace Poker::cc
{
class CSettings;
}

namespace Poker::utils
{

// The part shared by the lobby's table and tournament filters: the money-type selection that the
// application object drives (IMoneyTypeFilter) with the listeners the lobby registers, and the
// reading and writing of the shared choices under "Filters/<list name>/" in the per-user
// settings. Each load and save opens its own store. GUI thread.
class TTListFilter : public TTFilter, public Poker::cc::IMoneyTypeFilter
{
public:
    using Listener = std::function<void()>;

    TTListFilter(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                 bool hidePlayMoney);

    bool isMoneyTypeSelected() const override { return m_useMoneyType; }
    int moneyType() const override { return m_moneyType; }
    // Sets both and brings the derived state up to date.
    void setMoneyTypeSelection(bool selected, int moneyType) override;
    // Calls the registered listeners in the order they came.
    void notifyChanged() override;
    void addChangeListener(Listener listener);

    // "Filters/<list name>/<name>".
    zad::base::CStringUtf8 settingsKey(const char* name) const;

protected:
    // The key of the single stake class that older versions kept.
    virtual const char* legacyStakesKey() const { return "StakesType"; }

    // The shared choices, in the store's order; the caller checked the list name.
    void loadSharedKeys(Poker::cc::CSettings& settings);
    void saveSharedKeys(Poker::cc::CSettings& settings);

    // A list text ("1;2;") read into the set: unparsable pieces and 0 are skipped. When the
    // text is empty, the older single-value key (legacy) is read instead and its value inserted
    // unless it is 0 (or `skipped`).
    void loadIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy, IntSet& set,
                     std::int32_t skipped = 0) const;
    void loadUIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy, UIntSet& set) const;
    // Removes the older key, then writes the list text, or removes the key for an empty set.
    void saveIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy, const IntSet& set) const;
    void saveUIntList(Poker::cc::CSettings& settings, const char* key, const char* legacy,
                      const UIntSet& set) const;

    // While the money type is none, the currency cache's default money type when the group
    // keeps no "MoneyType".
    void takeDefaultMoneyType(Poker::cc::CSettings& settings);

private:
    std::vector<Listener> m_listeners;
};

}  // namespace Poker::utils
