#pragma once

#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/lobby_panel_factories.h"

namespace zad::test
{

// The banner the promo lobby shows, for the lobby's tests: a plain panel of the lobby's own node.
class PromoBannerStandIn : public Poker::gui::CWidgetPokerPanel
{
public:
    PromoBannerStandIn(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerPanel(model, pump, nullptr, true)
    {
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return zad::base::CStringUtf8("/mainlobby"); }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
};

// The lobby's makers with the stand-in as the promo banner, installed for the lobbies made next.
inline void installPromoBannerStandIn()
{
    Poker::forms::CLobbyPanelFactories factories;
    factories.promoBanner = [](Poker::scl::WindowKind, Poker::cdm::CClientDataModel* model,
                               Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8&, void*)
    { return std::make_unique<PromoBannerStandIn>(model, pump); };
    Poker::forms::setLobbyPanelFactories(factories);
}

}  // namespace zad::test
