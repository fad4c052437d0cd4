// The orders of the played-games selector: every column both ways.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/game_record.h"
#include "history/table_game_selector_data.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_game_selector_data_test
{

namespace
{

using Poker::cdm::CGameRecordInfo;
using zad::base::CStringUtf8;

CGameRecordInfo game(std::uint32_t id, const char* begin, const char* end, std::int64_t pot, std::int32_t units,
                     std::vector<CStringUtf8> winners)
{
    CGameRecordInfo info;
    info.gameId = id;
    info.startTime = begin;
    info.endTime = end;
    info.pot = pot;
    info.chinesePoints = units;
    info.winners = std::move(winners);
    return info;
}

std::vector<std::uint32_t> sortedIds(const char* column, bool ascending)
{
    // Each column orders the four games differently from the others.
    std::vector<CGameRecordInfo> games{
        game(30, "2026-01-01 10:00:02", "2026-01-01 10:05:01", 500, -3, {"bob", "carol"}),
        game(10, "2026-01-01 10:00:04", "2026-01-01 10:05:03", -20, 7, {"bob"}),
        game(40, "2026-01-01 10:00:01", "2026-01-01 10:05:04", 100, 0, {"alice"}),
        game(20, "2026-01-01 10:00:03", "2026-01-01 10:05:02", 900, -10, {"bob", "ann"}),
    };
    Poker::forms::sortPlayedGames(games, column, ascending);
    std::vector<std::uint32_t> ids;
    for (const CGameRecordInfo& info : games)
        ids.push_back(info.gameId);
    return ids;
}

TEST(TableGameSelectorData, EveryColumnSortsBothWays)
{
    struct Case
    {
        const char* column;
        std::vector<std::uint32_t> ascending;
    };
    const std::vector<Case> cases{
        {"game_id", {10, 20, 30, 40}},
        {"begin_stamp", {40, 30, 20, 10}},
        {"end_stamp", {30, 20, 10, 40}},
        // Signed amounts: a loss first.
        {"pot", {10, 40, 30, 20}},
        // Negative units before positive ones.
        {"units", {20, 30, 40, 10}},
        // Name by name; "bob" alone before the lists it begins.
        {"winner", {40, 10, 20, 30}},
        {"anything", {10, 20, 30, 40}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(sortedIds(c.column, true), c.ascending) << c.column;
        const std::vector<std::uint32_t> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(sortedIds(c.column, false), descending) << c.column;
    }
}

}  // namespace

}  // namespace zad_table_game_selector_data_test
