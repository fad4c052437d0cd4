/*
 * Checks the comparison that sorts the player rows of a table, one pair of rows at a time. Each
 * case names a column and the answers expected in ascending and in descending order, and one loop
 * runs them all. The rows come from a small builder, and the country cases look names up in a
 * cache filled at the start of the test.
 */
#include "utils/skinned/table_player_rows.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/countries_cache.h"
#include "protocol/records/country_info.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_player_rows_test
{

namespace
{

using Poker::utils::CTablePlayerInfoEx;

CTablePlayerInfoEx row(const char* nick, std::int64_t cash, std::uint32_t country = 0, std::int32_t kind = 0,
                       std::uint32_t entries = 1)
{
    Poker::CTablePlayerInfo player;
    player.m_playerNick = nick;
    player.m_cash = cash;
    player.m_playerCountryId = country;
    player.m_entryCnt = entries;
    return CTablePlayerInfoEx(player, kind);
}

TEST(TablePlayerRowsTest, BlocksStayInOrderAndEachColumnOrdersItsRows)
{
    Poker::cdm::CCountriesCache countries;
    Poker::CCountryInfo austria;
    austria.m_id = 7;
    austria.m_isoCode = "AT";
    austria.m_name = "Austria";
    Poker::CCountryInfo germany;
    // The ids run against the names, Austria 7 and Germany 5, so a sort by id would fail the
    // country cases.
    germany.m_id = 5;
    germany.m_isoCode = "DE";
    germany.m_name = "Germany";
    countries.setCountries({austria, germany});

    struct Case
    {
        const char* what;
        const char* column;
        CTablePlayerInfoEx a;
        CTablePlayerInfoEx b;
        // Both answers are for a before b. Two false values mean a tie: equal names stay equal
        // although their cash is 0 and 9. Two true values mean that the kind decides before the
        // direction counts: zed of kind 0 precedes amy of kind 3 either way.
        bool ascending;
        bool descending;
    };
    const Case cases[] = {
        {"blocks by kind in both directions", "player", row("zed", 0, 0, 0), row("amy", 0, 0, 3), true, true},
        {"names byte-wise: upper case first", "player", row("Bob", 0), row("amy", 0), true, false},
        {"a prefix first", "player", row("amy", 0), row("amyx", 0), true, false},
        {"equal names", "player", row("amy", 0), row("amy", 9), false, false},
        {"cash signed", "cash", row("a", -5), row("b", 0), true, false},
        {"countries by name", "country-flag", row("a", 0, 7), row("b", 0, 5), true, false},
        {"country the same as country-flag", "country", row("a", 0, 7), row("b", 0, 5), true, false},
        {"no country first, unknown ones next", "country", row("a", 0, 0), row("b", 0, 42), true, false},
        {"unknown before known", "country", row("a", 0, 42), row("b", 0, 7), true, false},
        {"entries unsigned", "num-entries", row("a", 0, 0, 0, 1), row("b", 0, 0, 0, 3), true, false},
        {"other columns never less", "seat", row("a", 1), row("b", 2), false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Poker::utils::playerRowLess(c.a, c.b, c.column, true, countries), c.ascending) << c.what;
        EXPECT_EQ(Poker::utils::playerRowLess(c.a, c.b, c.column, false, countries), c.descending) << c.what;
    }
}

}  // namespace

}  // namespace zad_table_player_rows_test
