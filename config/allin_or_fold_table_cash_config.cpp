/*
 * Holds the buy-in rates of all-in-or-fold cash tables and moves them between an XML element and
 * memory. configure reads the default rate and the "cash-entry" children into a separate object
 * and takes it over at the end, writeConfig writes the same attributes back in list order, and
 * setDefaults returns to the built-in rate with no entries. The entries are kept as read: nothing
 * here sorts them or compares their ranges.
 */
#include "config/allin_or_fold_table_cash_config.h"

#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

bool operator==(const CAllinOrFoldCashEntry& a, const CAllinOrFoldCashEntry& b)
{
    // The rates are compared exactly, without a tolerance, so 0.1 + 0.2 and 0.3 count as
    // different.
    return a.potType == b.potType && a.bbFrom == b.bbFrom && a.bbTo == b.bbTo && a.rate == b.rate;
}

bool operator!=(const CAllinOrFoldCashEntry& a, const CAllinOrFoldCashEntry& b)
{
    return !(a == b);
}

void CAllinOrFoldTableCashConfig::configure(const CXmlElem& element)
{
    // A read that throws ends the method before the assignment below, so the old rate and entries
    // stay together.
    CAllinOrFoldTableCashConfig fresh;
    fresh.m_defaultRate = rules::readReal(element, "default-rate");
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "cash-entry")
            continue;
        CAllinOrFoldCashEntry entry;
        entry.potType = rules::readEnum(child, "pot-type", ::PotType);
        entry.bbFrom = rules::readInt64(child, "bb-from");
        entry.bbTo = rules::readInt64(child, "bb-to");
        entry.rate = rules::readReal(child, "rate");
        fresh.m_entries.push_back(entry);
    }
    *this = std::move(fresh);
}

void CAllinOrFoldTableCashConfig::setDefaults()
{
    m_defaultRate = kDefaultRate;
    m_entries.clear();
}

void CAllinOrFoldTableCashConfig::writeConfig(CXmlWriter& writer)
{
    rules::writeReal(writer, "default-rate", m_defaultRate);
    for (const CAllinOrFoldCashEntry& entry : m_entries)
    {
        writer.writeStartElement("cash-entry");
        rules::writeEnum(writer, "pot-type", ::PotType, entry.potType);
        rules::writeInt64(writer, "bb-from", entry.bbFrom);
        rules::writeInt64(writer, "bb-to", entry.bbTo);
        rules::writeReal(writer, "rate", entry.rate);
        writer.writeEndElement();
    }
}

}  // namespace Poker
