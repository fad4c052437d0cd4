#pragma once

#include <cstdint>
#include <vector>

namespace Poker::forms
{

// The lobby's list choice: -1 while no poker list is shown, otherwise a position (0 to 55) of
// the game-type tab group. Positions 1 to 34 are single game types; the others are named below.
// The lobby asks these answers of every mode, also of positions that hold no tab of its own.
namespace LobbyMode
{
constexpr std::int32_t None = -1;
constexpr std::int32_t AllGames = 0;
constexpr std::int32_t FirstGameType = 1;
constexpr std::int32_t Chinese = 16;
constexpr std::int32_t FirstOpenFace = 17;
constexpr std::int32_t LastOpenFace = 21;
constexpr std::int32_t Mixed = 28;
constexpr std::int32_t FirstRummy = 32;
constexpr std::int32_t LastGameType = 34;
constexpr std::int32_t Tournaments = 35;
constexpr std::int32_t SitAndGo = 36;
constexpr std::int32_t SpinAndGo = 37;
constexpr std::int32_t MyTournaments = 38;
constexpr std::int32_t LuckyHand = 39;
constexpr std::int32_t PrivateTables = 40;
constexpr std::int32_t FastFold = 41;
constexpr std::int32_t OmahaGames = 42;
constexpr std::int32_t OmahaMenu = 43;
constexpr std::int32_t StudGames = 44;
constexpr std::int32_t StudMenu = 45;
constexpr std::int32_t ChineseGames = 46;
constexpr std::int32_t DrawGames = 47;
constexpr std::int32_t LowballMenu = 48;
constexpr std::int32_t CashGamesMenu = 49;
constexpr std::int32_t StudAndDrawGames = 50;
constexpr std::int32_t Promo = 51;
constexpr std::int32_t Rewards = 52;
constexpr std::int32_t Slot53 = 53;
constexpr std::int32_t RummyTables = 54;
constexpr std::int32_t AllInTables = 55;
constexpr std::int32_t Count = 56;
}  // namespace LobbyMode

// The game-type letter of positions 1 to 34; 0 for every other value.
std::int32_t gameTypeOfMode(std::int32_t mode);

// The kinds of a mode while the poker lobby is shown or not (`pokerShown`). -1 is neither a
// cash nor a tournament mode, but a list mode while the poker lobby is shown.
bool isCashModeKind(std::int32_t mode, bool pokerShown);
bool isTournamentModeKind(std::int32_t mode, bool pokerShown);
bool isListModeKind(std::int32_t mode, bool pokerShown);

// Where a kind of list comes from in the table list's fill.
enum class GameTypeFamily
{
    Any,           // every table
    DisplayOrder,  // the menus' game types
    Omaha,
    Stud,
    Draw,
    FastFold,      // the game types that play fast-fold
    Rummy,         // the rummy game types: points, deals and pool
    Nothing,       // no table
};
// The family the table list keeps in a mode whose position names no game type.
GameTypeFamily familyOfMode(std::int32_t mode);
// The game types of a family; null for Any and Nothing.
const std::vector<std::int32_t>* gameTypesOfFamily(GameTypeFamily family);

// The list kinds the grids of the lobby stand for.
enum class LobbyGridKind
{
    None,
    Tables,
    Tournaments,
    Players,
};

}  // namespace Poker::forms
