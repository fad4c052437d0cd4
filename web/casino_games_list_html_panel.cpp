/*
 * Turns the player's state and the lobby's choice into the texts that casino pages take in their
 * address, and makes the games list panel for a given back end. The game window uses the same
 * money type rule, so the list and the game agree on the currency.
 */
#include "web/casino_games_list_html_panel.h"

#include <memory>
#include <string>

#include "app/ui_idiom.h"
#include "config/currency_cache.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog_bases.h"
#include "scl/window_kind.h"
#include "web/casino_games_list_html_panel_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CStringUtf8 casinoCategoriesValue(const CStringUtf8& categories)
{
    return categories == CStringUtf8("all") ? CStringUtf8("-1") : categories;
}

CStringUtf8 casinoMoneyTypeValue(Poker::cdm::CClientDataModel* model)
{
    // The underscore stands for "no type yet" and lets each later source fill in.
    int moneyType = '_';
    if (model != nullptr)
    {
        const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
        moneyType = model->currencies().moneyTypeOfCurrency(account.preferedCurrencyId);
        // A preferred currency without a type falls back to the default one's.
        if (moneyType == '_')
            moneyType = model->currencies().defaultMoneyType();
    }
    if (moneyType == '_')
        moneyType = 'R';
    // The number is written, not the letter: 'R' becomes "82".
    return CStringUtf8(std::to_string(moneyType).c_str());
}

ICasinoGamesListHTMLPanel* createCasinoGamesListHTMLPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump,
                                                          ICasinoGamesListHTMLPanel::CategoriesCallback onCategories,
                                                          const CStringUtf8& nodePath,
                                                          const CStringUtf8& initialCategories)
{
    CStringUtf8 node = nodePath;
    // A path given by the caller is used as it is, without the phone suffix.
    if (node.empty())
    {
        node = CStringUtf8("/casino_game_list_panel");
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
    }
    if (kind == Poker::scl::WindowKindWidgets)
        return new CCasinoGamesListHTMLPanelImpl<CWidgetBanneredPanel>(model, pump, std::move(onCategories), node,
                                                                      initialCategories);
    if (kind == Poker::scl::WindowKindQuick)
        return new CCasinoGamesListHTMLPanelImpl<CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>>(
            model, pump, std::move(onCategories), node, initialCategories);
    return nullptr;
}

}  // namespace Poker::forms
