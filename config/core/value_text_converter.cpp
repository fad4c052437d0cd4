/*
 * Keeps the display items in two hash maps, one by value and one by key. Each map holds its own
 * copies, so a changed text has to reach both. Lists and single additions go in through
 * insertLocked, configure and configureAll read texts or whole items from an XML element, and
 * refreshTexts takes texts from a string bundle. Whatever touches the maps does so under m_lock.
 * Look-ups that find nothing answer the default item, which is fixed at construction.
 */
#include "config/core/value_text_converter.h"

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

zad::base::logging::CLogger& converterLogger()
{
    static zad::base::logging::CLogger instance("Poker.Config.CValueTextConverter");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_converterLogger = converterLogger();

CXmlElem converterElement(const CXmlElem& root, const CStringUtf8& name)
{
    return root.childByAttribute("converter", "name", name);
}

}  // namespace

CValueTextConverterItem::CValueTextConverterItem() : value(0), key("default"), text("unknown"), format("%1") {}

CValueTextConverterItem::CValueTextConverterItem(std::int32_t value, const CStringUtf8& key, const CStringUtf8& text,
                                                 const CStringUtf8& format)
    : value(value), key(key), text(text), format(format)
{
}

CValueTextConverter::CValueTextConverter(const CStringUtf8& name, const CStringUtf8& unknownText)
    : m_name(name), m_defaultItem(0, "default", unknownText, "%1")
{
}

// Takes no lock itself: the caller already holds m_lock. After {1, "a"} and then {2, "a"}, the key
// "a" gives the item of value 2, while look-ups of 1 and 2 each still find their own item.
void CValueTextConverter::insertLocked(const CValueTextConverterItem& item)
{
    // By key the later item replaces the earlier one; by value the first one stays.
    m_itemsByKey.insert_or_assign(item.key, item);
    m_itemsByValue.emplace(item.value, item);
}

void CValueTextConverter::setItems(const std::vector<CValueTextConverterItem>& items)
{
    // One lock spans the clearing and the refill, so that no look-up meets an empty or half-filled
    // converter.
    CCriticalSectionLock lock(m_lock);
    m_itemsByValue.clear();
    m_itemsByKey.clear();
    for (const CValueTextConverterItem& item : items)
        insertLocked(item);
}

void CValueTextConverter::addItem(std::int32_t value, const CStringUtf8& key, const CStringUtf8& text,
                                  const CStringUtf8& format)
{
    CCriticalSectionLock lock(m_lock);
    insertLocked(CValueTextConverterItem(value, key, text, format));
}

CValueTextConverterItem CValueTextConverter::item(std::int32_t value) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_itemsByValue.find(value);
    // The copy is made before the lock is released, so a later reload cannot change what the
    // caller holds.
    return found != m_itemsByValue.end() ? found->second : m_defaultItem;
}

CValueTextConverterItem CValueTextConverter::itemByKey(const CStringUtf8& key) const
{
    CCriticalSectionLock lock(m_lock);
    auto found = m_itemsByKey.find(key);
    return found != m_itemsByKey.end() ? found->second : m_defaultItem;
}

CValueTextConverterItem CValueTextConverter::defaultItem() const
{
    // Needs no lock: the member is const and set by the constructor.
    return m_defaultItem;
}

void CValueTextConverter::configure(const CXmlElem& root)
{
    CCriticalSectionLock lock(m_lock);
    // Looked up before any item is touched, so a missing converter element leaves the items as
    // they were.
    const CXmlElem element = converterElement(root, m_name);

    // The first element of a key selects its item; elements without a key select nothing.
    std::vector<CXmlElem> itemElements;
    element.children("item", itemElements);
    std::unordered_map<CStringUtf8, CXmlElem> elementsByKey;
    for (const CXmlElem& itemElement : itemElements)
    {
        if (itemElement.hasAttribute("key"))
            elementsByKey.emplace(itemElement.attribute("key").value(), itemElement);
    }

    for (auto& [key, item] : m_itemsByKey)
    {
        auto found = elementsByKey.find(key);
        if (found == elementsByKey.end())
        {
            // This replaces any earlier text, whether or not the error is logged: "Fold" under
            // "pa.fold" becomes "pa.fold". The format stays.
            item.text = key;
            if (converterLogger().level() <= zad::base::logging::kLevelError)
            {
                CStringUtf8 message(128);
                message.append("ValueTextConverter configure error. Item=").append(key.c_str()).append(" not configured.");
                converterLogger().log(zad::base::logging::kLevelError, message.c_str());
            }
        }
        else
        {
            item.text = found->second.attribute("text").value();
            if (found->second.hasAttribute("format"))
                item.format = found->second.attribute("format").value();
        }
        // Only the item that holds the key takes the new text; another value of the same key
        // keeps its own.
        m_itemsByValue.insert_or_assign(item.value, item);
    }
}

void CValueTextConverter::configureAll(const CXmlElem& root)
{
    CCriticalSectionLock lock(m_lock);
    m_itemsByValue.clear();
    m_itemsByKey.clear();

    const CXmlElem element = converterElement(root, m_name);
    std::vector<CXmlElem> itemElements;
    element.children("item", itemElements);
    // Gathered aside first: if the third element raises, the two read before it go with this list
    // and the maps stay empty.
    std::vector<CValueTextConverterItem> items;
    for (const CXmlElem& itemElement : itemElements)
    {
        CValueTextConverterItem item(itemElement.attribute("value").asInt(), itemElement.attribute("key").value(),
                                     itemElement.attribute("text").value());
        if (itemElement.hasAttribute("format"))
            item.format = itemElement.attribute("format").value();
        items.push_back(std::move(item));
    }
    // Of two elements with the same key the later one wins the key here, whereas configure takes
    // the first.
    for (const CValueTextConverterItem& item : items)
        insertLocked(item);
}

void CValueTextConverter::refreshTexts(const CStringBundle& bundle, const CStringUtf8& language)
{
    const auto refresh = [&](auto& items) {
        for (auto& entry : items)
        {
            CValueTextConverterItem& item = entry.second;
            // getText answers the key itself when nothing is held, so without the hasText test a
            // gap in the bundle would overwrite a good text. For "pa.fold" and "de", "pa.fold.de"
            // is tried before "pa.fold".
            if (!item.key.empty() && bundle.hasText(item.key, language))
                item.text = bundle.getText(item.key, language);
        }
    };
    // Taken while the caller holds the bundle's lock; taking the two in the opposite order
    // elsewhere could deadlock.
    CCriticalSectionLock lock(m_lock);
    refresh(m_itemsByKey);
    refresh(m_itemsByValue);
}
