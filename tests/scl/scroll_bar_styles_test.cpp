#include <gtest/gtest.h>

#include <string>

#include "scl/scroll_bar_styles.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_scroll_bar_styles_test
{

namespace
{

std::string text(const zad::base::CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// Written out whole, as one line each: a space lost or added anywhere changes the look.
TEST(ScrollBarStyles, TemplatesStandByteForByte)
{
    const std::string horizontal =
        "*#%1:horizontal {    border: none;    background: %2;    height: 9px;    margin: 0px 0px 0px 0px;}*#%1::handle:horizontal {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-width: 0px;}*#%1::add-line:horizontal {    border: none;    background: transparent;    width: 0px;}*#%1::sub-line:horizontal {    border: none;    background: transparent;    width: 0 px;}";
    const std::string vertical =
        "*#%1:vertical {    border: none;    background: %2;    width: 9px;    margin: %3px 0px 0px 0px;}*#%1::handle:vertical {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-height: 0px;}*#%1::add-line:vertical {    border: none;    background: transparent;    height: 0px;}*#%1::sub-line:vertical {    border: none;    background: transparent;    height: 0 px;}";
    EXPECT_EQ(text(Poker::scl::kHorizontalScrollBarStyle), horizontal);
    EXPECT_EQ(text(Poker::scl::kVerticalScrollBarStyle), vertical);
}

}  // namespace

}  // namespace zad_scroll_bar_styles_test
