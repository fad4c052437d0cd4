/*
 * Answers whether a saved table layout exists, and removes or renames one in the settings store.
 * Names are checked against the list CTableLayouts reads from the store, and its layoutKey
 * supplies the current player's key prefix, so nothing is cached between calls. A rename finds the
 * tables from the key list, reads their rectangles, clears the target, writes the copies and drops
 * the source, in that order.
 */
#include "app/table_layout_edits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/table_layouts.h"
#include "services/settings.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

std::unique_ptr<CSettings> layoutEditsOpenSettings(const CStringUtf8& path)
{
    return path.empty() ? std::make_unique<CSettings>() : std::make_unique<CSettings>(path);
}

std::vector<CStringUtf8> keyParts(const CStringUtf8& key)
{
    std::vector<CStringUtf8> parts;
    for (const CStringUtf8& part : key.split("/"))
    {
        const CStringUtf8 trimmed = part.trim();
        if (!trimmed.empty())
            parts.push_back(trimmed);
    }
    return parts;
}

bool listed(const CTableLayouts& layouts, const CStringUtf8& name)
{
    const std::vector<CStringUtf8> names = layouts.loadTablesLayouts();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CTableLayoutEdits::CTableLayoutEdits(CTableLayouts& layouts, CStringUtf8 settingsPath)
    : m_layouts(layouts), m_settingsPath(std::move(settingsPath))
{
}

std::vector<CStringUtf8> CTableLayoutEdits::partsBelowRoot(const CStringUtf8& key) const
{
    // An empty piece gives the bare root with a slash at its end, which keyParts drops. For player
    // 7 the key "PlayerSpecificOptions/7/TablesLayouts/Evening/Table0/x" then yields "Evening",
    // "Table0" and "x".
    const std::vector<CStringUtf8> root = keyParts(m_layouts.layoutKey(CStringUtf8()));
    std::vector<CStringUtf8> parts = keyParts(key);
    // The size test must come first: std::equal reads as many parts of the key as the root has. It
    // also turns away the root itself, which has nothing below it.
    if (parts.size() <= root.size() || !std::equal(root.begin(), root.end(), parts.begin()))
        return {};
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(root.size()));
    return parts;
}

bool CTableLayoutEdits::hasTableLayout(const CStringUtf8& name) const
{
    return listed(m_layouts, name);
}

bool CTableLayoutEdits::removeTableLayout(const CStringUtf8& name)
{
    // Listed implies a player; a refused name could reach other keys.
    if (!CTableLayouts::isValidLayoutName(name) || !listed(m_layouts, name))
        return false;
    layoutEditsOpenSettings(m_settingsPath)->remove(m_layouts.layoutKey(name));
    return true;
}

bool CTableLayoutEdits::renameTableLayout(const CStringUtf8& from, const CStringUtf8& to)
{
    if (from == to || !CTableLayouts::isValidLayoutName(from) || !CTableLayouts::isValidLayoutName(to)
        || !listed(m_layouts, from))
        return false;
    auto settings = layoutEditsOpenSettings(m_settingsPath);
    std::vector<CStringUtf8> tables;
    for (const CStringUtf8& key : settings->allKeys())
    {
        const std::vector<CStringUtf8> parts = partsBelowRoot(key);
        // A table has a key for each side, so its name turns up repeatedly and is kept once.
        // Asking for two parts skips keys directly under the root, such as "CurrentLayout".
        if (parts.size() >= 2 && parts[0] == from && std::find(tables.begin(), tables.end(), parts[1]) == tables.end())
            tables.push_back(parts[1]);
    }
    if (tables.empty())
        return false;
    static constexpr const char* kSides[4] = {"/x", "/y", "/w", "/h"};
    struct Rect
    {
        CStringUtf8 table;
        std::int32_t values[4];
    };
    // Everything is read first: the target's group goes before the copies are written.
    std::vector<Rect> rects;
    for (const CStringUtf8& table : tables)
    {
        Rect rect{table, {}};
        // A side without a stored value is read as 0 and written to the target as 0.
        for (int side = 0; side < 4; ++side)
            rect.values[side] = settings->getInt(m_layouts.layoutKey(from + "/" + table + kSides[side]), 0);
        rects.push_back(rect);
    }
    settings->remove(m_layouts.layoutKey(to));
    for (const Rect& rect : rects)
        for (int side = 0; side < 4; ++side)
            settings->setInt(m_layouts.layoutKey(to + "/" + rect.table + kSides[side]), rect.values[side]);
    // Goes last, so the source group stands until all copies have been handed to the settings.
    settings->remove(m_layouts.layoutKey(from));
    return true;
}

}  // namespace Poker::cc
