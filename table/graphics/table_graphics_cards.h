#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CCardBackSkinsManager;
class CCardsSkinsManager;
class CResLoader;
class CSkinsManagerBase;
class CTableGraphicsDataBase;
class CTableSkinsManager;

// The cards step of loading a table's look: reads the cards element at `cardsPath` (the table's
// "tablegraphics" path and the game's variant of "cards") into the drawing data: the card
// matrices of the other seats and of the own seat, the open-face leaved cards and the
// undistributed-card selector, the card layout (table_graphics_card_spaces.h), the card set or
// the single card pictures, and the card back. The pictures are taken from the selected face and
// back skins under the cards folder beside the table skins ("../../../cards", else the table
// skin's own "/Cards").
//
// A card matrix is 4 rows of suits by at least 13 columns of ranks, a 14th for the back when the
// skin puts the back skin's picture there. Throws the loader's error (table_graphics_reader.h)
// for a missing or unusable second card set, a bad "card" type, a card picture missing from the
// single pictures and a missing card back; the readers' and the layout's errors pass through.
// Nothing is caught but the open-face leaved cards' background. GUI thread only.
void loadTableGraphicsCards(CTableSkinsManager& tableSkins, const CCardsSkinsManager& cardsSkins,
                            const CCardBackSkinsManager& cardBackSkins, CTableGraphicsDataBase& data,
                            const zad::base::CStringUtf8& cardsPath);

// The folder name of the selected card skin below the cards folder's `kindFolder` ("/face/" or
// "/back/"): the last component of the skin's folder, or "base" when that is empty, "." or "..",
// or no such folder exists there.
zad::base::CStringUtf8 selectCardSkinName(const CResLoader& loader, const CSkinsManagerBase& manager,
                                          const zad::base::CStringUtf8& cardsFolder, const char* kindFolder);

}  // namespace Poker::gui
