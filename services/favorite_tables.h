#pragma once

#include <cstdint>
#include <set>

#include "base/string_utf8.h"

namespace Poker::cc
{

// The player's favourite tables: an ordered set of table ids that the application manager keeps
// for the whole run. It travels as the player option "FavoriteTable" ("5;7": ascending decimal
// ids joined by ";"); the per-user settings key of the same name is only a fallback copy.
class CFavoriteTables
{
public:
    // Empties the set and reads the text, or the "FavoriteTable" setting when the text is empty.
    // Pieces that are not a whole unsigned 32-bit decimal number are skipped; "0" is kept.
    void load(const zad::base::CStringUtf8& text);
    zad::base::CStringUtf8 toText() const;

    bool contains(std::uint32_t tableId) const { return m_ids.count(tableId) != 0; }
    void remove(std::uint32_t tableId) { m_ids.erase(tableId); }
    // Table 0 is no table: it is never added.
    void add(std::uint32_t tableId);
    const std::set<std::uint32_t>& ids() const noexcept { return m_ids; }

private:
    std::set<std::uint32_t> m_ids;
};

}  // namespace Poker::cc
