#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "config/table_cash_table_config.h"
#include "utils/skinned/tt_list_filter.h"

namespace Poker::utils
{

// The filter of a cash-table list: the shared choices plus full, empty and private tables, a
// base stake, an advanced pot type, minimum-buy-in classes and a group activity. Loads its
// choices when made and saves them when it goes; the three process-wide lists (cash tables,
// Chinese poker, Chinese open-face) are made on first use and live to the end. GUI thread.
class TTFilterTables : public TTListFilter
{
public:
    // Lower bound included, upper bound excluded, in the money type's smallest units.
    using AmountRange = std::pair<std::int64_t, std::int64_t>;
    using MinBuyInRanges = std::array<AmountRange, 4>;

    TTFilterTables(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                   bool hidePlayMoney, bool hideFull, bool hideEmpty);
    ~TTFilterTables() override;

    // The lists "Tables", "ChineseTables" and "ChineseOFTables".
    static TTFilterTables& instance();
    static TTFilterTables& chineseInstance();
    static TTFilterTables& chineseOFInstance();

    bool matchText(const Poker::CTableInfo& table, const CSkinTextStyle& style) const override;
    bool anyCriterionSet() const override;
    void load() override;
    void save() override;
    void clearSets() override;
    // Recomputes the minimum-buy-in ranges of the pot types 'F', 'P' and 'U' from the client
    // configuration's "Default" cash-table set (nothing while no class is chosen) and keeps the
    // configuration's cash-table sets for the filter pass.
    void rebuildMinBuyInRanges() override;

    void addMinBuyInType(std::int32_t value) { addFilterValue(m_minBuyInTypes, value); }
    void removeMinBuyInType(std::int32_t value) { removeFilterValue(m_minBuyInTypes, value); }
    bool isMinBuyInTypeSelected(std::int32_t value) const { return isFilterValueSelected(m_minBuyInTypes, value); }

    bool m_hideFull = false;
    bool m_hideEmpty = false;
    bool m_hidePrivate = false;
    std::int64_t m_baseStake = 0;
    std::int32_t m_potTypeAdvancedOption = 0;
    IntSet m_minBuyInTypes;  // classes 1 (highest) to 4 (lowest); others are ignored
    std::uint32_t m_groupActivity = 0;  // 1-based bit of the group-activity flag word, 0: none
    // Derived: per pot type, the amount range of each class, class 4 first.
    std::map<std::int32_t, MinBuyInRanges> m_minBuyInRanges;

private:
    // The configuration's cash-table sets as of the last rebuild.
    Poker::CTableCashTableConfig m_cashTables;
};

}  // namespace Poker::utils
