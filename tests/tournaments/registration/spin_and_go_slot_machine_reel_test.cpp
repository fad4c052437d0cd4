// The Spin&Go slot machine's reel as numbers: the cells' amounts from the draw, the skin node and
// skins of the machine, and where a turning cell shows.

#include "tournaments/registration/spin_and_go_slot_machine_reel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_spin_and_go_slot_machine_reel_test
{

namespace
{

using Poker::forms::kMaxSlotMachineCells;
using Poker::forms::slotMachineNodeName;
using Poker::forms::slotMachinePrizeValues;
using Poker::forms::slotMachineUsesChineseSkins;
using Poker::forms::wrapReelTop;

TEST(SpinAndGoSlotMachineReel, TheDrawnPrizeComesFirstThenTheOthersAscending)
{
    struct Case
    {
        const char* name;
        std::int64_t drawn;
        std::vector<std::int64_t> values;
        std::vector<std::int64_t> cells;
    };
    const Case cases[] = {
        {"the drawn prize moves to the top, repeats of others stay", 300, {500, 100, 300, 100}, {300, 100, 100, 500}},
        {"every value is the prize", 300, {300, 300}, {300}},
        {"no values", 300, {}, {300}},
        {"a prize the list lacks", 700, {500, 100}, {700, 100, 500}},
        {"negative and huge amounts sort as signed", 5, {std::numeric_limits<std::int64_t>::max(), -4, 5},
         {5, -4, std::numeric_limits<std::int64_t>::max()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotMachinePrizeValues(c.drawn, c.values), c.cells) << c.name;
}

// The server may list any number of values: the reel holds the drawn prize and the lowest others.
TEST(SpinAndGoSlotMachineReel, AHugeListGivesAtMostAHundredCells)
{
    std::vector<std::int64_t> values;
    for (std::int64_t i = 100000; i > 0; --i)
        values.push_back(i);
    values.push_back(50);
    const std::vector<std::int64_t> cells = slotMachinePrizeValues(50, values);
    ASSERT_EQ(cells.size(), kMaxSlotMachineCells);
    EXPECT_EQ(cells.front(), 50);
    EXPECT_EQ(cells[1], 1);
    // 50 itself is left out of the others.
    EXPECT_EQ(cells.back(), 100);
}

TEST(SpinAndGoSlotMachineReel, TheNodeFollowsTheOrientationAndThePhone)
{
    struct Case
    {
        std::int32_t orientation;
        bool phone;
        const char* node;
    };
    const Case cases[] = {
        {0, false, "/spin_and_go_slot_machine_panel"},
        {2, false, "/spin_and_go_slot_machine_panel"},
        {1, false, "/spin_and_go_slot_machine_panel_vertical"},
        {0, true, "/spin_and_go_slot_machine_panel_xphone"},
        {1, true, "/spin_and_go_slot_machine_panel_vertical_xphone"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(slotMachineNodeName(c.orientation, c.phone).c_str(), c.node) << c.orientation << c.phone;
}

TEST(SpinAndGoSlotMachineReel, OnlyTheOpenFaceGamesTakeTheChineseSkinsAndOnlyWhileLoaded)
{
    for (const char type : std::string("FILMNU"))
    {
        EXPECT_TRUE(slotMachineUsesChineseSkins(type, true)) << type;
        EXPECT_FALSE(slotMachineUsesChineseSkins(type, false)) << type;
    }
    for (const char type : std::string("HOPGSA"))
        EXPECT_FALSE(slotMachineUsesChineseSkins(type, true)) << type;
}

// Three cells of 40 in a view of 40 (a reel of 120): a cell below the view comes round from above
// it, one gone above the reel comes back at its bottom; sizes of 0 or less never wrap.
TEST(SpinAndGoSlotMachineReel, ACellWrapsRoundTheReel)
{
    struct Case
    {
        std::int32_t y;
        std::int32_t cell;
        std::int32_t reel;
        std::int32_t view;
        std::int32_t shown;
    };
    const Case cases[] = {
        {80, 40, 120, 40, -40},   // laid out below the view: just above it
        {-45, 40, 120, 40, 75},   // gone above: ((-5) rem 120) + 120 - 40
        {0, 40, 120, 40, 0},      // in view: where it is
        {40, 40, 120, 40, 40},    // on the view's lower edge: not below it
        {-40, 40, 120, 40, -40},  // just above: its bottom on the view's top
        {-360, 40, 120, 40, 0},   // three turns up: back in place
        {-280, 40, 120, 40, 80},  // the third cell three turns up: back at 80
        {1000, 40, 120, 40, 40},  // far below: 1000 rem 120 - 120 = -80 is above the reel, so round again
        {-45, 0, 120, 40, -45},   // no cell height
        {-45, 40, 0, 40, -45},    // no reel
        {200, 40, -120, 40, 200}, // a negative reel
        {std::numeric_limits<std::int32_t>::min(), 40, 120, 40,
         static_cast<std::int32_t>((static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) + 40) % 120 +
                                   80)},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), 0, -std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapReelTop(c.y, c.cell, c.reel, c.view), c.shown) << c.y << " " << c.cell << " " << c.reel;
}

}  // namespace

}  // namespace zad_spin_and_go_slot_machine_reel_test
