#pragma once

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"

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

}  // namespace zad::test
