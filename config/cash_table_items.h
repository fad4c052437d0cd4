#pragma once

#include <set>
#include <vector>

#include "base/logging/logger.h"
#include "base/string_utf8.h"
#include "config/rule_attributes.h"

// What the plain and the Chinese table-cash tables share: their items are looked up by name,
// one item must be named "Default", and repeated names keep the first item.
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

}  // namespace Poker::cashtable
