#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CResLoader;
}

namespace Poker::forms
{

// The skin node of a rummy panel: under a prefix (a panel embedded in the game progress panel)
// exactly prefix + base; else the base, "_vertical" for a vertical form when the skin has that
// variant (with the phone suffix), then "_xphone" for the phone layout.
zad::base::CStringUtf8 rummyPanelNode(const Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& prefix,
                                      const char* base, std::int32_t orientation, bool phone);

}  // namespace Poker::forms
