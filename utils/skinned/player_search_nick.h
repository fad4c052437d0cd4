#pragma once

#include "base/string_utf8.h"

namespace Poker::utils
{

// The nick the player search dialog last looked for, shown in the "nick" column of the
// cash-table list; "#no_nick#" (kPlayerSearchNickNotFound) when that player was not found. One
// text for the whole process, written by the search dialog and read by the lists; GUI thread.
inline constexpr const char* kPlayerSearchNickNotFound = "#no_nick#";

zad::base::CStringUtf8& playerSearchNick();

}  // namespace Poker::utils
