#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The player part of the description below `tableGraphicsPath` ("players"): the table-wide
// player settings and every player template, stored by id and written into the seats that
// name it. Runs after the table layout, whose seats the templates fill. The skin's templates
// are not read yet: the drawing data keeps its template records as they are. GUI thread only.
void loadTableGraphicsPlayers(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                              const zad::base::CStringUtf8& tableGraphicsPath);

}  // namespace Poker::gui
