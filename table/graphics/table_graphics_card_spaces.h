#pragma once

#include "base/string_utf8.h"

namespace Poker::scl
{
class CResizer;
}

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableGraphicsReader;

// The card layout of a table skin's cards element, read by the cards loader
// (table_graphics_cards.h) between the card matrices and the single card pictures: the cards
// point, the spaces between board, hidden and shown cards, fan angles, ledges and the marking of
// the winning combination from its "params" (the game's variant), the Chinese discard and hand
// rows. Every layout value starts from its default; "own-" values absent from the skin copy
// their partner before scaling. Lengths are mapped by `cardSpaceResizer`, which takes the cards
// element's "resize" rule (or its nearest ancestor's) here.
//
// Returns whether the cards are laid out without overlapping: the player's option
// "CardsWithoutOverlapping" on a Hold'em hand. A missing params element (or, at a Chinese poker
// table, "cards-expand-chinese") raises EElementNotFound; a strict number that does not convert
// raises the conversion error. GUI thread only.
bool loadTableGraphicsCardSpaces(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data,
                                 const zad::base::CStringUtf8& cardsPath, scl::CResizer& cardSpaceResizer);

// The spaces that depend on the loaded pictures, once the card sets and the back are known:
// without overlapping, the shown and hidden spaces widen by a card's width; with
// "use-card-space-width", the shown spaces spread the card row over the skin's width. Never
// throws for the skin's numbers: a game without cards per player gives 0.
void adjustCardSpaces(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data,
                      const zad::base::CStringUtf8& cardsPath, const scl::CResizer& cardSpaceResizer,
                      bool noOverlap);

}  // namespace Poker::gui
