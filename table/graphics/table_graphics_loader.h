#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CResizePolicy;
class IForm;
}  // namespace Poker::scl

namespace Poker::gui
{

class CCardBackSkinsManager;
class CCardsSkinsManager;
class CFeltSkinsManager;
class CResLoader;
class IPokerDialog;
class CTableBackgroundSkinsManager;
class CTableGraphicsDataBase;
class CTableSkinsManager;

// What the loader needs of the table window's form: the margins it keeps free at the screen
// edges (zero on the desktop) and a new layout with the skin loader's current margins.
struct CTableGraphicsForm
{
    std::int32_t marginLeft = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginRight = 0;
    std::int32_t marginBottom = 0;
    std::function<void()> relayout;
};

// The form part of a table window's load: the margins of its form (none on the desktop), and a
// new layout of the window (IPokerDialog::relayoutWith) with the table skin's loader that leaves
// the margins the load has set on that loader in force. The dialog and the loader must outlive
// the load.
CTableGraphicsForm tableGraphicsForm(const scl::IForm* form, IPokerDialog& dialog, CResLoader& tableLoader);

// The selected skins of the table window's owner that the load reads.
struct CTableGraphicsSkins
{
    CTableSkinsManager& table;
    CTableBackgroundSkinsManager& tableBackground;
    CFeltSkinsManager& felt;
    CCardsSkinsManager& cards;
    CCardBackSkinsManager& cardBack;
};

// Fills a new drawing data from the table skin's "tablegraphics" description below the table
// window's node `tablePath`: the window's own picture from "img[name=<backgroundName>]", the
// node's resize rule into `resizeRule`, the table background (the Spin&Go background at a
// Spin&Go table without the prize draw) and the felt from their shared skin folders, and the
// table-level pictures and texts, then, in this order, the cards (table_graphics_cards.h), the
// chips (table_graphics_chips.h), the layout for `seatCount` seats with its seats
// (table_graphics_tables.h), the player templates (table_graphics_players.h) and the practice
// elements (table_graphics_rummy.h). While it reads, the form's margins shift the positions; they
// are taken off the skin loader again (and the form laid out) when the load ends, also by an
// exception. A rummy drawing data also reads its places before the cards.
//
// Nothing is caught: a missing required element raises EElementNotFound, an empty background
// or felt the loader's error, and the drawing data keeps what was read before. The table window
// owns the drawing data and must not draw it after a failure. GUI thread only.
void loadTableGraphics(const CTableGraphicsForm& form, const CTableGraphicsSkins& skins,
                       CTableGraphicsDataBase& drawingData, const zad::base::CStringUtf8& tablePath,
                       std::int32_t seatCount, const zad::base::CStringUtf8& backgroundName,
                       scl::CResizePolicy& resizeRule);

}  // namespace Poker::gui
