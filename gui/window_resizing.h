#pragma once

#include <cstdint>

#include "scl/position.h"
#include "scl/size.h"

namespace Poker::scl
{
class IForm;
class IWindow;
}  // namespace Poker::scl

namespace Poker::gui
{

// Edges of a frame drag (or-ed): the corners are 5, 6, 9 and 10.
constexpr std::int32_t kDragLeft = 1;
constexpr std::int32_t kDragRight = 2;
constexpr std::int32_t kDragTop = 4;
constexpr std::int32_t kDragBottom = 8;

// One step of a frame drag of a dialog the player may resize: the proposed window rectangle
// keeps the proportions of `design` above `windowMinimum` (the minimum client size with the
// form's extras) and never falls below it; the edges not dragged stay where they were. `frame`
// is the window size less its client size. A design side of 0 has no proportion: the proposal
// then only meets the minimum.
void keepDragProportions(Poker::scl::CPosition& proposed, std::int32_t edges, const Poker::scl::CSize& frame,
                         const Poker::scl::CSize& design, const Poker::scl::CSize& windowMinimum);

// The panels embedded in `form` follow a resize of the form the way its controls do, from their
// design positions into the form's new size less its extras.
void relayoutPanels(Poker::scl::IForm& form, const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize);

// The panels embedded in `form` move down by dy with their design positions (a menu bar came,
// went or changed height).
void shiftPanels(Poker::scl::IForm& form, std::int32_t dy);

}  // namespace Poker::gui
