/*
 * Reads the client's free-form options from XML, answers look-ups by name and writes them back. A
 * record holds its own options plus one nested record per skin; the nested ones carry the skin
 * flag, so the same reading code serves both levels and nesting stops there. Skins are kept twice:
 * the list holds what each skin gave itself and is what gets written, while the map holds the sets
 * completed by inheritance and answers skin look-ups.
 */
#include "config/custom_options_config.h"

#include <tinyxml.h>

#include "base/logging/logger.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/rule_attributes.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlAttr;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& customOptionsLogger()
{
    // Built on the first call, so a caller need not care in which order static objects start up.
    static zad::base::logging::CLogger instance("Poker.CustomOptionsConfig");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_customOptionsLogger = customOptionsLogger();

// Appends the option unless its name or value is empty.
void readOption(const CXmlElem& element, std::vector<CCustomOption>& options)
{
    CCustomOption option;
    for (const TiXmlAttribute* a = element.node()->FirstAttribute(); a; a = a->Next())
    {
        const CXmlAttr attribute(a);
        const CStringUtf8 name = attribute.name();
        if (name == "name")
            option.name = attribute.value();
        else if (name == "value")
            option.value = attribute.value();
        else if (name == "use-in-client")
            option.useInClient = attribute.asBool();
        else
        {
            // Attributes without a member of their own are kept in document order; one with an
            // empty name or value is dropped.
            CStringUtf8 value = attribute.value();
            if (!name.empty() && !value.empty())
                option.attributes.emplace_back(name, std::move(value));
        }
    }
    if (!option.name.empty() && !option.value.empty())
        options.push_back(std::move(option));
}

void writeOptions(CXmlWriter& writer, const std::vector<CCustomOption>& options)
{
    for (const CCustomOption& option : options)
    {
        writer.writeStartElement("option");
        rules::writeText(writer, "name", option.name);
        rules::writeText(writer, "value", option.value);
        for (const auto& [name, value] : option.attributes) writer.writeAttribute(name, value);
        rules::writeBool(writer, "use-in-client", option.useInClient);
        writer.writeEndElement();
    }
}

}  // namespace

// Further attributes compare as a sequence: the same pairs in another order make the options
// unequal.
bool operator==(const CCustomOption& a, const CCustomOption& b)
{
    return a.name == b.name && a.value == b.value && a.useInClient == b.useInClient &&
           a.attributes == b.attributes;
}

bool operator!=(const CCustomOption& a, const CCustomOption& b)
{
    return !(a == b);
}

void CCustomOptionsConfig::configure(const CXmlElem& element)
{
    // Carries the skin flag over, because the final assignment replaces that too. An exception
    // before that assignment leaves the old record in place.
    CCustomOptionsConfig fresh(m_skinSet);
    for (const CXmlElem& child : rules::childElements(element))
    {
        const CStringUtf8 name = child.name();
        if (name == "option")
        {
            readOption(child, fresh.m_options);
        }
        else if (name == "skin" && !m_skinSet)
        {
            const CStringUtf8 skinName =
                child.hasAttribute("name") ? child.attribute("name").value().toLower() : CStringUtf8();
            // The trim serves this test only: a name of blanks skips the skin, any other name is
            // kept untrimmed.
            if (skinName.trim().empty())
                continue;
            auto set = std::make_shared<CCustomOptionsConfig>(true);
            set->configure(child);
            // Copied before the inheritance step below, so that the list, and with it the written
            // XML, has just the skin's own options.
            fresh.m_skinList.push_back({skinName, set->m_options});
            // The first skin of a name stays in the map; the list keeps them all.
            fresh.m_skinsByName.emplace(skinName, std::move(set));
        }
        else
        {
            // A skin inside a skin set lands here as well; the node is passed over and reading
            // goes on.
            rules::logIfEnabled(customOptionsLogger(), zad::base::logging::kLevelWarn,
                                "CCustomOptionsConfig::configure.Unknown node:" + name);
        }
    }
    // Waits until all children are read, so an option placed after a skin is inherited too. If the
    // record lists "a" as 1 and then as 2 and a skin has no "a", the first turn adds 1 and the
    // second finds it there: the skin gets the first value, as a look-up in the record itself
    // would.
    if (!m_skinSet)
    {
        // Each skin's set inherits the options it does not give itself.
        for (const CCustomOption& option : fresh.m_options)
        {
            for (auto& [skinName, set] : fresh.m_skinsByName)
            {
                if (!set->find(option.name))
                    set->m_options.push_back(option);
            }
        }
    }
    *this = std::move(fresh);
}

void CCustomOptionsConfig::setDefaults()
{
    m_options.clear();
}

void CCustomOptionsConfig::writeConfig(CXmlWriter& writer)
{
    writeOptions(writer, m_options);
    for (const CCustomOptionsSkin& skin : m_skinList)
    {
        writer.writeStartElement("skin");
        rules::writeText(writer, "name", skin.name);
        writeOptions(writer, skin.options);
        writer.writeEndElement();
    }
}

// The pointer leads into m_options and holds only until that vector changes.
const CCustomOption* CCustomOptionsConfig::find(const CStringUtf8& name) const
{
    for (const CCustomOption& option : m_options)
    {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

CStringUtf8 CCustomOptionsConfig::option(const CStringUtf8& name) const
{
    const CCustomOption* option = find(name);
    return option ? option->value : CStringUtf8();
}

std::int32_t CCustomOptionsConfig::intOption(const CStringUtf8& name, std::int32_t defaultValue) const
{
    const CCustomOption* option = find(name);
    if (!option || option->value.empty())
        return defaultValue;
    return option->value.toInt32(10);
}

CStringUtf8 CCustomOptionsConfig::optionAttribute(const CStringUtf8& name,
                                                  const CStringUtf8& attributeName) const
{
    const CCustomOption* option = find(name);
    if (!option)
        return CStringUtf8();
    for (const auto& [attribute, value] : option->attributes)
    {
        if (attribute == attributeName)
            return value;
    }
    return CStringUtf8();
}

std::shared_ptr<const CCustomOptionsConfig> CCustomOptionsConfig::skin(const CStringUtf8& name) const
{
    // The keys were lower-cased on reading, so the look-up must do the same. The shared pointer
    // keeps a set alive for its holder after a later configure replaces the map.
    const auto it = m_skinsByName.find(name.toLower());
    if (it == m_skinsByName.end())
        return nullptr;
    return it->second;
}

}  // namespace Poker
