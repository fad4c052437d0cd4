#include "config/table_cash_table_config.h"

#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/cash_table_items.h"
#include "config/operation_failed_exception.h"
#include "config/rule_attributes.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& logger()
{
    static zad::base::logging::CLogger instance("Poker.Config.TableCashTable");
    return instance;
}

}  // namespace

void CTableCashTableConfig::configure(const CXmlElem& element)
{
    std::vector<CTableCashConfig> items;
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "table-cash-item")
            continue;
        CTableCashConfig item;
        item.configure(child);
        items.push_back(std::move(item));
    }
    cashtable::dropRepeatedNames(items, logger(), "Duplicate cashTableItem found. Name=");
    if (!cashtable::hasDefaultItem(items))
        throw OperationFailedException("Table cash item config: No default item has been found.");
    m_items.swap(items);
    m_fallback = CTableCashConfig();
}

void CTableCashTableConfig::setDefaults()
{
    m_items.clear();
}

void CTableCashTableConfig::writeConfig(CXmlWriter& writer)
{
    for (CTableCashConfig& item : m_items)
    {
        writer.writeStartElement("table-cash-item");
        item.writeConfig(writer);
        writer.writeEndElement();
    }
}

const CTableCashConfig& CTableCashTableConfig::item(const zad::base::CStringUtf8& name) const
{
    return cashtable::itemFor(m_items, m_fallback, name);
}

}  // namespace Poker
