#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The text of one cash table in one column of the lobby's table lists (the grid, the touch list
// and the tiled views share the column keys: "name", "stakes", "players", "buy-in" ...). Built by
// the list for one cell and dropped; holds the key and pointers (the row may be null, for an
// empty cell). Texts come from the skin texts given, amounts in the display currency, buy-in
// ranges from the formatter model's tables cache. GUI thread.
class CTableListCellFormatter
{
public:
    CTableListCellFormatter(const Poker::CTableInfo* row, const zad::base::CStringUtf8& key,
                            const Poker::gui::CSkinLS& skin)
        : m_row(row), m_key(key), m_skin(skin)
    {
    }

    zad::base::CStringUtf8 text() const;

private:
    const Poker::CTableInfo* m_row;
    // A copy: a key made from a literal for one cell would not outlive the statement.
    zad::base::CStringUtf8 m_key;
    const Poker::gui::CSkinLS& m_skin;
};

// The seconds a time-limited table has left at `serverNow` (the server's UTC clock): its play
// time limit, less the time since it was resumed when it was; 0 for a table without a limit.
std::int64_t tableRemainingSeconds(const Poker::CTableInfo& table, const zad::base::CStringUtf8& serverNow);
// The first buy-in amount per small blind (the "unit-limit" column), truncated to 32 bits; false
// for a small blind of 0, which has no such figure.
bool tableUnitLimit(const Poker::CTableInfo& table, std::int32_t& limit);

}  // namespace Poker::utils
