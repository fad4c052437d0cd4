#pragma once

#include <string>

namespace Poker
{
class CTableInfo;
}  // namespace Poker

namespace zad::base
{
class CStringUtf8;
}  // namespace zad::base

namespace zad::localroom
{

// The settings a player may ask of the lobby's CreateTable, checked field by field before the
// room makes a table of them: a play-money cash table of a game the room deals, at one of the
// mini-config's low bets (the big blind twice that), seat counts and speeds, a limit the game
// takes, a name of MinNameLength to MaxNameLength characters without control characters, no
// password or one of MinPasswordLength to MaxPasswordLength characters; no template, tournament
// or club table. Used by the local room's lobby (local_room.cpp).
//
// The refusal's text for the player, empty when the room takes the settings.
std::string tableCreationRefusal(const Poker::CTableInfo& asked, const zad::base::CStringUtf8& password);

}  // namespace zad::localroom
