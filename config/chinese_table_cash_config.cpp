/*
 * Holds one named set of buy-in limits in units and picks the pair that applies to a unit cost.
 * configure reads the head and the entries into a separate object before replacing the current
 * one, and writeConfig writes the same keys back. findEntry walks the entries in list order and
 * falls back to the default pair, so the order in the XML decides between overlapping ranges.
 */
#include "config/chinese_table_cash_config.h"

#include "config/cash_table_items.h"
#include "protocol/records/money_format.h"
#include "config/rule_attributes.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

// The logger is built on the first call, so it exists whichever static initialiser asks first, and
// later calls return the same one.
zad::base::logging::CLogger& chineseTableCashLogger()
{
    static zad::base::logging::CLogger instance("Poker.Config.Tablecash");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_chineseTableCashLogger = chineseTableCashLogger();

}  // namespace

bool operator==(const CChineseTableCashEntry& a, const CChineseTableCashEntry& b)
{
    return a.unitCostFrom == b.unitCostFrom && a.unitCostTo == b.unitCostTo && a.minUnits == b.minUnits &&
           a.maxUnits == b.maxUnits;
}

bool operator!=(const CChineseTableCashEntry& a, const CChineseTableCashEntry& b)
{
    return !(a == b);
}

void CChineseTableCashConfig::configure(const CXmlElem& element)
{
    // fresh starts with the name "Default" and readItemHead changes the name only when the
    // attribute is present, so an item without a name becomes the default item.
    CChineseTableCashConfig fresh;
    cashtable::readItemHead(element, "default-min-units", "default-max-units", fresh.m_defaultMinUnits,
                            fresh.m_defaultMaxUnits, fresh.m_name);
    fresh.m_entries = cashtable::readEntries<CChineseTableCashEntry>(
        element,
        [](const CXmlElem& child)
        {
            CChineseTableCashEntry entry;
            entry.unitCostFrom = rules::readInt64(child, "unit-cost-from");
            entry.unitCostTo = rules::readInt64(child, "unit-cost-to");
            entry.minUnits = rules::readReal(child, "min-units");
            entry.maxUnits = rules::readReal(child, "max-units");
            return entry;
        });
    *this = std::move(fresh);
}

void CChineseTableCashConfig::setDefaults()
{
    m_defaultMinUnits = kDefaultMinUnits;
    m_defaultMaxUnits = kDefaultMaxUnits;
    m_entries.clear();
    m_name = "Default";
}

void CChineseTableCashConfig::writeConfig(CXmlWriter& writer)
{
    cashtable::writeItemHead(writer, "default-min-units", "default-max-units", m_defaultMinUnits,
                             m_defaultMaxUnits, m_name);
    cashtable::writeEntries(writer, m_entries,
                            [&writer](const CChineseTableCashEntry& entry)
                            {
                                rules::writeInt64(writer, "unit-cost-from", entry.unitCostFrom);
                                rules::writeInt64(writer, "unit-cost-to", entry.unitCostTo);
                                rules::writeReal(writer, "min-units", entry.minUnits);
                                rules::writeReal(writer, "max-units", entry.maxUnits);
                            });
}

std::pair<double, double> CChineseTableCashConfig::findEntry(std::int64_t unitCost) const
{
    // Both ends belong to the range: with entries 100 to 200 and 200 to 400, a unit cost of 200
    // fits both, and the limits of the first are returned. An entry whose start lies above its end
    // fits nothing.
    const auto applies = [&](const CChineseTableCashEntry& entry)
    { return unitCost >= entry.unitCostFrom && unitCost <= entry.unitCostTo; };
    // Called only when a warning is really logged, so the usual lookup formats no money text.
    const auto overlapText = [&]
    {
        CStringUtf8 message("More than one chinese TableCash entry can be applied to params: ");
        message.append(" UnitCost=");
        message += formatMoney(unitCost, '_', true, true, false);
        return message;
    };
    const CChineseTableCashEntry* found = cashtable::firstApplying(m_entries, chineseTableCashLogger(), applies, overlapText);
    if (!found)
        return {m_defaultMinUnits, m_defaultMaxUnits};
    return {found->minUnits, found->maxUnits};
}

}  // namespace Poker
