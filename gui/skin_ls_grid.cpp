/*
 * Captions each grid column through getString, so a column without a text shows its whole key,
 * prefix included, and may report a gap.
 */
#include <vector>

#include "gui/skin_ls.h"
#include "scl/grid.h"

namespace Poker::gui
{

void CSkinLS::localizeGridCaptions(const zad::base::CStringUtf8& prefix, Poker::scl::CGrid& grid) const
{
    const std::vector<zad::base::CStringUtf8> names = grid.columnNames();
    for (const zad::base::CStringUtf8& name : names)
    {
        zad::base::CStringUtf8 key = prefix;
        key += name;
        grid.setColumnCaption(name, getString(key));
    }
}

}  // namespace Poker::gui
