#include "protocol/records/levels_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "base/exception.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_levels_config_test
{

namespace
{

using Poker::CLevelsConfig;
using Poker::CTournamentInfoEx;
using Poker::LevelStakes;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

CTournamentInfoEx tableBased(const char* tableName)
{
    CTournamentInfoEx t;
    t.m_levelTableName = tableName;
    return t;
}

CTournamentInfoEx computed(std::int64_t firstStake, std::uint32_t multiplier, std::int64_t startFunds,
                           std::uint32_t players, std::int32_t type = 'S', std::uint32_t maxPl = 0)
{
    CTournamentInfoEx t;
    t.m_levelChangeAmount = firstStake;
    t.m_levelChangeCount = multiplier;
    t.m_startFunds = startFunds;
    t.m_plrs = {0, players, 0};
    t.m_tournamentType = type;
    t.m_maxPl = maxPl;
    return t;
}

// A configuration with a table "Turbo" (two levels, the first of two tables of that name) and
// no "Default" unless asked.
CLevelsConfig turboConfig(bool withDefault)
{
    CLevelsConfig config;
    config.m_tables.clear();
    config.m_tables.push_back({"Turbo", {{10, 0}, {20, 2}}});
    config.m_tables.push_back({"Turbo", {{99, 9}}});
    if (withDefault)
        config.m_tables.push_back({"Default", {{5, 0}}});
    return config;
}

std::string stakesText(const CLevelsConfig& config, std::uint32_t index, const CTournamentInfoEx& t)
{
    try
    {
        const LevelStakes s = config.levelStakes(index, t);
        return std::to_string(s.smallBlind) + "/" + std::to_string(s.ante);
    }
    catch (const zad::base::ELogicError& e)
    {
        return e.what();
    }
}

TEST(LevelsConfigTest, LevelStakesTable)
{
    const CLevelsConfig builtIn;
    const CLevelsConfig turbo = turboConfig(false);
    const CLevelsConfig turboAndDefault = turboConfig(true);
    const std::string missing =
        "CLevelsConfig::levelStakes: No level table with the name 'Default' has been found.";
    const struct
    {
        const char* what;
        const CLevelsConfig& config;
        CTournamentInfoEx tournament;
        std::uint32_t index;
        std::uint32_t levelCount;
        std::string stakes;
    } cases[] = {
        {"built-in, first level", builtIn, tableBased("Default"), 0, 31, "100/0"},
        {"built-in, level 6", builtIn, tableBased("Default"), 5, 31, "1000/100"},
        {"built-in, level 7 keeps ante 100", builtIn, tableBased("Default"), 6, 31, "1500/100"},
        {"built-in, level 8 keeps ante 200", builtIn, tableBased("Default"), 7, 31, "2500/200"},
        {"built-in, level 9", builtIn, tableBased("Default"), 8, 31, "4000/400"},
        {"built-in, last level", builtIn, tableBased("Default"), 30, 31, "100000000/10000000"},
        {"built-in, past the end", builtIn, tableBased("Default"), 31, 31, "100000000/10000000"},
        {"built-in, far past the end", builtIn, tableBased("Default"), 0xFFFFFFFFu, 31, "100000000/10000000"},
        {"unknown table falls back to Default", builtIn, tableBased("Nope"), 1, 31, "150/0"},
        {"named table, first of its name", turbo, tableBased("Turbo"), 1, 2, "20/2"},
        {"named table, clamped", turbo, tableBased("Turbo"), 7, 2, "20/2"},
        {"named table beside Default", turboAndDefault, tableBased("Turbo"), 0, 2, "10/0"},
        {"fallback to a received Default", turboAndDefault, tableBased("Other"), 3, 1, "5/0"},
        {"missing table, no Default", turbo, tableBased("Other"), 0, 0, missing},
        {"missing Default itself", turbo, tableBased("Default"), 0, 0, missing},
        {"computed, first level", builtIn, computed(100, 2, 1000, 1), 0, 5, "50/0"},
        {"computed, last level", builtIn, computed(100, 2, 1000, 1), 4, 5, "800/0"},
        {"computed, clamped", builtIn, computed(100, 2, 1000, 1), 9, 5, "800/0"},
        {"computed sit-and-go counts maxPl", builtIn, computed(100, 2, 500, 7, 'G', 2), 9, 5, "800/0"},
        {"computed, many players", builtIn, computed(100, 2, 500, 2), 2, 5, "200/0"},
        {"computed, single precision", builtIn, computed(33554433, 2, 1000000000, 1), 0, 6, "16777216/0"},
        {"computed without levels: first stake 0", builtIn, computed(0, 3, 1000, 1), 0, 0, "0/0"},
        {"computed without levels: multiplier 1", builtIn, computed(100, 1, 1000, 1), 2, 0, "0/0"},
        {"computed without levels: stake reaches total", builtIn, computed(1000, 2, 1000, 1), 0, 0, "0/0"},
        {"computed without levels: negative stake", builtIn, computed(-5, 2, 1000, 1), 0, 0, "0/0"},
        {"computed ignores a missing table", turbo, computed(100, 2, 1000, 1), 1, 5, "100/0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.config.levelCount(c.tournament), c.levelCount) << c.what;
        EXPECT_EQ(stakesText(c.config, c.index, c.tournament), c.stakes) << c.what;
    }
}

TEST(LevelsConfigTest, ComputedLevelCount)
{
    const struct
    {
        std::int64_t first;
        std::uint32_t multiplier;
        std::int64_t total;
        std::uint32_t count;
    } cases[] = {
        {100, 2, 1000, 5},
        {100, 2, 1600, 5},
        {100, 2, 1601, 6},
        {100, 10, 101, 2},
        {0, 3, 1000, 0},
        {100, 0, 1000, 0},
        {100, 2, 100, 0},
        {100, 2, -1, 0},
        // Products beyond the 64-bit range count as reaching the total and end the structure.
        {1, 0x80000000u, std::int64_t{1} << 62, 3},
        {1, 0x80000000u, (std::int64_t{1} << 62) + 5, 4},
        {1, 0xFFFFFFFFu, kMax, 3},
        {1, 2, kMax, 64},
        {kMax - 1, 2, kMax, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLevelsConfig::computedLevelCount(c.first, c.multiplier, c.total), c.count)
            << c.first << " x " << c.multiplier << " up to " << c.total;
}

// Server values that overflow 64-bit products end at once with defined stakes.
TEST(LevelsConfigTest, OverflowingStructuresEndAtOnce)
{
    const CLevelsConfig config;
    const CTournamentInfoEx cases[] = {
        computed(1, 0x80000000u, std::int64_t{1} << 62, 4),  // total chips saturate
        computed(3, 0xFFFFFFFFu, (std::int64_t{1} << 62) - 1, 1),
        computed(kMax - 1, 0xFFFFFFFFu, kMax, 1),
        computed(1, 2, kMax, 0xFFFFFFFFu),
    };
    const auto start = std::chrono::steady_clock::now();
    for (const CTournamentInfoEx& t : cases)
    {
        const std::uint32_t count = config.levelCount(t);
        EXPECT_GE(count, 2u);
        EXPECT_LE(count, 64u);
        const LevelStakes last = config.levelStakes(0xFFFFFFFFu, t);
        EXPECT_GT(last.smallBlind, 0);
        EXPECT_EQ(last.ante, 0);
        EXPECT_EQ(config.levelStakes(count - 1, t), last);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // A saturated stake halves to 2^62.
    EXPECT_EQ(config.levelStakes(2, computed(1, 0xFFFFFFFFu, kMax, 1)).smallBlind, std::int64_t{1} << 62);
}

TEST(LevelsConfigTest, WireAndText)
{
    const CLevelsConfig builtIn;
    EXPECT_EQ(str(builtIn.toString(248)), "CLevelsConfig( numberOfLevelTables=1)");
    const Bytes bytes = bytesOf(builtIn, 248);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13),
              hex({1, 0, 0, 0, 7, 0, 'D', 'e', 'f', 'a', 'u', 'l', 't'}));

    CLevelsConfig small;
    small.m_tables = {{"T", {{100, 0}, {-40, 1LL << 40}}}, {"", {}}};
    Bytes expected = hex({2, 0, 0, 0, 1, 0, 'T', 2, 0, 0, 0});
    const auto add = [&expected](const Bytes& part)
    { expected.insert(expected.end(), part.begin(), part.end()); };
    add(hex({0x44, 0x03, 0x00}));                 // 100
    add(hex({0x00}));                             // 0
    add(hex({0x68, 0x01, 0x00}));                 // -40
    add(hex({0xC0, 0, 0, 0, 0, 0x08, 0, 0, 0}));  // 2^40
    add(hex({0, 0, 0, 0, 0, 0}));                 // the empty table
    EXPECT_EQ(bytesOf(small, 0), expected);
    // A read replaces the built-in table.
    CLevelsConfig back;
    readAll(back, bytesOf(small, 0), 0);
    ASSERT_EQ(back.m_tables.size(), 2u);
    EXPECT_EQ(str(back.m_tables[0].name), "T");
    EXPECT_EQ(back.m_tables[0].levels, small.m_tables[0].levels);
    EXPECT_TRUE(back.m_tables[1].levels.empty());
    EXPECT_EQ(str(back.toString(0)), "CLevelsConfig( numberOfLevelTables=2)");
    readAll(back, bytesOf(builtIn, 0), 0);
    EXPECT_EQ(back.levelsForTable("Default"), builtIn.m_tables[0].levels);
}

// Counts of 4,294,967,295 end at the data's end without sizing anything by them.
TEST(LevelsConfigTest, HugeCountsStopAtTheData)
{
    const Bytes cases[] = {
        hex({0xFF, 0xFF, 0xFF, 0xFF}),
        hex({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 'A', 0, 0, 0, 0}),
        hex({1, 0, 0, 0, 1, 0, 'A', 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x03}),
    };
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& bytes : cases)
    {
        CLevelsConfig config;
        Poker::CInStream in(bytes.data(), bytes.size(), 248);
        config.read(in);
        EXPECT_TRUE(in.failed());
        EXPECT_LE(config.m_tables.size(), 1u);
        if (!config.m_tables.empty())
        {
            EXPECT_LE(config.m_tables[0].levels.size(), 1u);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace

}  // namespace zad_levels_config_test
