#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

// Process-wide constant tables shared by records, the data model and the lobby. Each is
// built before main, read from any thread and never changed.
namespace Poker
{

// The 34 money-type letters: '_' (unknown), 'T' (tournament chips) and the 32 money slots.
// Iterates in that fixed order; count() tells membership.
class CMoneyTypeSet
{
public:
    explicit CMoneyTypeSet(std::vector<char> letters) : m_letters(std::move(letters)) {}

    std::vector<char>::const_iterator begin() const { return m_letters.begin(); }
    std::vector<char>::const_iterator end() const { return m_letters.end(); }
    std::size_t size() const { return m_letters.size(); }
    std::size_t count(char letter) const;

private:
    std::vector<char> m_letters;
};

// "Default": the level-table name of a tournament that names none.
const zad::base::CStringUtf8& defaultLevelTableName();
const CMoneyTypeSet& allMoneyTypes();
// Rummy points by card rank: 2 to 9 for ranks 0 to 7, 10 for ten to ace, 0 for the joker.
const std::map<int, int>& rummyCardPoints();

// The constant id lists by object kind (default permission codes): 0 gives the system list,
// 2 and 12 the table list, 3 and 13 the tournament list, any other kind the empty list.
// Kinds that share a list get the same object.
const std::vector<std::int32_t>& idSetForType(std::uint32_t type);

// The processor clock that table timers read: milliseconds of the monotonic clock
// (base/clock.h), so clockTicksPerSecond() is 1000.
std::int64_t clockTicks();
int clockTicksPerSecond();

// "#" + (alpha as "%02X" when asked) + the three colour bytes in memory order, "%02X%02X%02X".
// The colour word holds red in its lowest byte, then green, blue and alpha.
zad::base::CStringUtf8 colorToHexString(std::uint32_t colour, bool withAlpha);

}  // namespace Poker
