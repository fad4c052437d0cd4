/*
 * Works out the amounts, skin node name and cell positions of a turning reel in free functions
 * that share no state. The prize list puts the drawn amount in cell 0, and the wrap function moves
 * one cell's top by whole reel lengths, so one call places one cell.
 */
#include "tournaments/registration/spin_and_go_slot_machine_reel.h"

#include <algorithm>
#include <limits>

namespace Poker::forms
{

namespace
{

constexpr const char* kNode = "/spin_and_go_slot_machine_panel";

std::int32_t reelClampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<std::int64_t> slotMachinePrizeValues(std::int64_t drawnPrize, std::vector<std::int64_t> values)
{
    // Sorting comes before the cap, so the largest amounts are the ones dropped. With 50 drawn,
    // {100, 20, 50, 20} gives {50, 20, 20, 100}.
    std::sort(values.begin(), values.end());
    std::vector<std::int64_t> cells{drawnPrize};
    for (std::int64_t value : values)
    {
        if (cells.size() >= kMaxSlotMachineCells)
            break;
        if (value != drawnPrize)
            cells.push_back(value);
    }
    return cells;
}

zad::base::CStringUtf8 slotMachineNodeName(std::int32_t orientation, bool phone)
{
    zad::base::CStringUtf8 node(kNode);
    if (orientation == 1)
        node += "_vertical";
    if (phone)
        node += "_xphone";
    return node;
}

bool slotMachineUsesChineseSkins(std::int32_t gameType, bool chineseSkinsEnabled)
{
    if (!chineseSkinsEnabled)
        return false;
    switch (gameType)
    {
        case 'F':
        case 'I':
        case 'L':
        case 'M':
        case 'N':
        case 'U':
            return true;
        default:
            return false;
    }
}

std::int32_t wrapReelTop(std::int32_t y, std::int32_t cellHeight, std::int32_t reelHeight, std::int32_t viewHeight)
{
    if (cellHeight <= 0 || reelHeight <= 0)
        return y;
    // In 64 bits: the skin's sizes and the animation's values may lie anywhere in the int range.
    std::int64_t top = y;
    const std::int64_t h = cellHeight;
    const std::int64_t reel = reelHeight;
    // C++'s remainder keeps the dividend's sign, as the turn needs.
    if (top > viewHeight)
        top = top % reel - reel;
    // Also completes the step above: with cell 100, reel 1000 and view 300, y = 1050 becomes -950
    // there and 50 here, while y = 950 becomes -50 and stays partly visible at the top.
    if (top + h < 0)
        top = (top + h) % reel + reel - h;
    return reelClampToInt(top);
}

}  // namespace Poker::forms
