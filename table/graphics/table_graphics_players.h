#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The player part of the description below `tableGraphicsPath` ("players", or "player"
// elements directly under it): the table-wide player texts, opacities, default sticker and
// Chinese result fonts, then every player template in document order, each stored by id in
// `seatTemplates` (and `chinesePlayerTemplates` of a poker table) and its seat texts, action
// texts, balloons, badges, insurance shield and turn-time bars written into the seats that name
// it (texts at each view's information picture, badges at the seat rectangle). Runs after the
// table layout. A template naming an unknown parent raises ELogicError
// ("table-graphics-loader.error.player-template-id"); a template without a default balloon place
// and without the place of an action the table has a balloon picture for raises the loader's
// error; a missing required child of an element ("pos", "img", "font") the XML error. The four
// insurance groups are optional: an error inside one drops the rest of that group. The templates
// stored before a failing one stay. GUI thread only.
void loadTableGraphicsPlayers(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                              const zad::base::CStringUtf8& tableGraphicsPath);

}  // namespace Poker::gui
