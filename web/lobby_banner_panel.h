#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "gui/res_loader.h"
#include "web/bannered_form_impl.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::forms
{

// The "playerId" a room page of the lobby's banners gets: the player's id in decimal while a
// player is logged in with a login of the room's own, "0" when nobody is or the login was a
// social sign-in's.
zad::base::CStringUtf8 bannerPagePlayerId(Poker::cdm::CClientDataModel* model);

// The node path below `owner`: `name`, with "_xphone" on the phone idiom.
zad::base::CStringUtf8 idiomNode(const zad::base::CStringUtf8& owner, const char* name);

// What the lobby's page panels (promotions, sports book, promotion list) share on either back
// end (T: CWidgetBanneredPanel or CBanneredPanelImpl<CQuickPokerPanel>): a node with its own
// picture ("img") shows the picture until the panel is first shown and only then loads its page;
// the page's address gets the panel's own items (pageItems) each time it is built. GUI thread.
template <typename T>
class CLobbyBannerPanel : public T
{
public:
    CLobbyBannerPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                      const zad::base::CStringUtf8& node, bool hideOnCloseRequest,
                      const zad::base::CStringUtf8& widgetType, bool announceShowHide)
        : T(model, pump, node, hideOnCloseRequest, nullptr, zad::base::CStringUtf8(), nullptr, widgetType),
          m_announceShowHide(announceShowHide)
    {
    }

    bool buildsBannerOnSetup() const override
    {
        auto* self = const_cast<CLobbyBannerPanel*>(this);
        return !self->getResLoader().hasNode(self->getSkinNodeName() + "/img");
    }
    // The framework shows and hides a panel both ways (its layouts through setVisible).
    void showWindow(bool show) override
    {
        announce(show);
        T::showWindow(show);
        buildOnFirstShow(show);
    }
    void setVisible(bool show) override
    {
        announce(show);
        T::setVisible(show);
        buildOnFirstShow(show);
    }
    void buildBanner() override
    {
        T::setUrlParameters(pageItems());
        T::buildBanner();
    }

protected:
    // The items the panel adds at the end of its page's address, in order; each replaces an
    // item of its name.
    virtual IBanneredFormBase::Parameters pageItems() const { return {}; }

private:
    void announce(bool show)
    {
        if (m_announceShowHide)
            T::PostWillShowHide(show);
    }
    void buildOnFirstShow(bool show)
    {
        if (show && T::isValid() && !T::bannerWindowExists())
            buildBanner();
    }

    bool m_announceShowHide;
};

}  // namespace Poker::forms
