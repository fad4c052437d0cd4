#pragma once

#include "base/string_utf8.h"
#include "web/lobby_banner_panel.h"

namespace Poker::forms
{

// A plain page panel of the lobby (Qt Widgets only): the lobby's promotions and rewards panels on
// the node it is given. A node with its own picture loads its page at the first show. Made by the
// lobby's maker, owned by the lobby. GUI thread only.
class CPromotionsBannerPanel : public CLobbyBannerPanel<CWidgetBanneredPanel>
{
public:
    CPromotionsBannerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           const zad::base::CStringUtf8& node)
        : CLobbyBannerPanel(model, pump, node, false, zad::base::CStringUtf8(), false)
    {
    }
};

}  // namespace Poker::forms
