/*
 * Keeps an ordered list of amount ranges with their slider steps, reads and writes it as "item"
 * elements, and answers look-ups by scanning it from the front.
 */
#include "config/insurance_slider_steps_config.h"

#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

bool operator==(const CInsuranceSliderStep& a, const CInsuranceSliderStep& b)
{
    return a.min == b.min && a.max == b.max && a.step == b.step;
}

bool operator!=(const CInsuranceSliderStep& a, const CInsuranceSliderStep& b)
{
    return !(a == b);
}

void CInsuranceSliderStepsConfig::configure(const CXmlElem& element)
{
    // Reading the same document twice doubles the list unless setDefaults empties it in between.
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "item")
            continue;
        CInsuranceSliderStep item;
        item.min = rules::readInt64(child, "min");
        item.max = rules::readInt64(child, "max");
        item.step = rules::readInt64(child, "step");
        // Reached only once all three values are read, so an item that fails partway adds nothing.
        m_items.push_back(item);
    }
}

void CInsuranceSliderStepsConfig::setDefaults()
{
    m_items.clear();
}

void CInsuranceSliderStepsConfig::writeConfig(CXmlWriter& writer)
{
    for (const CInsuranceSliderStep& item : m_items)
    {
        writer.writeStartElement("item");
        rules::writeInt64(writer, "min", item.min);
        rules::writeInt64(writer, "max", item.max);
        rules::writeInt64(writer, "step", item.step);
        writer.writeEndElement();
    }
}

std::int64_t CInsuranceSliderStepsConfig::step(std::int64_t amount) const
{
    for (const CInsuranceSliderStep& item : m_items)
    {
        // Ranges may share an edge, and the earlier item then wins: with {0, 100, 5} and {100,
        // 500, 10}, amount 100 gives 5 and 101 gives 10.
        if (item.min <= amount && amount <= item.max)
            return item.step;
    }
    return 0;
}

}  // namespace Poker
