/*
 * Keeps fixed lists of game-type codes and answers membership questions by a linear search of
 * them. The single Hold'em entry, the Omaha list and the non-flop list together make up the
 * display order, and the non-flop list is in turn the stud and draw lists combined, so a code
 * added to one has to be added by hand to the others it belongs in. The Chinese question is the
 * exception: it does not consult its empty list but asks the game parameters.
 */
#include "utils/game_type_lists.h"

#include <algorithm>

#include "config/core/game_parameters.h"

namespace Poker::utils
{

namespace
{

bool contains(const std::vector<std::int32_t>& list, std::int32_t gameType)
{
    return std::find(list.begin(), list.end(), gameType) != list.end();
}

}  // namespace

const std::vector<std::int32_t>& gameTypesDisplayOrder()
{
    static const std::vector<std::int32_t> list{'H', 'O', 'P', 'X', 'G', '[', ']', 'Y', 'S', 'T',
                                                'R', 'D', 'B', 'E', 'C', 'Q', '\\', '_', '`', 'a'};
    return list;
}

const std::vector<std::int32_t>& mainGameTypes()
{
    // Equals the first 15 entries of the display order, but nothing derives one from the other.
    static const std::vector<std::int32_t> list{'H', 'O', 'P', 'X', 'G', '[', ']', 'Y',
                                                'S', 'T', 'R', 'D', 'B', 'E', 'C'};
    return list;
}

const std::vector<std::int32_t>& holdemGameTypes()
{
    static const std::vector<std::int32_t> list{'H'};
    return list;
}

const std::vector<std::int32_t>& omahaGameTypes()
{
    static const std::vector<std::int32_t> list{'O', 'P', 'X', 'G', '[', ']', 'Y'};
    return list;
}

const std::vector<std::int32_t>& drawGameTypes()
{
    static const std::vector<std::int32_t> list{'D', 'B', 'E', 'C', 'Q'};
    return list;
}

const std::vector<std::int32_t>& studGameTypes()
{
    static const std::vector<std::int32_t> list{'S', 'T', 'R', '\\', '_', '`', 'a'};
    return list;
}

const std::vector<std::int32_t>& nonFlopGameTypes()
{
    static const std::vector<std::int32_t> list{'S', 'T', 'R', 'D', 'B', 'E', 'C', 'Q', '\\', '_', '`', 'a'};
    return list;
}

const std::vector<std::int32_t>& chineseGameTypes()
{
    static const std::vector<std::int32_t> list;
    return list;
}

const std::vector<std::int32_t>& otherGameTypes()
{
    static const std::vector<std::int32_t> list;
    return list;
}

bool isDisplayedGameType(std::int32_t gameType)
{
    return contains(gameTypesDisplayOrder(), gameType);
}

bool isMainGameType(std::int32_t gameType)
{
    return contains(mainGameTypes(), gameType);
}

bool isOmahaGameType(std::int32_t gameType)
{
    return contains(omahaGameTypes(), gameType);
}

bool isDrawGameType(std::int32_t gameType)
{
    return contains(drawGameTypes(), gameType);
}

bool isStudGameType(std::int32_t gameType)
{
    return contains(studGameTypes(), gameType);
}

bool isNonFlopGameType(std::int32_t gameType)
{
    return contains(nonFlopGameTypes(), gameType);
}

bool isOtherGameType(std::int32_t gameType)
{
    return contains(otherGameTypes(), gameType);
}

bool isChineseGameType(std::int32_t gameType)
{
    if (gameType == 0)
        return false;
    // initBy, not the constructor: the constructor logs an unknown code and goes on, while this
    // question leaves the error to the caller.
    Poker::CGameParameters parameters = Poker::CGameParameters::forGameType('H');
    parameters.initBy(gameType, 'F', 100, 200, 0);
    // The decision uses the type the parameters report after initBy, not the argument itself; the
    // 'H' above only gives an object to start from.
    switch (parameters.gameType())
    {
    case 'F':
    case 'I':
    case 'L':
    case 'M':
    case 'N':
    case 'U':
        return true;
    default:
        return false;
    }
}

const std::vector<char>& runItTwiceModes()
{
    // Positions in this list are what runItTwiceModeIndex returns, so reordering the letters
    // changes its results.
    static const std::vector<char> list{'_', 'P', 'A', 'S'};
    return list;
}

std::int32_t runItTwiceModeIndex(std::int32_t mode)
{
    const std::vector<char>& modes = runItTwiceModes();
    // Only the low byte counts: 0x150 is cut to 0x50, which is 'P', and gives 1. A result of 0 is
    // ambiguous, as both '_' and an unlisted letter such as 'Z' give it.
    const char letter = static_cast<char>(mode & 0xFF);
    const auto found = std::find(modes.begin(), modes.end(), letter);
    return found == modes.end() ? 0 : static_cast<std::int32_t>(found - modes.begin());
}

}  // namespace Poker::utils
