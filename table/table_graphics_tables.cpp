/*
 * Defines the table layout step with an empty body, so every seat count is accepted and no file is
 * opened.
 */
#include "table/table_graphics_tables.h"

namespace Poker::gui
{

void loadTableGraphicsTables([[maybe_unused]] CTableSkinsManager& tableSkins,
                             [[maybe_unused]] CTableGraphicsDataBase& data,
                             [[maybe_unused]] std::int32_t seatCount,
                             [[maybe_unused]] const zad::base::CStringUtf8& tableGraphicsPath)
{
}

}  // namespace Poker::gui
