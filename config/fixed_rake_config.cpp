/*
 * Converts the rake rules between XML and two lists of ranges, one by player count and one by low
 * bet, each backed by a default part. Reading fills a fresh record and moves it into place last;
 * writing gives the defaults first, then the lists. Nothing here picks the entry for a given
 * table: the lists are handed out as they are.
 */
#include "config/fixed_rake_config.h"

#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

// The parts are compared exactly, with no tolerance: 0.05 and 0.0500001 make two entries differ.
bool operator==(const CFixedRakeEntry& a, const CFixedRakeEntry& b)
{
    return a.playersMin == b.playersMin && a.playersMax == b.playersMax && a.rakePart == b.rakePart;
}

bool operator!=(const CFixedRakeEntry& a, const CFixedRakeEntry& b)
{
    return !(a == b);
}

bool operator==(const CFixedRakeCapEntry& a, const CFixedRakeCapEntry& b)
{
    return a.lowBetMin == b.lowBetMin && a.lowBetMax == b.lowBetMax && a.capPart == b.capPart;
}

bool operator!=(const CFixedRakeCapEntry& a, const CFixedRakeCapEntry& b)
{
    return !(a == b);
}

void CFixedRakeConfig::configure(const CXmlElem& element)
{
    CFixedRakeConfig fresh;
    fresh.m_defaultRakePart = rules::readReal(element, "default-rake-part");
    fresh.m_defaultCapPart = rules::readReal(element, "default-cap-part");
    // Both kinds of entries may be mixed; each goes to its own list in document order.
    for (const CXmlElem& child : rules::childElements(element))
    {
        // Children with other names are passed over without a log line.
        const zad::base::CStringUtf8 name = child.name();
        if (name == "rake-entry")
        {
            CFixedRakeEntry entry;
            // The bounds are stored as read; ranges are neither sorted nor compared with each
            // other here.
            entry.playersMin = rules::readUInt32(child, "players-min");
            entry.playersMax = rules::readUInt32(child, "players-max");
            entry.rakePart = rules::readReal(child, "rake-part");
            fresh.m_rakeEntries.push_back(entry);
        }
        else if (name == "cap-entry")
        {
            CFixedRakeCapEntry entry;
            entry.lowBetMin = rules::readInt64(child, "low-bet-min");
            entry.lowBetMax = rules::readInt64(child, "low-bet-max");
            entry.capPart = rules::readReal(child, "cap-part");
            fresh.m_capEntries.push_back(entry);
        }
    }
    *this = std::move(fresh);
}

// Ends in the same state as a newly made record: 0.01 for the rake, 1.0 for the cap and no
// entries.
void CFixedRakeConfig::setDefaults()
{
    m_defaultRakePart = kDefaultRakePart;
    m_defaultCapPart = kDefaultCapPart;
    m_rakeEntries.clear();
    m_capEntries.clear();
}

void CFixedRakeConfig::writeConfig(CXmlWriter& writer)
{
    rules::writeReal(writer, "default-rake-part", m_defaultRakePart);
    rules::writeReal(writer, "default-cap-part", m_defaultCapPart);
    // Rake entries go out before cap entries, so a mixed document is regrouped: cap, rake, cap is
    // written as rake, cap, cap. The order inside each list stays, and that is all that reading
    // keeps.
    for (const CFixedRakeEntry& entry : m_rakeEntries)
    {
        writer.writeStartElement("rake-entry");
        rules::writeUInt32(writer, "players-min", entry.playersMin);
        rules::writeUInt32(writer, "players-max", entry.playersMax);
        rules::writeReal(writer, "rake-part", entry.rakePart);
        writer.writeEndElement();
    }
    for (const CFixedRakeCapEntry& entry : m_capEntries)
    {
        writer.writeStartElement("cap-entry");
        rules::writeInt64(writer, "low-bet-min", entry.lowBetMin);
        rules::writeInt64(writer, "low-bet-max", entry.lowBetMax);
        rules::writeReal(writer, "cap-part", entry.capPart);
        writer.writeEndElement();
    }
}

}  // namespace Poker
