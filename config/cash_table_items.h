#pragma once

#include <set>
#include <utility>
#include <vector>

#include "base/logging/logger.h"
#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/operation_failed_exception.h"
#include "config/rule_attributes.h"

// What the plain and the Chinese table-cash tables share: their items are looked up by name,
// one item must be named "Default", and repeated names keep the first item. Each item holds a
// name, a default pair of limits and a list of "cash-entry" children.
namespace Poker::cashtable
{

// Removes every item whose name an earlier item bears, noting each one as note + name.
template <class Item>
void dropRepeatedNames(std::vector<Item>& items, zad::base::logging::CLogger& logger, const char* note)
{
    std::set<zad::base::CStringUtf8> seen;
    std::vector<Item> kept;
    for (Item& item : items)
    {
        if (seen.insert(item.name()).second)
        {
            kept.push_back(std::move(item));
            continue;
        }
        rules::logIfEnabled(logger, zad::base::logging::kLevelInfo, note + item.name());
    }
    items.swap(kept);
}

template <class Item>
bool hasDefaultItem(const std::vector<Item>& items)
{
    for (const Item& item : items)
    {
        if (item.name() == "Default")
            return true;
    }
    return false;
}

// The item of that name, else the first "Default" item, else the fallback.
template <class Item>
const Item& itemFor(const std::vector<Item>& items, const Item& fallback, const zad::base::CStringUtf8& name)
{
    for (const Item& item : items)
    {
        if (item.name() == name)
            return item;
    }
    for (const Item& item : items)
    {
        if (item.name() == "Default")
            return item;
    }
    return fallback;
}

// Reads the children named tag as items, drops repeated names (noted with repeatNote) and
// raises OperationFailedException(noDefault) when no item is named "Default". items is replaced
// only when all went well.
template <class Item>
void readItems(const zad::base::xml::CXmlElem& element, const char* tag, zad::base::logging::CLogger& logger,
               const char* repeatNote, const char* noDefault, std::vector<Item>& items)
{
    std::vector<Item> fresh;
    for (const zad::base::xml::CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != tag)
            continue;
        Item item;
        item.configure(child);
        fresh.push_back(std::move(item));
    }
    dropRepeatedNames(fresh, logger, repeatNote);
    if (!hasDefaultItem(fresh))
        throw OperationFailedException(noDefault);
    items.swap(fresh);
}

// Writes each item as a child named tag.
template <class Item>
void writeItems(zad::base::xml::CXmlWriter& writer, const char* tag, std::vector<Item>& items)
{
    for (Item& item : items)
    {
        writer.writeStartElement(tag);
        item.writeConfig(writer);
        writer.writeEndElement();
    }
}

// The default pair of an item under the given keys, then its optional "name".
inline void readItemHead(const zad::base::xml::CXmlElem& element, const char* minKey, const char* maxKey,
                         double& defaultMin, double& defaultMax, zad::base::CStringUtf8& name)
{
    defaultMin = rules::readReal(element, minKey);
    defaultMax = rules::readReal(element, maxKey);
    if (element.hasAttribute("name"))
        name = rules::readText(element, "name");
}

inline void writeItemHead(zad::base::xml::CXmlWriter& writer, const char* minKey, const char* maxKey,
                          double defaultMin, double defaultMax, const zad::base::CStringUtf8& name)
{
    rules::writeText(writer, "name", name);
    rules::writeReal(writer, minKey, defaultMin);
    rules::writeReal(writer, maxKey, defaultMax);
}

// The "cash-entry" children of an item, each read by readEntry(child).
template <class Entry, class ReadEntry>
std::vector<Entry> readEntries(const zad::base::xml::CXmlElem& element, ReadEntry readEntry)
{
    std::vector<Entry> entries;
    for (const zad::base::xml::CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "cash-entry")
            continue;
        entries.push_back(readEntry(child));
    }
    return entries;
}

// Each entry as a "cash-entry" child whose attributes writeEntry(entry) writes.
template <class Entry, class WriteEntry>
void writeEntries(zad::base::xml::CXmlWriter& writer, const std::vector<Entry>& entries,
                  WriteEntry writeEntry)
{
    for (const Entry& entry : entries)
    {
        writer.writeStartElement("cash-entry");
        writeEntry(entry);
        writer.writeEndElement();
    }
}

// The first entry that applies, or null. Every further entry that applies is warned about with
// the text overlapText() builds.
template <class Entry, class Applies, class OverlapText>
const Entry* firstApplying(const std::vector<Entry>& entries, zad::base::logging::CLogger& logger,
                           Applies applies, OverlapText overlapText)
{
    const Entry* found = nullptr;
    for (const Entry& entry : entries)
    {
        if (!applies(entry))
            continue;
        if (!found)
        {
            found = &entry;
            continue;
        }
        if (logger.level() <= zad::base::logging::kLevelWarn)
            logger.log(zad::base::logging::kLevelWarn, overlapText().c_str());
    }
    return found;
}

}  // namespace Poker::cashtable
