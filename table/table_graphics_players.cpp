/*
 * Defines the player loading step with an empty body, so calling it leaves the drawing data
 * unchanged.
 */
#include "table/table_graphics_players.h"

namespace Poker::gui
{

void loadTableGraphicsPlayers([[maybe_unused]] CTableSkinsManager& tableSkins,
                              [[maybe_unused]] CTableGraphicsDataBase& data,
                              [[maybe_unused]] const zad::base::CStringUtf8& tableGraphicsPath)
{
}

}  // namespace Poker::gui
