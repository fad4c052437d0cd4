#pragma once

#include <cstdint>
#include <vector>

namespace Poker::utils
{

// The game types the menus, the lobby filters and the table views offer and group, as fixed
// lists of the game-type letters' codes in menu order. Each list is built on first use (safe
// when two threads ask at once), never changed, and lives until the program ends; any thread
// may read it.

// The 20 game types of the menus: Hold'em, the Omaha family, Courchevel, stud, razz, the draw
// games, 7-A draw and the four Telesina games last.
const std::vector<std::int32_t>& gameTypesDisplayOrder();
// The display order without 7-A draw and the Telesina games (15 entries).
const std::vector<std::int32_t>& mainGameTypes();
const std::vector<std::int32_t>& holdemGameTypes();
// The Omaha family with Courchevel.
const std::vector<std::int32_t>& omahaGameTypes();
const std::vector<std::int32_t>& drawGameTypes();
// Stud, razz and the Telesina games.
const std::vector<std::int32_t>& studGameTypes();
// Stud, draw and Telesina games together (12 entries).
const std::vector<std::int32_t>& nonFlopGameTypes();
// Empty: nothing here offers a Chinese-poker specific choice.
const std::vector<std::int32_t>& chineseGameTypes();
// Empty: membership in it is always false.
const std::vector<std::int32_t>& otherGameTypes();

bool isDisplayedGameType(std::int32_t gameType);
bool isMainGameType(std::int32_t gameType);
bool isOmahaGameType(std::int32_t gameType);
bool isDrawGameType(std::int32_t gameType);
bool isStudGameType(std::int32_t gameType);
bool isNonFlopGameType(std::int32_t gameType);
bool isOtherGameType(std::int32_t gameType);
// True when the game parameters of the code play one of the Chinese-poker games 'F', 'I', 'L',
// 'M', 'N', 'U'. 0 is false without building parameters; a code the game parameters do not know
// raises their zad::base::ELogicError "Unknown game type: ..." to the caller.
bool isChineseGameType(std::int32_t gameType);

// The run-it-twice modes in menu order: '_' off, 'P' player decision, 'A' always on, 'S' always
// ask.
const std::vector<char>& runItTwiceModes();
// The position of the mode (its low byte) in runItTwiceModes; 0, the position of '_', for a
// letter that is not there.
std::int32_t runItTwiceModeIndex(std::int32_t mode);

}  // namespace Poker::utils
