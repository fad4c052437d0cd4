#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The player part of the description below `tableGraphicsPath` ("players", or "player"
// elements directly under it): the table-wide player texts, opacities, default sticker and
// Chinese result fonts, then every player template in document order, each stored by id in
// `seatTemplates` (and `chinesePlayerTemplates` of a poker table) and its seat texts and
// turn-time bars written into the seats that name it. Runs after the table layout. A template
// naming an unknown parent raises ELogicError ("table-graphics-loader.error.player-template-id");
// the templates stored before it stay. GUI thread only.
void loadTableGraphicsPlayers(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                              const zad::base::CStringUtf8& tableGraphicsPath);

}  // namespace Poker::gui
