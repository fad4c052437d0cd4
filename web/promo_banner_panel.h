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

// The lobby's promotion list: the room's "promo-list" widget page with the player's "playerId".
// A promotion the player picks there (the page event "on-promo-selected?id=…&name=…") opens the
// selected promotion dialog, or brings the one open for that id to the front. Its page's close
// request hides it; a node with its own picture loads the page at the first show. GUI thread
// only.
class IPromoBannerPanel
{
public:
    virtual ~IPromoBannerPanel() = default;

    // Kind 0 Qt Widgets, 1 Qt Quick, null for any other; on `ownerNode` + "/promo_banner_panel",
    // "_xphone" added on the phone idiom. The panel keeps `opaque` and does not use it. The
    // caller owns the panel.
    static IPromoBannerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                             Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& ownerNode,
                                             void* opaque);

    virtual Poker::gui::IPokerPanel& panel() = 0;
};

// The promotion's id and name of an "on-promo-selected" page event: the items "id" and "name"
// of the query after the first "?", percent-decoded as UTF-8 (a missing item gives an empty
// text); false for any other event.
struct CPromoSelection
{
    zad::base::CStringUtf8 id;
    zad::base::CStringUtf8 name;
};
bool parsePromoSelection(const zad::base::CStringUtf8& command, CPromoSelection& selection);

}  // namespace Poker::forms
