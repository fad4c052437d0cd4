#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::xml
{
class CXmlElem;
}

class CStringBundle;

// One value of an enumeration with its localisation key, its default English text and a
// display format holding "%1". A plain record, copied by value.
struct CValueTextConverterItem
{
    CValueTextConverterItem();
    CValueTextConverterItem(std::int32_t value, const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& text,
                            const zad::base::CStringUtf8& format = "%1");

    std::int32_t value;
    zad::base::CStringUtf8 key;
    zad::base::CStringUtf8 text;
    zad::base::CStringUtf8 format;
};

// Turns the values of one protocol enumeration (a game type 'H', a player action 9) into their
// items and keys back into items. The global converters (value_text_converters.h) are filled
// from built-in tables and then take their texts from the server's converters document; look-ups
// come from any thread and answer copies.
//
// Items are kept twice: by key the last item of a list wins, by value the first one does.
class CValueTextConverter : private zad::base::NoCopy
{
public:
    // `unknownText` is the text of the default item that answers unknown values and keys.
    explicit CValueTextConverter(const zad::base::CStringUtf8& name,
                                 const zad::base::CStringUtf8& unknownText = "unknown");

    const zad::base::CStringUtf8& name() const noexcept { return m_name; }

    // Replaces all items by the list.
    void setItems(const std::vector<CValueTextConverterItem>& items);
    void replaceItems(const std::vector<CValueTextConverterItem>& items) { setItems(items); }
    // Adds one item with the same tie-breaks as a list.
    void addItem(std::int32_t value, const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& text,
                 const zad::base::CStringUtf8& format = "%1");

    // Copies of the item, or of the default item {0, "default", unknown text, "%1"}.
    CValueTextConverterItem item(std::int32_t value) const;
    CValueTextConverterItem itemByKey(const zad::base::CStringUtf8& key) const;
    CValueTextConverterItem defaultItem() const;

    // Overrides texts and formats of the held items from the server's converters document
    // (`root` is its root element): the child "converter" whose "name" is this converter's name,
    // its "item" elements matched by "key". An item that the document leaves out takes its key
    // as its text. A missing converter element raises EElementNotFound, an item element
    // without "text" EAttributeNotFound; items handled before stay changed.
    void configure(const zad::base::xml::CXmlElem& root);
    // Replaces all items by the "item" elements ("value", "key", "text", optional "format") of
    // this converter's element. On any error the converter is left empty.
    void configureAll(const zad::base::xml::CXmlElem& root);
    // Gives every item whose key the bundle holds (in `language` first) that text; the other
    // items keep theirs. The caller holds the bundle's lock.
    void refreshTexts(const CStringBundle& bundle, const zad::base::CStringUtf8& language);

private:
    void insertLocked(const CValueTextConverterItem& item);

    const zad::base::CStringUtf8 m_name;
    const CValueTextConverterItem m_defaultItem;
    std::unordered_map<std::int32_t, CValueTextConverterItem> m_itemsByValue;
    std::unordered_map<zad::base::CStringUtf8, CValueTextConverterItem> m_itemsByKey;
    mutable zad::base::CCriticalSection m_lock;
};
