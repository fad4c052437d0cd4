/*
 * Reads, writes and searches one named set of buy-in limits. The shared cashtable helpers handle
 * the head attributes and the list of entries, while the lambdas here supply the fields of a
 * single entry. Lookups go through findEntry, which scans the entries in their stored order and
 * falls back to the default pair.
 */
#include "config/table_cash_config.h"

#include "config/cash_table_items.h"
#include "protocol/records/money_format.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& tableCashLogger()
{
    // Built on the first call, so it is ready even if another static initializer asks for it
    // before the reference below is set.
    static zad::base::logging::CLogger instance("Poker.Config.Tablecash");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_tableCashLogger = tableCashLogger();

}  // namespace

bool operator==(const CTableCashEntry& a, const CTableCashEntry& b)
{
    // The rates are compared exactly, without a tolerance, so two values that differ only in the
    // last bit make the entries unequal.
    return a.potType == b.potType && a.bbFrom == b.bbFrom && a.bbTo == b.bbTo && a.minRate == b.minRate &&
           a.maxRate == b.maxRate;
}

bool operator!=(const CTableCashEntry& a, const CTableCashEntry& b)
{
    return !(a == b);
}

void CTableCashConfig::configure(const CXmlElem& element)
{
    // Everything is read into a separate record and moved over at the end; an exception from any
    // reader leaves this object untouched.
    CTableCashConfig fresh;
    cashtable::readItemHead(element, "default-min-rate", "default-max-rate", fresh.m_defaultMinRate,
                            fresh.m_defaultMaxRate, fresh.m_name);
    fresh.m_entries = cashtable::readEntries<CTableCashEntry>(
        element,
        [](const CXmlElem& child)
        {
            CTableCashEntry entry;
            // A pot type key the converter doesn't hold gives 0, and the entry is still kept under
            // that type.
            entry.potType = rules::readEnum(child, "pot-type", ::PotType);
            entry.bbFrom = rules::readInt64(child, "bb-from");
            entry.bbTo = rules::readInt64(child, "bb-to");
            entry.minRate = rules::readReal(child, "min-rate");
            entry.maxRate = rules::readReal(child, "max-rate");
            return entry;
        });
    *this = std::move(fresh);
}

void CTableCashConfig::setDefaults()
{
    // Gives the same values as the member initializers in the header, so a reset record equals a
    // newly built one.
    m_defaultMinRate = kDefaultMinRate;
    m_defaultMaxRate = kDefaultMaxRate;
    m_entries.clear();
    m_name = "Default";
}

void CTableCashConfig::writeConfig(CXmlWriter& writer)
{
    cashtable::writeItemHead(writer, "default-min-rate", "default-max-rate", m_defaultMinRate,
                             m_defaultMaxRate, m_name);
    cashtable::writeEntries(writer, m_entries,
                            [&writer](const CTableCashEntry& entry)
                            {
                                // These attribute names must match the ones configure reads, or a
                                // written configuration can't be loaded again.
                                rules::writeEnum(writer, "pot-type", ::PotType, entry.potType);
                                rules::writeInt64(writer, "bb-from", entry.bbFrom);
                                rules::writeInt64(writer, "bb-to", entry.bbTo);
                                rules::writeReal(writer, "min-rate", entry.minRate);
                                rules::writeReal(writer, "max-rate", entry.maxRate);
                            });
}

std::pair<double, double> CTableCashConfig::findEntry(std::int32_t potType, std::int64_t bigBlind) const
{
    // Both bounds count, so ranges that share an edge overlap: with 50 to 100 and 100 to 200, a
    // big blind of 100 fits both entries and the earlier one wins.
    const auto applies = [&](const CTableCashEntry& entry)
    { return entry.potType == potType && bigBlind >= entry.bbFrom && bigBlind <= entry.bbTo; };
    // Passed as a function rather than a finished text, so the message needs building only when an
    // overlap is reported.
    const auto overlapText = [&]
    {
        CStringUtf8 message("More than one TableCash entry can be applied to params: ");
        message += rules::enumKey(potType, ::PotType);
        message.append("  BB=");
        message += formatMoney(bigBlind, '_', true, true, false);
        return message;
    };
    // The result points into m_entries; the rates are copied into the returned pair, so callers
    // hold nothing that a later configure could invalidate.
    const CTableCashEntry* found = cashtable::firstApplying(m_entries, tableCashLogger(), applies, overlapText);
    if (!found)
        return {m_defaultMinRate, m_defaultMaxRate};
    return {found->minRate, found->maxRate};
}

}  // namespace Poker
