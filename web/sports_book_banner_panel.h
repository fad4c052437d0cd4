#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerPanel;
}

namespace Poker::forms
{

// The lobby's sports-book panel: the room's casino-game widget page opened on the sports book
// (widget type "casino-game"). Its page's close request hides it; a node with its own picture
// loads the page at the first show. GUI thread only.
class ISportsBookBannerPanel
{
public:
    virtual ~ISportsBookBannerPanel() = default;

    // Kind 0 Qt Widgets, 1 Qt Quick, null for any other; the caller owns the panel. An empty
    // node takes defaultSkinNodeName().
    static ISportsBookBannerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  const zad::base::CStringUtf8& node);
    // "/sportsbook_banner_panel", with "_xphone" on the phone idiom.
    static zad::base::CStringUtf8 defaultSkinNodeName();

    virtual Poker::gui::IPokerPanel& panel() = 0;
};

}  // namespace Poker::forms
