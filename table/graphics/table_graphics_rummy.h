#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{

class CTableGraphicsDataBase;
class CTableSkinsManager;

// The rummy steps of the table graphics loading; both do nothing for a drawing data that is not
// a rummy one (CTableGraphicsDataRummy).
//
// loadTableGraphicsRummy reads the rummy table's places under the "tablegraphics" element at
// `tableGraphicsPath` (plain names, no game variants): the hand area "cards-expand", the wild
// joker and the closed deck (each the default box 0, 0, 100 x 20 when absent), the finish slot,
// the opened deck, the new-group slot and the labels of the first two (required), the three
// frames and the opened deck's label (optional). The labels take their skin texts.
//
// loadTableGraphicsRummyPractice reads the practice-mode elements under `practicePath` (the
// "tablegraphics" path + "/practice"), when that element exists: the four help backgrounds, the
// group marks' pictures, the four help texts (each given its skin text, found or not), the
// group marks' texts and places. Once the element exists every one of its children is required.
//
// A missing required element raises EElementNotFound and a bad number EConversionException; the
// drawing data keeps what was read before. GUI thread only.
void loadTableGraphicsRummy(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const zad::base::CStringUtf8& tableGraphicsPath);
void loadTableGraphicsRummyPractice(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                                    const zad::base::CStringUtf8& practicePath);

}  // namespace Poker::gui
