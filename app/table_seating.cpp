/*
 * Checks seat numbers, reads game types out of a play-now strategy and turns a window's options
 * into command numbers. The functions keep no state between calls and answer unusable input
 * through their result, with false or a shorter list.
 */
#include "app/table_seating.h"

#include <algorithm>

#include "config/core/value_text_converters.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

bool isValidSeatIndex(std::int32_t seat, std::uint32_t seats)
{
    // The sign is tested before the cast, since -1 as unsigned would be 4294967295. With 0 seats
    // only 255 stands.
    return seat == kNoSeatIndex || (seat >= 0 && static_cast<std::uint32_t>(seat) < seats);
}

std::vector<std::int32_t> playNowGameTypes(const CStringUtf8& strategy)
{
    static const CStringUtf8 kPrefix("GameTypes=");
    std::vector<std::int32_t> types;
    for (const CStringUtf8& part : strategy.split(";"))
    {
        const CStringUtf8 trimmed = part.trim();
        if (!trimmed.startsWith(kPrefix))
            continue;
        for (const CStringUtf8& item : trimmed.mid(kPrefix.size()).split(","))
        {
            const CStringUtf8 key = item.trim();
            if (key.empty())
                continue;
            const CValueTextConverterItem found = ::GameType.itemByKey(key);
            // An item counts only when its key equals the text looked up. Repeated types are
            // dropped and the strategy's order is kept.
            if (found.key == key && std::find(types.begin(), types.end(), found.value) == types.end())
                types.push_back(found.value);
        }
        // Later "GameTypes=" parts stay unread, even when this one named no known type.
        break;
    }
    return types;
}

std::vector<std::int32_t> seatedWindowCommands(const SeatedWindowOptions& options, std::int32_t gameType,
                                               std::int32_t potType, std::int32_t moneyType)
{
    // The option behind the second command.
    const bool secondCommandOption = options.muckLosingHand;
    std::vector<std::int32_t> commands{options.muckLosingHand ? 12 : 13, secondCommandOption ? 3 : 4};
    // The range test below keeps the narrowing to char exact, and the "- 1" leaves the terminating
    // zero out of the search.
    static const char kRunItTwiceGames[] = "HOPXG[]6ZYJ";
    const bool runItTwiceGame =
        gameType > 0 && gameType < 128 && std::find(std::begin(kRunItTwiceGames), std::end(kRunItTwiceGames) - 1,
                                                     static_cast<char>(gameType)) != std::end(kRunItTwiceGames) - 1;
    if (runItTwiceGame && (potType == 'U' || potType == 'P') && moneyType != '_')
        commands.push_back(options.runItTwice ? 17 : 18);
    return commands;
}

}  // namespace Poker::cc
