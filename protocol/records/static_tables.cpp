/*
 * Supplies fixed lookup tables, a millisecond tick clock and a colour formatter. Each table is a
 * function-local static returned by const reference, so it is built once and its callers share one
 * object. A namespace-scope object calls the table functions during start-up, so that later calls
 * find them built. idSetForType chooses among the private id lists.
 */
#include "protocol/records/static_tables.h"

#include <algorithm>

#include "base/clock.h"

namespace Poker
{
namespace
{

const std::vector<std::int32_t>& idSetType0()
{
    static const std::vector<std::int32_t> ids{1, 2, 3, 4, 5, 31, 33, 34, 35, 91};
    return ids;
}

const std::vector<std::int32_t>& idSetType2()
{
    static const std::vector<std::int32_t> ids{1001, 1002, 1003, 1007};
    return ids;
}

const std::vector<std::int32_t>& idSetType3()
{
    static const std::vector<std::int32_t> ids{2001, 2002, 2003, 2005, 2006};
    return ids;
}

// A real empty list, so a caller can loop over the result for an unlisted kind without a special
// case.
const std::vector<std::int32_t>& idSetOther()
{
    static const std::vector<std::int32_t> ids;
    return ids;
}

// Built on first use so that another static initialiser may read them safely; this object
// builds them all before main, in the order they are listed in the header.
struct CBuildBeforeMain
{
    CBuildBeforeMain()
    {
        // A table added to this file needs its call here too, or it is built only at its first
        // use.
        defaultLevelTableName();
        allMoneyTypes();
        rummyCardPoints();
        idSetType0();
        idSetType2();
        idSetType3();
        idSetOther();
    }
};
const CBuildBeforeMain kBuildBeforeMain;

}  // namespace

// Gives 0 or 1, as std::set::count would, by a linear scan of the letters.
std::size_t CMoneyTypeSet::count(char letter) const
{
    return std::find(m_letters.begin(), m_letters.end(), letter) != m_letters.end() ? 1 : 0;
}

const zad::base::CStringUtf8& defaultLevelTableName()
{
    static const zad::base::CStringUtf8 name("Default");
    return name;
}

const CMoneyTypeSet& allMoneyTypes()
{
    static const CMoneyTypeSet set({'_', 'T', 'R', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                                    'o', 'q', 's', 'u', 'v', 'w', 'P', 'A', 'B', 'C', 'D', 'E',
                                    'x', 'y', 'z', '1', '2', '3', '4', '5', '6', '7'});
    return set;
}

// The keys are the ranks 0 to 13. A const map has no operator[], so callers look up with find or
// at, and at throws for any other rank.
const std::map<int, int>& rummyCardPoints()
{
    static const std::map<int, int> points{{0, 2},  {1, 3},  {2, 4},  {3, 5},   {4, 6},
                                           {5, 7},  {6, 8},  {7, 9},  {8, 10},  {9, 10},
                                           {10, 10}, {11, 10}, {12, 10}, {13, 0}};
    return points;
}

const std::vector<std::int32_t>& idSetForType(std::uint32_t type)
{
    switch (type)
    {
    case 0:
        return idSetType0();
    case 2:
    case 12:
        return idSetType2();
    case 3:
    case 13:
        return idSetType3();
    default:
        return idSetOther();
    }
}

std::int64_t clockTicks()
{
    return zad::base::clock::monotonicMs();
}

int clockTicksPerSecond()
{
    return 1000;
}

zad::base::CStringUtf8 colorToHexString(std::uint32_t colour, bool withAlpha)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Holds at most nine characters: '#' and two digits for each of four bytes.
    char text[10];
    std::size_t n = 0;
    text[n++] = '#';
    auto put = [&](unsigned byte) {
        text[n++] = kDigits[(byte >> 4) & 0xF];
        text[n++] = kDigits[byte & 0xF];
    };
    if (withAlpha)
        put(colour >> 24);
    // Lowest byte first, so 0x80332211 gives "#112233", or "#80112233" with alpha.
    put(colour & 0xFF);
    put((colour >> 8) & 0xFF);
    put((colour >> 16) & 0xFF);
    // The length is passed because text has no terminator.
    return zad::base::CStringUtf8(text, n);
}

}  // namespace Poker
