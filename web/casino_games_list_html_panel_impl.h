#pragma once


#include <optional>
#include <string>
#include <utility>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "web/bannered_form_impl.h"
#include "web/casino_games_list_html_panel.h"
#include "web/lobby_banner_panel.h"
#include "web/registration_page.h"

namespace Poker::forms
{

// The casino games list on one back end: T is CWidgetBanneredPanel or
// CBanneredPanelImpl<Poker::gui::CQuickPokerPanel>. Like the lobby's other page panels, a node
// with its own picture loads the page when the panel is first shown (a web view made in a hidden
// panel would keep a wrong size).
template <typename T>
class CCasinoGamesListHTMLPanelImpl : public CLobbyBannerPanel<T>, public ICasinoGamesListHTMLPanel
{
public:
    static constexpr const char* kWidgetType = "casino-game-list";

    CCasinoGamesListHTMLPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  CategoriesCallback onCategories, const zad::base::CStringUtf8& node,
                                  const zad::base::CStringUtf8& initialCategories)
        : CLobbyBannerPanel<T>(model, pump, node, true, kWidgetType, false),
          m_onCategories(std::move(onCategories)),
          m_selected(initialCategories)
    {
    }

    const zad::base::CStringUtf8& selectedCategories() const override { return m_selected; }
    // The categories the page address carries now; none before the first address.
    const std::optional<zad::base::CStringUtf8>& addressCategories() const noexcept { return m_addressCategories; }

    void buildBanner() override
    {
        m_addressCategories = casinoCategoriesValue(m_selected);
        CLobbyBannerPanel<T>::buildBanner();
    }

    void setSelectedCategories(const zad::base::CStringUtf8& categories) override
    {
        zad::base::callGuarded("CCasinoGamesListHTMLPanelImpl::setSelectedCategories", [&] {
            if (categories == m_selected &&
                (!m_addressCategories.has_value() || *m_addressCategories == casinoCategoriesValue(categories)))
                return;
            m_selected = categories;
            if (!this->bannerWindowExists())
                return;
            if (!this->isPageLoaded())
            {
                m_addressCategories = casinoCategoriesValue(m_selected);
                this->reloadPage();
                return;
            }
            // The selection is the page's text: it goes as one script string.
            this->runScriptText("pokerWidgets.send( 'change-casino-selected-categories', %1 );",
                                {casinoCategoriesValue(m_selected)}, true);
        });
    }

    void openCasinoGame(zad::base::CStringUtf8 gameId, zad::base::CStringUtf8 title, bool isDemo) override
    {
        Poker::cc::CAppManager* app = appManager();
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        if (app == nullptr || model == nullptr)
            return;
        if (model->loginState().isLoggedIn())
        {
            app->openCasinoGame(gameId, title, isDemo);
            return;
        }
        if (app->requestLogin(this))
            this->setPendingAction([this, gameId, title, isDemo] { openCasinoGame(gameId, title, isDemo); });
    }

    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override
    {
        const std::string text(command.c_str(), command.size());
        // Only the list's own page picks games.
        if (banner == this->banner() && text.rfind("on-casino-game-selected", 0) == 0)
        {
            onGameSelected(command);
            return true;
        }
        if (banner == this->banner() && text.rfind("on-casino-selected-categories-changed", 0) == 0)
        {
            onCategoriesChanged(command);
            return true;
        }
        return T::onCustomCommand(banner, command);
    }

protected:
    IBanneredFormBase::Parameters pageAddressItems() const override
    {
        return {{zad::base::CStringUtf8("casinoCategories"), casinoCategoriesValue(m_selected)},
                {zad::base::CStringUtf8("casinoMoneyType"),
                 casinoMoneyTypeValue(const_cast<CCasinoGamesListHTMLPanelImpl*>(this)->sink().dataModel())}};
    }

private:
    static Poker::cc::CAppManager* appManager()
    {
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }
    // A query item's value, decoded by pageCommandItems: a page encodes its values, so an "&" or
    // "=" of a title stays in its item.
    static zad::base::CStringUtf8 itemOf(const std::map<std::string, zad::base::CStringUtf8>& items, const char* name)
    {
        const auto found = items.find(name);
        return found != items.end() ? found->second : zad::base::CStringUtf8();
    }

    void onGameSelected(const zad::base::CStringUtf8& command)
    {
        const auto items = pageCommandItems(command);
        const zad::base::CStringUtf8 id = itemOf(items, "id");
        if (id.empty())
            return;
        const zad::base::CStringUtf8 title = itemOf(items, "title");
        // Demo unless the page says otherwise: only an absent item or exactly "true" plays for fun.
        const bool isDemo = items.count("isDemo") == 0 || itemOf(items, "isDemo") == zad::base::CStringUtf8("true");
        this->postDeferredCall(
            [this, id, title, isDemo] {
                zad::base::callGuarded("CCasinoGamesListHTMLPanelImpl::openCasinoGame",
                                       [&] { openCasinoGame(id, title, isDemo); });
            },
            true);
    }

    void onCategoriesChanged(const zad::base::CStringUtf8& command)
    {
        const zad::base::CStringUtf8 categories = itemOf(pageCommandItems(command), "categories");
        if (categories.empty() || categories == m_selected)
            return;
        m_selected = categories;
        this->postDeferredCall(
            [this] {
                zad::base::callGuarded("CCasinoGamesListHTMLPanelImpl::categoriesChanged", [&] {
                    if (m_onCategories)
                        m_onCategories(m_selected);
                });
            },
            true);
    }

    CategoriesCallback m_onCategories;
    zad::base::CStringUtf8 m_selected;
    std::optional<zad::base::CStringUtf8> m_addressCategories;
};

}  // namespace Poker::forms
