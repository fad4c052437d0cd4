#include "config/club_table_auto_resume_config.h"

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

CClubTableAutoResumeConfig::CClubTableAutoResumeConfig()
{
    setDefaults();
}

void CClubTableAutoResumeConfig::configure(const CXmlElem& element)
{
    element.name();
    m_ranges.clear();
    for (const CXmlElem& players : rules::childElements(element))
    {
        if (players.name() != "players")
            continue;
        const std::uint32_t from = rules::readUInt32(players, "from");
        const std::uint32_t to = rules::readUInt32(players, "to");
        if (from < 2)
            throw zad::base::ELogicError("From value must be greater or equal than 2");
        if (to < from)
            throw zad::base::ELogicError("From value must be less or equal than to value");
        std::vector<std::uint32_t> counts;
        for (const CXmlElem& resume : rules::childElements(players))
        {
            if (resume.name() == "resume")
                counts.push_back(rules::readUInt32(resume, "value"));
        }
        m_ranges[Range(from, to)] = std::move(counts);
    }
}

void CClubTableAutoResumeConfig::setDefaults()
{
    m_ranges[Range(2, 2)] = {2};
    m_ranges[Range(3, 3)] = {2, 3};
    m_ranges[Range(4, 6)] = {2, 3, 4, 5};
    m_ranges[Range(7, 10)] = {2, 3, 4, 5, 6};
}

void CClubTableAutoResumeConfig::writeConfig(CXmlWriter& writer)
{
    for (const auto& [range, counts] : m_ranges)
    {
        writer.writeStartElement("players");
        rules::writeUInt32(writer, "from", range.first);
        rules::writeUInt32(writer, "to", range.second);
        for (const std::uint32_t count : counts)
        {
            writer.writeStartElement("resume");
            rules::writeUInt32(writer, "value", count);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

}  // namespace Poker
