#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CHandHistoryRec;
class CHistoryPlayerInTournamentRec;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::scl
{
class CImage;
class CImageList;
}  // namespace Poker::scl

namespace Poker::forms
{

// The cell texts of the hand-history window's lists. Every text is plain (names, results and
// winners are the room's text, never markup); money goes through the lists' money formatter.

// A hand row: "game_id", "table_name", "game_stamp" (the end in local time, an unreadable stamp
// as it came), "result", "hand_cards" (the cards' text, empty when `cardsDrawn`: the cell shows
// their pictures), "winners" (joined with ", "), "pot"; any other column is empty.
zad::base::CStringUtf8 handCellText(const Poker::CHandHistoryRec& hand, const zad::base::CStringUtf8& column,
                                    const Poker::gui::CSkinLS& skin, bool cardsDrawn);

// A tournament row: "start" ("common-string.none-value" when it does not read), "tournament",
// "buy-in", "place" ("1", or "3 - 6" for a shared place), "prize" (main amount, " + " the second
// when above 0, " + " the ticket text); any other column is empty.
zad::base::CStringUtf8 tournamentCellText(const Poker::CHistoryPlayerInTournamentRec& tournament,
                                          const zad::base::CStringUtf8& column, const Poker::gui::CSkinLS& skin);

// The "hand_cards" cell picture: the cards side by side, `space` apart, from the card sheet (column
// the rank, code / 4; row the suit, code % 4; the unknown card -1 in column 13, row 0). A sheet
// cell taller than the row is scaled to the row less 4 pixels. Null, so that the cell shows its
// text, when there are no cards, a code lies outside -1 and 0..55 or the sheet, the sheet is
// empty or the row is under 5 pixels.
// Whether handCardsPicture makes a picture of the cards (the cell then shows no text).
bool handCardsDrawable(const Poker::scl::CImageList& sheet, const std::vector<std::int32_t>& cards,
                       std::int32_t rowHeight);
std::shared_ptr<Poker::scl::CImage> handCardsPicture(const Poker::scl::CImageList& sheet,
                                                     const std::vector<std::int32_t>& cards, std::int32_t rowHeight,
                                                     std::int32_t space);

}  // namespace Poker::forms
