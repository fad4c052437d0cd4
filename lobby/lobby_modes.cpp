/*
 * Sorts lobby list positions into what the lobby needs to know of them: a game-type letter, a
 * cash, tournament or list kind, and a family of game types. The answers depend on nothing but the
 * arguments; the only stored data are the letter table and two lists built once in
 * gameTypesOfFamily. The kind tests compare mode numbers by range, so renumbering a position can
 * move it to another kind.
 */
#include "lobby/lobby_modes.h"

#include <array>

#include "utils/game_type_lists.h"

namespace Poker::forms
{

namespace
{

// Positions 1 to 34 in order.
constexpr std::array<char, 34> kGameTypeLetters = {'H', 'O', 'P', 'X', 'G', '[', ']', 'Y', 'S', 'T', 'R', '\\',
                                                   '_', '`', 'a', 'N', 'F', 'U', 'I', 'L', 'M', 'D', 'B', 'E',
                                                   'C', 'Q', 'J', '#', '6', 'Z', 'K', 'A', 'V', 'W'};

bool isPromoOrRewards(std::int32_t mode)
{
    return mode == LobbyMode::Promo || mode == LobbyMode::Rewards;
}

}  // namespace

std::int32_t gameTypeOfMode(std::int32_t mode)
{
    // The range test keeps the index inside the table: position 1 reads entry 0, 'H', position 32
    // reads entry 31, 'A', and position 34 reads the last one, 'W'.
    if (mode < LobbyMode::FirstGameType || mode > LobbyMode::LastGameType)
        return 0;
    return kGameTypeLetters[static_cast<std::size_t>(mode - LobbyMode::FirstGameType)];
}

bool isCashModeKind(std::int32_t mode, bool pokerShown)
{
    if (!pokerShown)
        return false;
    if (mode >= LobbyMode::AllGames && mode <= LobbyMode::LastGameType)
        return true;
    switch (mode)
    {
    case LobbyMode::PrivateTables:
    case LobbyMode::FastFold:
    case LobbyMode::OmahaGames:
    case LobbyMode::StudGames:
    case LobbyMode::DrawGames:
    case LobbyMode::RummyTables:
    case LobbyMode::AllInTables:
        return true;
    default:
        return false;
    }
}

bool isTournamentModeKind(std::int32_t mode, bool pokerShown)
{
    // Tournament modes are found by exclusion: 35 to 39 pass, 40 is cash and fails, and menu
    // positions such as 43 pass too. A new cash position above 34 must join the switch in
    // isCashModeKind, or it counts as a tournament mode here.
    return pokerShown && mode > LobbyMode::LastGameType && !isCashModeKind(mode, pokerShown) &&
           !isPromoOrRewards(mode);
}

bool isListModeKind(std::int32_t mode, bool pokerShown)
{
    return pokerShown && !isPromoOrRewards(mode);
}

GameTypeFamily familyOfMode(std::int32_t mode)
{
    switch (mode)
    {
    case LobbyMode::OmahaGames:
        return GameTypeFamily::Omaha;
    case LobbyMode::StudGames:
        return GameTypeFamily::Stud;
    case LobbyMode::DrawGames:
        return GameTypeFamily::Draw;
    case LobbyMode::AllGames:
    case LobbyMode::PrivateTables:
        return GameTypeFamily::DisplayOrder;
    case LobbyMode::FastFold:
        return GameTypeFamily::FastFold;
    case LobbyMode::RummyTables:
        return GameTypeFamily::Rummy;
    default:
        // Single game types (1 to 34) also end here, so their letter must come from
        // gameTypeOfMode.
        return GameTypeFamily::Any;
    }
}

const std::vector<std::int32_t>* gameTypesOfFamily(GameTypeFamily family)
{
    switch (family)
    {
    case GameTypeFamily::DisplayOrder:
        return &Poker::utils::gameTypesDisplayOrder();
    case GameTypeFamily::Omaha:
        return &Poker::utils::omahaGameTypes();
    case GameTypeFamily::Stud:
        return &Poker::utils::studGameTypes();
    case GameTypeFamily::Draw:
    {
        // The menus' draw games and single draw, which no menu offers: the lists of every draw
        // game hold it.
        static const std::vector<std::int32_t> draw = []
        {
            // Works on a copy, so the added letter stays out of the list drawGameTypes() gives its
            // other callers.
            std::vector<std::int32_t> types = Poker::utils::drawGameTypes();
            types.push_back('^');
            return types;
        }();
        return &draw;
    }
    case GameTypeFamily::Rummy:
    {
        static const std::vector<std::int32_t> rummy{'A', 'V', 'W'};
        return &rummy;
    }
    case GameTypeFamily::FastFold:
        // The main game types are exactly the ones fast-fold tables play.
        return &Poker::utils::mainGameTypes();
    case GameTypeFamily::Any:
    case GameTypeFamily::Nothing:
        break;
    }
    // Null stands for every table with Any and for no table with Nothing, so a caller must look at
    // the family too.
    return nullptr;
}

}  // namespace Poker::forms
