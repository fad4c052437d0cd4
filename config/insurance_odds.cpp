/*
 * Holds insurance odds in one table per pair of game type and allin-or-fold flag, each mapping a
 * number of outs to its odds. Reading clears the old tables and fills new ones from the XML, and a
 * look-up takes the closest listed outs at or below the number asked. An answer of -1 means no
 * odds, so callers must test for it before using the result.
 */
#include "config/insurance_odds.h"

#include <cfloat>
#include <cmath>

#include "base/exception.h"
#include "base/str_format.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

// The nearest single-precision value, kept as a double. Values beyond the float range become
// infinities instead of an undefined conversion.
double toSinglePrecision(double value)
{
    // 1e39 gives plus infinity and -1e39 minus infinity; NaN and values already infinite go on to
    // the cast, which keeps them.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        return std::copysign(HUGE_VAL, value);
    return static_cast<double>(static_cast<float>(value));
}

}  // namespace

void CInsuranceOdds::configure(const CXmlElem& element)
{
    element.name();
    m_odds.clear();
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "odds")
            continue;
        const CStringUtf8 typeText = rules::readText(child, "game-type");
        const std::int32_t gameType = rules::enumValue(typeText, ::GameType);
        // 0 counts as unknown, and the exception ends the whole reading.
        if (gameType == 0)
            throw zad::base::ELogicError(zad::base::formatArg1("Unknown game type '%1' in odds", typeText));
        const bool allinOrFold =
            child.hasAttribute("allin-or-fold") && rules::readBool(child, "allin-or-fold");
        OutsMap outsMap;
        for (const CXmlElem& item : rules::childElements(child))
        {
            if (item.name() != "item")
                continue;
            const std::uint32_t outs = rules::readUInt32(item, "outs");
            outsMap[outs] = toSinglePrecision(rules::readReal(item, "odds"));
        }
        // A later table for the same key replaces the earlier one whole, without merging; inside a
        // table, the later of two items with the same outs wins.
        m_odds[Key(gameType, allinOrFold)] = std::move(outsMap);
    }
}

void CInsuranceOdds::setDefaults()
{
    m_odds.clear();
}

void CInsuranceOdds::writeConfig(CXmlWriter& writer)
{
    for (const auto& [key, outsMap] : m_odds)
    {
        writer.writeStartElement("odds");
        rules::writeEnum(writer, "game-type", ::GameType, key.first);
        // Written just when true, since reading takes a missing attribute as false.
        if (key.second)
            rules::writeBool(writer, "allin-or-fold", true);
        for (const auto& [outs, odds] : outsMap)
        {
            writer.writeStartElement("item");
            rules::writeUInt32(writer, "outs", outs);
            writer.writeAttribute("odds", CStringUtf8::fromDouble(odds, 6));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

double CInsuranceOdds::odds(std::int32_t gameType, std::uint32_t outs, bool allinOrFold) const
{
    const auto table = m_odds.find(Key(gameType, allinOrFold));
    if (table == m_odds.end() || outs == 0)
        return -1.0;
    // The greatest listed outs not above the asked number; listed outs of 0 never count.
    auto it = table->second.upper_bound(outs);
    // With 2 and 5 listed, asking for 4 lands on 5 and steps back to 2, and asking for 9 lands on
    // the end and steps back to 5. Asking for 1 lands on the first entry, with nothing below it.
    // An empty table stops here too, before the step back.
    if (it == table->second.begin())
        return -1.0;
    --it;
    return it->first == 0 ? -1.0 : it->second;
}

}  // namespace Poker
