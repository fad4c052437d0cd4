#include "config/club_transfer_options_config.h"

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

bool operator==(const CClubTransferOptionEntry& a, const CClubTransferOptionEntry& b)
{
    return a.optionType == b.optionType && a.direction == b.direction;
}

bool operator!=(const CClubTransferOptionEntry& a, const CClubTransferOptionEntry& b)
{
    return !(a == b);
}

void CClubTransferOptionsConfig::configure(const CXmlElem& element)
{
    element.name();
    m_options.clear();
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "option-entry")
            continue;
        CClubTransferOptionEntry entry;
        entry.optionType = rules::readEnum(child, "option-type", ::ClubTransferOption);
        entry.direction = rules::readEnum(child, "direction", ::ClubTransferDirection);
        // Only transfers and claim-backs must be unique per option; other directions go unchecked.
        if (entry.direction == 'A' || entry.direction == 'C')
        {
            for (const CClubTransferOptionEntry& earlier : m_options)
            {
                if (earlier == entry)
                {
                    throw zad::base::ELogicError(entry.direction == 'A'
                                                     ? "club transfer options can not repeated"
                                                     : "club claim back options can not repeated");
                }
            }
        }
        m_options.push_back(entry);
    }
}

void CClubTransferOptionsConfig::setDefaults()
{
    m_options.clear();
}

void CClubTransferOptionsConfig::writeConfig(CXmlWriter& writer)
{
    for (const CClubTransferOptionEntry& entry : m_options)
    {
        writer.writeStartElement("option-entry");
        rules::writeEnum(writer, "option-type", ::ClubTransferOption, entry.optionType);
        rules::writeEnum(writer, "direction", ::ClubTransferDirection, entry.direction);
        writer.writeEndElement();
    }
}

}  // namespace Poker
