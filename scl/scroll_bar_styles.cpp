/*
 * Defines one style sheet template per scroll bar direction, unusable until its numbered markers
 * are filled; the header's extern declarations give these constants external linkage.
 */
#include "scl/scroll_bar_styles.h"

namespace Poker::scl
{

// "%1" recurs in every rule, so a fill must replace each occurrence. The 4px radius stays under
// half the 9px height.
const zad::base::CStringUtf8 kHorizontalScrollBarStyle(
    "*#%1:horizontal {    border: none;    background: %2;    height: 9px;    margin: 0px 0px 0px 0px;}"
    "*#%1::handle:horizontal {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;"
    "    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-width: 0px;}"
    "*#%1::add-line:horizontal {    border: none;    background: transparent;    width: 0px;}"
    "*#%1::sub-line:horizontal {    border: none;    background: transparent;    width: 0 px;}");

// "px" already follows "%3", so it takes a bare number: 12 gives "margin: 12px 0px 0px 0px".
const zad::base::CStringUtf8 kVerticalScrollBarStyle(
    "*#%1:vertical {    border: none;    background: %2;    width: 9px;    margin: %3px 0px 0px 0px;}"
    "*#%1::handle:vertical {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;"
    "    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-height: 0px;}"
    "*#%1::add-line:vertical {    border: none;    background: transparent;    height: 0px;}"
    "*#%1::sub-line:vertical {    border: none;    background: transparent;    height: 0 px;}");

}  // namespace Poker::scl
