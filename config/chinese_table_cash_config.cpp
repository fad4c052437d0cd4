#include "config/chinese_table_cash_config.h"

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/money_format.h"
#include "config/rule_attributes.h"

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
    CChineseTableCashConfig fresh;
    fresh.m_defaultMinUnits = rules::readReal(element, "default-min-units");
    fresh.m_defaultMaxUnits = rules::readReal(element, "default-max-units");
    if (element.hasAttribute("name"))
        fresh.m_name = rules::readText(element, "name");
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "cash-entry")
            continue;
        CChineseTableCashEntry entry;
        entry.unitCostFrom = rules::readInt64(child, "unit-cost-from");
        entry.unitCostTo = rules::readInt64(child, "unit-cost-to");
        entry.minUnits = rules::readReal(child, "min-units");
        entry.maxUnits = rules::readReal(child, "max-units");
        fresh.m_entries.push_back(entry);
    }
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
    rules::writeText(writer, "name", m_name);
    rules::writeReal(writer, "default-min-units", m_defaultMinUnits);
    rules::writeReal(writer, "default-max-units", m_defaultMaxUnits);
    for (const CChineseTableCashEntry& entry : m_entries)
    {
        writer.writeStartElement("cash-entry");
        rules::writeInt64(writer, "unit-cost-from", entry.unitCostFrom);
        rules::writeInt64(writer, "unit-cost-to", entry.unitCostTo);
        rules::writeReal(writer, "min-units", entry.minUnits);
        rules::writeReal(writer, "max-units", entry.maxUnits);
        writer.writeEndElement();
    }
}

std::pair<double, double> CChineseTableCashConfig::findEntry(std::int64_t unitCost) const
{
    const CChineseTableCashEntry* found = nullptr;
    for (const CChineseTableCashEntry& entry : m_entries)
    {
        if (unitCost < entry.unitCostFrom || unitCost > entry.unitCostTo)
            continue;
        if (!found)
        {
            found = &entry;
            continue;
        }
        if (logger().level() <= zad::base::logging::kLevelWarn)
        {
            CStringUtf8 message("More than one chinese TableCash entry can be applied to params: ");
            message.append(" UnitCost=");
            message += formatMoney(unitCost, '_', true, true, false);
            logger().log(zad::base::logging::kLevelWarn, message.c_str());
        }
    }
    if (!found)
        return {m_defaultMinUnits, m_defaultMaxUnits};
    return {found->minUnits, found->maxUnits};
}

}  // namespace Poker
