/*
 * Shows the casino-game widget page, preset to the sports book, in a lobby banner panel. One
 * template serves both back ends: createInstance() picks its base from the window kind, the
 * constructor settles the node, and pageItems() supplies the fixed items.
 */
#include "web/sports_book_banner_panel.h"

#include "scl/window_kind.h"
#include "web/lobby_banner_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The casino-game widget's items that open the sports book, in this order.
const IBanneredFormBase::Parameters& sportsBookItems()
{
    // Built at the first call and shared by the panels of both back ends; pageItems() returns a
    // copy, so changing its result leaves this list intact.
    static const IBanneredFormBase::Parameters items = {
        {"widget-casino-game[gameKey]", "sportsbook"},
        {"widget-casino-game[isDemo]", "false"},
        {"widget-casino-game[moneyType]", "-1"},
        {"widget-casino-game[defaultStrategy]", "iframe"},
    };
    return items;
}

template <typename T>
class CSportsBookBannerPanelImpl : public CLobbyBannerPanel<T>, public ISportsBookBannerPanel
{
public:
    // The empty node is replaced before the base is constructed, so the base never sees it.
    CSportsBookBannerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               const CStringUtf8& node)
        : CLobbyBannerPanel<T>(model, pump, node.empty() ? defaultSkinNodeName() : node, true, "casino-game", true)
    {
    }
    // The object is itself the panel, so the reference ends with it and must not be deleted
    // separately.
    Poker::gui::IPokerPanel& panel() override { return *this; }

protected:
    IBanneredFormBase::Parameters pageItems() const override { return sportsBookItems(); }
};

}  // namespace

CStringUtf8 ISportsBookBannerPanel::defaultSkinNodeName()
{
    return idiomNode(CStringUtf8(), "/sportsbook_banner_panel");
}

ISportsBookBannerPanel* ISportsBookBannerPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                               Poker::cc::INotificationFeed* pump,
                                                               const CStringUtf8& node)
{
    switch (kind)
    {
    case Poker::scl::WindowKindWidgets:
        return new CSportsBookBannerPanelImpl<CWidgetBanneredPanel>(model, pump, node);
    case Poker::scl::WindowKindQuick:
        return new CSportsBookBannerPanelImpl<CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>>(model, pump, node);
    // Nothing is created for an unknown kind, so the result needs a null test before panel() is
    // called.
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
