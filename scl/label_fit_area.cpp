/*
 * Takes the parent's client rectangle and swaps its sides when the form is about to turn; x and y
 * stay as they are.
 */
#include "scl/label_fit_area.h"

#include <cstdint>
#include <utility>

#include "scl/form.h"
#include "scl/window.h"

namespace Poker::scl
{
namespace
{

// IForm::orientation: 0 not set, 1 portrait, 2 landscape.
constexpr std::int32_t kPortrait = 1;
constexpr std::int32_t kLandscape = 2;

}  // namespace

CPosition labelFitArea(const IWindow& parent)
{
    CPosition area = parent.clientRect();
    const IForm* form = IForm::fromWindow(&parent);
    if (form == nullptr || (form->isChildPanel() && parent.isValid()))
        return area;
    const CSize design = form->designSize();
    // With a design side below 1, the orientation and the area's shape decide alone.
    const bool unknown = design.width < 1 || design.height < 1;
    const std::int32_t orientation = form->orientation();
    // A landscape form designed 800 × 600 in a 400 × 700 area gets 700 × 400. A square area is
    // never swapped.
    const bool turnToLandscape = orientation == kLandscape && area.height > area.width &&
                                 (unknown || design.width > design.height);
    const bool turnToPortrait = orientation == kPortrait && area.width > area.height &&
                                (unknown || design.height > design.width);
    if (turnToLandscape || turnToPortrait)
        std::swap(area.width, area.height);
    return area;
}

}  // namespace Poker::scl
