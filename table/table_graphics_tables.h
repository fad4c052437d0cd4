#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The table layout for the table's seat count below `tableGraphicsPath` ("tables") and the seats
// it lists, written into the drawing data's seat records before the player templates are read.
// The skin's layouts are not read yet: the seat records stay as the drawing data made them.
// GUI thread only.
void loadTableGraphicsTables(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                             std::int32_t seatCount, const zad::base::CStringUtf8& tableGraphicsPath);

}  // namespace Poker::gui
