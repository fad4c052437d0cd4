// The makers of the lobby's web banners: the promotions and rewards panels, the sports book, the
// promotion list, the game-type banners and the casino games list, all on the web forms' bases.
#include <memory>
#include <utility>

#include "client/program_windows.h"
#include "gui/poker_panel.h"
#include "web/casino_games_list_html_panel.h"
#include "web/game_type_banner_panel.h"
#include "web/promo_banner_panel.h"
#include "web/promotions_banner_panel.h"
#include "web/sports_book_banner_panel.h"

namespace Poker::main
{

using zad::base::CStringUtf8;

void addLobbyBannerMakers(Poker::forms::CLobbyPanelFactories& factories)
{
    using Factories = Poker::forms::CLobbyPanelFactories;
    factories.promotionsBanner = [](Factories::Model model, Factories::Pump pump, const CStringUtf8& node) {
        return Factories::Panel(new Poker::forms::CPromotionsBannerPanel(model, pump, node));
    };
    factories.gameTypeBanner = [](Factories::Model model, Factories::Pump pump, const CStringUtf8& node) {
        return Factories::Panel(new Poker::forms::CGameTypeBannerPanel(model, pump, node));
    };
    factories.sportsBookBanner = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                                    const CStringUtf8& node) {
        Poker::forms::ISportsBookBannerPanel* made =
            Poker::forms::ISportsBookBannerPanel::createInstance(kind, model, pump, node);
        return Factories::Panel(made != nullptr ? &made->panel() : nullptr);
    };
    factories.casinoGamesList = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                                   Factories::CategoriesCallback onCategories, const CStringUtf8& node,
                                   const CStringUtf8& selectedCategories) {
        Poker::forms::ICasinoGamesListHTMLPanel* made = Poker::forms::createCasinoGamesListHTMLPanel(
            kind, model, pump, std::move(onCategories), node, selectedCategories);
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
        if (panel == nullptr)
            delete made;
        return Factories::Panel(panel);
    };
    factories.promoBanner = [](Poker::scl::WindowKind kind, Factories::Model model, Factories::Pump pump,
                               const CStringUtf8& ownerNode, void* opaque) {
        Poker::forms::IPromoBannerPanel* made =
            Poker::forms::IPromoBannerPanel::createInstance(kind, model, pump, ownerNode, opaque);
        return Factories::Panel(made != nullptr ? &made->panel() : nullptr);
    };
}

}  // namespace Poker::main
