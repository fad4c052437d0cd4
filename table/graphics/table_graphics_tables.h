#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"
#include "scl/position.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The table layout chosen for the table's seat count, with the values that its seats are read
// with: the layout element, the layout seat id of the client's chair (-1 for none) and the
// default avatar sizes (only their width and height count).
struct CTableLayoutChoice
{
    zad::base::xml::CXmlElem layout;
    std::int32_t clientSeatId = -1;
    scl::CPosition avatarSize{0, 0, 100, 20};
    scl::CPosition ownAvatarSize{0, 0, 100, 20};
};

// The table layout for the table's seat count below `tableGraphicsPath` + "/tables" ("table", or
// "table_chinese" at the Chinese-poker games, the game's own layouts winning over the plain
// ones), then the seats it lists. Writes `animateSeatShift`, `chairs`, `clientSeatId` (the drawn
// position of the client's chair) and the seat records, before the player templates are read.
//
// The first layout whose "seats" is the count written in decimal is taken; none raises
// EElementNotFound naming the layout path before anything is written. A layout without "chairs"
// raises EElementNotFound after `animateSeatShift` was set. The avatar sizes ("avatars") are
// optional: any XML error while they are read leaves them at 100 x 20. Other failures (a bad
// number, a missing seat definition or "down-card-angle") leave the records read so far.
// GUI thread only.
void loadTableGraphicsTables(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                             std::int32_t seatCount, const zad::base::CStringUtf8& tableGraphicsPath);

// The seats of the chosen layout: its "seats" lists references (from its first "seat" on, every
// following element whatever its name) whose "id" names a seat definition below
// `tableGraphicsPath` + "/seats" ("seat", or "seat_chinese" at the Chinese-poker games). The
// i-th reference fills record i; a reference without "id" leaves its record and uses up its
// index; references beyond the drawing data's records are not read. The client chair is the
// index whose id is `clientSeatId`.
void loadTableGraphicsSeats(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const CTableLayoutChoice& choice, const zad::base::CStringUtf8& tableGraphicsPath);

}  // namespace Poker::gui
