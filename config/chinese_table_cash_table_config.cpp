#include "config/chinese_table_cash_table_config.h"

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

void CChineseTableCashTableConfig::configure(const CXmlElem& element)
{
    std::vector<CChineseTableCashConfig> items;
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "chinese-table-cash-item")
            continue;
        CChineseTableCashConfig item;
        item.configure(child);
        items.push_back(std::move(item));
    }
    cashtable::dropRepeatedNames(items, logger(), "Duplicate chinese cashTableItem found. Name=");
    if (!cashtable::hasDefaultItem(items))
        throw OperationFailedException("Chinese table cash item config: No default item has been found.");
    m_items.swap(items);
    m_fallback = CChineseTableCashConfig();
}

void CChineseTableCashTableConfig::setDefaults()
{
    m_items.clear();
}

void CChineseTableCashTableConfig::writeConfig(CXmlWriter& writer)
{
    for (CChineseTableCashConfig& item : m_items)
    {
        writer.writeStartElement("chinese-table-cash-item");
        item.writeConfig(writer);
        writer.writeEndElement();
    }
}

const CChineseTableCashConfig& CChineseTableCashTableConfig::item(const zad::base::CStringUtf8& name) const
{
    return cashtable::itemFor(m_items, m_fallback, name);
}

}  // namespace Poker
