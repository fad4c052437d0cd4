#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"
#include "lobby/shell/casino_categories.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::forms
{

// The casino's game catalogue in the main lobby (widget "casino-game-list"): a bannered panel
// that gives its page the selected game categories ("casinoCategories", "-1" for all) and the
// player's money type ("casinoMoneyType", its letter's code), keeps the selection in step with
// the lobby's category buttons both ways, and opens the game the page picks through the
// application object, logging in first when needed. GUI thread only.
class ICasinoGamesListHTMLPanel : public ICasinoCategorySelection
{
public:
    using CategoriesCallback = std::function<void(const zad::base::CStringUtf8&)>;

    virtual ~ICasinoGamesListHTMLPanel() = default;

    // The lobby's new selection: "all" and "-1" are all categories; any other text is the page's
    // own, passed on unchanged. A loaded page is told by script, one still loading reloads with
    // it; the same selection the address already has changes nothing.
    void setSelectedCategories(const zad::base::CStringUtf8& categories) override = 0;
    // Opens the game's window (a logged-in player), else asks for a login and opens it after.
    virtual void openCasinoGame(zad::base::CStringUtf8 gameId, zad::base::CStringUtf8 title, bool isDemo) = 0;
    const zad::base::CStringUtf8& selectedCategories() const override = 0;
};

// The panel on `kind`'s back end (0 Qt Widgets, 1 Qt Quick; null for any other), on the node path
// given, else "/casino_game_list_panel" (+ "_xphone" on phones). `onCategories` hears the
// selections the page makes. Owned by the caller.
ICasinoGamesListHTMLPanel* createCasinoGamesListHTMLPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump,
                                                          ICasinoGamesListHTMLPanel::CategoriesCallback onCategories,
                                                          const zad::base::CStringUtf8& nodePath,
                                                          const zad::base::CStringUtf8& initialCategories);

// The page's texts as rules. The category value an address and a script carry ("all" -> "-1").
zad::base::CStringUtf8 casinoCategoriesValue(const zad::base::CStringUtf8& categories);
// The money type letter's code as text: the preferred currency's, else the default currency's,
// else 'R' (82).
zad::base::CStringUtf8 casinoMoneyTypeValue(Poker::cdm::CClientDataModel* model);

}  // namespace Poker::forms
