#pragma once

#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace zad::base::xml
{
class CXmlElem;
}

namespace zad::base::config
{

class IConfigurable;

// Hands each registered item the element found at its path in one configuration document,
// logging every step in "Zad.Config". An absent optional element is only a warning; a failure
// is logged, reported and raised again, and ends the pass.
class CConfigurator : private NoCopy
{
public:
    struct Item
    {
        CStringUtf8 name;
        CStringUtf8 path;
        IConfigurable* item = nullptr;
        bool flag = false;  // kept with the item, not consulted
        bool mandatory = false;
    };

    // The process-wide configurator, created empty on first use.
    static CConfigurator& instance();

    CConfigurator();
    ~CConfigurator();

    // Appends an item (not owned); duplicates are not checked.
    void addItem(const CStringUtf8& name, const CStringUtf8& path, IConfigurable* item, bool flag,
                 bool mandatory);
    // Configures every item, in order, from the document whose root element is `root`.
    void configure(const xml::CXmlElem& root);

    const std::vector<Item>& items() const noexcept { return m_items; }

private:
    void configureItem(const xml::CXmlElem& root, const Item& item);

    std::vector<Item> m_items;
};

}  // namespace zad::base::config
