/*
 * Answers which stakes a tournament plays at a given level, from one of two sources. A tournament
 * with a level change amount or count has its levels computed by repeated multiplication;
 * otherwise its table name is looked up among the held tables, with "Default" as the second
 * choice. The constructor supplies a built-in table, which a later read replaces. levelCount and
 * levelStakes make the same choice of source, so the indexes one counts are the ones the other
 * answers.
 */
#include "protocol/records/levels_config.h"

#include <limits>

#include "base/exception.h"
#include "protocol/records/record_wire.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

const char kDefaultTableName[] = "Default";

// The built-in table: (small blind, ante) of levels 1 to 31.
constexpr LevelStakes kDefaultLevels[] = {
    {100, 0},
    {150, 0},
    {250, 0},
    {400, 0},
    {600, 0},
    {1000, 100},
    {1500, 100},
    {2500, 200},
    {4000, 400},
    {6000, 600},
    {10000, 1000},
    {15000, 1500},
    {25000, 2500},
    {40000, 4000},
    {60000, 6000},
    {100000, 10000},
    {150000, 15000},
    {250000, 25000},
    {400000, 40000},
    {600000, 60000},
    {1000000, 100000},
    {1500000, 150000},
    {2500000, 250000},
    {4000000, 400000},
    {6000000, 600000},
    {10000000, 1000000},
    {15000000, 1500000},
    {25000000, 2500000},
    {40000000, 4000000},
    {60000000, 6000000},
    {100000000, 10000000},
};

// stake x multiplier, or the largest amount when the product leaves the 64-bit range.
std::int64_t nextStake(std::int64_t stake, std::uint32_t multiplier)
{
    std::int64_t product = 0;
    // The builtin reports overflow instead of wrapping, so a positive stake never turns negative
    // and the loop in computedLevelCount still ends.
    if (__builtin_mul_overflow(stake, static_cast<std::int64_t>(multiplier), &product))
        return std::numeric_limits<std::int64_t>::max();
    return product;
}

// Either value alone is enough: an amount with a count of 0 is treated as computed, gets no levels
// and does not fall back to a table.
bool isComputed(const CTournamentInfoEx& tournament)
{
    return tournament.m_levelChangeAmount != 0 || tournament.m_levelChangeCount != 0;
}

}  // namespace

CLevelsConfig::CLevelsConfig()
{
    LevelTable table;
    table.name = kDefaultTableName;
    table.levels.assign(std::begin(kDefaultLevels), std::end(kDefaultLevels));
    m_tables.push_back(std::move(table));
}

template <class Self, class Walker>
void CLevelsConfig::walk(Self& self, Walker& w)
{
    w.list(ECountKind::u32, self.m_tables,
           [](auto& tw, auto& table)
           {
               tw.str(table.name);
               tw.list(ECountKind::u32, table.levels,
                       [](auto& lw, auto& level)
                       {
                           lw.i64c(level.smallBlind);
                           lw.i64c(level.ante);
                       });
           });
}

void CLevelsConfig::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CLevelsConfig::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CLevelsConfig::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CLevelsConfig::toString(std::uint32_t) const
{
    CStringUtf8 text(64);
    text.append("CLevelsConfig( numberOfLevelTables=");
    text << static_cast<std::uint32_t>(m_tables.size());
    text.append(")");
    return text;
}

// Two passes let an exact name anywhere in the list win over "Default". The result points into
// m_tables and is valid only until that vector changes.
const LevelTable* CLevelsConfig::findTable(const CStringUtf8& name) const
{
    for (const LevelTable& table : m_tables)
    {
        if (table.name == name)
            return &table;
    }
    for (const LevelTable& table : m_tables)
    {
        if (table.name == kDefaultTableName)
            return &table;
    }
    return nullptr;
}

std::vector<LevelStakes> CLevelsConfig::levelsForTable(const CStringUtf8& name) const
{
    const LevelTable* table = findTable(name);
    return table != nullptr ? table->levels : std::vector<LevelStakes>();
}

std::uint32_t CLevelsConfig::computedLevelCount(std::int64_t firstStake, std::uint32_t multiplier,
                                                std::int64_t totalChips)
{
    // A multiplier of 0 or 1 would keep the stake from growing and the loop from ending.
    if (firstStake <= 0 || multiplier < 2 || firstStake >= totalChips)
        return 0;
    // The stake at least doubles each turn, so the loop ends within 63 turns; a product that
    // would overflow saturates, which reaches any total.
    std::int64_t stake = firstStake;
    std::uint32_t count = 1;
    // First stake 100, multiplier 2 and 1000 chips step through 200, 400, 800 and 1600, so the
    // count is 5.
    do
    {
        stake = nextStake(stake, multiplier);
        ++count;
    } while (stake < totalChips);
    return count;
}

std::uint32_t CLevelsConfig::levelCount(const CTournamentInfoEx& tournament) const
{
    if (isComputed(tournament))
        return computedLevelCount(tournament.m_levelChangeAmount, tournament.m_levelChangeCount,
                                  tournament.totalChips());
    const LevelTable* table = findTable(tournament.m_levelTableName);
    return table != nullptr ? static_cast<std::uint32_t>(table->levels.size()) : 0;
}

LevelStakes CLevelsConfig::levelStakes(std::uint32_t levelIndex, const CTournamentInfoEx& tournament) const
{
    if (isComputed(tournament))
    {
        const std::uint32_t count = levelCount(tournament);
        // An empty structure must leave here, since count - 1 would wrap to the largest u32.
        if (count == 0)
            return LevelStakes();
        if (levelIndex >= count)
            levelIndex = count - 1;
        std::int64_t stake = tournament.m_levelChangeAmount;
        for (std::uint32_t i = 0; i < levelIndex; ++i)
            stake = nextStake(stake, tournament.m_levelChangeCount);
        // Halved in single precision: stakes above 2^24 lose their low digits, as the server's do.
        LevelStakes stakes;
        // Halving before the conversion back matters at the top: a saturated stake rounds up to
        // 2^63 as a float, and only its half, 2^62, fits the integer. The fraction is cut, so a
        // stake of 25 gives 12; the ante keeps its default of 0.
        stakes.smallBlind = static_cast<std::int64_t>(static_cast<float>(stake) * 0.5f);
        return stakes;
    }
    const LevelTable* table = findTable(tournament.m_levelTableName);
    // A table that is found but empty raises too, because back() needs at least one level.
    if (table == nullptr || table->levels.empty())
        throw zad::base::ELogicError(
            "CLevelsConfig::levelStakes: No level table with the name 'Default' has been found.");
    if (levelIndex < table->levels.size())
        return table->levels[levelIndex];
    return table->levels.back();
}

}  // namespace Poker
