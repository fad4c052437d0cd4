#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CResLoader;
class CTableSkinsManager;
}  // namespace Poker::gui

namespace Poker::forms
{

// What the chat pickers read from the table skin and how their touch lists count: the children
// of an emoticon or emoji set, strict decimal numbers, and the cell arithmetic of the canned
// messages and the seat emoji. The skin is anyone's to edit: nothing here throws on its values.

// The child elements of `parent`, whatever their names, in document order.
std::vector<zad::base::xml::CXmlElem> childElements(const zad::base::xml::CXmlElem& parent);

// The whole text as a base-10 number with an optional leading "-": false for anything else
// (empty, spaces, a sign alone, trailing characters, beyond 64 bits).
bool parseDecimal(const zad::base::CStringUtf8& text, std::int64_t& value);

// A list's "columnCount": 1 when absent, 0, negative, not a number or beyond 32 bits.
std::int32_t columnCountOf(const zad::base::CStringUtf8& text);

// The table skin the pickers of a table live on: the Chinese table skins when they are loaded
// apart and the table plays a Chinese-poker variant, else the table skins; the manager of the
// table id, else the default one; null when there is none.
Poker::gui::CTableSkinsManager* pickerTableSkins(const Poker::gui::CGameDataHelperBase* helper);

// A text from outside (a phrase of the server) for a Qt Quick list cell, which takes a text with
// closing mark-up for rich text: such a text is escaped so that it shows as it stands.
zad::base::CStringUtf8 plainCellText(const zad::base::CStringUtf8& text);

// ---- The canned messages' list: two phrases per cell, a cell per row (vertical) or one row
// of cells (horizontal).
// Cells for `phrases` phrases: (N + 1) / 2.
std::int32_t fastMessageCellCount(std::size_t phrases);
// Cells per row: all of them in a horizontal list, 1 in a vertical one.
std::int32_t fastMessageSubCellCount(std::size_t phrases, bool horizontal);
// The cell number k of a cell: its row (vertical) or its sub-cell (horizontal).
std::int32_t fastMessageCell(std::int32_t row, std::int32_t subCell, bool horizontal);
// Which bubble of a cell a point relative to the cell's "fake-button" item lies on: 1 inside
// (0, 0, w, h), else 2.
std::int32_t fastMessageHalf(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
// The phrase a half of cell k stands for: 2k, or 2k + 1 for half 2; -1 for any other half or
// a negative cell.
std::int64_t fastMessagePhrase(std::int32_t cell, std::int32_t half);

// ---- The seat emoji list: `columns` emoji per row.
// Rows of `count` emoji: count / columns rounded up (columns below 1 count as 1).
std::int32_t seatEmojiRowCount(std::size_t count, std::int32_t columns);
// The emoji number of the cell at (row, subCell): row × columns + subCell (vertical), or
// row + subCell × rows (horizontal: the emoji run down the columns); -1 for negative input.
std::int64_t seatEmojiIndex(std::int32_t row, std::int32_t subCell, std::int32_t columns, std::int32_t rows,
                            bool horizontal);

}  // namespace Poker::forms
