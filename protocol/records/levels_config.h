#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

class CTournamentInfoEx;

// The stakes of one tournament level. Windows show the big blind as twice the small blind (the
// Chinese-poker games show the small blind alone).
struct LevelStakes
{
    std::int64_t smallBlind = 0;
    std::int64_t ante = 0;

    bool operator==(const LevelStakes& other) const
    {
        return smallBlind == other.smallBlind && ante == other.ante;
    }
};

// One named table of levels, level 1 first.
struct LevelTable
{
    zad::base::CStringUtf8 name;
    std::vector<LevelStakes> levels;
};

// The server's named tables of blind levels (RulesConfig). Until the server sends its own, the
// built-in table "Default" (31 levels) lets the lobby list a tournament's levels. A tournament
// either names a table or computes its levels from a first stake and a multiplier (its level
// change amount and count). Look-ups take the first table of a name.
//
// Wire form: u32 table count; per table its name (str), u32 level count and per level the
// small blind and the ante (ci64 each). Same at every protocol version.
class CLevelsConfig : public ISerializable
{
public:
    CLevelsConfig();

    void write(COutStream& out) const override;
    // Replaces every table. Tables and levels are read one at a time: a count larger than the
    // data ends with the stream failed, never with a list sized by the count.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CLevelsConfig( numberOfLevelTables=1)"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // The levels of the first table of that name, else of the first "Default" table, else none.
    std::vector<LevelStakes> levelsForTable(const zad::base::CStringUtf8& name) const;
    // Levels of a computed structure: none when the first stake is not positive, the
    // multiplier is below 2 or the first stake is not below the total chips; otherwise the
    // stakes first, first x multiplier, ... up to and including the first one that reaches the
    // total chips (a product beyond the 64-bit range counts as reaching it).
    static std::uint32_t computedLevelCount(std::int64_t firstStake, std::uint32_t multiplier,
                                            std::int64_t totalChips);
    // The computed count for a tournament with a computed structure, else the size of its table.
    std::uint32_t levelCount(const CTournamentInfoEx& tournament) const;
    // The stakes of the zero-based level index; an index past the last level gives the last
    // level. A computed level has the half of its stake (taken in single precision) as small
    // blind and no ante; a computed structure without levels gives empty stakes. A table-based
    // tournament without its table and without "Default" raises ELogicError.
    LevelStakes levelStakes(std::uint32_t levelIndex, const CTournamentInfoEx& tournament) const;

    std::vector<LevelTable> m_tables;

private:
    const LevelTable* findTable(const zad::base::CStringUtf8& name) const;

    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
