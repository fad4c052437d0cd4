#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/lobby_filter_money_types.h"

namespace Poker::utils
{

class TTFilterTables;

// The process-wide list filters (each class's instance operations) and the fixed orders in which
// the filter panels lay out their check boxes, 0 being the "all" box. GUI thread; the orders may
// be read from any thread.

// The cash-table filter for the remembered game type (tables_game_type.h): the Chinese open-face
// list for the open-face games, the Chinese list for Chinese poker, else the cash tables.
TTFilterTables& currentTableFilter();
// The cash tables, Chinese and Chinese open-face filters, in that order.
std::array<TTFilterTables*, 3> tableFilters();

// The seven filters whose money type the application object drives: the three cash-table
// lists, then tournaments, Sit&Go, Spin&Go and the player's tournaments (made on first use).
Poker::cc::LobbyMoneyTypeFilters lobbyMoneyTypeFilters();

// 0, 4, 3, 2, 1: all, then the classes from the lowest stakes to the highest.
const std::vector<std::int32_t>& stakeClassesDisplayOrder();
// 0, 1, 4, 2, 6, 8, 9: all, regular, satellite, freeroll, time-crunch, multi-flight
// qualifying, private.
const std::vector<std::int32_t>& scheduledTypesDisplayOrder();
// 0, 1, 2, 3, 4: all, single-table, multi-table, heads-up, satellite.
const std::vector<std::int32_t>& sngTypesDisplayOrder();

// Drops the process-wide filters (saving them) so that the next use makes them afresh from the
// settings (tests).
void resetFilterInstancesForTests();

}  // namespace Poker::utils
