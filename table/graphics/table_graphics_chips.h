#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

namespace chips
{
struct CChipStackStyle;
}

// Fills the chip part of a new drawing data from the skin's chips element at `chipsPath` (the
// loader entry resolves the game's variant of "chips"): the chip pictures, shadow and
// spacings (`chipSet`, scaled with the element's resize rule when the skin is scaled), the
// amount texts of the five stack kinds (win and ante chips fall back to the bet chips' text),
// the rake's place ("rake-chinese" at the Chinese-poker games), the pots' places in skin order
// and the look of the pot row ("multi-pot"; without it the row is off and at its defaults).
//
// A pot is placed relative to the first "pot" element of its list unless it says "abs": the
// list's first pot written with "abs" places the others as offsets from it.
//
// Nothing is caught but a chip text's picture that fails to load: a missing required element
// raises EElementNotFound, a malformed pot row "spacing" or position EConversionException, and
// the drawing data keeps what was read before. GUI thread only.
void loadTableGraphicsChips(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const zad::base::CStringUtf8& chipsPath);

// The amount text of one stack kind from its "text" element: "vSpace" (leading digits, scaled
// as a height), the font (its own or the nearest ancestor's) and the picture behind the text
// (left null when it does not load). The element must exist.
void loadChipStackText(CTableSkinsManager& tableSkins, chips::CChipStackStyle& style,
                       const zad::base::CStringUtf8& textPath);

}  // namespace Poker::gui
