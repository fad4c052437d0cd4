/*
 * Keeps the named limit sets and finds one by name, leaving the reading, writing and search to the
 * shared cashtable helpers. The built-in fallback record stands apart from the list, so a lookup
 * has an answer even when the list is empty.
 */
#include "config/table_cash_table_config.h"

#include "config/cash_table_items.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& tableCashTableLogger()
{
    static zad::base::logging::CLogger instance("Poker.Config.TableCashTable");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_tableCashTableLogger = tableCashTableLogger();

}  // namespace

void CTableCashTableConfig::configure(const CXmlElem& element)
{
    cashtable::readItems(element, "table-cash-item", tableCashTableLogger(), "Duplicate cashTableItem found. Name=",
                         "Table cash item config: No default item has been found.", m_items);
    // Reached only when the items were read without an exception, so a failed read leaves the
    // fallback alone too.
    m_fallback = CTableCashConfig();
}

void CTableCashTableConfig::setDefaults()
{
    m_items.clear();
}

void CTableCashTableConfig::writeConfig(CXmlWriter& writer)
{
    cashtable::writeItems(writer, "table-cash-item", m_items);
}

const CTableCashConfig& CTableCashTableConfig::item(const zad::base::CStringUtf8& name) const
{
    // The answer is a reference into this table; don't keep it across configure or setDefaults,
    // which change the list.
    return cashtable::itemFor(m_items, m_fallback, name);
}

}  // namespace Poker
