#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::forms
{

// The reel of the Spin&Go prize slot machine as numbers: which amounts its cells show, from which
// skin node and skin registry the machine is drawn, and where a moving cell shows on the turning
// reel. Qt-free; the panel (spin_and_go_slot_machine_panel.h) and its animations use it.

// The most cells a reel holds: the prize values come from the server in any number.
constexpr std::size_t kMaxSlotMachineCells = 100;

// The amounts of the cells from the top: the drawn prize, then the given values in ascending order
// without those equal to the drawn prize (other repeats stay), at most kMaxSlotMachineCells in all
// (the lowest values are kept).
std::vector<std::int64_t> slotMachinePrizeValues(std::int64_t drawnPrize, std::vector<std::int64_t> values);

// "/spin_and_go_slot_machine_panel", "_vertical" for orientation 1, then "_xphone" on a phone.
zad::base::CStringUtf8 slotMachineNodeName(std::int32_t orientation, bool phone);

// Whether the machine of a table of this game type is drawn from the Chinese table skins: only
// the open-face games ('F', 'I', 'L', 'M', 'N', 'U'), and only while those skins are loaded.
bool slotMachineUsesChineseSkins(std::int32_t gameType, bool chineseSkinsEnabled);

// Where a cell at `y` shows on a reel of `reelHeight` turning in a view of `viewHeight`: a cell
// below the view comes round from above it, one gone above the reel comes back at its bottom, so
// the column turns without a gap. A cell or reel height of 0 or less does not wrap.
std::int32_t wrapReelTop(std::int32_t y, std::int32_t cellHeight, std::int32_t reelHeight, std::int32_t viewHeight);

}  // namespace Poker::forms
