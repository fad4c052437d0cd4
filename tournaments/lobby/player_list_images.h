#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::scl
{
class CGrid;
}

namespace Poker::forms
{

// The pictures of the tournament lobby's player lists: a 16 x 16 square "player-<id>" in the
// colour of each player the user marked (its tool tip the user's note on that player), and the
// country flags by code with "??" for unknown countries, in the lists that have a "country-flag"
// column. The flags are the panel's own when its node has "/country-flags", else the
// application's. Returns the marks (player id to colour word).
std::map<std::uint32_t, std::uint32_t> registerPlayerListImages(Poker::gui::IPokerDialog& dialog,
                                                                Poker::cdm::CClientDataModel* model,
                                                                const zad::base::CStringUtf8& panelNode,
                                                                const std::vector<Poker::scl::CGrid*>& lists);

}  // namespace Poker::forms
