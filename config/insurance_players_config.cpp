/*
 * Reads the insurance limits per player count from XML, writes them back and looks one of them up.
 * configure and writeConfig share one shape: a "players" element with a "num" attribute and a
 * "property-uint" child for each limit, so a change to the shape has to be made in both. Entries
 * stay in document order, and that order decides look-ups.
 */
#include "config/insurance_players_config.h"

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

void writeProperty(CXmlWriter& writer, const char* name, std::uint32_t value)
{
    writer.writeStartElement("property-uint");
    rules::writeText(writer, "name", name);
    rules::writeUInt32(writer, "value", value);
    writer.writeEndElement();
}

}  // namespace

bool operator==(const CInsurancePlayersEntry& a, const CInsurancePlayersEntry& b)
{
    return a.numPlayers == b.numPlayers && a.maxUsedOuts == b.maxUsedOuts &&
           a.maxAllowedPots == b.maxAllowedPots;
}

bool operator!=(const CInsurancePlayersEntry& a, const CInsurancePlayersEntry& b)
{
    return !(a == b);
}

CInsurancePlayersConfig::CInsurancePlayersConfig()
{
    // A virtual call inside a constructor runs this class's own version, so an override in a
    // derived class would not supply the starting entries.
    setDefaults();
}

void CInsurancePlayersConfig::configure(const CXmlElem& element)
{
    element.name();
    // The old entries go first, so a document without "players" elements leaves the list empty and
    // not at the defaults.
    m_entries.clear();
    for (const CXmlElem& players : rules::childElements(element))
    {
        if (players.name() != "players")
            continue;
        CInsurancePlayersEntry entry;
        // Read outside the try: an unusable player count ends the whole reading, while an unusable
        // limit affects this entry alone.
        entry.numPlayers = rules::readUInt32(players, "num");
        // A limit that is not given keeps its default; a limit given without a usable value
        // ends the reading of the limits, which keep what was read before.
        try
        {
            // The order matters when a value is unusable: with num 4, bad outs and pots 3, the
            // pots are never reached and {4, 14, 1} is stored.
            const CXmlElem outs = players.findChildByAttribute("property-uint", "name", "MaxUsedOuts");
            if (!outs.isNull())
                entry.maxUsedOuts = rules::readUInt32(outs, "value");
            const CXmlElem pots = players.findChildByAttribute("property-uint", "name", "MaxAllowedPots");
            if (!pots.isNull())
                entry.maxAllowedPots = rules::readUInt32(pots, "value");
        }
        catch (const zad::base::EException&)
        {
        }
        m_entries.push_back(entry);
    }
}

void CInsurancePlayersConfig::setDefaults()
{
    m_entries = {{2, 14, 1}, {3, 14, 1}};
}

void CInsurancePlayersConfig::writeConfig(CXmlWriter& writer)
{
    for (const CInsurancePlayersEntry& entry : m_entries)
    {
        writer.writeStartElement("players");
        rules::writeUInt32(writer, "num", entry.numPlayers);
        writeProperty(writer, "MaxUsedOuts", entry.maxUsedOuts);
        writeProperty(writer, "MaxAllowedPots", entry.maxAllowedPots);
        writer.writeEndElement();
    }
}

std::uint32_t CInsurancePlayersConfig::maxUsedOuts(std::uint32_t numPlayers) const
{
    // With duplicates the earlier entry wins. Under the defaults, 2 gives 14 and 4 gives 0.
    for (const CInsurancePlayersEntry& entry : m_entries)
    {
        if (entry.numPlayers == numPlayers)
            return entry.maxUsedOuts;
    }
    return 0;
}

}  // namespace Poker
