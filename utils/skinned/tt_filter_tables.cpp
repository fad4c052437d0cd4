/*
 * Decides which tables a cash-table list shows and keeps the list's choices in the settings. The
 * constructor loads the choices and the destructor saves them. matchText applies the shared rules
 * first, then minimum buy-in and group activity, and last the criteria that count only with the
 * advanced options on. Its minimum-buy-in test reads ranges that rebuildMinBuyInRanges derives
 * from the client configuration, so the rebuild has to run after a class is chosen and before rows
 * are tested.
 */
#include "utils/skinned/tt_filter_tables.h"

#include <cmath>
#include <limits>

#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "services/settings.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/tt_filter_rules.h"

namespace Poker::utils
{

namespace
{

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

// amount times a positive factor, truncated toward zero; a product beyond the range is the limit.
std::int64_t scaled(std::int64_t amount, double factor)
{
    // For example 52 times 2.5 gives 130. The limits of 9.2e18 lie just inside the 64-bit range,
    // because casting a double outside that range is undefined. The negated comparison also sends
    // a NaN to kNoLimit.
    const double product = std::trunc(static_cast<double>(amount) * factor);
    if (!(product < 9.2e18))
        return kNoLimit;
    if (!(product > -9.2e18))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(product);
}

}  // namespace

TTFilterTables::TTFilterTables(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                               bool hidePlayMoney, bool hideFull, bool hideEmpty)
    : TTListFilter(listName, useMoneyType, moneyType, hidePlayMoney), m_hideFull(hideFull), m_hideEmpty(hideEmpty)
{
    // Named by class because a virtual call in a constructor would not reach a derived override
    // anyway. For a named list the stored values replace the hide flags set above.
    TTFilterTables::load();
}

TTFilterTables::~TTFilterTables()
{
    TTFilterTables::save();
}

bool TTFilterTables::matchText(const Poker::CTableInfo& table, const CSkinTextStyle& style) const
{
    if (!matchTableRules(*this, table, style))
        return false;
    if (!m_minBuyInTypes.empty())
    {
        const std::int64_t bigBlind = table.m_blinds[1];
        std::int64_t minBuyIn = bigBlind;
        // The factor comes from the table's own cash-table set, while the ranges come from the
        // "Default" set. Without a positive factor the big blind itself is compared.
        const double factor = m_cashTables.item(table.m_cashTableName).findEntry(table.m_potType, bigBlind).first;
        if (factor > 0)
            minBuyIn = scaled(bigBlind, factor);
        const auto ranges = m_minBuyInRanges.find(table.m_potType);
        // Ranges exist for 'F', 'P' and 'U' only, so a table of another pot type is hidden while a
        // class is chosen. The same happens to every table if the ranges were not rebuilt.
        if (ranges == m_minBuyInRanges.end())
            return false;
        bool inRange = false;
        for (std::int32_t type : m_minBuyInTypes)
        {
            // Only hand-edited settings hold other classes; there is no range for them.
            if (type < 1 || type > 4)
                continue;
            // The ranges are stored lowest first and the classes count from the highest, so class
            // 4 is index 0 and class 1 is index 3.
            const AmountRange& range = ranges->second[static_cast<std::size_t>(4 - type)];
            // The highest class has no upper limit, not even for an amount scaled to the limit.
            inRange = inRange || (range.first <= minBuyIn && (minBuyIn < range.second || range.second == kNoLimit));
        }
        if (!inRange)
            return false;
    }
    if (m_groupActivity != 0 && table.m_useGroupActivityFilter &&
        (m_groupActivity > 32 || ((table.m_gaFlags >> (m_groupActivity - 1)) & 1u) == 0))
        return false;
    if (m_useAdvancedOptions)
    {
        if (m_hideFull && table.m_plrs >= table.m_seats)
            return false;
        if (m_hideEmpty && table.m_plrs == 0)
            return false;
        if (m_hidePrivate && (table.m_flags & Poker::CTableInfoPermanent::kFlagPrivate) != 0)
            return false;
        if (m_baseStake != 0 && table.m_blinds[0] != m_baseStake)
            return false;
        if (m_potTypeAdvancedOption != 0 && table.m_potType != m_potTypeAdvancedOption)
            return false;
    }
    return true;
}

bool TTFilterTables::anyCriterionSet() const
{
    // Names the criteria that matchText applies only with the advanced options on. Minimum buy-in
    // and group activity work without them and are left out.
    return TTFilter::anyCriterionSet() || m_hideFull || m_hideEmpty || m_hidePrivate || m_baseStake > 0 ||
           m_potTypeAdvancedOption != 0;
}

void TTFilterTables::clearSets()
{
    m_baseStake = 0;
    m_potTypeAdvancedOption = 0;
    m_groupActivity = 0;
    m_minBuyInTypes.clear();
    // Named by class, since a plain call would come back to this override. The hide flags of this
    // class keep their values.
    TTFilter::clearSets();
}

void TTFilterTables::rebuildMinBuyInRanges()
{
    m_minBuyInRanges.clear();
    if (m_minBuyInTypes.empty())
        return;
    // One copy per filter pass, not one per row.
    Poker::cdm::CClientDataModel* model = formatterModel();
    // Has to precede the lookup of "Default", which reads from this copy. Without a model the copy
    // is an empty-constructed configuration.
    m_cashTables = model == nullptr ? Poker::CTableCashTableConfig()
                                    : model->miniConfig().get(&CMiniConfigValues::tableCashTable);
    const Poker::CTableCashConfig& defaults = m_cashTables.item("Default");
    static constexpr std::int64_t kBounds[4] = {0, 52, 202, 1202};
    for (std::int32_t potType : {'F', 'P', 'U'})
    {
        std::int64_t scaledBounds[4];
        for (std::size_t i = 0; i < 4; ++i)
        {
            // The bounds are big blinds, turned into minimum buy-ins the way matchText treats a
            // table. With a factor of 40 throughout, 0, 52, 202 and 1202 become 0, 2080, 8080 and
            // 48080, so a big blind of 100 gives 4000 and falls into class 3.
            const double factor = defaults.findEntry(potType, kBounds[i]).first;
            scaledBounds[i] = factor > 0 ? scaled(kBounds[i], factor) : kBounds[i];
        }
        MinBuyInRanges ranges;
        // A range ends where the next one starts, so an amount equal to a shared bound belongs to
        // the higher class. The last range is open at the top.
        for (std::size_t i = 0; i < 4; ++i)
            ranges[i] = {scaledBounds[i], i < 3 ? scaledBounds[i + 1] : kNoLimit};
        m_minBuyInRanges[potType] = ranges;
    }
}

void TTFilterTables::load()
{
    // A filter without a list name has no stored choices: it neither loads nor saves.
    if (m_listName.empty())
        return;
    Poker::cc::CSettings settings;
    loadSharedKeys(settings);
    takeDefaultMoneyType(settings);
    m_hideFull = settings.getBool(settingsKey("HideFull"), false);
    m_hideEmpty = settings.getBool(settingsKey("HideEmpty"), false);
    m_hidePrivate = settings.getBool(settingsKey("HidePrivate"), false);
    m_baseStake = settings.getInt64(settingsKey("BaseStake"), 0);
    m_potTypeAdvancedOption = settings.getInt(settingsKey("PotTypeAdvancedOption"), 0);
    // A stored -1 means no choice. Left as it is, it would count as a criterion, and matchText
    // would demand a pot type of -1.
    if (m_potTypeAdvancedOption == -1)
        m_potTypeAdvancedOption = 0;
    m_groupActivity = settings.getUInt(settingsKey("GroupActivity"), 0);
    loadIntList(settings, "MinBuyInTypes", "MinBuyInType", m_minBuyInTypes);
}

void TTFilterTables::save()
{
    if (m_listName.empty())
        return;
    Poker::cc::CSettings settings;
    saveSharedKeys(settings);
    // Names and value types must match those in load(), or a choice would be lost at the next
    // start.
    settings.setBool(settingsKey("HideFull"), m_hideFull);
    settings.setBool(settingsKey("HideEmpty"), m_hideEmpty);
    settings.setBool(settingsKey("HidePrivate"), m_hidePrivate);
    settings.setInt64(settingsKey("BaseStake"), m_baseStake);
    settings.setInt(settingsKey("PotTypeAdvancedOption"), m_potTypeAdvancedOption);
    settings.setUInt(settingsKey("GroupActivity"), m_groupActivity);
    saveIntList(settings, "MinBuyInTypes", "MinBuyInType", m_minBuyInTypes);
}

}  // namespace Poker::utils
