#pragma once

#include <cstdint>

namespace Poker::utils
{

// The game type the cash-table lists of the lobby were last showing, kept in the per-user
// settings as "Filters/TablesGameType" (0: none). GUI thread.

// The remembered game type, read from the settings on the first call (default 0) and kept for
// the run; callers may assign it through the reference.
std::int32_t& tablesGameType();
// Writes the remembered value to the settings.
void saveTablesGameType();
// Makes the next tablesGameType read the settings again (tests).
void resetTablesGameTypeForTests();

// Whether the remembered game type is Hold'em, of the Omaha family, or a Chinese-poker game
// (isChineseGameType, whose error for an unknown code reaches the caller).
bool isTablesGameTypeHoldem();
bool isTablesGameTypeOmaha();
bool isTablesGameTypeChinese();

}  // namespace Poker::utils
