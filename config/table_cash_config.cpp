#include "config/table_cash_config.h"

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/money_format.h"
#include "config/rule_attributes.h"
#include "config/value_text_converters.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& logger()
{
    static zad::base::logging::CLogger instance("Poker.Config.Tablecash");
    return instance;
}

}  // namespace

bool operator==(const CTableCashEntry& a, const CTableCashEntry& b)
{
    return a.potType == b.potType && a.bbFrom == b.bbFrom && a.bbTo == b.bbTo && a.minRate == b.minRate &&
           a.maxRate == b.maxRate;
}

bool operator!=(const CTableCashEntry& a, const CTableCashEntry& b)
{
    return !(a == b);
}

void CTableCashConfig::configure(const CXmlElem& element)
{
    CTableCashConfig fresh;
    fresh.m_defaultMinRate = rules::readReal(element, "default-min-rate");
    fresh.m_defaultMaxRate = rules::readReal(element, "default-max-rate");
    if (element.hasAttribute("name"))
        fresh.m_name = rules::readText(element, "name");
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "cash-entry")
            continue;
        CTableCashEntry entry;
        entry.potType = rules::readEnum(child, "pot-type", ::PotType);
        entry.bbFrom = rules::readInt64(child, "bb-from");
        entry.bbTo = rules::readInt64(child, "bb-to");
        entry.minRate = rules::readReal(child, "min-rate");
        entry.maxRate = rules::readReal(child, "max-rate");
        fresh.m_entries.push_back(entry);
    }
    *this = std::move(fresh);
}

void CTableCashConfig::setDefaults()
{
    m_defaultMinRate = kDefaultMinRate;
    m_defaultMaxRate = kDefaultMaxRate;
    m_entries.clear();
    m_name = "Default";
}

void CTableCashConfig::writeConfig(CXmlWriter& writer)
{
    rules::writeText(writer, "name", m_name);
    rules::writeReal(writer, "default-min-rate", m_defaultMinRate);
    rules::writeReal(writer, "default-max-rate", m_defaultMaxRate);
    for (const CTableCashEntry& entry : m_entries)
    {
        writer.writeStartElement("cash-entry");
        rules::writeEnum(writer, "pot-type", ::PotType, entry.potType);
        rules::writeInt64(writer, "bb-from", entry.bbFrom);
        rules::writeInt64(writer, "bb-to", entry.bbTo);
        rules::writeReal(writer, "min-rate", entry.minRate);
        rules::writeReal(writer, "max-rate", entry.maxRate);
        writer.writeEndElement();
    }
}

std::pair<double, double> CTableCashConfig::findEntry(std::int32_t potType, std::int64_t bigBlind) const
{
    const CTableCashEntry* found = nullptr;
    for (const CTableCashEntry& entry : m_entries)
    {
        if (entry.potType != potType || bigBlind < entry.bbFrom || bigBlind > entry.bbTo)
            continue;
        if (!found)
        {
            found = &entry;
            continue;
        }
        if (logger().level() <= zad::base::logging::kLevelWarn)
        {
            CStringUtf8 message("More than one TableCash entry can be applied to params: ");
            message += rules::enumKey(potType, ::PotType);
            message.append("  BB=");
            message += formatMoney(bigBlind, '_', true, true, false);
            logger().log(zad::base::logging::kLevelWarn, message.c_str());
        }
    }
    if (!found)
        return {m_defaultMinRate, m_defaultMaxRate};
    return {found->minRate, found->maxRate};
}

}  // namespace Poker
