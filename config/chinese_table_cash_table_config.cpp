/*
 * Keeps the list of named Chinese cash limit sets and hands out the one for a name. configure
 * fills the list through the shared item helpers, which refuse a list without a "Default" item,
 * and item searches it by name. With an empty list, as after setDefaults, item returns the
 * built-in fallback for every name.
 */
#include "config/chinese_table_cash_table_config.h"

#include "config/cash_table_items.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& chineseTableCashTableLogger()
{
    static zad::base::logging::CLogger instance("Poker.Config.TableCashTable");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_chineseTableCashTableLogger = chineseTableCashTableLogger();

}  // namespace

void CChineseTableCashTableConfig::configure(const CXmlElem& element)
{
    cashtable::readItems(element, "chinese-table-cash-item", chineseTableCashTableLogger(),
                         "Duplicate chinese cashTableItem found. Name=",
                         "Chinese table cash item config: No default item has been found.", m_items);
    m_fallback = CChineseTableCashConfig();
}

void CChineseTableCashTableConfig::setDefaults()
{
    m_items.clear();
}

void CChineseTableCashTableConfig::writeConfig(CXmlWriter& writer)
{
    cashtable::writeItems(writer, "chinese-table-cash-item", m_items);
}

// The reference points into this object, so a later configure or setDefaults can leave it
// dangling; copy what has to outlast them.
const CChineseTableCashConfig& CChineseTableCashTableConfig::item(const zad::base::CStringUtf8& name) const
{
    return cashtable::itemFor(m_items, m_fallback, name);
}

}  // namespace Poker
